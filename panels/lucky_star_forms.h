#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The lucky-star lottery: gold staked on one of the twelve constellations
// at a grade 1..7 (grade g costs 5g gold). The server draws and keeps the
// bet; the client shows what 102/x reports.

// "Aries" .. "Pisces" for 1..12; empty outside.
std::string_view ConstellationName(int32_t No);
// The grades a player of this effective level may choose: 1 up to level 40,
// then one more every ten levels, at most 7.
int32_t LuckyStarGrades(int32_t Level);

// The entry page: join, the rules, and a close that brings up the event
// calendar once per world entry.
class TLuckyStarInfo : public TFq_FixedForm {
 public:
  TLuckyStarInfo();
  ~TLuckyStarInfo() override;

  uint8_t CalendarReturned = 0;  // set by the first close, cleared by world entry
  TFq_FixedButton* JoinButton = nullptr;
  TFq_FixedButton* RuleButton = nullptr;

  void Join();
  void ToggleRules();
  void Close();
};

class TLuckyStarRule : public TFq_FixedForm {
 public:
  TLuckyStarRule();
  ~TLuckyStarRule() override;
};

// The bet form: a constellation, a grade and OK.
class TLuckyStarBet : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 212;
  static constexpr int32_t kHeight = 481;

  TLuckyStarBet();
  ~TLuckyStarBet() override;

  uint8_t ChosenConstellation = 0;
  uint8_t ChosenGrade = 0;
  uint8_t DrawHour = 255;  // 255: none told yet
  uint8_t DrawMinute = 255;
  std::array<TFq_FixedButton*, 13> StarButtons{};  // 1..12
  std::array<TFq_FixedButton*, 8> GradeButtons{};  // 1..7
  std::array<int32_t, 8> LockedGradePictures{};    // 2..7
  TFq_FixedButton* OkButton = nullptr;

  void Show() override;
  void Paint() override;
  void ChooseConstellation(int32_t No);
  void ChooseGrade(int32_t No);
  void PlaceBet();
  void Close();
  void OpenForChange();
  void AskChangeBet();
  void AskCancelBet();
  void SendCancelBet();

  // 102/1 [constellation][ratio][hour][minute][changed]
  void RevBetState(std::string_view Payload);
  // 102/2 as 102/1, then [delay]
  void RevBetPlaced(std::string_view Payload);
  // 102/3
  void RevBetCanceled(std::string_view Payload);
  // 102/5 [code]
  void RevBetRefused(std::string_view Payload);

 private:
  void StoreBet(std::string_view Payload, uint8_t& Delay, bool WithDelay);
};

// The current bet's icon beside the small map; a click asks its state.
class TLuckyStarBetInfo : public TFq_FixedForm {
 public:
  static constexpr int32_t kSize = 40;

  TLuckyStarBetInfo();
  ~TLuckyStarBetInfo() override;

  int32_t ChangeBetPicture = -1;
  int32_t RepealBetPicture = -1;

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void RequestBetInfo();
  // 102/4 [gained ratio]: change, close or cancel.
  void RevBetInfo(std::string_view Payload);

 private:
  bool Placed();
  bool mouseInside_ = false;
};

extern TLuckyStarInfo* LuckyStarInfo;
extern TLuckyStarRule* LuckyStarRule;
extern TLuckyStarBet* LuckyStarBet;
extern TLuckyStarBetInfo* LuckyStarBetInfo;

void RegisterLuckyStarWindows(registration::WindowRegistry& Factories);
// 94/4, 94/5, 94/6 out; 102/1..102/5 in.
void RegisterLuckyStarMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// World entry: no bet, no draw time, the calendar may come back once.
void ClearLuckyStar();

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/pic.h"

namespace boxing {

// Three digits and the suffix of a punch's power (or marks for none).
class TBoxingNum {
 public:
  TBoxingNum();
  std::array<TPic, 4> Pics;
  // The frames drawn for a value: three digits (10 for no value) and 11.
  static std::array<int32_t, 4> Frames(int32_t V);
  void Draw(int32_t X, int32_t Y, int32_t V);
};

// The three punches' powers and what is left of the 800.
class TBoxingGrade {
 public:
  static constexpr int32_t kTarget = 800;
  TBoxingGrade();
  TPic LeftPic, FirstPic, SecondPic, ThirdPic;
  std::array<TBoxingNum, 4> Nums;
  int32_t First = -1, Second = -1, Third = -1;
  int32_t Remaining = kTarget;
  void Reset();
  void Draw();
};

}  // namespace boxing

// Mini-game type 9: the strength-test machine, paid per play with points or
// tokens. A bar swings; each click on the boxer punches with the power of
// the bar's step; three punches against 800 knock the figure out or not, and
// the play request reports which.
class TSportBoxing : public TBaseSport {
 public:
  static constexpr int32_t kCost = 30;
  static constexpr uint16_t kTokenItemA = 34475;
  static constexpr int32_t kBarWidth = 284;

  TSportBoxing();
  ~TSportBoxing() override;
  TSportBoxing(const TSportBoxing&) = delete;
  TSportBoxing& operator=(const TSportBoxing&) = delete;

  int32_t Background = -1;
  TPic BarFramePic, BarPic, MonsterPic, BoxerPic, GlowPic, LosePic, KoPic;
  boxing::TBoxingGrade Grade;
  uint8_t BarRising = 1;
  int32_t BarValue = 0;
  int32_t Punches = 0;
  int32_t BarSteps = 0;
  int32_t Power = 0;
  int32_t EndCount = 0;
  int32_t EndY = 30;
  uint8_t Punching = 0;
  uint8_t PowerSet = 0;
  uint8_t Hover = 0;
  std::string PrizeText;
  uint8_t GameOver = 0;
  uint8_t Playing = 0;
  uint8_t PayKind = 0;  // 1 points, 2 tokens
  uint8_t Outcome = 0;  // 0 standing, 1 knocked out, 2 left after one or two punches
  uint8_t LeftMidGame = 0;
  int32_t PunchFrames = 0;

  // The frame's call after creating.
  void Prepare() override { Reset(); }
  void Reset();
  void PageStart() override;
  void Quit(uint8_t) override { Leave(); }
  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;

  void AskPayment();
  void PayChoice(int32_t Choice);
  void PlayWithPoints();
  void PlayWithToken();
  void UpdateBar();
  void DrawPunch();
  void DrawGlow();
  void DrawEnd();
  // The verdict's banner falling, rising and settling (end steps 1 to 3),
  // drawn every frame of the end.
  void DrawBanner();
  void RevPrize(uint8_t Status, uint32_t ItemId);
  void RevRefused();
  void PlayAgain();
  void CloseClick();
  void LeaveMidGame();
  void Leave();

  static std::string PointsQuestion(int32_t Points);
  static std::string TokenQuestion(int32_t Tokens);

 protected:
  // The fight without the machine's payment (the boxing game's).
  struct Unpaid {};
  explicit TSportBoxing(Unpaid);
  // The pointer over the window's hidden boxer.
  virtual bool OverBoxer(int32_t X, int32_t Y) const;

 private:
  void LoadSprites();
  void StartPaidPlay(uint8_t Kind);
  int32_t MonsterFrame() const;
};

// The machine while type 9 has one; null otherwise.
TSportBoxing* RunningBoxing();

// 71/9 through the prize table.
void RegisterBoxingMessages();
void RegisterSportGame_boxing();

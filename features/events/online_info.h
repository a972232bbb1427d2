#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_Memo;
class TFq_ScrollButton;
class TFq_panel;
class Tux_SelectText;

// The tips read from the title file and the tip text file: one title and
// first text line (1-based) per non-empty title line, and the text lines.
struct TTipBook {
  std::vector<std::string> Titles;
  std::vector<uint16_t> FirstLines;
  std::vector<std::string> TextLines;
};

// A title line is three digits of the first text line, one skipped byte and
// the title; a line whose number is not a number adds no title. Each text
// line loses its first four bytes.
TTipBook ParseTipBook(std::string_view TitleFile, std::string_view TextFile);
// Tip Index's lines: from its number to the line before the next tip's
// number (the last tip to the end), kept inside the text file; empty for an
// index outside the list.
std::vector<std::string> TipLines(const TTipBook& Book, int32_t Index);

// The fee status reply's text: status 1 on monthly fee, 2 switched to it,
// 3 too few points; other statuses no lines. Ok is false when a date is
// needed and StartDate is not "yyyy/M/d".
std::vector<std::string> FeeStatusLines(uint8_t Status, uint16_t Points, std::string_view StartDate,
                                        bool& Ok);

// The on-line tips window: a list of tip titles; a title clicked shows its
// text, the back button returns to the list. One instance, Ux_OnLineTip.
class Tux_OnLineTip : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 469;
  static constexpr int32_t kHeight = 300;

  Tux_OnLineTip();
  ~Tux_OnLineTip() override;

  // Reads txt\hotkeyt.txt and txt\hotkeye.txt (either may be missing).
  void LoadFiles();
  void SetBook(TTipBook Book);
  void ShowTip(int32_t Index);
  void BackToList();
  void ToggleVisible();
  // The skill windows' help: hidden when shown, else shown at the skills' tip.
  void ToggleSkillTip();
  static constexpr int32_t kSkillTip = 4;
  void Paint() override;

  // The back button is shown only while a tip's text is.
  bool TipMode() const;

  TTipBook Book;
  Tux_SelectText* TitleList = nullptr;
  TFq_Memo* TipText = nullptr;
  TFq_ScrollButton* TitleBar = nullptr;
  TFq_ScrollButton* TextBar = nullptr;
  TFq_panel* FramePanel = nullptr;
  TFq_panel* PagePanel = nullptr;
  TFq_FixedButton* TitleUpButton = nullptr;
  TFq_FixedButton* TitleDownButton = nullptr;
  TFq_FixedButton* TextUpButton = nullptr;
  TFq_FixedButton* TextDownButton = nullptr;
  TFq_FixedButton* BackButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
};

// The account fee status window: the fee modes' text, a button asking the
// server to switch to the fee mode (34/2) and the server's answer. Nothing
// in the client opens it; its reply fills it. One instance, Ux_Charge.
class Tux_Charge : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 469;
  static constexpr int32_t kHeight = 300;
  static constexpr int32_t kFeePoints = 379;

  Tux_Charge();
  ~Tux_Charge() override;

  // Reads txt\charge.txt into the memo (a missing file leaves it empty).
  void LoadChargeText();
  void RequestFeeMode();
  // 34/2 (payload from the minor on): status byte, 16-bit points, the
  // start date as text to the end.
  void RevFeeStatus(std::string_view Payload);
  void CloseAndReset();
  void Paint() override;

  std::vector<std::string> ChargeLines;
  TFq_Memo* Memo = nullptr;
  TFq_panel* Panel = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* ModeButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
};

extern Tux_OnLineTip* Ux_OnLineTip;
extern Tux_Charge* Ux_Charge;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}
void RegisterOnLineInfoMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_onLineInfo(registration::WindowRegistry& Factories);

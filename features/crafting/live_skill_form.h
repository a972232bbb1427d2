#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"
#include "platform/rect.h"

class TFq_FixedButton;

// The player's life skills in four pages (collecting, making, fishing,
// compounding) with the grade of the skill under the mouse. It reads the
// skill table and the player's skill grades and sends nothing. Nothing in
// the game opens it: it is reached through its Open, for tests and tools.
class TGy_LiveSkillForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 223;
  static constexpr int32_t kHeight = 327;
  static constexpr uint8_t kPages = 4;

  TGy_LiveSkillForm();

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* PreviousButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  uint8_t Page = 0;       // 0..3, kept across hiding
  uint8_t HoverLine = 0;  // 1..7, 0 none
  std::array<TRect, 8> LineRects{};

  // The skill of a page's line 1..7; 0 for any other page or line.
  static uint16_t SkillOfLine(uint8_t Page, uint8_t Line);
  static uint8_t LineCount(uint8_t Page);
  static const char* PageTitle(uint8_t Page);

  void Open() { Show(); }
  void NextPage();
  void PreviousPage();
  void LayoutLines();
  void FindHoverLine();
  // The footer: "Grade: " and the hovered skill's grade in 10 bytes, then
  // "Proficiency:" and the same value in 8.
  std::string FooterText() const;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
};

extern TGy_LiveSkillForm* LiveSkillForm;

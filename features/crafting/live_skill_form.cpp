// The life skills window: its pages, the hover line and the footer.
#include "features/crafting/live_skill_form.h"

#include <string>
#include <string_view>

#include "data/skill_table.h"
#include "data/text_helpers.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TGy_LiveSkillForm* LiveSkillForm = nullptr;

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlack = 0;
// Highest key that Grade accepts as an index into the player's SkillGrades.
constexpr uint16_t kMaxKey = 500;

// Sets a minimum length in bytes and never cuts, so longer text comes back whole.
std::string PadTo(std::string text, size_t n) {
  if (text.size() < n) text.append(n - text.size(), ' ');
  return text;
}

// The box is 8 pixels wide per byte of text; the centring in Paint uses the same measure.
void Text(int32_t x, int32_t y, uint32_t colour, std::string_view text) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, 8 * int32_t(text.size()), 16, text);
}

// The grade byte of the player's entry for the skill; 0 when unknown.
uint8_t Grade(uint16_t skill) {
  if (!SkillTable || !LocalPlayer || skill == 0) return 0;
  // Grades are stored by the table's key rather than by skill id, so the id is translated first
  // and the key checked before it is used as an index.
  const uint16_t key = SkillTable->GetKey(skill);
  if (key == 0 || key > kMaxKey) return 0;
  return LocalPlayer->SkillGrades[key];
}

}  // namespace

TGy_LiveSkillForm::TGy_LiveSkillForm() {
  ClassTag = "TGy_LiveSkillForm";
  SetPicture("Form_Module_1", int32_t(ScreenWidth) - kWidth, 100, kWidth, kHeight, true, 0, 0, 223,
             223);
  SetBorders(75, 90, 80, 53);
  PixelHitTest = false;
  CloseButton = NewPictureButton(this, "Btn_Close_1", (kWidth - 56) / 2, 292, 56, 20);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 173, 26, 18, 18);
  for (TFq_FixedButton* close : {CloseButton, SmallCloseButton}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  PreviousButton = NewPictureButton(this, "Btn_ArrowL_5", kWidth / 2 - 37, 50, 17, 17);
  PreviousButton->OnLeftUp = [this] { PreviousPage(); };
  NextButton = NewPictureButton(this, "Btn_ArrowR_5", kWidth / 2 + 20, 50, 17, 17);
  NextButton->OnLeftUp = [this] { NextPage(); };
  Visible = false;
}

uint8_t TGy_LiveSkillForm::LineCount(uint8_t Page) {
  return Page == 1 ? 7 : Page < kPages ? 3 : 0;
}

// Lines map to runs of ids: 15983 to 15985, 15986 to 15992, 15993 to 15995, then 15997 to 15999.
// Page 3 does not follow on directly from page 2, as 15996 belongs to no line.
uint16_t TGy_LiveSkillForm::SkillOfLine(uint8_t Page, uint8_t Line) {
  if (Line < 1 || Line > LineCount(Page)) return 0;
  switch (Page) {
    case 0:
      return uint16_t(15982 + Line);
    case 1:
      return uint16_t(15985 + Line);
    case 2:
      return uint16_t(15992 + Line);
    case 3:
      return uint16_t(15996 + Line);
    default:
      return 0;
  }
}

const char* TGy_LiveSkillForm::PageTitle(uint8_t Page) {
  static constexpr const char* kTitles[kPages] = {"collect", "Make", "fishing", "Compound"};
  return Page < kPages ? kTitles[Page] : "";
}

// Stops at the last page instead of wrapping round.
void TGy_LiveSkillForm::NextPage() {
  if (Page < kPages - 1) ++Page;
}

void TGy_LiveSkillForm::PreviousPage() {
  if (Page > 0) --Page;
}

void TGy_LiveSkillForm::LayoutLines() {
  LineRects.fill({});
  for (uint8_t i = 1; i <= LineCount(Page); ++i) {
    const int32_t top = 72 + (i - 1) * 25;
    LineRects[i] = {20, top, 200, top + 25};
  }
}

void TGy_LiveSkillForm::FindHoverLine() {
  HoverLine = 0;
  const TFq_HInputDevice* device = InputDevice;
  if (!device) return;
  const TPoint at = AbsolutePos();
  // LineRects are relative to the window, so the mouse position is brought into the same
  // coordinates.
  const TPoint p{device->MouseX - at.X, device->MouseY - at.Y};
  for (uint8_t i = 1; i <= LineCount(Page); ++i) {
    if (PointInRect(p, LineRects[i])) {
      HoverLine = i;
      return;
    }
  }
}

// Both parts show the same grade and are blank after their labels when no line is hovered. Grade 5
// gives "Grade: 5" and two spaces, then "Proficiency:5", which already exceeds its minimum of 8.
std::string TGy_LiveSkillForm::FooterText() const {
  const uint16_t skill = HoverLine != 0 ? SkillOfLine(Page, HoverLine) : uint16_t(0);
  const std::string value = skill != 0 ? std::to_string(Grade(skill)) : std::string();
  return PadTo("Grade: " + value, 10) + PadTo("Proficiency:" + value, 8);
}

void TGy_LiveSkillForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The order matters: the hover test needs this page's rectangles, and the footer drawn during
  // painting needs the resulting HoverLine.
  LayoutLines();
  FindHoverLine();
  TFq_Form::PaintTree(Device);
}

void TGy_LiveSkillForm::Paint() {
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  const auto centred = [&](std::string_view text, int32_t down, uint32_t colour) {
    // "Crafting" is 8 bytes or 64 pixels, so in a width of 223 it starts at 79.
    Text(at.X + (Width - 8 * int32_t(text.size())) / 2, at.Y + down, colour, text);
  };
  centred("Crafting", 25, kRed);
  centred(PageTitle(Page), 52, kBlack);
  for (uint8_t i = 1; i <= LineCount(Page); ++i) {
    const uint16_t skill = SkillOfLine(Page, i);
    const std::string name = SkillTable ? SkillTable->GetName(skill) : std::string();
    // Text starts 3 pixels below the top of the line's rectangle and uses the same 25-pixel step
    // as LayoutLines; the two must change together.
    Text(at.X + 20, at.Y + 75 + (i - 1) * 25, kBlack, PadTo(name, 18));
  }
  Text(at.X + 20, at.Y + 262, kRed, FooterText());
}

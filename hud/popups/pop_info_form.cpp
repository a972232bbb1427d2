/*
 * Holds the common part of the hover pop-ups: placing the window, choosing line colours and
 * painting. A Show method fills Lines, works out the height with DescriptionRows and calls
 * PlaceAndShow; Paint later draws the fill, the frame and the text from that stored state. A
 * description that may wrap has to be the last of Lines, because its further rows run below the 20
 * pixels each line is given.
 */
#include "hud/popups/pop_info_form.h"

#include <algorithm>

#include "data/item_table.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/tip_box.h"
#include "hud/chat_lines.h"
#include "platform/display_globals.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

TFq_PopInfoForm* PopInfoForm = nullptr;

namespace {
constexpr uint32_t kPopupFill = 0xE09B66;
constexpr uint32_t kPopupYellow = 0x00FFFF;
constexpr uint32_t kPopupRed = 0x0000FF;
constexpr int32_t kScreenRight = 800;
constexpr int32_t kScreenBottom = 600;
}  // namespace

// Bytes covers the leading "[ " too, so a limit of 16 leaves at most 14 bytes of the name. Suffix
// and the closing bracket come on top of it.
std::string PopupTitle(const std::string& Name, int32_t Bytes, const std::string& Suffix) {
  std::string head = "[ " + Name;
  head.resize(size_t(TFq_CharMsg::CutPosition(head, Bytes)));
  return head + Suffix + " ]";
}

int32_t DescriptionRows(int32_t D, int32_t WrapWidth) {
  if (D <= 0 || WrapWidth <= 0) return 0;
  // Counts 8 pixels a byte and rounds down, as the first row is already counted in Lines: 100
  // bytes at 176 give 800 / 176 = 4 extra rows.
  return D * 8 / WrapWidth;
}

TFq_PopInfoForm::TFq_PopInfoForm() {
  ClassTag = "TFq_PopInfoForm";
  SetupFrame();
}

void TFq_PopInfoForm::SetupFrame() {
  SetPicture("panel4", 0, 0, 200, 200, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  PixelHitTest = false;
  TipWindow = true;
  SetHint("Item info");
  Visible = false;
}

void TFq_PopInfoForm::Hide() {
  TFq_Form::Hide();
  Lines.clear();
  // Forgetting the building id lets the same building be built again on the next hover; otherwise
  // ShowBuildingInfo would return early.
  ShownObject = nullptr;
  ShownBuildingId = 0;
  shownOwnerKind_ = 0;
}

void TFq_PopInfoForm::PlaceAndShow(int32_t RightOf, int32_t LeftOf, int32_t Y, int32_t AWidth,
                                   int32_t AHeight) {
  Width = AWidth;
  Height = AHeight;
  // With RightOf 650 and width 196 the right edge would be 846, past 800, so LeftOf is taken as it
  // stands.
  Left = RightOf + AWidth > kScreenRight ? LeftOf : RightOf;
  Top = Y + AHeight > kScreenBottom ? kScreenBottom - AHeight : Y;
  Show();
}

void TFq_PopInfoForm::PaintFill() {
  if (!FrameBuffer) return;
  // Clamped at 0, since a PanelAlpha below 50 would wrap to a nearly opaque value in the uint8_t
  // cast.
  const int32_t alpha = std::max(int32_t(PanelAlpha) - 50, 0);
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, Left + 3,
                 Top + 3, Width - 6, Height - 6, ColorToARGB(uint8_t(alpha), kPopupFill));
}

uint32_t TFq_PopInfoForm::LineColour(const std::string& Line) const {
  if (Line == "Only for male" || Line == "Only for female" || Line == "Unusual item")
    return kPopupRed;
  if (Line.find("Model: ") != std::string::npos) {
    // The model is compared with the base if there is one, else with the item itself: base 300
    // with model 500 turns the line red.
    const bool differs = (shownItem_ != shownModel_ && shownBase_ == 0) ||
                         (shownBase_ != 0 && shownBase_ != shownModel_);
    if (differs) return kPopupRed;
  }
  return kPopupYellow;
}

void TFq_PopInfoForm::PaintLines(int32_t WrapWidth, uint32_t ForceColour, bool UseForceColour) {
  for (size_t i = 0; i < Lines.size(); ++i) {
    const uint32_t colour = UseForceColour ? ForceColour : LineColour(Lines[i]);
    Tju_Chinese::DrawText(Left + 10, Top + 10 + 20 * int32_t(i), 2, colour, 0, WrapWidth, 20,
                          Lines[i]);
  }
}

void TFq_PopInfoForm::Paint() {
  // Items of the egg contents window say what a click on them does.
  constexpr uint8_t kEggContents = 38;
  if (ShownObject && shownOwnerKind_ == kEggContents) {
    if (CanEquipItem(shownItem_, false))
      DrawTipBoxEx(Left, Top - 23, "Click to try", 12, 8, 0xFFFFFF, 0xF98B3D, 0xFF0000);
    if (ItemTable && ItemTable->GetSubKind(shownItem_) == 146)
      DrawTipBoxEx(Left, Top - 23, "Click to ride", 12, 8, 0xFFFFFF, 0xF98B3D, 0xFF0000);
  }
  // The fill goes first so that the frame and then the text lie on top of it.
  PaintFill();
  TFq_Form::Paint();
  PaintLines(Width - 20, 0, false);
}

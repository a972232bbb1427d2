/*
 * Joins a one-line editor, an arrow button, a text list and a scroll bar into a drop-down choice.
 * The arrow's release toggles the list, and the list's selection comes back through ItemSelected
 * into the editor's text. Whether the list stays open depends on the keyboard focus, which
 * PaintTree checks each time it draws. Changes to the items go through FitList, which keeps the
 * list's height and the bar's track in step.
 */
#include "gui/lists/combo_box.h"

#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "text/draw_font.h"

namespace {

constexpr int32_t kListGap = 3;  // the list hangs this far below the editor
constexpr int32_t kLargeFontRow = 20;

}  // namespace

THv_ComboBox::THv_ComboBox(TFq_GrBasic* AParent) : TFq_Editor(AParent) {
  ClassTag = "THv_ComboBox";
  ReadOnly = true;
  List = new TFq_SelectText(this);
  ArrowButton = new TFq_FixedButton(this);
  ListScrollBar = new TFq_ScrollButton(this);
  ArrowButton->Hide();
  List->AttachScrollBar(ListScrollBar);
  DropBackPicture = PicDB ? PicDB->IndexOfName("panel44") : -1;
}

void THv_ComboBox::SetArrowPicture(const std::string& Name) {
  const std::string name = Name.empty() ? "Btn_ArrowDn_3" : Name;
  const int32_t picture = PicDB ? PicDB->IndexOfName(name) : -1;
  const int32_t w = picture >= 0 ? PicDB->PicWidth(picture) : 0;
  const int32_t h = picture >= 0 ? PicDB->PicHeight(picture) : 0;
  // A 17 x 51 picture gives a 17 x 17 button flush with the right edge; without a picture the
  // button has no size.
  ArrowButton->SetPicture(name, Width - w, 0, w, h / 3, false, 0, 0, 0, 0);
  ArrowButton->OnLeftUp = [this] { ToggleList(); };
  ListScrollBar->SetPicture("rail_H4", Width - w, Height + kListGap, 13, DropHeight, true, 0, 0, 13,
                            152);
  ListScrollBar->SetThumbPicture("bar_H4", 0, 0, 11, 17);
  ListScrollBar->SetThumbMargins(7, 16);
  ListScrollBar->Focusable = false;
  ListScrollBar->Hide();
}

void THv_ComboBox::SetupDropDown() {
  // Reads the width that SetArrowPicture gave the button, hence the order of the two calls.
  List->SetBounds(0, Height + kListGap, Width - ArrowButton->Width, DropHeight);
  List->OnItemSelect = [this](int32_t Index) { ItemSelected(Index); };
  List->AlwaysFrame = true;
  List->SetColor(RGB565ToColor(0xFFFF));
  List->Hide();
  List->AltColor = 0xFF0000;
}

void THv_ComboBox::FitList() {
  const int32_t n = List->Count();
  int32_t height = DropHeight;
  // Three lines in the large font give a height of 60; a fifth line, with MaxVisibleItems at 4,
  // brings back DropHeight.
  if (n <= MaxVisibleItems) height = n * (List->LargeFont ? kLargeFontRow : List->LineHeight);
  List->SetHeight(height);
  List->ScrollToTop();
  // Taken from the list after SetHeight, so the track matches the height the list really has.
  ListScrollBar->SetTrackHeight(List->Height);
}

void THv_ComboBox::AddItem(const std::string& S) {
  if (List->IndexOf(S) >= 0) return;
  List->AddLine(S, "", "0");
  // An empty text is no line: nothing was added.
  if (List->Count() == 0) return;
  FitList();
  ArrowButton->Show();
}

void THv_ComboBox::ClearItems() {
  List->Clear();
  FitList();
  ArrowButton->Hide();
  List->Hide();
  ListScrollBar->Hide();
}

void THv_ComboBox::ToggleList() {
  List->SetVisible(!List->Visible);
  // PaintTree closes the list unless the focus is on the list, its bar or the arrow, so the focus
  // moves here to keep it open.
  if (InputDevice) InputDevice->FFocusedObject = List;
  ListScrollBar->SetVisible(List->Visible && List->Count() > MaxVisibleItems);
}

void THv_ComboBox::ItemSelected(int32_t Index) {
  std::string line;
  // An index without a line leaves the text alone, but the list still closes.
  if (List->GetLine(Index, line)) SetText(line);
  List->Hide();
  ListScrollBar->Hide();
}

void THv_ComboBox::PaintTree(TFq_HInputDevice& Device) {
  // Only a list longer than its drop height has a bar, as when it opened.
  ListScrollBar->SetVisible(List->Visible && List->Count() > MaxVisibleItems);
  TFq_Editor::PaintTree(Device);
  // Checked after painting, so a list that lost the focus is drawn once more and is gone in the
  // next frame; its bar follows through the test at the top.
  const TFq_GrBasic* focus = Device.FFocusedObject;
  // A click anywhere else, the combo box's own text included, closes it.
  if (focus != ArrowButton && focus != List && focus != ListScrollBar) List->Hide();
}

void THv_ComboBox::Paint() {
  // The backdrop is drawn here, before the editor's PaintTree draws the children, so the open list
  // lies over it.
  if (List->Visible && DropBackPicture >= 0 && PicDB) {
    const TPoint p = AbsolutePos();
    const int64_t x = int64_t(p.X) + List->Left + DropOffsetX;
    int64_t y = int64_t(p.Y) + DropOffsetY - 8;
    int64_t h = int64_t(List->Height) - 1;
    if (ClassTag == "MarryKimochee") {
      y += 8;
      h += 9;
    }
    const int32_t pw = PicDB->PicWidth(DropBackPicture);
    const int32_t ph = PicDB->PicHeight(DropBackPicture);
    // The sums are made in 64 bits and tested first, so the narrowing casts below cannot lose
    // anything and no empty rectangle is stretched.
    if (h > 0 && List->Width > 0 && pw > 0 && ph > 0 && x >= 0 && y >= 0 &&
        x + List->Width < INT32_MAX && y + h < INT32_MAX) {
      PicDB->StretchDraw(DropBackPicture,
                         Rect(int32_t(x), int32_t(y), int32_t(x + List->Width), int32_t(y + h)),
                         Rect(0, 0, pw, ph), true, 0);
    }
  }
  TFq_Editor::Paint();
}

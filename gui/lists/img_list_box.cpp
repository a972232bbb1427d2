/*
 * Draws a text list with pictures, holding the pictures in a vector beside the inherited lines and
 * matching the two by index. Adding, inserting, deleting and clearing therefore touch both.
 * PaintTree turns ActiveIndex into a visible row before the base call, and afterwards works out
 * the hovered row and takes TopIndex from the scroll bar. Paint reads these fields and lays the
 * bars down first, then texts and pictures over them.
 */
#include "gui/lists/img_list_box.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

TXe_ImgListBox::TXe_ImgListBox(TFq_GrBasic* AParent) : TFq_SelectText(AParent) {
  ClassTag = "TXe_ImgListBox";
  TextLineStep = 20;
  AltColor = 0xFFFF00;
  HighlightColor = 0x2E32FF;
  StyledText = true;
  ClickSound = 255;
}

TXe_ImgListBox::TLineImage TXe_ImgListBox::ImageOf(const std::string& PictureName) const {
  TLineImage image;
  // The name is looked up once, when the line is made; an empty name or no PicDB at that moment
  // stores -1, which Paint skips.
  image.Picture = PicDB && !PictureName.empty() ? PicDB->IndexOfName(PictureName) : -1;
  image.Indent = TextIndent;
  image.Height = RowHeight;
  return image;
}

void TXe_ImgListBox::AddImageLine(const std::string& Text, const std::string& PictureName) {
  AddLine(Text, "", "0");
  if (!Text.empty()) LineImages.push_back(ImageOf(PictureName));
}

void TXe_ImgListBox::InsertImageLine(const std::string& Text, const std::string& PictureName,
                                     int32_t Index) {
  if (Text.empty()) return;
  const int32_t before = Count();
  InsertLine(Text, Index, "", "0");
  // A line the text list found no place for gets no picture either.
  if (Count() == before) return;
  // An Index past the stored pictures appends, since inserting beyond the end is undefined: with 3
  // pictures, 7 becomes 3.
  const size_t at = std::min(size_t(Index), LineImages.size());
  LineImages.insert(LineImages.begin() + ptrdiff_t(at), ImageOf(PictureName));
}

void TXe_ImgListBox::DeleteLine(int32_t Index) {
  TFq_SelectText::DeleteLine(Index);
  if (Index >= 0 && size_t(Index) < LineImages.size()) LineImages.erase(LineImages.begin() + Index);
}

void TXe_ImgListBox::Clear() {
  TFq_SelectText::Clear();
  LineImages.clear();
}

void TXe_ImgListBox::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Left = ALeft;
  Top = ATop;
  Width = AWidth;
  Height = AHeight;
  // Only whole rows count: a height of 105 at 20 a row gives 5. RowHeight is read at this moment,
  // so set it before the bounds.
  RowCount = RowHeight > 0 ? AHeight / RowHeight : 0;
}

void TXe_ImgListBox::SetActiveIndex(int32_t Index) {
  // An index outside the list keeps the old active line; -1 does not clear it, ClearActive does.
  if (Index >= 0 && Index <= Count() - 1) ActiveIndex = Index;
}

void TXe_ImgListBox::ClearActive() {
  ActiveIndex = -1;
  // PaintTree recomputes the row only while ActiveIndex is 0 or more, so it has to be reset here.
  ActiveRow = -1;
}

void TXe_ImgListBox::SetPulse(uint8_t Max, uint8_t Step, uint8_t Value) {
  PulseMax = Max;
  PulseStep = Step;
  PulseValue = Value;
}

void TXe_ImgListBox::WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) {
  if (WheelEnabled) TFq_SelectText::WheelDown(Shift, MousePos, Handled);
}

void TXe_ImgListBox::WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) {
  if (WheelEnabled) TFq_SelectText::WheelUp(Shift, MousePos, Handled);
}

void TXe_ImgListBox::PaintTree(TFq_HInputDevice& Device) {
  if (ActiveIndex >= 0) {
    ActiveRow = ActiveIndex - TopIndex;
    if (ActiveRow >= RowCount || ActiveRow < 0) ActiveRow = -1;
  }
  TFq_SelectText::PaintTree(Device);
  if (!Visible) return;
  if (HitTest(Device.MouseX, Device.MouseY) && Device.FStopObject == this) {
    const TPoint p = AbsolutePos();
    // With the list's top at 20 and rows of 20, a mouse at 65 gives 45 / 20, row 2.
    HoverRow = RowHeight > 0 ? int32_t((int64_t(Device.MouseY) - p.Y) / RowHeight) : -1;
    MouseOver = true;
  } else {
    MouseOver = false;
  }
  // A scroll bar owns the position: a TopIndex assigned without moving the bar is overwritten
  // here.
  if (ScrollBar) TopIndex = ScrollBar->Position;
}

void TXe_ImgListBox::Paint() {
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  const int32_t x0 = p.X, y0 = p.Y;
  const int32_t rowH = RowHeight;
  const auto lineShown = [this](int64_t i) {
    return i >= 0 && i < Count() && !Lines[size_t(i)].empty();
  };

  if (ActiveIndex >= 0 && ActiveRow >= 0 && lineShown(int64_t(TopIndex) + ActiveRow)) {
    // The bar starts 2 pixels above its row: row 2 at 20 a row covers y0 + 38 to y0 + 58.
    TRect bar =
        Rect(x0, y0 - 2 + ActiveRow * rowH, x0 + Width - 3, y0 - 2 + (ActiveRow + 1) * rowH);
    BlendRect50(ScreenWidth, ScreenHeight, FrameBuffer, bar, ActiveColor);
  }
  if (IsBlockedByModal()) return;
  if (UnderMouse() && HoverRow >= 0 && lineShown(int64_t(TopIndex) + HoverRow)) {
    TRect bar = Rect(x0, y0 + HoverRow * rowH - 2, x0 + Width - 3, y0 + (HoverRow + 1) * rowH - 2);
    BlendRect50(ScreenWidth, ScreenHeight, FrameBuffer, bar, HighlightColor);
  }

  int32_t dy = 0;
  // A row of 40 with a text step of 20 moves the text down 10 for centre and 20 for bottom.
  if (TextAlign == 2) dy = rowH / 2 - TextLineStep / 2;
  if (TextAlign == 3) dy = rowH - TextLineStep;
  const int32_t style = StyledText ? 2 : 0;
  for (int32_t r = 0; r < RowCount; ++r) {
    const int64_t i = int64_t(TopIndex) + r;
    if (i < 0 || i >= Count()) break;
    const std::string& text = Lines[size_t(i)];
    if (!text.empty()) {
      // This overwrites the line's own colour, so one set for a single line lasts only until that
      // line is painted.
      LineColors[size_t(i)] = Color;
      Tju_Chinese::DrawText(x0 + TextIndent + 2, y0 + dy + r * rowH, style, Color, ShadowColor,
                            Width - TextIndent, TextLineStep, text);
    }
    // A line without text still shows its picture.
    if (size_t(i) < LineImages.size() && !HideImages && PicDB) {
      const TLineImage& image = LineImages[size_t(i)];
      if (image.Picture >= 0)
        PicDB->Draw(image.Picture, x0 + image.OffsetX, y0 + image.OffsetY + r * rowH, true, 0);
    }
  }
}

/*
 * Adds check marks and line items, made of picture and text boxes, to a text list. Both are kept
 * in vectors that run beside the inherited lines, and the editing methods compare Count() before
 * and after the base call to learn whether the list really changed. Paint lets the base draw
 * first, then adds the bars of checked lines and last the boxes, which so lie on top. Positions
 * are worked out in 64 bits and narrowed when handed to the drawing calls.
 */
#include "gui/lists/img_list_item.h"

#include <algorithm>
#include <string>

#include "graphics/pic_db.h"
#include "text/chinese.h"
#include "text/draw_font.h"

namespace {

constexpr int32_t kTextStep = 15;  // line step and row height of box texts

// The offset that places a part of Size in a box of Box: 2 end, 3 middle
// (only when the part is smaller), else start.
int64_t AlignPicture(uint8_t Align, int64_t Box, int64_t Size) {
  // A part of 20 in a box of 50 moves by 30 for end and 15 for middle. A part of 70 gives -20 for
  // end, sticking out before the box, but 0 for middle.
  if (Align == 2) return Box - Size;
  if (Align == 3 && Size < Box) return (Box - Size) / 2;
  return 0;
}

// Coordinates from a window's line item, held to what the drawing takes.
int32_t To32(int64_t v) {
  // Clamping comes before the cast, because narrowing a value out of range would give an unrelated
  // coordinate.
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

TGy_ImgListItem::TGy_ImgListItem(TFq_GrBasic* AParent) : TFq_SelectText(AParent) {
  ClassTag = "TGy_ImgListItem";
}

void TGy_ImgListItem::AddItemLine(const std::string& Text, const std::string& IconName,
                                  const std::string& Data) {
  const int32_t before = Count();
  AddLine(Text, IconName, Data);
  if (Count() == before) return;
  CheckMarks.push_back(false);
  LineItems.push_back(DefaultLineItem());
}

void TGy_ImgListItem::InsertLine(const std::string& Text, int32_t Index,
                                 const std::string& IconName, const std::string& Data) {
  const int32_t before = Count();
  TFq_SelectText::InsertLine(Text, Index, IconName, Data);
  if (Count() == before) return;
  // A new line starts with the default line item, not a neighbour's.
  const size_t checkAt = std::min(size_t(Index), CheckMarks.size());
  // The place is limited to the vector's own size, as inserting past the end is undefined: Index 5
  // with 3 marks goes in at 3.
  CheckMarks.insert(CheckMarks.begin() + ptrdiff_t(checkAt), false);
  const size_t itemAt = std::min(size_t(Index), LineItems.size());
  LineItems.insert(LineItems.begin() + ptrdiff_t(itemAt), DefaultLineItem());
}

void TGy_ImgListItem::DeleteLine(int32_t Index) {
  const int32_t before = Count();
  TFq_SelectText::DeleteLine(Index);
  // An unchanged count means that no line went, so its mark and item must stay too.
  if (Count() == before) return;
  if (size_t(Index) < CheckMarks.size()) CheckMarks.erase(CheckMarks.begin() + Index);
  if (size_t(Index) < LineItems.size()) LineItems.erase(LineItems.begin() + Index);
}

void TGy_ImgListItem::Clear() {
  TFq_SelectText::Clear();
  LineItems.clear();
  CheckMarks.clear();
}

bool TGy_ImgListItem::SetLineItem(const TLineItem& Item, uint8_t Index) {
  // In an empty list Count() - 1 is -1, so even Index 0 is refused. A list longer than
  // kMaxItemLines takes no item at any index.
  if (Count() > kMaxItemLines || Index > Count() - 1 || Index >= LineItems.size()) return false;
  LineItems[Index] = Item;
  return true;
}

void TGy_ImgListItem::SetIconMode(uint8_t Mode) {
  if (Mode <= 2) IconMode = Mode;
}

void TGy_ImgListItem::LinePos(int32_t Index, TPoint& Point) const {
  const TPoint p = AbsolutePos();
  const int64_t row = int64_t(uint16_t(Index)) - TopIndex;
  Point = TPoint{p.X, To32(p.Y + row * (int64_t(LineHeight) + LineSpacing))};
}

void TGy_ImgListItem::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_SelectText::LeftButtonUp(Shift, X, Y);
  const int32_t i = CursorIndex();
  // Only mode 1 lets a click flip the mark; mode 2 shows the bars of marked lines but leaves the
  // marks as they are.
  if (i >= 0 && IconMode == 1 && size_t(i) < CheckMarks.size()) CheckMarks[size_t(i)].flip();
}

void TGy_ImgListItem::Paint() {
  try {
    TFq_SelectText::Paint();
    if (!Visible) return;
    const TPoint p = AbsolutePos();
    const int64_t step = RowStep();
    if (IconMode == 1 || IconMode == 2) {
      for (size_t i = 0; i < CheckMarks.size(); ++i) {
        const int64_t row = int64_t(i) - TopIndex;
        if (!CheckMarks[i] || row < 0 || row >= RowCount) continue;
        DrawBar(p.X, To32(p.Y + row * step - 2), Width, true);
      }
    }
    PaintItems();
  } catch (...) {
    // A failing line item leaves the rest of this frame's list undrawn.
  }
}

void TGy_ImgListItem::PaintItems() {
  const TPoint p = AbsolutePos();
  const int64_t step = RowStep();
  const int64_t last = std::min(
      {int64_t(TopIndex) + RowCount - 1, int64_t(Count()) - 1, int64_t(LineItems.size()) - 1});
  for (int64_t j = std::max<int64_t>(TopIndex, 0); j <= last; ++j) {
    const TLineItem& item = LineItems[size_t(j)];
    if (item.Shown == 0) continue;
    const int32_t rowY = To32(p.Y + (j - TopIndex) * step - 2);
    // Box 0 is not drawn. Later boxes cover earlier ones, and a text covers the picture of the
    // same number.
    for (int32_t k = 1; k < TLineItem::kBoxes; ++k) {
      DrawPictureBox(item.Pictures[k], item.Marked != 0, p.X, rowY);
      DrawTextBox(item.Texts[k], p.X, rowY);
    }
  }
}

void TGy_ImgListItem::DrawPictureBox(const TLineItemPicture& Box, bool Marked, int32_t RowX,
                                     int32_t RowY) {
  const int32_t picture = Box.PictureIndex;
  if (Box.InUse == 0 || picture == -1 || !PicDB) return;
  const int64_t x =
      RowX + int64_t(Box.X) + AlignPicture(Box.HAlign, Box.BoxWidth, Box.PictureWidth);
  const int64_t y =
      RowY + int64_t(Box.Y) + AlignPicture(Box.VAlign, Box.BoxHeight, Box.PictureHeight);
  const TRect src = Rect(Box.SrcLeft, Box.SrcTop, Box.SrcRight, Box.SrcBottom);
  // A source rectangle of four zeros means the picture is drawn unstretched. Otherwise that part
  // is stretched into the Dst rectangle, whose edges count from the aligned corner and not from
  // the row.
  if (src.Left != 0 || src.Top != 0 || src.Right != 0 || src.Bottom != 0) {
    const TRect dst = Rect(To32(x + Box.DstLeft), To32(y + Box.DstTop), To32(x + Box.DstRight),
                           To32(y + Box.DstBottom));
    PicDB->StretchDraw(picture, dst, src, true, 0);
  } else {
    PicDB->Draw(picture, To32(x), To32(y), true, 0);
  }
  if (Box.ShowNumber != 0) {
    Tju_Chinese::DrawText(To32(x + 2), To32(y + 20), 0, Color, 0, Width, kTextStep,
                          std::to_string(Box.Number));
  }
  // The mark belongs to the whole line, so it is repeated on each picture box drawn; coming last,
  // it lies over the number.
  if (Marked) PicDB->Draw(MarkPicture, To32(x + 5), To32(y + 4), true, 0);
}

void TGy_ImgListItem::DrawTextBox(const TLineItemText& Box, int32_t RowX, int32_t RowY) {
  const std::string_view text = Box.Text();
  if (Box.InUse == 0 || text.empty()) return;
  // The width is reckoned as 8 pixels a byte: 10 bytes make 80, so a box of 100 shifts the text by
  // 20 for end and 10 for middle.
  const int64_t w = 8 * int64_t(text.size());
  const int64_t boxW = Box.BoxWidth, boxH = Box.BoxHeight;
  int64_t x = int64_t(RowX) + Box.X, y = int64_t(RowY) + Box.Y;
  if (Box.HAlign == 2 && w < boxW) x += boxW - w;
  if (Box.HAlign == 3 && w < boxW) x += (boxW - w) / 2;
  if (Box.VAlign == 2 && w < boxW) y += boxH - kTextStep;
  if (Box.VAlign == 3 && boxH > kTextStep) {
    if (w <= boxW) {
      y += (boxH - kTextStep) / 2;
    } else if (boxW > 0) {
      // A text wider than its box wraps into n rows, centred together; a
      // box without width has no row count and stays at the top.
      const int64_t n = TDrawFont::WrappedLines(16, text, Box.BoxWidth);
      // In a box 60 high, 2 rows take 30 and start 15 down. Rows taller than the box give a
      // negative offset, so the text runs over equally above and below.
      y += (boxH - n * kTextStep) / 2;
    }
  }
  Tju_Chinese::DrawText(To32(x), To32(y), Box.Style, Color, 0, Box.BoxWidth, kTextStep, text);
}

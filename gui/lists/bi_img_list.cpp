/*
 * Draws a second text column over a picture list. Paint lets the base list draw first, then walks
 * the visible rows and hands each non-empty Column2 entry to DrawColumnText, which also recolours
 * the line it belongs to.
 */
#include "gui/lists/bi_img_list.h"

#include "text/chinese.h"

TXe_BiImgList::TXe_BiImgList(TFq_GrBasic* AParent) : TXe_ImgListBox(AParent) {
  ClassTag = "TXe_BiImgList";
}

void TXe_BiImgList::DrawColumnText(const std::string& Text, int32_t Row, int32_t X, int32_t OffsetY,
                                   int32_t WrapWidth, uint32_t Colour) {
  // A negative sum turns into a huge size_t, so the bounds test below refuses it too.
  const size_t line = size_t(int64_t(TopIndex) + Row);
  // The line's first column follows the column's colour from the next frame.
  if (line < LineColors.size()) LineColors[line] = Colour;
  const TPoint p = AbsolutePos();
  Tju_Chinese::DrawText(p.X + X, p.Y + OffsetY + Row * RowHeight, ColumnStyle(), Colour,
                        ShadowColor, WrapWidth, TextLineStep, Text);
}

void TXe_BiImgList::Paint() {
  TXe_ImgListBox::Paint();
  if (!Visible) return;
  int32_t offset = 0;
  // With RowHeight 20 and TextLineStep 12, centred text starts 4 pixels down and bottom text 8.
  if (Column2VAlign == 2) offset = RowHeight / 2 - TextLineStep / 2;
  if (Column2VAlign == 3) offset = RowHeight - TextLineStep;
  const uint32_t colour = Column2Color != 0 ? Column2Color : Color;
  if (IsBlockedByModal()) return;
  for (int32_t r = 0; r < RowCount; ++r) {
    const int64_t i = int64_t(TopIndex) + r;
    // Column2 may be shorter than the list; rows beyond its end get no second text.
    if (i < 0 || i >= int64_t(Column2.size()) || Column2[size_t(i)].empty()) continue;
    DrawColumnText(Column2[size_t(i)], r, TextIndent + 2 + Column2X, offset,
                   Width - TextIndent - Column2X + Column2WidthAdjust, colour);
  }
}

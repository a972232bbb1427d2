/*
 * Draws a picture either whole at the cell's corner or stretched and offset into the cell, and
 * does nothing without a picture database or with a negative index.
 */
#include "features/city/windows/picture_in_cell.h"

#include "graphics/pic_db.h"

void DrawPictureInCell(int32_t Picture, int32_t X, int32_t Y, uint8_t CellKind, const TRect& Source,
                       const TRect& PictureRect) {
  if (!PicDB || Picture < 0) return;
  const int32_t size = CellKind == 1 ? 80 : (CellKind == 2 || CellKind == 3) ? 60 : 0;
  if (Source == TRect{}) {
    PicDB->Draw(Picture, X, Y, true, 0);
    return;
  }
  // A 60 by 40 rectangle in an 80-pixel cell is shifted by 10 and 20; one larger than the cell
  // gets a negative shift and sticks out on both sides.
  const int32_t dx = (size - PictureRect.Width()) / 2;
  const int32_t dy = (size - PictureRect.Height()) / 2;
  const TRect dest{PictureRect.Left + X + dx, PictureRect.Top + Y + dy, PictureRect.Right + X + dx,
                   PictureRect.Bottom + Y + dy};
  PicDB->StretchDraw(Picture, dest, Source, true, 0);
}

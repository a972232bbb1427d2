// The fort editor's grid, forts and the fort in hand.
#include "data/lookups.h"
#include "features/guild/fort_editor.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "world/map.h"
#include "world/scene_element.h"
#include "world/scene_element_placed.h"

// Paints the three layers of the editor scene: the battle grid, the forts of the current castle
// and the fort in hand. The grid and fort passes turn cells into screen points through
// CellScreenPos, where (0, 0) means the cell is skipped. The forts come from Slots, so a requested
// change shows only once a reply has written it there, while the fort in hand simply follows
// MouseX and MouseY.
void TCastleEdit::DrawGrid() {
  if (!PicDB) return;
  // Looked up once a frame; the walk over the cells allocates nothing.
  const int32_t pilot = PicDB->IndexOfName("Pilot");
  const int32_t move = PicDB->IndexOfName("Move");
  if (pilot < 0 && move < 0) return;
  for (int32_t x = 0; x < kGridW; ++x)
    for (int32_t y = 0; y < kGridH; ++y) {
      const TGridCell& g = Grid[size_t(x)][size_t(y)];
      if (g.Ground == 0) continue;
      int32_t sx, sy;
      CellScreenPos(x, y, sx, sy);
      if (sx == 0 && sy == 0) continue;
      if (pilot >= 0) PicDB->DrawToBuffer(pilot, sx, sy, FrameBuffer);
      if (g.SlotArea != 0 && move >= 0) PicDB->DrawToBuffer(move, sx, sy, FrameBuffer);
    }
}

void TCastleEdit::DrawForts() {
  if ((Mode != 1 && Mode != 2) || !SwmData) return;
  const TFortCastleInfo* info = CastleInfo(Castle);
  if (!info) return;
  const int32_t element = BarricadeElement(kBarricade);
  if (element == 0) return;
  const TSceElement& t = SwmData->Template(element);
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t vy = SceneMap ? SceneMap->ViewY : 0;
  // Columns run from the highest down, so where pictures overlap the lower column lies on top.
  for (int32_t i = info->Columns; i >= 1; --i)
    for (int32_t j = 1; j <= info->Rows; ++j) {
      if (Slots[Castle][size_t(i)][size_t(j)] != kBarricade) continue;
      const TBattleCell c = SlotCell(Castle, i, j);
      if (!IsValidBattleCell(c)) continue;
      const TFieldPixel p = BattleCellToScreen(c.X, c.Y);
      // Culling uses field pixels: with ViewX 1000 a fort at X 950 is still drawn and one at 949
      // is skipped.
      if (p.X < vx - 50 || p.X > vx + ScreenWidth || p.Y < vy || p.Y > vy + ScreenHeight + 25)
        continue;
      int32_t sx, sy;
      CellScreenPos(c.X, c.Y, sx, sy);
      const int32_t x = sx - t.AnchorX();
      const int32_t y = sy - t.AnchorY();
      // A fort being moved stays at its source cell, drawn with alpha 150 instead of the normal
      // drawing.
      if (MovingFort && c == MoveSource) {
        if (t.PicIndex != -1 && PicDB) PicDB->DrawAlpha(t.PicIndex, x, y, 150);
      } else {
        t.DrawAt(x, y);
      }
    }
}

void TCastleEdit::DrawDraggedFort() {
  if (SelectedKind == 0 || ElementIndex == 0 || !DragElement) return;
  DragElement->DrawAt(MouseX - (DragElement->AnchorX() + 50),
                      MouseY - (DragElement->AnchorY() + 25));
}

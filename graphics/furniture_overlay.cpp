/*
 * Draws line aids over a house or city view: a floor grid, a cell grid and boxes around furniture.
 * DrawFurnitureFrame chooses by the kind of view, and Show runs the aids that are switched on.
 * They share the Layout, the Canvas and an origin that must be set before drawing. Cell
 * coordinates go through Project to become screen points, then to the canvas, whose pen position
 * carries over from one line to the next.
 */
#include "graphics/furniture_overlay.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/message_box.h"

TGY_DrawFurniture* DrawFurniture = nullptr;

namespace furniture_aid_parts {
namespace {

// A grid of more lines than any house has comes from a broken layout: it
// is cut short rather than walked for ever.
constexpr int64_t kMaxGridLines = 1024;

// "發生錯誤!! TGY_FurnitureMng.Show()" in Big5.
const std::string kShowError =
    "\xB5\x6F\xA5\xCD\xBF\xF9\xBB\x7E"
    "!! TGY_FurnitureMng.Show()";

}  // namespace
}  // namespace furniture_aid_parts

// --- Frame-buffer canvas -----------------------------------------------------------

void TFrameBufferCanvas::SetPen(TColor Colour, int32_t Width) {
  // The colour is converted once, for the pixel format in force now, so a later format change
  // takes effect only at the next SetPen.
  pixel_ = primitives_detail::TColorTo16(Colour, IsRGB565);
  width_ = Width < 1 ? 1 : Width;
}

void TFrameBufferCanvas::MoveTo(int32_t X, int32_t Y) {
  x_ = X;
  y_ = Y;
}

// Paints a width_ by width_ square that extends right and down from (X, Y), each pixel clipped by
// itself. A square partly off the screen still shows its visible part.
void TFrameBufferCanvas::Plot(int32_t X, int32_t Y) {
  if (!FrameBuffer) return;
  for (int32_t dy = 0; dy < width_; ++dy) {
    for (int32_t dx = 0; dx < width_; ++dx) {
      const int64_t px = int64_t{X} + dx;
      const int64_t py = int64_t{Y} + dy;
      if (px < 0 || py < 0 || px >= ScreenWidth || py >= ScreenHeight) continue;
      FrameBuffer[py * ScreenWidth + px] = pixel_;
    }
  }
}

// Bresenham's walk from the pen to (X, Y), the end point left out.
void TFrameBufferCanvas::LineTo(int32_t X, int32_t Y) {
  int64_t x = x_;
  int64_t y = y_;
  const int64_t dx = std::llabs(int64_t{X} - x);
  // dy is kept negative, so err holds both distances in one sum. From (0, 0) to (4, 2) it starts
  // at 2 and the walk plots (0, 0), (1, 1), (2, 1) and (3, 2).
  const int64_t dy = -std::llabs(int64_t{Y} - y);
  const int64_t sx = x < X ? 1 : -1;
  const int64_t sy = y < Y ? 1 : -1;
  int64_t err = dx + dy;
  // A line whose box misses the screen draws nothing; a wild one is cut short.
  const int64_t w = ScreenWidth;
  const int64_t h = ScreenHeight;
  // The test against -1 leaves room for a pen two pixels wide: at x = -1 it still paints column 0.
  if (std::max<int64_t>(x, X) < -1 || std::min<int64_t>(x, X) >= w ||
      std::max<int64_t>(y, Y) < -1 || std::min<int64_t>(y, Y) >= h) {
    // The pen moves even when nothing is drawn, so the next line of a chain starts from the right
    // corner.
    x_ = X;
    y_ = Y;
    return;
  }
  constexpr int64_t kMaxSteps = 1 << 22;
  for (int64_t n = 0; (x != X || y != Y) && n < kMaxSteps; ++n) {
    Plot(int32_t(x), int32_t(y));
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  // Also reached when the step limit ends the walk early; the pen then still lands on the
  // requested end point.
  x_ = X;
  y_ = Y;
}

// --- The aids ----------------------------------------------------------------------

int32_t CompareFurnitureRecords(const TFurnitureRec& A, const TFurnitureRec& B) {
  if (A.Y < B.Y || (A.Y == B.Y && A.X < B.X)) return -1;
  if (A.Y == B.Y && A.X == B.X) return 0;
  return 1;
}

TGY_DrawFurniture::TGY_DrawFurniture(const void* ItemTableRef) {
  SetItemTable(ItemTableRef);
  DrawBmp = std::make_unique<TGy_DrawBmp>(ItemTableRef);
}

bool TGY_DrawFurniture::LoadGridPicture(const std::string& FileName, TLineCanvas* Display) {
  (void)Display;  // the picture is never drawn; only its presence counts
  // A missing file leaves GridPicture as it was, so an earlier success still counts.
  if (!platform::FileExists(FileName)) return false;
  GridPicture = true;
  return true;
}

// Uses Layout without testing it, so callers have to check it first. The origin is subtracted in
// 64 bits, before the result is narrowed to a screen coordinate.
void TGY_DrawFurniture::Project(int64_t X, int64_t Y, int64_t Z, int32_t& SX, int32_t& SY) const {
  Layout->CellToScreen(platform::Clamp32(X), platform::Clamp32(Y), platform::Clamp32(Z), SX, SY);
  SX = platform::ClampCoord(int64_t{SX} - OriginX);
  SY = platform::ClampCoord(int64_t{SY} - OriginY);
}

// The shift is in screen pixels and is added after the projection, so it does not depend on the
// cell. MoveToCell and LineToCell take separate shifts, which lets a line be nudged at one end
// only.
void TGY_DrawFurniture::MoveToCell(int64_t X, int64_t Y, int64_t Z, int32_t ShiftX,
                                   int32_t ShiftY) {
  int32_t sx = 0;
  int32_t sy = 0;
  Project(X, Y, Z, sx, sy);
  Canvas->MoveTo(sx + ShiftX, sy + ShiftY);
}

void TGY_DrawFurniture::LineToCell(int64_t X, int64_t Y, int64_t Z, int32_t ShiftX,
                                   int32_t ShiftY) {
  int32_t sx = 0;
  int32_t sy = 0;
  Project(X, Y, Z, sx, sy);
  Canvas->LineTo(sx + ShiftX, sy + ShiftY);
}

void TGY_DrawFurniture::Show(int32_t X, int32_t Y, TLineCanvas* Display) {
  try {
    if (!Layout) return;
    SetOrigin(X, Y);
    // A null Display keeps the canvas from an earlier call; if there has been none, the grids and
    // boxes return without drawing.
    if (Display) Canvas = Display;
    if (FloorGridOn) DrawFloorGrid();
    if (HousePassOn) EmptyPass();
    if (BoxesOn) DrawFurnitureBoxes();
    // Only the cell grid depends on the picture having been found; the aids above run without it.
    if (!GridPicture) return;
    if (CellGridOn) DrawCellGrid();
  } catch (const std::exception& e) {
    // A lasting fault would open a modal box every frame: each text once.
    const std::string key = furniture_aid_parts::kShowError + " " + e.what();
    // The key includes the exception's text, so a different fault opens its own box, while a
    // repeat of a known one goes to the log.
    if (shownErrors_.insert(key).second) {
      platform::ShowMessage(furniture_aid_parts::kShowError);
    } else {
      platform::DeveloperLogLine("TGY_DrawFurniture.Show: " + std::string(e.what()));
    }
  }
}

void TGY_DrawFurniture::DrawCellGrid() {
  if (!Layout || !Canvas) return;
  const int64_t extX = Layout->ExtentX();
  const int64_t extY = Layout->ExtentY();
  Canvas->SetPen(kCellGridPen, 1);
  // Both limits are inclusive: an ExtentY of 10 gives 11 lines, at j = 0 to 10, and a larger
  // extent stops after 1025. The counter is 64 bits wide, as are the ends at extent + 1.
  for (int64_t j = 0; j <= std::min(extY, furniture_aid_parts::kMaxGridLines); ++j) {
    MoveToCell(0, j, 1);
    LineToCell(extX + 1, j, 1);
  }
  for (int64_t i = 0; i <= std::min(extX, furniture_aid_parts::kMaxGridLines); ++i) {
    // Lines in this direction start one pixel further left and end one pixel higher than their
    // projected cells; the floor grid does the same.
    MoveToCell(i, 0, 1, -1, 0);
    LineToCell(i, extY + 1, 1, 0, -1);
  }
  Canvas->Release();
}

void TGY_DrawFurniture::DrawFloorGrid() {
  if (!Layout || !Canvas) return;
  const TRect a = Layout->FloorArea(FloorIndex);
  Canvas->SetPen(kFloorGridPen, 1);
  // Bottom is the last row inside the area, so one more line closes it: Top 2 and Bottom 5 give
  // lines at 2 to 6 around four rows. Adding in 64 bits keeps the + 1 from overflowing.
  const int64_t lastY =
      std::min<int64_t>(int64_t{a.Bottom} + 1, int64_t{a.Top} + furniture_aid_parts::kMaxGridLines);
  for (int64_t y = a.Top; y <= lastY; ++y) {
    MoveToCell(a.Left, y, 1);
    LineToCell(int64_t{a.Right} + 1, y, 1);
  }
  const int64_t lastX =
      std::min<int64_t>(int64_t{a.Right} + 1, int64_t{a.Left} + furniture_aid_parts::kMaxGridLines);
  for (int64_t x = a.Left; x <= lastX; ++x) {
    MoveToCell(x, a.Top, 1, -1, 0);
    LineToCell(x, int64_t{a.Bottom} + 1, 1, 0, -1);
  }
  Canvas->Release();
}

void TGY_DrawFurniture::DrawFurnitureBoxes() {
  if (!Layout || !Canvas) return;
  const uint16_t count = Layout->PieceCount();
  if (count == 0) return;
  std::vector<TFurnitureRec> list;
  list.reserve(count);
  // Records are numbered from 1 and may have gaps, marked by ItemId 0. The scan stops once
  // PieceCount used records are found, so with a count of 2 and records 1 and 5 in use it ends
  // after 5.
  for (int32_t n = 1; n <= TFurnitureLayoutView::kRecords && list.size() < count; ++n) {
    const TFurnitureRec r = Layout->Record(n);
    if (r.ItemId != 0) list.push_back(r);
  }
  // Boxes are drawn in this order, so where two overlap on the screen the one with the larger Y,
  // then the larger X, ends up on top.
  std::sort(list.begin(), list.end(), [](const TFurnitureRec& a, const TFurnitureRec& b) {
    return CompareFurnitureRecords(a, b) < 0;
  });
  for (const TFurnitureRec& r : list) {
    uint8_t sizeX = 0;
    uint8_t sizeY = 0;
    uint8_t h = 0;
    // A piece whose size cannot be had is left out, and the others are still drawn.
    if (!Layout->ItemSize(r.ItemId, sizeX, sizeY, h)) continue;
    int64_t sx = sizeX;
    int64_t sy = sizeY;
    // Only rotation 1 swaps the footprint: a 2 by 1 piece then covers 1 by 2 cells. Other values
    // keep the size as given.
    if (r.Rotation == 1) std::swap(sx, sy);
    const int64_t x = r.X;
    const int64_t y = r.Y;
    const int64_t z = r.Z;
    if (BoxLinesOn) {
      // The three edges that meet at corner (x, y, z) get a pen of width 1, the other nine a pen
      // of width 2. The base is one chain of lines, each starting where the last one ended, so the
      // order of these calls matters.
      Canvas->SetPen(kBoxPen, 2);
      MoveToCell(x, y, z);
      Canvas->SetPen(kBoxPen, 1);
      LineToCell(x, y + sy, z);
      Canvas->SetPen(kBoxPen, 2);
      LineToCell(x + sx, y + sy, z);
      LineToCell(x + sx, y, z);
      Canvas->SetPen(kBoxPen, 1);
      LineToCell(x, y, z);
      MoveToCell(x, y, z);
      LineToCell(x, y, z + h);
      Canvas->Release();
      Canvas->SetPen(kBoxPen, 2);
      // The top is a closed chain of its own; the three remaining uprights follow, each needing a
      // move because they do not touch one another.
      MoveToCell(x, y, z + h);
      LineToCell(x, y + sy, z + h);
      LineToCell(x + sx, y + sy, z + h);
      LineToCell(x + sx, y, z + h);
      LineToCell(x, y, z + h);
      MoveToCell(x, y + sy, z);
      LineToCell(x, y + sy, z + h);
      MoveToCell(x + sx, y + sy, z);
      LineToCell(x + sx, y + sy, z + h);
      MoveToCell(x + sx, y, z);
      LineToCell(x + sx, y, z + h);
    }
    Canvas->Release();
  }
}

void DrawFurnitureFrame(bool FurnishedHouse, bool CityMap, int32_t ViewX, int32_t ViewY,
                        TLineCanvas* Display) {
  TGY_DrawFurniture* aids = DrawFurniture;
  if (!aids) return;
  if (FurnishedHouse) {
    // Switched on again in every furnished-house frame, so turning it off elsewhere does not last
    // past the next call.
    aids->HousePassOn = true;
    aids->Show(ViewX, ViewY, Display);
    aids->SetOrigin(ViewX, ViewY);
    // Display is taken only when no canvas is held yet, whereas Show replaces the canvas whenever
    // it is given one.
    if (!aids->Canvas) aids->Canvas = Display;
    // Unlike the call inside Show, this one does not ask for GridPicture, so the switch alone
    // brings up the grid in a furnished house.
    if (aids->CellGridOn) aids->DrawCellGrid();
  } else if (CityMap && aids->CityGridOn) {
    aids->SetOrigin(ViewX, ViewY);
    if (!aids->Canvas) aids->Canvas = Display;
    aids->DrawCityGrid();
  }
}

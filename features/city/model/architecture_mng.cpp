/*
 * Keeps a city's buildings as records by slot, together with an occupancy grid that holds a slot
 * number for each covered plot cell. SetupGrid derives the slopes, corners and origin that the
 * conversions between points and cells rely on, so it has to run before them. A building is added
 * by checking its footprint against area and occupancy, marking the cells and then storing the
 * record; removal clears the cells first. Footprint sizes are looked up from the scene templates
 * and not stored in the records. The free functions at the end supply the build areas and a
 * ready-made grid.
 */
#include "features/city/model/architecture_mng.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/rules/battle_grid.h"
#include "data/lookups.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/scene_element.h"

namespace {

constexpr TRect kCityGridNoArea{};

// Where the line through a with slope ma meets the line through b with
// slope mb; false for parallel lines.
bool CityGridMeet(double ax, double ay, double ma, double bx, double by, double mb, double& x,
                  double& y) {
  if (ma == mb) return false;
  // Comes from setting ay + ma * (x - ax) equal to by + mb * (x - bx) and solving for x; equal
  // slopes would divide by zero.
  x = (by - ay + ma * ax - mb * bx) / (ma - mb);
  y = ay + ma * (x - ax);
  return std::isfinite(x) && std::isfinite(y);
}

// Trunc into 32 bits; false when the value does not fit.
bool CityGridTrunc(double v, int32_t& out) {
  // The lower limit is one below the smallest 32-bit value because truncation goes towards zero:
  // -2147483648.5 still becomes -2147483648.
  if (!std::isfinite(v) || v <= -2147483649.0 || v >= 2147483648.0) return false;
  out = int32_t(v);
  return true;
}

// Trunc, one lower for negative whole numbers as well (-12.0 gives -13).
bool CityGridFloorStep(double v, int32_t& out) {
  if (!CityGridTrunc(v, out)) return false;
  // Truncation alone would put -0.5 into step 0 together with 0.5; the extra step makes it -1.
  if (v < 0) {
    if (out == INT32_MIN) return false;
    --out;
  }
  return true;
}

bool CityGridCeil(double v, int32_t& out) {
  return CityGridTrunc(std::ceil(v), out);
}

bool CityGridInPlot(TPoint plot) {
  return plot.X >= 1 && plot.X <= kPlotWidth && plot.Y >= 1 && plot.Y <= kPlotHeight;
}

// All four edges belong to the area, so {21, 32, 40, 53} covers 20 by 22 cells.
bool CityGridInRect(TPoint c, const TRect& r) {
  return c.X >= r.Left && c.X <= r.Right && c.Y >= r.Top && c.Y <= r.Bottom;
}

}  // namespace

// The geometry is a diamond drawn around the map's rectangle, with sides parallel to the cell
// edges. Every path returns true, so the result does not tell whether the geometry could be worked
// out.
bool TArchitectureMng::SetupGrid(int32_t w, int32_t h, int32_t mapWidth, int32_t mapHeight) {
  TLayoutModel::SetupGrid(w, h, mapWidth, mapHeight);
  CellWidth = w;
  CellHeight = h;
  const int32_t hw = w / 2, hh = h / 2;
  // A cell narrower than two pixels has no diamond: the geometry stays 0.
  if (hw <= 0 || hh <= 0) return true;
  const double dhw = hw, dhh = hh;
  EdgeSlope[0] = dhh / (2.0 * dhw - dhw);
  EdgeSlope[1] = (dhh - 2.0 * dhh) / (2.0 * dhw - dhw);
  EdgeSlope[2] = (2.0 * dhh - dhh) / dhw;
  EdgeSlope[3] = (0.0 - dhh) / dhw;
  // The map is rounded up to whole cells: with cells of 100 by 50, a map of 2950 by 1800 counts as
  // 3000 by 1800.
  const double rw = std::ceil(double(mapWidth) / w) * w;
  const double rh = std::ceil(double(mapHeight) / h) * h;
  double tx, ty, rx, ry, bx, by, lx, ly;
  // For that map the slopes are 0.5 and -0.5, and the sides meet at the top in (1500, -750), at
  // the right in (4800, 900) and at the left in (-1800, 900).
  if (!CityGridMeet(0, 0, EdgeSlope[3], rw, 0, EdgeSlope[0], tx, ty) ||
      !CityGridMeet(rw, 0, EdgeSlope[0], rw, rh, EdgeSlope[1], rx, ry) ||
      !CityGridMeet(rw, rh, EdgeSlope[1], 0, rh, EdgeSlope[2], bx, by) ||
      !CityGridMeet(0, 0, EdgeSlope[3], 0, rh, EdgeSlope[2], lx, ly))
    return true;
  int32_t topX, topY, rightX, leftX, leftY;
  if (!CityGridCeil(tx, topX) || !CityGridCeil(ty, topY) || !CityGridCeil(rx, rightX) ||
      !CityGridCeil(lx, leftX) || !CityGridCeil(ly, leftY))
    return true;
  int32_t ex, ey;
  // The extents count cells along the two sides. In the example they are 3300 / 50 = 66 and 1650 /
  // 25 = 66.
  if (!CityGridCeil(std::fabs(double(rightX) - topX) / hw, ex) ||
      !CityGridCeil(std::fabs(double(leftY) - topY) / hh, ey))
    return true;
  // The fields from here on are written only after every conversion has succeeded, so a failure
  // leaves them as they were.
  ExtentX = ex;
  ExtentY = ey;
  OriginX = leftX;
  OriginY = topY;
  RefX = OriginX;
  RefY = OriginY;
  // The corners are relative to the diamond's bounding box, not to the map; in the example the top
  // is (3300, 0) and the right (6600, 1650).
  CornerTop = {hw * ey, 0};
  CornerRight = {(ex + ey) * hw, hh * ex};
  CornerBottom = {hw * ex, (ex + ey) * hh};
  CornerLeft = {0, hh * ey};
  return true;
}

// Moves the origin that the screen conversions use; RefX and RefY keep the one from SetupGrid.
void TArchitectureMng::SetViewOrigin(int32_t x, int32_t y) {
  TLayoutModel::SetViewOrigin(x, y);
  OriginX = x;
  OriginY = y;
}

// Count, records and occupancy describe the same buildings and are emptied together; the geometry
// stays.
void TArchitectureMng::Clear() {
  BuildingCount = 0;
  Buildings.fill(TStructRec{});
  ClearGrid(Occupancy);
}

// The point is relative to the origin. It is projected onto two sides of the diamond, and the
// distance along each, in half cells, gives one coordinate, counted from 1. In a 66 by 66 grid of
// 100 by 50 cells, (3300, 10) projects to x = 3310 and y2 = 5; both give 1.2, so the cell is (1,
// 1). {0, 0} is the answer on failure.
TPoint TArchitectureMng::PointToCell(TPoint p) const {
  const double hw = CellWidth / 2.0, hh = CellHeight / 2.0;
  double x, y, x2, y2;
  int32_t u, v;
  // Along the left-top edge's direction onto the top-right edge; along the
  // top-right edge's direction onto the left-top edge.
  if (hw == 0 || hh == 0 ||
      !CityGridMeet(p.X, p.Y, EdgeSlope[3], CornerRight.X, CornerRight.Y, EdgeSlope[0], x, y) ||
      !CityGridMeet(p.X, p.Y, EdgeSlope[0], CornerTop.X, CornerTop.Y, EdgeSlope[3], x2, y2) ||
      !CityGridFloorStep((x - CornerTop.X) / hw + 1, u) || !CityGridFloorStep(y2 / hh + 1, v))
    return {0, 0};
  return {u, v};
}

TPoint TArchitectureMng::ScreenToCell(TPoint m) const {
  return PointToCell({int32_t(int64_t(m.X) - OriginX), int32_t(int64_t(m.Y) - OriginY)});
}

// Gives the top corner of the cell's diamond, or {-1, -1} on failure. One step in X goes half a
// cell right and half a cell down, one step in Y half a cell left and half a cell down.
TPoint TArchitectureMng::CellToScreen(TPoint c) const {
  if (c.X < 0 || c.X > 1000 || c.Y < 0 || c.Y > 1000) return {-1, -1};
  const double hw = CellWidth / 2.0, hh = CellHeight / 2.0;
  int32_t x, y;
  if (!CityGridTrunc(ExtentY * hw + (c.X - c.Y) * hw + OriginX, x) ||
      !CityGridTrunc((c.X + c.Y - 2) * hh + OriginY, y))
    return {-1, -1};
  return {x, y};
}

TPoint TArchitectureMng::CellToMapCell(TPoint cell, int32_t p, int32_t q) const {
  // Widened to 64 bits because the absolute value of the smallest 32-bit number does not fit into
  // 32.
  if (std::abs(int64_t(p)) > 100000 || std::abs(int64_t(q)) > 100000) return {0, 0};
  // The pixel position of cell p, q is subtracted from the cell's screen point, and the rest is
  // converted to a staggered map cell.
  const TFieldPixel a = BattleCellToScreen(p, q);
  const TPoint b = CellToScreen(cell);
  const TBattleCell m = ScreenToBattleCell(b.X - a.X, b.Y - a.Y);
  return {m.X, m.Y};
}

const TStructRec* TArchitectureMng::Building(int32_t slot) const {
  return slot >= 1 && slot <= kSlots ? &Buildings[size_t(slot)] : nullptr;
}

TStructRec* TArchitectureMng::Building(int32_t slot) {
  return slot >= 1 && slot <= kSlots ? &Buildings[size_t(slot)] : nullptr;
}

int32_t TArchitectureMng::FirstFreeSlot() const {
  // The shortcut relies on BuildingCount staying in step with the records; 0 means that no slot is
  // free.
  if (BuildingCount >= kSlots) return 0;
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Buildings[size_t(s)].Empty()) return s;
  return 0;
}

// Here 0 means the slot is in use, and 255 stands for an empty or invalid slot or a missing item
// table. RemoveBuilding depends on this.
uint8_t TArchitectureMng::SlotState(int32_t slot) const {
  const TStructRec* r = Building(slot);
  return HasItemTable() && r && !r->Empty() ? 0 : 255;
}

int32_t TArchitectureMng::FindSlotOfKind(int32_t kind) const {
  if (kind == 0) return 0;
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Buildings[size_t(s)].Kind == kind) return s;
  return 0;
}

int32_t TArchitectureMng::CountOfKind(int32_t kind) const {
  int32_t n = 0;
  for (int32_t s = 1; kind != 0 && s <= kSlots; ++s)
    n += Buildings[size_t(s)].Kind == kind;
  return n;
}

void TArchitectureMng::UpdateBuilding(int32_t kind, int32_t slot, uint8_t state, uint16_t hp,
                                      uint8_t level) {
  TStructRec* r = Building(slot);
  // An update meant for another kind than the slot now holds is dropped.
  if (!r || r->Kind != kind) return;
  r->State = state;
  r->Hp = hp;
  // Level 0 means that the level is not being changed.
  if (level != 0) r->Level = level;
}

// Kind, level and variant give a resource number, the number a template index, and the template
// the size. Index 0 or below counts as not found, and out is written only on success.
bool TArchitectureMng::FootprintOf(const TStructRec& r, TFootprint& out) {
  const int32_t number = BuildingResourceValue(r.Kind, r.Level, r.Variant);
  if (number == 0 || !SwmData) return false;
  const int32_t index = SwmData->IndexOfNumber(number);
  if (index <= 0 || size_t(index) >= SwmData->Templates.size() ||
      !SwmData->Templates[size_t(index)])
    return false;
  rSceCheckInfo info;
  GetSceCheckInfo(SwmData->Template(index), info);
  out = {info.FootprintW, info.FootprintH};
  return true;
}

namespace {

// Calls visit(cell) for the anchor, then the footprint row by row as every
// footprint operation takes it; stops when visit answers false.
template <typename Visit>
bool CityGridVisitFootprint(const TStructRec& r, const TArchitectureMng::TFootprint& f,
                            Visit visit) {
  // Width runs towards higher X and depth towards lower Y: an anchor at (30, 40) with width 2 and
  // depth 3 covers X 30 to 31 and Y 40 down to 38. A size of 0 still visits the anchor.
  for (int32_t j = 0; j < std::max(f.Depth, 1); ++j)
    for (int32_t i = 0; i < std::max(f.Width, 1); ++i)
      if (!visit(TPoint{r.X + i, r.Y - j})) return false;
  return true;
}

}  // namespace

const TRect& TArchitectureMng::AreaOf(uint8_t areaKind) const {
  return areaKind < kAreaKinds ? AreaRects[areaKind] : kCityGridNoArea;
}

bool TArchitectureMng::PointInArea(TPoint cell, uint8_t areaKind) const {
  return CityGridInRect(cell, AreaOf(areaKind));
}

bool TArchitectureMng::InBuildArea(int32_t kind, int32_t x, int32_t y, uint8_t areaKind) const {
  const TRect& a = AreaOf(areaKind);
  // Three columns stay free at the right, and at the left too except for kind 99. With columns 21
  // to 40, most kinds may cover 24 to 37 and kind 99 may cover 21 to 37.
  if (y < a.Top || y > a.Bottom || int64_t(x) > int64_t(a.Right) - 3) return false;
  return kind == 99 ? x >= a.Left : int64_t(x) >= int64_t(a.Left) + 3;
}

uint8_t TArchitectureMng::CheckPlace(const TStructRec& r, int32_t slot, uint8_t areaKind,
                                     bool skipSlot) const {
  TFootprint f;
  if (!FootprintOf(r, f)) return kPlaceNot;
  if (!skipSlot) {
    // Slot 0 asks for the first free one; when all are taken it stays 0, for which Building gives
    // null, and the place is refused.
    if (slot == 0) slot = FirstFreeSlot();
    const TStructRec* s = Building(slot);
    if (!s || !s->Empty()) return kPlaceNot;
  }
  const bool inside = CityGridVisitFootprint(r, f, [&](TPoint c) {
    return (c.X == 0 && c.Y == 0) || InBuildArea(r.Kind, c.X, c.Y, areaKind);
  });
  if (!inside) return kPlaceOutside;
  // With 0 as the own value no occupant is excused, so any non-zero value in the footprint counts
  // as an overlap.
  if (FootprintBlocked({}, r, areaKind, 0)) return kPlaceOverlaps;
  return kPlaceFits;
}

uint8_t TArchitectureMng::AddBuilding(int32_t slot, const TStructRec& r, uint8_t areaKind,
                                      uint8_t) {
  if (!HasItemTable()) return kPlaceNot;
  if (slot == 0) slot = FirstFreeSlot();
  if (slot == 0 || CheckPlace(r, slot, areaKind, false) != kPlaceFits) return kPlaceNot;
  // The cells are marked before the count and the record change, so a failed write leaves those
  // two as they were.
  if (!WriteFootprint(r, uint8_t(slot))) return kPlaceNot;
  ++BuildingCount;
  Buildings[size_t(slot)] = r;
  return kPlaceFits;
}

bool TArchitectureMng::RemoveBuilding(int32_t slot) {
  if (!HasItemTable() || SlotState(slot) != 0) return false;
  // The footprint is worked out from the record, so the cells have to be cleared before the record
  // is emptied.
  if (!WriteFootprint(Buildings[size_t(slot)], 0)) return false;
  Buildings[size_t(slot)] = TStructRec{};
  if (BuildingCount > 0) --BuildingCount;
  return true;
}

uint8_t TArchitectureMng::GridValueAt(TPoint plot, uint8_t, bool walking) const {
  if (!CityGridInPlot(plot)) return kOutsidePlot;
  const uint8_t v = Occupancy[size_t(plot.X)][size_t(plot.Y)];
  // For walking, road values and slots holding a gate or a road read as free; other values are
  // returned unchanged.
  if (!walking) return v;
  if (v >= kFirstRoad && v <= kLastRoad) return 0;
  if (v >= 1 && v <= kSlots) {
    const uint16_t kind = Buildings[v].Kind;
    if (kind == TStructRec::kGate || kind == TStructRec::kRoad) return 0;
  }
  return v;
}

uint8_t TArchitectureMng::OccupantAt(TPoint cell, uint8_t, bool walking) const {
  if (cell.X < -1000 || cell.X > 1000 || cell.Y < -1000 || cell.Y > 1000) return kOutsidePlot;
  return GridValueAt(CityToPlotCell(cell.X, cell.Y), 0, walking);
}

// Cells outside the area are blocked. Cells that hold the own value are not, so a building can be
// tested on a place overlapping its present one.
bool TArchitectureMng::CellBlocked(TPoint cell, uint8_t areaKind, uint8_t own) const {
  if (!PointInArea(cell, areaKind)) return true;
  const uint8_t v = OccupantAt(cell);
  return v != 0 && v != own;
}

bool TArchitectureMng::FootprintBlocked(TPoint, const TStructRec& r, uint8_t areaKind,
                                        uint8_t own) const {
  TFootprint f;
  // Without an item table or a known footprint the place counts as blocked.
  if (!HasItemTable() || !FootprintOf(r, f)) return true;
  return !CityGridVisitFootprint(r, f, [&](TPoint c) { return !CellBlocked(c, areaKind, own); });
}

bool TArchitectureMng::WriteFootprint(const TStructRec& r, uint8_t value, uint8_t) {
  TFootprint f;
  if (!FootprintOf(r, f)) return false;
  // Writing stops at the first cell that cannot be written; the cells before it keep the new
  // value.
  return CityGridVisitFootprint(r, f, [&](TPoint c) { return SetCellValue(c, value); });
}

bool TArchitectureMng::SetCellValue(TPoint cell, uint8_t value, uint8_t) {
  if (cell.X < -1000 || cell.X > 1000 || cell.Y < -1000 || cell.Y > 1000) return false;
  return WriteGridValue(Occupancy, CityToPlotCell(cell.X, cell.Y), value);
}

uint8_t TArchitectureMng::ReadGridValue(const TOccupancy& grid, TPoint plot) {
  return CityGridInPlot(plot) ? grid[size_t(plot.X)][size_t(plot.Y)] : kOutsidePlot;
}

bool TArchitectureMng::WriteGridValue(TOccupancy& grid, TPoint plot, uint8_t value) {
  if (!CityGridInPlot(plot)) return false;
  grid[size_t(plot.X)][size_t(plot.Y)] = value;
  return true;
}

TRect CityAreaRect(int32_t cityKind) {
  switch (cityKind) {
    case 1:
      return {21, 32, 40, 53};
    case 2:
      return {21, 32, 46, 46};
    case 3:
      return {21, 32, 54, 46};
    default:
      return {};
  }
}

bool CellInCityArea(int32_t plotX, int32_t plotY, int32_t cityKind) {
  if (cityKind < 1 || cityKind > 3 || !CityGridInPlot({plotX, plotY})) return false;
  // The areas are given in city cells, so the plot cell is converted before the comparison.
  return CityGridInRect(PlotToCityCell(plotX, plotY), CityAreaRect(cityKind));
}

TArchitectureMng* PlayerCityGrid() {
  if (!LocalPlayer || !LocalPlayer->CityLayout) return nullptr;
  // Gives null when the player's layout is another kind of model.
  return dynamic_cast<TArchitectureMng*>(LocalPlayer->CityLayout.get());
}

std::unique_ptr<TArchitectureMng> MakeWorldCityGrid(const TFItem* items) {
  auto grid = std::make_unique<TArchitectureMng>();
  grid->Clear();
  grid->SetupGrid(100, 50, 2950, 1800);
  for (uint8_t k = 1; k <= 3; ++k)
    grid->SetAreaRect(k, CityAreaRect(k));
  // Has to follow SetupGrid, since it shifts the origin computed there: (-1800, -750) becomes
  // (-1751, -898).
  grid->SetViewOrigin(grid->OriginX + 49, grid->OriginY - 148);
  grid->SetMode(1);
  grid->SetItemTable(items);
  return grid;
}

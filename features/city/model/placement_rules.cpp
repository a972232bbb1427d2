#include "features/city/model/placement_rules.h"

#include <algorithm>

#include "data/building_table.h"
#include "gui/boxes/talk_msg_form.h"

namespace cityrules {
namespace {

constexpr uint16_t kWall = 120;
constexpr int32_t kPassageSteps = 250;
constexpr TPoint kPassageStart{1, 22};  // city cell (21, 46)

bool InGrid(int32_t gx, int32_t gy) {
  return gx >= 0 && gx < kGridColumns && gy >= 0 && gy < kGridRows;
}

uint8_t& Cell(TPassageGrid& grid, int32_t gx, int32_t gy) {
  return grid[size_t(gx * kGridRows + gy)];
}

TPoint GridOf(TPoint city) {
  return CityToPlotCell(city.X, city.Y);
}

// The building standing on a city cell, or null.
const TStructRec* BuildingOn(const TArchitectureMng& city, TPoint c) {
  const uint8_t v = city.OccupantAt(c);
  return v >= 1 && v <= TArchitectureMng::kSlots ? city.Building(v) : nullptr;
}

bool HoldsKind(const TArchitectureMng& city, TPoint c, uint16_t kind) {
  const TStructRec* r = BuildingOn(city, c);
  return r && r->Kind == kind;
}

// A gate post: a building that is no road, no kind 140 and no unit.
bool GatePost(const TArchitectureMng& city, TPoint c) {
  const TStructRec* r = BuildingOn(city, c);
  if (!r) return false;
  const bool unit = BuildingTable && BuildingTable->GetByte333(r->Kind);
  return r->Kind != TStructRec::kRoad && r->Kind != 140 && !unit;
}

}  // namespace

TPoint PassageTarget(uint8_t areaKind) {
  switch (areaKind) {
    case 1:
      return {40, 38};
    case 2:
      return {46, 38};
    case 3:
      return {54, 38};
    default:
      return {0, 0};
  }
}

bool GridCellInArea(const TArchitectureMng& city, int32_t gx, int32_t gy, uint8_t areaKind) {
  return gx >= 1 && gx <= kPlotWidth && gy >= 1 && gy <= kPlotHeight &&
         city.PointInArea(PlotToCityCell(gx, gy), areaKind);
}

uint8_t GridAt(const TPassageGrid& grid, int32_t gx, int32_t gy) {
  return InGrid(gx, gy) ? grid[size_t(gx * kGridRows + gy)] : kBlocked;
}

void FillPassageGrid(TPassageGrid& grid, const TArchitectureMng& city, uint8_t areaKind,
                     uint8_t mode) {
  grid.fill(kBlocked);
  for (int32_t gx = 1; gx <= kPlotWidth; ++gx)
    for (int32_t gy = 1; gy <= kPlotHeight; ++gy) {
      if (!GridCellInArea(city, gx, gy, areaKind)) continue;
      const uint8_t v = city.GridValueAt({gx, gy});
      uint8_t& out = Cell(grid, gx, gy);
      if (v == 0) {
        if (mode == kWalking) out = 0;
      } else if (v >= TArchitectureMng::kFirstRoad && v <= TArchitectureMng::kLastRoad) {
        out = 0;
      } else if (v <= TArchitectureMng::kSlots) {
        if (mode == kWalking && city.Buildings[v].Kind == TStructRec::kGate) out = 0;
      }
    }
}

bool SetGridCell(TPassageGrid& grid, TPoint cell, uint8_t value, const TArchitectureMng& city,
                 uint8_t areaKind) {
  if (!GridCellInArea(city, cell.X, cell.Y, areaKind)) return false;
  Cell(grid, cell.X, cell.Y) = value;
  return true;
}

bool MarkCell(TPassageGrid& grid, TPoint cityCell, uint8_t value, const TArchitectureMng& city,
              uint8_t areaKind) {
  if (cityCell.X < -1000 || cityCell.X > 1000 || cityCell.Y < -1000 || cityCell.Y > 1000)
    return false;
  return SetGridCell(grid, GridOf(cityCell), value, city, areaKind);
}

bool MarkFootprint(TPassageGrid& grid, const TStructRec& r, uint8_t value,
                   const TArchitectureMng& city, uint8_t areaKind) {
  TArchitectureMng::TFootprint f;
  if (!TArchitectureMng::FootprintOf(r, f)) return false;
  for (int32_t j = 0; j < std::max(f.Depth, 1); ++j)
    for (int32_t i = 0; i < std::max(f.Width, 1); ++i)
      if (!MarkCell(grid, {r.X + i, r.Y - j}, value, city, areaKind)) return false;
  return true;
}

void SpreadFrom(TPassageGrid& grid, const TArchitectureMng& city, int32_t gx, uint8_t areaKind,
                int32_t gy) {
  const int32_t n = int32_t(GridAt(grid, gx, gy)) + 1;
  if (n >= 256) return;
  const TPoint next[4] = {{gx, gy - 1}, {gx + 1, gy}, {gx - 1, gy}, {gx, gy + 1}};
  for (const TPoint p : next) {
    if (!GridCellInArea(city, p.X, p.Y, areaKind)) continue;
    uint8_t& v = Cell(grid, p.X, p.Y);
    if (v == kBlocked) continue;
    if (v == 0 || v > n) v = uint8_t(n);
  }
}

bool CheckPassage(TPassageGrid& grid, const TStructRec& r, const TArchitectureMng& city,
                  uint8_t areaKind) {
  FillPassageGrid(grid, city, areaKind, kWalking);
  if (r.Kind != TStructRec::kGate) MarkFootprint(grid, r, kBlocked, city, areaKind);
  Cell(grid, kPassageStart.X, kPassageStart.Y) = 1;
  SpreadFrom(grid, city, kPassageStart.X, areaKind, kPassageStart.Y);
  const TPoint target = GridOf(PassageTarget(areaKind));
  for (int32_t i = 1; i <= kPassageSteps; ++i) {
    bool spread = false;
    for (int32_t gx = 1; gx <= std::min(1 + i, kPlotWidth); ++gx)
      for (int32_t gy = kPlotHeight; gy >= std::max(kPlotHeight - i, 0); --gy) {
        if (!GridCellInArea(city, gx, gy, areaKind) || GridAt(grid, gx, gy) != i + 1) continue;
        SpreadFrom(grid, city, gx, areaKind, gy);
        spread = true;
        if (TPoint{gx, gy} == target) return true;
      }
    if (!spread) return false;
  }
  return false;
}

bool CheckPlacement(TPassageGrid& grid, const TStructRec& r, const TArchitectureMng& city,
                    uint8_t areaKind) {
  const bool ok = CheckPassage(grid, r, city, areaKind);
  if (r.Kind == TStructRec::kGate && r.Variant == 0 &&
      !(GatePost(city, {r.X - 1, r.Y}) && GatePost(city, {r.X + 3, r.Y}))) {
    ShowTimedMessage("Put Gate in-between gate support", 1000);
    return false;
  }
  if (ok) return true;
  ShowTimedMessage("Keep passage clear", 1000);
  return false;
}

bool RoadLinked(TPassageGrid& grid, const TStructRec& a, const TStructRec& b,
                const TArchitectureMng& city, uint8_t areaKind) {
  TArchitectureMng::TFootprint f;
  if (!TArchitectureMng::FootprintOf(a, f)) return false;
  MarkFootprint(grid, a, 0, city, areaKind);
  MarkFootprint(grid, b, 0, city, areaKind);
  const TPoint from = GridOf({a.X, a.Y}), to = GridOf({b.X, b.Y});
  if (!InGrid(from.X, from.Y)) return false;
  Cell(grid, from.X, from.Y) = 1;
  SpreadFrom(grid, city, from.X, areaKind, from.Y);
  for (int32_t i = 1; i <= kPassageSteps; ++i) {
    bool spread = false;
    const int32_t left = std::max(from.X - i, 0), right = std::min(from.X + i, kGridColumns - 1);
    const int32_t top = std::max(from.Y - i, 0), bottom = std::min(from.Y + i, kGridRows - 1);
    for (int32_t gx = left; gx <= right; ++gx)
      for (int32_t gy = top; gy <= bottom; ++gy) {
        if (!GridCellInArea(city, gx, gy, areaKind) || GridAt(grid, gx, gy) != i + 1) continue;
        SpreadFrom(grid, city, gx, areaKind, gy);
        spread = true;
        if (TPoint{gx, gy} == to) return true;
      }
    if (!spread) return false;
  }
  return false;
}

int32_t CountRoadLinked(TPassageGrid& grid, const TArchitectureMng& city, uint8_t areaKind,
                        int32_t slot, bool fireAlarm, TPoint& alarmRoad) {
  FillPassageGrid(grid, city, areaKind, kRoadsOnly);
  if (fireAlarm) return 0;
  const TStructRec* station = city.Building(slot);
  if (!station) return 0;
  const TPassageGrid saved = grid;
  int32_t count = 0;
  for (int32_t j = 1; j <= TArchitectureMng::kSlots; ++j) {
    const TStructRec& r = city.Buildings[size_t(j)];
    if (j == slot || r.Empty() || r.State == 2 || r.FireState == 0 || r.FireState == 98 ||
        r.FireState == 99)
      continue;
    if (RoadLinked(grid, *station, r, city, areaKind)) {
      ++count;
      alarmRoad = FindGridValue(grid, 4);
    }
    grid = saved;
  }
  return count;
}

TPoint FindGridValue(const TPassageGrid& grid, uint8_t value) {
  for (int32_t gx = 1; gx <= kPlotWidth; ++gx)
    for (int32_t gy = 1; gy <= kPlotHeight; ++gy)
      if (GridAt(grid, gx, gy) == value) return PlotToCityCell(gx, gy);
  return {0, 0};
}

int32_t GatePostPiece(const TArchitectureMng& city, int32_t slot) {
  const TStructRec* r = city.Building(slot);
  if (!r || r->Empty()) return 0;
  // -x, +y, -y, +x; the piece prefers -y, +y, +x, -x.
  const TPoint side[4] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
  bool gates[4] = {};
  for (int32_t s = 0; s < 4; ++s) {
    gates[s] = true;
    for (int32_t k = 1; k <= 3 && gates[s]; ++k)
      gates[s] = HoldsKind(city, {r->X + side[s].X * k, r->Y + side[s].Y * k}, TStructRec::kGate);
  }
  if (gates[2]) return kPostMinusY;
  if (gates[1]) return kPostPlusY;
  if (gates[3]) return kPostPlusX;
  if (gates[0]) return kPostMinusX;
  return 0;
}

int32_t WallPiece(const TArchitectureMng& city, int32_t slot) {
  const TStructRec* r = city.Building(slot);
  if (!r || r->Kind != kWall) return 0;
  if (const int32_t post = GatePostPiece(city, slot)) return post;
  const bool minusX = HoldsKind(city, {r->X - 1, r->Y}, kWall);
  const bool plusY = HoldsKind(city, {r->X, r->Y + 1}, kWall);
  const bool minusY = HoldsKind(city, {r->X, r->Y - 1}, kWall);
  const bool plusX = HoldsKind(city, {r->X + 1, r->Y}, kWall);
  const int32_t n = minusX + plusY + minusY + plusX;
  if (n == 0) return kWallAlongY;
  if (n == 1) return minusX || plusX ? kWallAlongX : kWallAlongY;
  if (n == 2) {
    if (minusX && plusX) return kWallAlongX;
    if (plusY && minusY) return kWallAlongY;
    return kWallCorner;
  }
  return kWallCorner;
}

}  // namespace cityrules

/*
 * Marks the cells of a range shape on the field, or tests whether a target cell belongs to one.
 * The walks in range_shapes pick the cells and their order, and a visitor passed to them decides
 * what happens to each. Methods with a mode argument use one walk for both jobs: zero marks and
 * returns false, nonzero marks nothing and returns whether the target was met.
 */
#include "battle/field/range_shapes.h"

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "platform/arith_errors.h"

using namespace range_shapes;

namespace {

// Draw mode hands every cell to the marker; test mode only looks for the
// target and marks nothing.
struct TShapeUse {
  TFightField& Field;
  uint8_t Kind;
  bool Test;
  TBattleCell Target;

  // Returning true ends the walk, so a test stops at the first match while drawing runs to the
  // end. Off-grid and repeated cells reach MarkCell unfiltered.
  bool operator()(TBattleCell c) const {
    if (Test) return c == Target;
    Field.MarkCell(c.X, c.Y, Kind);
    return false;
  }
};

}  // namespace

void TFightField::DrawRangeBox(int32_t cx, int32_t cy, int32_t n, uint8_t k) {
  WalkBox({cx, cy}, n, TShapeUse{*this, k, false, {}});
}

void TFightField::DrawRangeDiagonals(int32_t cx, int32_t cy, int32_t n, uint8_t k, int32_t slot) {
  const TFightHum* f = Fighters[CheckedIndex(slot, 0, kSlots - 1)].get();
  const TShapeUse use{*this, k, false, {}};
  // An empty slot falls back to the plain diagonals. With a longer reach the pattern starts at
  // ring 2, so n = 3 covers rings 2, 3 and 4.
  if (f && f->FReach > 1)
    WalkTriples(TBattleCell{cx, cy}, 2, n + 1, use);
  else
    WalkDiagonals({cx, cy}, n, use);
}

bool TFightField::RangeRings(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                             int32_t ty) {
  return WalkRings(TBattleCell{cx, cy}, 1, n, TShapeUse{*this, k, mode != 0, {tx, ty}});
}

bool TFightField::RangeSquareRings(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode,
                                   int32_t tx, int32_t ty) {
  // Here n counts rings, not distance: n = 2 walks box distances 3 and 4.
  return WalkSquareRings({cx, cy}, n, TShapeUse{*this, k, mode != 0, {tx, ty}});
}

bool TFightField::RangeRingsFrom2(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode,
                                  int32_t tx, int32_t ty) {
  if (n <= 0) return false;
  return WalkRings(TBattleCell{cx, cy}, 2, n + 1, TShapeUse{*this, k, mode != 0, {tx, ty}});
}

bool TFightField::RangeSixRays(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode,
                               int32_t tx, int32_t ty) {
  return WalkSixRays({cx, cy}, n, TShapeUse{*this, k, mode != 0, {tx, ty}});
}

bool TFightField::RangeLattice(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode,
                               int32_t tx, int32_t ty) {
  return WalkLattice({cx, cy}, n, TShapeUse{*this, k, mode != 0, {tx, ty}});
}

bool TFightField::RangeTriplesFrom2(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode,
                                    int32_t tx, int32_t ty) {
  if (n <= 0) return false;
  return WalkTriples(TBattleCell{cx, cy}, 2, n + 1, TShapeUse{*this, k, mode != 0, {tx, ty}});
}

bool TFightField::RangeTriples(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode,
                               int32_t tx, int32_t ty) {
  return WalkTriples(TBattleCell{cx, cy}, 1, n, TShapeUse{*this, k, mode != 0, {tx, ty}});
}

void TFightField::DrawRangeHalves(int32_t cx, int32_t cy, uint8_t k) {
  DrawRangeHalf(cx, cy, k, GridL);
  DrawRangeHalf(cx, cy, k, GridR);
}

void TFightField::DrawRangeHalf(int32_t cx, int32_t cy, uint8_t k, uint8_t side) {
  // The result of CellAt is dereferenced directly, which relies on WalkHalf checking
  // IsValidBattleCell before each call.
  const auto kindAt = [this](TBattleCell c) { return CellAt(c.X, c.Y)->Kind; };
  const TShapeUse use{*this, k, false, {}};
  // Any side other than GridL selects the right half.
  if (side == GridL)
    WalkHalf(TBattleCell{cx, cy}, GridLT, GridLB, kindAt, use);
  else
    WalkHalf(TBattleCell{cx, cy}, GridRT, GridRB, kindAt, use);
}

bool TFightField::RangeRhombi(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode,
                              int32_t tx, int32_t ty) {
  const TBattleCell centre{cx, cy};
  const TShapeUse use{*this, k, mode != 0, {tx, ty}};
  // Both rhombi hand on the centre. Drawing skips it, but a test accepts it as a target when n >
  // 0.
  return WalkRhombi(centre, n,
                    [&](TBattleCell c) { return (use.Test || !(c == centre)) && use(c); });
}

void TFightField::DrawRangeBand(int32_t cx, int32_t cy, int32_t n, uint8_t k, int32_t m) {
  WalkBox({cx, cy}, n, [&](TBattleCell c) {
    // The box only supplies candidates; this distance decides. With m = 2 and n = 4, cells at
    // distance 1 stay unmarked. The centre is never visited, even for m = 0.
    const int32_t b = BattleCellDistance(cx, cy, c.X, c.Y);
    if (b >= m && b <= n) MarkCell(c.X, c.Y, k);
    return false;
  });
}

bool TFightField::IsSideLineTarget(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const uint8_t d = SideWedgeDirection(x1, y1, x2, y2);
  // A cell is never its own side target, whatever direction comes back for it.
  return (d == GridR || d == GridL) && !(x1 == x2 && y1 == y2);
}

// The planned path of a move command, drawn as arrow pieces from the
// fighter to the picked cell, and the field layouts' camera origins.
#include <algorithm>
#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/fight_marks.h"

namespace {

// Path directions 1..4 as grid direction codes.
constexpr uint8_t kPathDirections[5] = {0, GridLT, GridLB, GridRT, GridRB};

// Slots of PathArrowPictures, in the order the field loads them.
enum TPathPiece : int32_t {
  kStartNode = 0,
  kEndNode,
  kShortLt,
  kShortRt,
  kShortRb,
  kShortLb,
  kLineR,
  kLineL,
  kCrossL,
  kCrossR,
  kCrossB,
  kCrossT,
  kHeadLt,
  kHeadLb,
  kHeadRb,
  kHeadRt,
};

// The arrowhead on the target, by the direction toward the rest of the
// path: it points the other way.
constexpr TPathPiece kHeadBy[5] = {kLineL, kHeadRb, kHeadRt, kHeadLb, kHeadLt};
// The short piece at the fighter, by the direction the path leaves in.
constexpr TPathPiece kShortBy[5] = {kLineL, kShortLt, kShortLb, kShortRt, kShortRb};

bool SameCell(const TBattlePoint& p, TBattleCell c) {
  return p.X == c.X && p.Y == c.Y;
}

}  // namespace

void TFightField::ClearPlannedPath() {
  static_cast<TFieldPath&>(*this) = TFieldPath{};
}

void TFightField::ClearPathIfStale(int32_t slot, int32_t x, int32_t y) {
  if ((slot > 0 && slot != PathFighter) || x != PathTargetX || y != PathTargetY) ClearPlannedPath();
}

void TFightField::BuildPlannedPath(int32_t slot, int32_t x, int32_t y) {
  if (slot <= 0 || !IsValidBattleCell(x, y)) return;
  ClearPathIfStale(slot, x, y);
  if (x != 0 && y != 0 && PathPoints[1].X == x && PathPoints[1].Y == y) return;
  TFightHum* f = Fighter(slot);
  if (!f) return;
  PathFighter = slot;
  PathStartX = f->FCellX;
  PathStartY = f->FCellY;
  PathTargetX = uint8_t(x);
  PathTargetY = uint8_t(y);
  PathLength = 1;
  PathPoints[1] = {x, y};
  // The reach map holds each cell's walking cost from the fighter plus one;
  // the trace steps down its levels from the target's as the fighter's own
  // walk does. A blocked cell (255) has no way back.
  const TCellMap& reach = f->FMoveMap.Read();
  const uint8_t r = reach[size_t(BattleCellIndex(x, y))];
  if (r != 0 && r != 255) {
    TBattleCell current{x, y};
    int32_t count = 1;
    for (int32_t level = r; level >= 1; --level)
      TracePathStep(slot, current, level, reach, count, PathPoints);
    PathLength = std::clamp(count, 1, kPathPoints);
  }
  ComputePathArrows();
}

void TFightField::ComputePathArrows() {
  const int32_t last = std::clamp(PathLength, 0, kPathPoints);
  uint8_t toTarget = 0, fromFighter = 0;
  for (int32_t i = 1; i <= last; ++i) {
    const TBattlePoint& at = PathPoints[size_t(i)];
    uint8_t toPrevious = 0, toNext = 0;
    for (uint8_t j = 1; j <= 4; ++j) {
      const TBattleCell step = BattleOneStep(at.X, at.Y, kPathDirections[j]);
      if (i > 1 && SameCell(PathPoints[size_t(i - 1)], step)) toPrevious = j;
      if (i < last && SameCell(PathPoints[size_t(i + 1)], step)) toNext = j;
    }
    if (i == 1) toTarget = toNext;
    if (i == last) fromFighter = toPrevious;
    PathArrows[size_t(i)] = PathPieceFor(i, toPrevious, toNext);
  }
  if (last < 1) return;
  if (toTarget != 0) PathArrows[1] = PathArrowPictures[size_t(kHeadBy[toTarget])];
  if (fromFighter != 0) PathArrows[size_t(last)] = PathArrowPictures[size_t(kShortBy[fromFighter])];
}

int32_t TFightField::PathPieceFor(int32_t /*point*/, uint8_t toPrevious, uint8_t toNext) const {
  const auto has = [&](uint8_t d) { return toPrevious == d || toNext == d; };
  TPathPiece piece = kLineL;
  if (has(3) && has(4))
    piece = kCrossL;
  else if (has(2) && has(4))
    piece = kCrossT;
  else if (has(1) && has(2))
    piece = kCrossR;
  else if (has(1) && has(3))
    piece = kCrossB;
  else if (has(2) || has(3))
    piece = kLineR;
  return PathArrowPictures[size_t(piece)];
}

void TFightField::DrawPlannedPath() {
  const TFightMarks* marks = FightMarks();
  if (!marks || !marks->MoveRangeActive) return;
  if (PathFighter != CommandedSlot) ClearPlannedPath();
  if (PathTargetX != BattleMovePickX || PathTargetY != BattleMovePickY) ClearPlannedPath();
  const TFightHum* f = CommandedFighter();
  if (!f || PathFighter != CommandedSlot || FixedView || f->FPathCount != 0 || !f->FMoveForAction ||
      f->FHasMoved || PathLength <= 1)
    return;
  const int32_t last = std::min(PathLength, kPathPoints);
  for (int32_t n = 1; n <= last; ++n) {
    const TBattlePoint& p = PathPoints[size_t(n)];
    const TFightCell* cell = CellAt(p.X, p.Y);
    if (!cell || cell->Kind == 8) continue;
    if (n == 1) DrawPictureAtCell(p.X, p.Y, PathArrowPictures[kEndNode]);
    if (n == last) DrawPictureAtCell(p.X, p.Y, PathArrowPictures[kStartNode]);
    DrawPictureAtCell(p.X, p.Y, PathArrows[size_t(n)]);
  }
}

void TFightField::LayoutOrigin(int32_t& x, int32_t& y) const {
  switch (ViewKind) {
    case 1:
      x = 50, y = -60;
      break;
    case 2:
      x = 250, y = 20;
      break;
    case 3:
      x = 450, y = 100;
      break;
    default:
      break;
  }
}

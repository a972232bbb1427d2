/*
 * Answers which cells of a battle count as trap, near-trap or entry cells. All three cell tests
 * walk the entry record chosen by EnterIndex through AnyListedCell and differ in the match they
 * pass; the two trap tests first require a trap battle by its code.
 */
#include <algorithm>

#include "battle/field/fight_field.h"
#include "data/fight_scene_tables.h"

namespace {

// The valid listed cells of the battle's entry record; none without a
// record or a loaded table.
template <class F>
bool AnyListedCell(int32_t enterIndex, F&& match) {
  if (enterIndex == 0 || !FightEnterTable) return false;
  const TEnterRecord& record = FightEnterTable->Record(static_cast<uint32_t>(enterIndex));
  // The stored count is capped at the array's limit; points are numbered from 1, so the last one
  // read is Points[count].
  const int32_t count = std::min<int32_t>(record.PointCount, TEnterRecord::kMaxPoints);
  for (int32_t i = 1; i <= count; ++i) {
    const TEnterPoint& p = record.Points[i];
    if (IsValidBattleCell(p.X, p.Y) && match(p)) return true;
  }
  return false;
}

}  // namespace

bool TFightField::IsTrapBattle() const {
  // One unsigned comparison covers codes 59250 to 59252: 59252 gives 2, while 59249 wraps to a
  // huge value and fails.
  return static_cast<uint32_t>(BattleCode) - 59250u < 3u;
}

bool TFightField::IsTrapCell(int32_t x, int32_t y) const {
  if (!IsTrapBattle()) return false;
  const TBattleCell at{x, y};
  return AnyListedCell(EnterIndex, [&](const TEnterPoint& p) {
    if (at == TBattleCell{p.X, p.Y}) return true;
    // Kinds 3 and 2 cover a second cell, one step from the listed one; other kinds cover the
    // listed cell alone.
    if (p.Kind == 3) return at == BattleOneStep(p.X, p.Y, GridRB);
    if (p.Kind == 2) return at == BattleOneStep(p.X, p.Y, GridLT);
    return false;
  });
}

bool TFightField::IsNearTrapCell(int32_t x, int32_t y, uint8_t filter) const {
  if (!IsTrapBattle()) return false;
  const TBattleCell at{x, y};
  return AnyListedCell(EnterIndex, [&](const TEnterPoint& p) {
    // Filter 2 leaves out points of kind 3 and filter 1 those of kind 2; any other filter keeps
    // every point.
    if ((filter == 2 && p.Kind == 3) || (filter == 1 && p.Kind == 2)) return false;
    for (uint8_t d : {GridRT, GridLB, GridRB, GridLT})
      if (at == BattleXYStepByCode(p.X, p.Y, 2, d)) return true;
    return false;
  });
}

bool TFightField::IsEntryListCell(int32_t x, int32_t y) const {
  return AnyListedCell(EnterIndex, [&](const TEnterPoint& p) { return p.X == x && p.Y == y; });
}

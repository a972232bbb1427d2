/*
 * Keeps the used rows packed at the front of one shared array, in order of arrival, with unused
 * rows at 0.
 */
#include "battle/flow/battle_team_rows.h"

#include <algorithm>

void TBattleTeamRows::AddTeamRow(uint8_t Slot) {
  if (count_ < kRows) ++count_;
  rows_[size_t(count_ - 1)] = Slot;
}

void TBattleTeamRows::RemoveTeamRow(uint8_t Slot) {
  const auto end = rows_.begin() + count_;
  const auto it = std::find(rows_.begin(), end, Slot);
  if (it == end) return;
  // Removing 4 from 4, 7, 9 shifts to 7, 9, 9; the stale last row is then zeroed.
  std::move(it + 1, end, it);
  rows_[size_t(--count_)] = 0;
}

void TBattleTeamRows::ResetTeam() {
  count_ = 0;
  rows_.fill(0);
}

uint8_t TBattleTeamRows::Row(int Index) const {
  return Index >= 1 && Index <= count_ ? rows_[size_t(Index - 1)] : 0;
}

TBattleTeamRows& BattleTeamRows() {
  static TBattleTeamRows rows;
  return rows;
}

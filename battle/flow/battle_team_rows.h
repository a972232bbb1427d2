#pragma once
#include <array>
#include <cstdint>

// The command bar's team rows: the fighter slots of the players on the local
// player's side, at most five, in the order they came. The bar itself is
// still a hidden window; its rows are kept here so the battle start, the
// joins and the leaves keep them right.
class TBattleTeamRows {
 public:
  static constexpr int kRows = 5;

  // One more row while fewer than five are used; the last used row (the new
  // one, or row 5 when all are used) takes the slot.
  void AddTeamRow(uint8_t Slot);
  // The row holding the slot goes; the rows after it move up one place.
  // Nothing when no row holds it.
  void RemoveTeamRow(uint8_t Slot);
  // No rows.
  void ResetTeam();

  int Count() const { return count_; }
  // Row 1..5; 0 for an unused row or one out of range.
  uint8_t Row(int Index) const;

 private:
  int count_ = 0;
  std::array<uint8_t, kRows> rows_{};
};

// The command bar's rows.
TBattleTeamRows& BattleTeamRows();

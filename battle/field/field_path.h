#pragma once
#include <array>
#include <cstdint>

#include "battle/rules/battle_point.h"

// The planned path of a move command: the walk the commanded fighter would
// take to the cell picked for its move, point 1 the target and the last
// point at the fighter, with the arrow piece of each point
// (planned_path.cpp). Zero is no path.
struct TFieldPath {
  static constexpr int32_t kPathPoints = 50;
  int32_t PathFighter = 0;
  uint8_t PathStartX = 0;
  uint8_t PathStartY = 0;
  uint8_t PathTargetX = 0;
  uint8_t PathTargetY = 0;
  int32_t PathLength = 0;
  std::array<TBattlePoint, kPathPoints + 1> PathPoints{};  // 1..PathLength
  std::array<int32_t, kPathPoints + 1> PathArrows{};       // picture indexes
};

#pragma once
#include <cstdint>

// A point in ground pixels: a motion's path point, a fighter's step point or
// the place of a shown number.
struct TBattlePoint {
  int32_t X = 0;
  int32_t Y = 0;
};

#pragma once
#include <cstdint>

#include "data/map_rules.h"

// Whether a map is one of the two robot-arena maps, as the robot style sees
// it: false while a mini-game runs, false without the robot style unless
// anyStyle, false in a battle unless alsoInBattle. The map rules hold the
// test (IsFlyingOnMap); this is its name in the actor code, inline as the
// test's quick answer off those maps is.
inline bool IsInTwoEntryTable(uint32_t map, bool alsoInBattle, bool anyStyle) {
  // Compared as 16-bit values.
  return IsFlyingOnMap(uint16_t(map), alsoInBattle, anyStyle);
}

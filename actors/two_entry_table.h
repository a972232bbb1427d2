#pragma once
#include <cstdint>

// Whether a map is one of the two robot-arena maps, as the robot style sees
// it: false while a mini-game runs, false without the robot style unless
// anyStyle, false in a battle unless alsoInBattle. The map rules hold the
// test (IsFlyingOnMap); this is its name in the actor code.
bool IsInTwoEntryTable(uint32_t map, bool alsoInBattle, bool anyStyle);

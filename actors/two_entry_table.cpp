/*
 * Passes the question to the map rules; map 65537 asks as 1.
 */
#include "actors/two_entry_table.h"

#include "data/map_rules.h"

bool IsInTwoEntryTable(uint32_t map, bool alsoInBattle, bool anyStyle) {
  // Compared as 16-bit values.
  return IsFlyingOnMap(uint16_t(map), alsoInBattle, anyStyle);
}

#pragma once
#include <cstdint>

class THuman;

// The tests of the part row (part slots 7..11, equipment positions 14..18)
// that keep a doubled or outranked row item from counting. Indexes outside
// 7..11 answer false.

// The item is one of the repeatable row items (for a partner, with 25110
// and the items made for its NPC id) and the same item sits in a lower row
// slot; 25207 and 25208 stand for each other.
bool IsRepeatedRowItem(const THuman& figure, int32_t index, bool partner);
// Another row slot holds an item of the same group with a higher rank.
bool IsOutrankedRowItem(const THuman& figure, int32_t index, bool partner);
// 25120 or 25160 while 25208 is in the row; 25121 or 25161 while 25207 is.
bool IsBarredRowItem(const THuman& figure, int32_t index);

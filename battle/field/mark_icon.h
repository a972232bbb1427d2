#pragma once
#include <cstdint>

#include "platform/rect.h"

// A mark's icon (the paired item's picture for the item-borne skills, else
// the skill's icon) stretched from its 26 x 26 corner into the rectangle,
// with the item's or the skill's name as a tip beside the mouse over it;
// false when the icon is missing.
bool DrawMarkIcon(uint16_t skill, const TRect& at);

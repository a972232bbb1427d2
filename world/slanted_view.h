#pragma once
#include <cstdint>

#include "gui/base/gui_types.h"

// 1 at start; a travel test window cycles it through 0, 1 and 2. The slanted
// view maps the vertical coordinate only in mode 1.
extern uint8_t ViewMode;

// Where a point of the flat screen is seen in the flight maps' slanted view:
// bands of 29 flat pixels become rows that grow by a pixel each from 104
// below the top, and the width seen at a height narrows to 450 at the bottom.
TPoint SlantedViewPoint(TPoint p);

// The view depth V of the slanted view: a map NPC's screen y over V, times
// 300, gives its depth band.
extern uint16_t SlantedViewDepth;

// Round to the nearest integer, a half to the even neighbour.
int32_t NearestEven(double v);

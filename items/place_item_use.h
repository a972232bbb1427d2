#pragma once
#include <cstdint>

namespace net {
class Composer;
}

// A left click on the map with an item cursor (kinds 20 and 22) uses the
// armed item aimed at that map point: the armed bag slot when its item's
// use-place kind is the one the cursor was armed for, else the first bag slot
// with an item of that kind, sent as 23/144 with the point; the armed slot is
// then cleared. Nothing is sent without such a slot, at the piano or without
// a local player. The point is the view origin plus the mouse position.
void UsePlaceItem(int32_t mapX, int32_t mapY);

// The request 23/144: the slot, then the point's x and y (16 bits each).
void RegisterPlaceItemRequest(net::Composer& builders);

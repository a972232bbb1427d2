#pragma once
#include <cstdint>

// The local player's walk to a far map point (far_walk.cpp): the point
// picked on the mini map, walked to in legs planned by the route search until
// the player stands in its 40-pixel cell or gets stuck.
struct TPlayerFarWalkState {
  uint8_t MapWalkActive = 0;
  // Where the player stood at the last re-plan, and for how many frames in a
  // row it has stood there.
  int32_t MapWalkLastX = 0;
  int32_t MapWalkLastY = 0;
  uint8_t MapWalkStuckCount = 0;
  // The tick count of the pick (kept for the mini map; not read here).
  double MapWalkStart = 0;
  // The picked destination in map pixels. The mini-map frame owns it in the
  // game; it lives here so the route walk and the pick share one.
  int32_t MapWalkDestX = 0;
  int32_t MapWalkDestY = 0;
};

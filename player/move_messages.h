#pragma once
#include <string_view>

// The movement messages the server sends (payload: the body from the minor
// on). Other players walk on paths of their own; the local player is only
// stopped or placed.
void RevPlayerWalks(std::string_view payload);   // 6/1: id, facing, x, y
void RevStopWalk(std::string_view payload);      // 6/2: stop code
void RevPlayerPlaced(std::string_view payload);  // 6/3: id, x, y
void RevWeddingState(std::string_view payload);  // 45/22: 1 while a wedding runs

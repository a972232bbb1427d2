#pragma once
// Shared by the scene and text walks of the house floor (house_pass*.cpp).
#include <cstdint>

#include "platform/rect.h"
#include "world/house_pass.h"

class TBasePlayer;

namespace house_detail {

// The extents of a piece along x and y (item bytes 402 and 401, swapped
// when the piece is turned); 0 for an unknown item.
void Extents(const THouseLayout& layout, int32_t& dx, int32_t& dy);
uint8_t AreaOf(int32_t column, int32_t row);
// The floor and area rules of a player (and of its pet) in pass 1 or 2.
bool ShownInPass(uint8_t local, const TBasePlayer& p, const THouseEntry& e, int32_t pass);
bool Inside(const TRect& r, int32_t x, int32_t y);

}  // namespace house_detail

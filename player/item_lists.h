#pragma once
#include <array>
#include <cstdint>

#include "data/item_records.h"

// Searches of the player's numbered item lists over slots 1..last.
namespace item_lists {

inline constexpr uint8_t kMaxStack = 50;

// The first slot whose count is 0; 0 when none.
template <size_t N>
uint8_t FirstFree(const std::array<TThing, N>& list, int32_t last) {
  for (int32_t s = 1; s <= last && size_t(s) < N; ++s)
    if (list[size_t(s)].Count == 0) return uint8_t(s);
  return 0;
}

// The first slot holding the item (below 50 pieces with onlyOpen); 0 when
// none.
template <size_t N>
uint8_t FirstStack(const std::array<TThing, N>& list, int32_t last, uint16_t id, bool onlyOpen) {
  for (int32_t s = 1; s <= last && size_t(s) < N; ++s) {
    const TThing& t = list[size_t(s)];
    if (t.Count > 0 && t.ItemId == id && (!onlyOpen || t.Count < kMaxStack)) return uint8_t(s);
  }
  return 0;
}

}  // namespace item_lists

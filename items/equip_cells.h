#pragma once
#include <cstdint>

// The status window's cells: the source kinds its icons carry and the
// numbers of its row and machine icons.
namespace equip_cells {
inline constexpr uint8_t kBagKind = 1;
inline constexpr uint8_t kWornKind = 2;
inline constexpr uint8_t kMechIconKind = 31;
inline constexpr uint8_t kRowKind = 32;
inline constexpr int32_t kFirstRowIcon = 14;
inline constexpr int32_t kLastRowIcon = 18;
inline constexpr int32_t kMechIcon = 19;
// The row position of a cell outside the row.
inline constexpr uint8_t kOffRow = 9;
}  // namespace equip_cells

#pragma once
#include <cstdint>

// The key numbers the input layer delivers to windows and widgets (the
// Windows virtual-key numbers the game was written against).
namespace keys {

inline constexpr uint16_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32,
                          kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38,
                          kRight = 39, kDown = 40, kInsert = 45, kDelete = 46, kKeyV = 'V',
                          kKeyVLower = 'v';

}  // namespace keys

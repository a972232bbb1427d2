#pragma once
// Little-endian reads and writes, and the saturating conversions every reader and widget
// shares.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

inline uint16_t LoadLE16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t LoadLE32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void StoreLE16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

inline void StoreLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = uint8_t(v >> (8 * i));
}

// The lines of a text file, LF or CR LF ended; a last line without its end
// counts, an end after the last line adds none. The views point into Text.
inline std::vector<std::string_view> TextLines(std::string_view Text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Saturates to the 32-bit range.
inline int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// An amount from the server or a file added to a 32-bit sum. The sum saturates
// at the bounds instead of wrapping: a wrapped total turns a large sum negative,
// shown as a loss and passing every "less than the price" check.
inline int32_t AddAmount(int32_t Sum, int64_t Amount) {
  int64_t r;
  if (__builtin_add_overflow(int64_t(Sum), Amount, &r)) r = Amount < 0 ? INT64_MIN : INT64_MAX;
  return Clamp32(r);
}

// Saturates to a quarter of the 32-bit range, so screen coordinates can still
// add a few sizes together without overflowing.
inline int32_t ClampCoord(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN / 4, INT32_MAX / 4));
}

// An RGB565 pixel widened to 8 bits a channel, the low bits 0: the one
// widening every saved picture of the screen uses.
struct Rgb888 {
  uint8_t R, G, B;
};
constexpr Rgb888 Widen565(uint16_t c) {
  return {uint8_t((c >> 11) << 3), uint8_t(((c >> 5) & 0x3F) << 2), uint8_t((c & 0x1F) << 3)};
}

}  // namespace platform

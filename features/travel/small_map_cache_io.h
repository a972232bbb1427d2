#pragma once
// The pieces both small-map cache files are made of: little-endian fields
// and blocks of picture pixels that may reach past the picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bytes.h"

namespace small_map_io {

inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
  const size_t at = out.size();
  out.resize(at + 2);
  platform::StoreLE16(out.data() + at, v);
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  platform::StoreLE32(out.data() + at, v);
}

// The w x h block of the picture at (x0, y0), row by row. A block reaching
// past the picture keeps its size; what lies outside is written as 0.
inline void PutBlock(std::vector<uint8_t>& out, const std::vector<uint16_t>& pixels, int32_t picW,
                     int32_t picH, int32_t x0, int32_t y0, int32_t w, int32_t h) {
  const bool fits = size_t(picW) * size_t(picH) <= pixels.size();
  out.reserve(out.size() + size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0) * 2);
  for (int64_t y = y0; y < int64_t(y0) + h; ++y)
    for (int64_t x = x0; x < int64_t(x0) + w; ++x) {
      const bool inside = fits && x >= 0 && y >= 0 && x < picW && y < picH;
      Put16(out, inside ? pixels[size_t(y) * size_t(picW) + size_t(x)] : uint16_t{0});
    }
}

// The block's w x h pixels at `in` into the picture at (x0, y0); what lies
// outside the picture is skipped. The caller has checked the bytes are there.
inline void TakeBlock(const uint8_t* in, std::vector<uint16_t>& pixels, int32_t picW, int32_t picH,
                      int32_t x0, int32_t y0, int32_t w, int32_t h) {
  if (size_t(picW) * size_t(picH) > pixels.size()) return;
  for (int64_t y = y0; y < int64_t(y0) + h; ++y)
    for (int64_t x = x0; x < int64_t(x0) + w; ++x, in += 2) {
      if (x < 0 || y < 0 || x >= picW || y >= picH) continue;
      pixels[size_t(y) * size_t(picW) + size_t(x)] = platform::LoadLE16(in);
    }
}

}  // namespace small_map_io

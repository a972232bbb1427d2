// Pictures the benchmarks draw: a striped panel and a light's glow.
#pragma once
#include <cstdint>

#include "fixtures/fixture_writers.h"

inline fixtures::Picture Striped(int32_t w, int32_t h) {
  fixtures::Picture p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.At(x, y) = {uint8_t(8 + 4 * (x % 32)), uint8_t(8 + 2 * (y % 64)), 0x40};
  return p;
}

// A soft glow on the key colour, as light pictures are.
inline fixtures::Picture Glow(int32_t w, int32_t h, uint8_t shade) {
  fixtures::Picture pic(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t dx = x - w / 2, dy = (y % w) - w / 2;
      if (dx * dx + dy * dy < (w / 2) * (w / 2)) pic.At(x, y) = {shade, uint8_t(2 * x), 200};
    }
  return pic;
}

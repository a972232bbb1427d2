#pragma once
// A tightly packed 16-bit test buffer and a guard for the primitives' globals.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/primitives.h"
#include "platform/app_state.h"

struct PixelCanvas {
  int32_t width;
  int32_t height;
  std::vector<uint16_t> px;

  PixelCanvas(int32_t w, int32_t h, uint16_t fill)
      : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}

  int32_t Pitch() const { return width * 2; }
  uint16_t* Data() { return px.data(); }
  uint16_t& At(int32_t x, int32_t y) { return px[static_cast<size_t>(y) * width + x]; }
  uint16_t At(int32_t x, int32_t y) const { return px[static_cast<size_t>(y) * width + x]; }

  // Number of pixels that no longer hold the given value.
  int CountNot(uint16_t value) const {
    int n = 0;
    for (uint16_t p : px)
      n += p != value;
    return n;
  }
  // Bounding box (inclusive) of the pixels that differ from value; all -1
  // when none do.
  TRect ChangedBox(uint16_t value) const {
    TRect box{-1, -1, -1, -1};
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        if (At(x, y) == value) continue;
        if (box.Left < 0 || x < box.Left) box.Left = x;
        if (box.Top < 0) box.Top = y;
        if (x > box.Right) box.Right = x;
        box.Bottom = y;
      }
    }
    return box;
  }
};

// Restores IsRGB565, KeyColor16 and the minimised flag when a test ends.
class ScopedPixelGlobals {
 public:
  ScopedPixelGlobals() = default;
  ScopedPixelGlobals(const ScopedPixelGlobals&) = delete;
  ScopedPixelGlobals& operator=(const ScopedPixelGlobals&) = delete;
  ~ScopedPixelGlobals() {
    IsRGB565 = is565_;
    KeyColor16 = key_;
    platform::SetAppMinimised(minimised_);
  }

 private:
  bool is565_ = IsRGB565;
  uint16_t key_ = KeyColor16;
  bool minimised_ = platform::IsAppMinimised();
};

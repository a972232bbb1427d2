#pragma once
// Checks of what the strip routines drew: the frame buffer must hold exactly
// a list of solid boxes, painted in order over black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "fixtures/strip_writers.h"
#include "tests/support/pic_db_fixture.h"

// The frame-buffer value of glyph Glyph of a strip of tint Tint.
inline uint16_t GlyphPixel(int32_t Glyph, uint8_t Tint) {
  const fixtures::Rgb c = fixtures::StripGlyphColour(Glyph, Tint);
  return P565(c.R, c.G, c.B);
}

// A box one glyph fills.
struct GlyphBox {
  int32_t Left, Top, Width, Height;
  uint16_t Colour;
};

// Whether the 800 x 600 frame buffer shows exactly Boxes, later ones over
// earlier ones, and black everywhere else.
inline ::testing::AssertionResult ShowsBoxes(const std::vector<GlyphBox>& Boxes) {
  std::vector<uint16_t> want(size_t(800) * 600, 0);
  for (const GlyphBox& b : Boxes)
    for (int32_t y = std::max(b.Top, 0); y < std::min(b.Top + b.Height, 600); ++y)
      for (int32_t x = std::max(b.Left, 0); x < std::min(b.Left + b.Width, 800); ++x)
        want[size_t(y) * 800 + size_t(x)] = b.Colour;
  int wrong = 0;
  std::ostringstream first;
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t got = FrameBuffer[size_t(y) * 800 + size_t(x)];
      const uint16_t expected = want[size_t(y) * 800 + size_t(x)];
      if (got == expected) continue;
      if (wrong++ == 0) first << "(" << x << ", " << y << ") is " << got << ", not " << expected;
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ; first " << first.str();
}

inline void ClearFrameBuffer() {
  std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
}

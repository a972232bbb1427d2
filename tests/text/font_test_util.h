#pragma once
// A fixture installation with bitmap fonts, a small target and an expected
// image built dot by dot from the fixture glyph shapes.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "fixtures/font_writers.h"
#include "text/draw_font.h"

namespace fonttest {

using fixtures::FontFile;

constexpr uint32_t kTraditional = 0x0404;
constexpr uint32_t kSimplified = 0x0804;

// Font folders of the fixture installation:
//  "Font"      the fixture shapes (and the Simplified copies);
//  "FontDot"   every glyph but the space is one dot at (3, 5), coverage 15;
//  "FontNoFull", "FontNoHalf"  the full-width or half-width files missing;
//  "FontCut"   every file cut short (see CutBytes);
//  "FontRamp"  see RampPixel.
size_t CutBytes(FontFile file);

// "FontRamp" holds only EQ1224: every glyph has coverage x on row 0 and
// 15 - x on row 1.
uint8_t RampPixel(const fixtures::FontFormat&, int32_t index, int32_t x, int32_t y);

class FontTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Re-creates DrawFont from a folder of the installation under a locale.
  void UseFonts(const std::string& folder, uint32_t locale = kTraditional);
  // A fresh target (and expected image) of this size, every pixel `fill`.
  void NewTarget(int32_t w, int32_t h, uint16_t fill);

  uint16_t Pixel(int32_t x, int32_t y) const { return target_[size_t(y) * w_ + x]; }
  // Expected image: glyph `index` of a font drawn with its top-left at (x, y)
  // in one colour (pixels with coverage), clipped to the target.
  void ExpectGlyph(FontFile file, int32_t index, int64_t x, int64_t y, uint16_t colour,
                   const fixtures::GlyphPainter& painter = {}, bool simplified = false);
  void ExpectFill(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t value);  // exclusive
  void ExpectPixel(int64_t x, int64_t y, uint16_t value) { ExpectFill(x, y, x + 1, y + 1, value); }
  // Whole target equal to the expected image.
  ::testing::AssertionResult MatchesExpected() const;
  bool Untouched() const;  // every pixel still the fill
  std::vector<uint16_t> Snapshot() const { return target_; }
  void ClearTarget() { std::fill(target_.begin(), target_.end(), fill_); }

  TDrawFont& Font() { return *DrawFont; }

  int32_t w_ = 0, h_ = 0;
  uint16_t fill_ = 0;
  std::vector<uint16_t> target_, expected_;
};

// RGB565 of channel values.
constexpr uint16_t Rgb(int r, int g, int b) {
  return uint16_t((r << 11) | (g << 5) | b);
}

}  // namespace fonttest

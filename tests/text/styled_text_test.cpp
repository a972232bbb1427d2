// Uncached text: styled 12-pixel text and anti-aliased 24-pixel text.
#include <gtest/gtest.h>

#include <string>

#include "tests/text/font_test_util.h"

namespace fonttest {
namespace {

using fixtures::Big5GlyphIndex;

constexpr TColor kStyledWhite = 0xFFFFFF, kStyledRed = 0x0000FF, kBlue = 0xFF0000;
constexpr uint16_t kStyledWhite16 = 0xFFFF, kStyledRed16 = 0xF800, kBlue16 = 0x001F;
constexpr int kStyledIndexA = 'A' - 0x20;

// One plain 12-pixel pass of "<A541>A" at (x, y), skipped when it starts
// outside the target.
void ExpectPlain12(FontTest& t, int64_t x, int64_t y, uint16_t colour) {
  if (x < 0 || y < 0 || x >= t.w_ || y >= t.h_) return;
  t.ExpectGlyph(FontFile::Full12, Big5GlyphIndex(0xA5, 0x41), x, y, colour);
  t.ExpectGlyph(FontFile::Half12, kStyledIndexA, x + 12, y, colour);
}

TEST_F(FontTest, EveryStyleOfStyled12PixelText) {
  for (uint8_t style : {0, 1, 2, 3, 4, 5, 6, 200}) {
    SCOPED_TRACE(int(style));
    NewTarget(60, 40, Rgb(3, 7, 3));
    Font().TextOut12Styled(20, 10,
                           "\xA5\x41"
                           "A",
                           kStyledWhite, kStyledRed, style);
    switch (style) {
      case 0:
      case 3:
        ExpectPlain12(*this, 20, 10, kStyledWhite16);
        break;
      case 1:
        ExpectPlain12(*this, 21, 11, kStyledRed16);
        ExpectPlain12(*this, 20, 11, kStyledRed16);
        ExpectPlain12(*this, 20, 10, kStyledWhite16);
        break;
      case 2:
        for (const OutlineOffset& o : OutlineOffsets)
          ExpectPlain12(*this, 20 + o.Dx, 10 + o.Dy, kStyledRed16);
        ExpectPlain12(*this, 20, 10, kStyledWhite16);
        break;
      case 4:  // three bytes: 18 columns on the glyphs' last row
        ExpectPlain12(*this, 20, 10, kStyledWhite16);
        ExpectFill(20, 21, 38, 22, kStyledRed16);
        break;
      case 5:
        ExpectFill(20, 10, 38, 22, kStyledRed16);
        ExpectPlain12(*this, 20, 10, kStyledWhite16);
        break;
      default:
        break;
    }
    EXPECT_TRUE(MatchesExpected());
  }
}

TEST_F(FontTest, Styled12PixelEdges) {
  // Two full-width characters and a letter: an underline of exactly 30
  // columns; at X = -3 the text is not drawn but the underline starts at 0.
  const std::string text =
      "\xA5\x41\xA5\x42"
      "A";
  Font().TextOut12Styled(10, 5, text, kStyledWhite, kStyledRed, 4);
  Font().TextOut12Styled(-3, 30, text, kStyledWhite, kStyledRed, 4);
  Font().TextOut12Styled(-3, 60, text, kStyledWhite, kStyledRed, 5);
  ExpectGlyph(FontFile::Full12, Big5GlyphIndex(0xA5, 0x41), 10, 5, kStyledWhite16);
  ExpectGlyph(FontFile::Full12, Big5GlyphIndex(0xA5, 0x42), 22, 5, kStyledWhite16);
  ExpectGlyph(FontFile::Half12, kStyledIndexA, 34, 5, kStyledWhite16);
  ExpectFill(10, 16, 40, 17, kStyledRed16);
  ExpectFill(0, 41, 27, 42, kStyledRed16);
  ExpectFill(0, 60, 27, 72, kStyledRed16);
  // Near the right edge the underline ends at the last column; the glyphs
  // are cut there.
  Font().TextOut12Styled(185, 80, text, kStyledWhite, kStyledRed, 4);
  ExpectGlyph(FontFile::Full12, Big5GlyphIndex(0xA5, 0x41), 185, 80, kStyledWhite16);
  ExpectGlyph(FontFile::Full12, Big5GlyphIndex(0xA5, 0x42), 197, 80, kStyledWhite16);
  ExpectFill(185, 91, 200, 92, kStyledRed16);
  EXPECT_TRUE(MatchesExpected());

  // Outline at X = 0 loses the passes that start left of the target, at
  // Y = 0 those above it.
  for (int32_t x : {0, 5})
    for (int32_t y : {0, 5}) {
      NewTarget(40, 20, 0);
      Font().TextOut12Styled(x, y,
                             "\xA5\x41"
                             "A",
                             kStyledWhite, kStyledRed, 2);
      for (const OutlineOffset& o : OutlineOffsets)
        ExpectPlain12(*this, x + o.Dx, y + o.Dy, kStyledRed16);
      ExpectPlain12(*this, x, y, kStyledWhite16);
      EXPECT_TRUE(MatchesExpected()) << x << "," << y;
    }
}

TEST_F(FontTest, BlendGlyph4Arithmetic) {
  // Coverage x on row 0 and 15 - x on row 1, left pixel in the high nibble;
  // the shift rounds toward minus infinity.
  UseFonts("FontRamp");
  struct Case {
    TColor colour;
    uint16_t background;
    int coverage;
    uint16_t result;
  } cases[] = {
      {kStyledWhite, 0, 0, 0},
      {kStyledWhite, 0, 1, Rgb(1, 3, 1)},
      {kStyledWhite, 0, 8, Rgb(15, 31, 15)},
      {kStyledWhite, 0, 11, Rgb(21, 43, 21)},
      {kStyledWhite, 0, 15, Rgb(29, 59, 29)},
      {0, 0xFFFF, 1, Rgb(29, 59, 29)},
      {0, 0xFFFF, 8, Rgb(15, 31, 15)},
      {kBlue, Rgb(31, 0, 0), 15, Rgb(1, 0, 29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coverage);
    NewTarget(30, 30, c.background);
    Font().TextOut24(2, 2, "A", 100, 30, c.colour, 0, 3);
    const int32_t x = c.coverage <= 11 ? c.coverage : 15 - c.coverage;
    const int32_t y = c.coverage <= 11 ? 0 : 1;
    EXPECT_EQ(Pixel(2 + x, 2 + y), c.result);
  }
}

TEST_F(FontTest, EveryStyleOf24PixelText) {
  // One dot at (3, 5), coverage 15; red text, blue second colour, on black.
  UseFonts("FontDot");
  for (uint8_t style : {0, 1, 2, 3, 4, 5, 6, 99}) {
    SCOPED_TRACE(int(style));
    NewTarget(40, 40, 0);
    Font().TextOut24(10, 10, "A", 100, 30, kStyledRed, kBlue, style);
    switch (style) {
      case 0:  // blended twice
        ExpectPixel(13, 15, Rgb(30, 0, 0));
        break;
      case 1:
        ExpectPixel(14, 16, Rgb(0, 0, 29));
        ExpectPixel(13, 16, Rgb(0, 0, 29));
        ExpectPixel(13, 15, Rgb(30, 0, 0));
        break;
      case 2:
        for (const OutlineOffset& o : OutlineOffsets)
          ExpectPixel(13 + o.Dx, 15 + o.Dy, Rgb(0, 0, 29));
        ExpectPixel(13, 15, Rgb(29, 0, 0));
        break;
      case 3:
        ExpectPixel(13, 15, Rgb(29, 0, 0));
        break;
      case 4:  // one byte: 12 columns on row Y + 23
        ExpectFill(10, 33, 22, 34, kBlue16);
        ExpectPixel(13, 15, Rgb(29, 0, 0));
        break;
      case 5:
        ExpectFill(10, 10, 22, 34, kBlue16);
        ExpectPixel(13, 15, Rgb(29, 0, 1));
        break;
      default:
        break;
    }
    EXPECT_TRUE(MatchesExpected());
  }
  // White on black: one blend leaves 1/16 of the black.
  NewTarget(40, 40, 0);
  Font().TextOut24(10, 10, "A", 100, 30, kStyledWhite, 0, 3);
  Font().TextOut24(20, 10, "A", 100, 30, kStyledWhite, 0, 0);
  EXPECT_EQ(Pixel(13, 15), Rgb(29, 59, 29));
  EXPECT_EQ(Pixel(23, 15), Rgb(30, 62, 30));
}

TEST_F(FontTest, TwentyFourPixelAdvancesAndWrapping) {
  UseFonts("FontDot");
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> dots;  // pen positions of drawn glyphs
  } cases[] = {
      // Nine half-width characters pass 100 (u = 108): the tenth starts line 2.
      {"AAAAAAAAAAAA",
       {{0, 0},
        {12, 0},
        {24, 0},
        {36, 0},
        {48, 0},
        {60, 0},
        {72, 0},
        {84, 0},
        {96, 0},
        {0, 30},
        {12, 30},
        {24, 30}}},
      {"\x80\x41"
       "A",
       {{24, 0}}},  // lead 80..A0: 24 pixels, no glyph
      {"\xA0\xA1"
       "A",
       {{24, 0}}},
      {"\x01"
       "A",
       {{12, 0}}},                              // control bytes: 12 pixels, no glyph
      {"\xFA\x40\xFE\xFE", {{0, 0}, {24, 0}}},  // leads up to FE have glyphs here
      {"A\xA4", {{0, 0}}},                      // a lone lead byte ends the text
      {"\xA5\x41\xA5\x41\xA5\x41\xA5\x41\xA5\x41\xA5\x41",
       {{0, 0}, {24, 0}, {48, 0}, {72, 0}, {96, 0}, {0, 30}}},
      // A word that would pass the width before its last letter moves whole.
      {"AAAAA AAAAA",
       {{0, 0},
        {12, 0},
        {24, 0},
        {36, 0},
        {48, 0},
        {0, 30},
        {12, 30},
        {24, 30},
        {36, 30},
        {48, 30}}},
      // The next line does not start with the blank at the break.
      {"AAAAAAAAA BB",
       {{0, 0},
        {12, 0},
        {24, 0},
        {36, 0},
        {48, 0},
        {60, 0},
        {72, 0},
        {84, 0},
        {96, 0},
        {0, 30},
        {12, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NewTarget(200, 80, 0);
    Font().TextOut24(4, 4, c.text, 100, 30, kStyledWhite, 0, 3);
    for (const auto& [x, y] : c.dots)
      ExpectPixel(4 + x + 3, 4 + y + 5, Rgb(29, 59, 29));
    EXPECT_TRUE(MatchesExpected());
  }
}

TEST_F(FontTest, TwentyFourPixelEdges) {
  const uint16_t dot = Rgb(29, 59, 29);
  // A full-width character crossing the right edge ends the text.
  NewTarget(100, 60, 0);
  Font().TextOut24(40, 2, "\xA5\x41\xA5\x42\xA5\x43", 200, 30, kStyledWhite, 0, 3);
  ExpectGlyph(FontFile::Full24, Big5GlyphIndex(0xA5, 0x41), 40, 2, dot);
  ExpectGlyph(FontFile::Full24, Big5GlyphIndex(0xA5, 0x42), 64, 2, dot);
  EXPECT_TRUE(MatchesExpected());

  // Half-width glyphs past the right edge and lines past the bottom are
  // clipped pixel by pixel.
  NewTarget(20, 30, 0);
  Font().TextOut24(10, 0, "AA", 0, 20, kStyledWhite, 0, 3);
  ExpectGlyph(FontFile::Half24, kStyledIndexA, 10, 0, dot);
  ExpectGlyph(FontFile::Half24, kStyledIndexA, 10, 20, dot);
  EXPECT_TRUE(MatchesExpected());

  // A first line that does not fit in height draws no glyph; the box and
  // underline still show where they fit. The box starts at max(X, 0).
  NewTarget(60, 30, 0);
  Font().TextOut24(-5, 10, "AB", 100, 30, kStyledWhite, kBlue, 5);
  Font().TextOut24(30, 10, "AB", 100, 30, kStyledWhite, kBlue, 4);
  Font().TextOut24(30, 6, "  ", 100, 30, kStyledWhite, kBlue, 4);
  ExpectFill(0, 10, 24, 30, kBlue16);
  ExpectFill(30, 29, 54, 30, kBlue16);
  EXPECT_TRUE(MatchesExpected());

  // Negative start or no target: nothing drawn, nothing written.
  NewTarget(60, 30, 0);
  Font().TextOut24(-1, 0, "AB", 100, 30, kStyledWhite, kBlue, 3);
  Font().TextOut24(0, -1, "AB", 100, 30, kStyledWhite, kBlue, 3);
  Font().TextOut24(0, 0, "", 100, 30, kStyledWhite, kBlue, 5);
  EXPECT_TRUE(Untouched());
  Font().SetTarget(60, 30, nullptr);
  Font().TextOut24(0, 0, "AB", 100, 30, kStyledWhite, kBlue, 5);
  Font().TextOut12Styled(0, 0, "AB", kStyledWhite, kBlue, 5);
}

TEST_F(FontTest, UncachedTextEndsAtAMissingOrCutGlyph) {
  const uint16_t dot = Rgb(29, 59, 29);
  struct Case {
    const char* folder;
    const char* text;
    int drawn;
  } cases[] = {
      {"FontNoFull",
       "A\xA5\x41"
       "B",
       1},
      {"FontNoHalf",
       "\xA5\x41"
       "A",
       1},
      {"FontCut",
       "!\xA1\x41\xA2\x40"
       "B",
       2},
      {"FontCut", "!@A", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.text);
    UseFonts(c.folder);
    NewTarget(200, 60, 0);
    Font().TextOut24(2, 2, c.text, 200, 30, kStyledWhite, 0, 3);
    Font().TextOut12Styled(2, 40, c.text, kStyledWhite, 0, 0);
    const std::string text = c.text;
    int64_t pen = 0;
    for (size_t i = 0, k = 0; i < text.size() && int(k) < c.drawn; ++k) {
      const auto b = uint8_t(text[i]);
      if (b >= 0xA1) {
        const int32_t index = Big5GlyphIndex(b, uint8_t(text[i + 1]));
        ExpectGlyph(FontFile::Full24, index, 2 + 12 * pen, 2, dot);
        ExpectGlyph(FontFile::Full12, index, 2 + 6 * pen, 40, kStyledWhite16);
        i += 2;
        pen += 2;
      } else {
        ExpectGlyph(FontFile::Half24, b - 0x20, 2 + 12 * pen, 2, dot);
        ExpectGlyph(FontFile::Half12, b - 0x20, 2 + 6 * pen, 40, kStyledWhite16);
        i += 1;
        pen += 1;
      }
    }
    EXPECT_TRUE(MatchesExpected());
  }
}

}  // namespace
}  // namespace fonttest

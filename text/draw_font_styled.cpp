// Text drawn without the glyph caches: styled 12-pixel text plotted glyph by
// glyph, and anti-aliased 24-pixel text blended from 4-bit coverage.
#include <algorithm>

#include "text/draw_font.h"
#include "text/draw_font_internal.h"

using drawfont_detail::GlyphBytes;
using drawfont_detail::IsBig5PairAt;

namespace {

// The text as the uncached drawing reads it: up to its first zero byte.
std::string_view UpToZero(std::string_view text) {
  // Without a zero byte find gives npos, and substr then returns the whole text.
  return text.substr(0, text.find('\0'));
}

}  // namespace

// Right is exclusive. Row and span are clipped here, so callers may pass coordinates outside the
// target.
void TDrawFont::FillSpan(int64_t Row, int64_t Left, int64_t Right, uint16_t Value) {
  if (!TargetPixels || Row < 0 || Row >= TargetHeight) return;
  Left = std::max<int64_t>(Left, 0);
  Right = std::min<int64_t>(Right, TargetWidth);
  if (Right <= Left) return;
  uint16_t* line = TargetPixels + Row * TargetWidth;
  std::fill(line + Left, line + Right, Value);
}

// A start outside the target draws nothing at all, so a shadow or outline pass whose origin falls
// at -1 is dropped whole, not clipped.
void TDrawFont::DrawPlainText(int64_t X, int64_t Y, std::string_view Text, TColor Colour) {
  if (!TargetPixels || X < 0 || Y < 0 || X >= TargetWidth || Y >= TargetHeight) return;
  const uint16_t c16 = ColorToRGB565(Colour);
  Text = UpToZero(Text);
  size_t i = 0;
  while (i < Text.size()) {
    // Glyphs start 6 pixels apart; past the right edge nothing more shows.
    const int64_t column = X + 6 * int64_t(i);
    if (column >= TargetWidth) return;
    // A glyph missing from its font ends the line there.
    if (IsBig5PairAt(Text, i)) {
      // 12 x 12 bits make 18 bytes. Stepping i by 2 moves the next column by 12 pixels, the width
      // of this glyph.
      const int32_t offset = GlyphOffset(uint8_t(Text[i]), uint8_t(Text[i + 1]), 12, true);
      const uint8_t* glyph = GlyphBytes(Full12, offset, 18);
      if (!glyph) return;
      PlotGlyph(TargetWidth, TargetHeight, TargetPixels, 12, 12, c16, int32_t(column), int32_t(Y),
                glyph);
      i += 2;
    } else {
      // 6 x 12 bits make 9 bytes.
      const int32_t offset = GlyphOffset(uint8_t(Text[i]), 0, 12, false);
      const uint8_t* glyph = GlyphBytes(Half12, offset, 9);
      if (!glyph) return;
      PlotGlyph(TargetWidth, TargetHeight, TargetPixels, 6, 12, c16, int32_t(column), int32_t(Y),
                glyph);
      i += 1;
    }
  }
}

// Passes in the second colour come before the one in the text colour, which must end on top.
// Styles above 5 draw nothing.
void TDrawFont::TextOut12Styled(int32_t X, int32_t Y, std::string_view Text, TColor Colour,
                                TColor Colour2, uint8_t Style) {
  Text = Text.substr(0, kMaxTextBytes);
  const int64_t x = X, y = Y;
  const int64_t spanLeft = std::max<int64_t>(x, 0);
  const int64_t spanRight = x + 6 * int64_t(Text.size());
  switch (Style) {
    case 0:
    case 3:
      DrawPlainText(x, y, Text, Colour);
      break;
    case 1:
      DrawPlainText(x + 1, y + 1, Text, Colour2);
      DrawPlainText(x, y + 1, Text, Colour2);
      DrawPlainText(x, y, Text, Colour);
      break;
    case 2:
      for (const OutlineOffset& o : OutlineOffsets)
        DrawPlainText(x + o.Dx, y + o.Dy, Text, Colour2);
      DrawPlainText(x, y, Text, Colour);
      break;
    case 4:
      DrawPlainText(x, y, Text, Colour);
      // Row y + 11 is the last of the 12 glyph rows; the line is drawn after the text and covers
      // any ink there.
      FillSpan(y + 11, spanLeft, spanRight, ColorToRGB565(Colour2));
      break;
    case 5:
      // Starting at row 0 at the earliest saves stepping through rows above the target.
      for (int64_t row = std::max<int64_t>(y, 0); row <= y + 11; ++row)
        FillSpan(row, spanLeft, spanRight, ColorToRGB565(Colour2));
      DrawPlainText(x, y, Text, Colour);
      break;
    default:
      break;
  }
}

// Mixes the colour into the target by 4-bit coverage, two pixels to a byte with the left one in
// the high half, so GlyphWidth must be even. TargetPixels must not be null; DrawBlendedText checks
// that.
void TDrawFont::BlendGlyph4(int64_t X, int64_t Y, const uint8_t* GlyphData, int32_t GlyphWidth,
                            int32_t GlyphHeight, TColor Colour) {
  // Takes the top 5, 6 and 5 bits of blue, green and red, to match the channels of a target pixel.
  const int32_t cB = (Colour >> 19) & 31, cG = (Colour >> 10) & 63, cR = (Colour >> 3) & 31;
  const auto blend = [](int32_t c, int32_t d, int32_t k) { return c + ((k * (d - c)) >> 4); };
  for (int32_t gy = 0; gy < GlyphHeight; ++gy) {
    const int64_t ty = Y + gy;
    const uint8_t* row = GlyphData + size_t(gy) * size_t(GlyphWidth / 2);
    if (ty < 0 || ty >= TargetHeight) continue;
    uint16_t* line = TargetPixels + ty * TargetWidth;
    for (int32_t gx = 0; gx < GlyphWidth; ++gx) {
      const int32_t n = (gx & 1) ? (row[gx / 2] & 0x0F) : (row[gx / 2] >> 4);
      const int64_t tx = X + gx;
      // Every blended pixel is clipped to the target.
      if (n == 0 || tx < 0 || tx >= TargetWidth) continue;
      // k is the background's share in sixteenths. Full coverage, n = 15, still leaves one
      // sixteenth: red 31 over 0 gives 31 + (-31 >> 4) = 29.
      const int32_t k = 16 - n;
      const int32_t d = line[tx];
      const int32_t r = blend(cR, d >> 11, k), g = blend(cG, (d >> 5) & 63, k),
                    b = blend(cB, d & 31, k);
      line[tx] = uint16_t((r << 11) | (g << 5) | b);
    }
  }
}

// The first line must start inside the left and top edges and fit in height, or nothing is drawn.
// Later lines are clipped row by row in BlendGlyph4.
void TDrawFont::DrawBlendedText(int64_t X, int64_t Y, std::string_view Text, TColor Colour,
                                int32_t WrapWidth, int32_t LineStep) {
  if (!TargetPixels || X < 0 || Y < 0 || Y + 24 > TargetHeight) return;
  Text = UpToZero(Text);
  int64_t x = X, y = Y, lineWidth = 0;
  size_t p = 0;
  bool wordStart = true;
  while (p < Text.size()) {
    const auto lead = uint8_t(Text[p]);
    if (lead < 0x80 && lead != ' ' && wordStart && lineWidth > 0) {
      // A word that would pass the width before its last letter goes to
      // the next line whole, unless it is wider than a line by itself.
      size_t letters = 0;
      while (p + letters < Text.size() && Text[p + letters] != ' ' &&
             uint8_t(Text[p + letters]) < 0x80)
        ++letters;
      // The last letter is left out because a line may overrun by one character before it wraps.
      // With WrapWidth 100 and lineWidth 60, four letters give 60 + 36 = 96 and stay, while five
      // give 108 and move down.
      const int64_t rest = 12 * (int64_t(letters) - 1);
      if (lineWidth + rest > WrapWidth && rest <= WrapWidth) {
        x = X;
        lineWidth = 0;
        y += LineStep;
      }
    }
    wordStart = lead >= 0x80 || lead == ' ';
    // lineWidth stays 0 here, so a series of blanks at the break is skipped entirely. Blanks that
    // open the text are kept, up to a break.
    if (lead == ' ' && p > 0 && lineWidth == 0) {
      // A line after a break does not start with the blank at the break.
      p += 1;
      continue;
    }
    if (lead >= 0x80) {
      // A full-width glyph that would cross the right edge ends the whole text, not just its line,
      // as does a lead byte with no byte after it.
      if (x + 24 > TargetWidth || p + 1 >= Text.size()) return;
      const auto trail = uint8_t(Text[p + 1]);
      int32_t index = -1;
      if (lead >= 0xA1 && lead <= 0xFE) {
        // Each lead byte has 157 glyphs, 63 for the low trail range and 94 for the high one. Lead
        // 0xA4 with trail 0x40 gives 157 * 3 = 471, at byte 471 * 288 = 135648; trail 0xA1 gives
        // 534. A pair outside these ranges keeps -1 and leaves a 24-pixel gap.
        if (trail >= 0x40 && trail <= 0x7E) index = 157 * (lead - 0xA1) + (trail - 0x40);
        if (trail >= 0xA1 && trail <= 0xFE) index = 157 * (lead - 0xA1) + 63 + (trail - 0xA1);
      }
      if (index >= 0) {
        const uint8_t* glyph = GlyphBytes(Full24, int64_t(index) * 288, 288);
        if (!glyph) return;
        BlendGlyph4(x, y, glyph, 24, 24, Colour);
      }
      p += 2;
      x += 24;
      lineWidth += 24;
    } else {
      // Control bytes have no glyph but still advance 12 pixels; a newline does not break the
      // line.
      if (lead >= 0x20) {
        const uint8_t* glyph = GlyphBytes(Half24, int64_t(lead - 0x20) * 144, 144);
        if (!glyph) return;
        BlendGlyph4(x, y, glyph, 12, 24, Colour);
      }
      p += 1;
      x += 12;
      lineWidth += 12;
    }
    // Checked after the character is drawn, so a line ends with the character that passes
    // WrapWidth.
    if (lineWidth > WrapWidth) {
      x = X;
      lineWidth = 0;
      y += LineStep;
    }
  }
}

// Like the 12-pixel version, it layers passes back to front, but blending reads the target, so the
// order also changes the colours at glyph edges.
void TDrawFont::TextOut24(int32_t X, int32_t Y, std::string_view Text, int32_t WrapWidth,
                          int32_t LineStep, TColor Colour, TColor Colour2, uint8_t Style) {
  Text = Text.substr(0, kMaxTextBytes);
  if (Text.empty()) return;
  // The font must be in memory before the first pass, since a glyph not found in Full24 ends the
  // text.
  ReadFull24();
  const int64_t x = X, y = Y;
  const int64_t spanLeft = std::max<int64_t>(x, 0);
  const int64_t spanRight = spanLeft + 12 * int64_t(Text.size());
  const auto pass = [&](int64_t px, int64_t py, TColor c) {
    DrawBlendedText(px, py, Text, c, WrapWidth, LineStep);
  };
  switch (Style) {
    case 0:
      pass(x, y, Colour);
      // The second pass blends over the first and strengthens partly covered pixels: at coverage
      // 8, red 31 over 0 becomes 15, then 23.
      pass(x, y, Colour);
      break;
    case 1:
      pass(x + 1, y + 1, Colour2);
      pass(x, y + 1, Colour2);
      pass(x, y, Colour);
      pass(x, y, Colour);
      break;
    case 2:
      for (const OutlineOffset& o : OutlineOffsets)
        pass(x + o.Dx, y + o.Dy, Colour2);
      pass(x, y, Colour);
      break;
    case 3:
      pass(x, y, Colour);
      break;
    case 4:
      pass(x, y, Colour);
      FillSpan(y + 23, spanLeft, spanRight, ColorToRGB565(Colour2));
      break;
    case 5:
      // The fill comes first so that the glyph edges blend with the second colour. It covers the
      // 24 rows of the first line only.
      for (int64_t row = std::max<int64_t>(y, 0); row <= y + 23; ++row)
        FillSpan(row, spanLeft, spanRight, ColorToRGB565(Colour2));
      pass(x, y, Colour);
      break;
    default:
      break;
  }
}

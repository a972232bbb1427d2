/*
 * Checks the stretching, palette, wave and keyed-row drawing of 16-bit pictures, and the temporary
 * buffers. Sources carry numbered or seeded pixel values, so a wrong source position shows up as a
 * wrong value in the destination. Vector row paths are run beside the plain path, or beside a loop
 * written out in the test, and the whole buffers are compared, which also catches writes outside
 * the drawn area. KeyColor16, the minimised flag, the clock and the temporary blocks are shared
 * state that tests set before drawing or clear afterwards.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <cstring>
#include <vector>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "pixel_canvas.h"
#include "platform/clock.h"

namespace {

// Lies outside the values that numbered sources and the indexed picture's palette produce here, so
// counting pixels that differ from it counts the drawn ones.
constexpr uint16_t kBack = 0xABCD;

// A source whose pixel (x, y) is 0x100 * (y + 1) + x + 1: never 0, and the
// value tells which source pixel landed where.
PixelCanvas NumberedSource(int32_t w, int32_t h) {
  // The row goes in the high byte and the column in the low byte, so pixel (2, 1) is 0x203. Values
  // stay unique only while the picture is at most 255 pixels wide.
  PixelCanvas src(w, h, 0);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x)
      src.At(x, y) = static_cast<uint16_t>(0x100 * (y + 1) + x + 1);
  }
  return src;
}

// Must use the same formula as NumberedSource, because tests compare drawn pixels with it instead
// of keeping the source.
uint16_t Numbered(int32_t x, int32_t y) {
  return static_cast<uint16_t>(0x100 * (y + 1) + x + 1);
}

// --- StretchCopy16 / StretchKeyed16 -----------------------------------------

struct StretchCase {
  int32_t srcSize;             // square source
  int32_t dstSize;             // square destination
  std::vector<int32_t> taken;  // source column (and row) of each destination pixel
};

TEST(StretchCopy16, TakesThePixelUnderEachDestinationCentre) {
  const StretchCase cases[] = {
      {3, 2, {0, 2}}, {3, 6, {0, 0, 1, 1, 2, 2}}, {3, 3, {0, 1, 2}},
      {3, 1, {1}},    {5, 3, {0, 2, 4}},          {2, 5, {0, 0, 1, 1, 1}},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.srcSize << " -> " << c.dstSize);
    // The source sits at (1, 1) of a larger picture, the destination at (2, 3).
    PixelCanvas src = NumberedSource(c.srcSize + 2, c.srcSize + 2);
    PixelCanvas dst(c.dstSize + 4, c.dstSize + 5, kBack);
    const TRect s = Rect(1, 1, 1 + c.srcSize, 1 + c.srcSize);
    const TRect d = Rect(2, 3, 2 + c.dstSize, 3 + c.dstSize);
    // Numbered pixels do not match the key in force here, so the keyed stretch has to draw the
    // same full picture as the plain copy.
    for (bool keyed : {false, true}) {
      std::fill(dst.px.begin(), dst.px.end(), kBack);
      if (keyed) {
        StretchKeyed16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), d, s);
      } else {
        StretchCopy16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), d, s);
      }
      for (int32_t j = 0; j < c.dstSize; ++j) {
        for (int32_t i = 0; i < c.dstSize; ++i) {
          // The 1 added to each index is the source rectangle's origin: sampling must be relative
          // to that rectangle and not to the picture's corner.
          ASSERT_EQ(dst.At(2 + i, 3 + j), Numbered(1 + c.taken[i], 1 + c.taken[j]))
              << "keyed " << keyed << " at " << i << "," << j;
        }
      }
      // Every pixel inside the square has already been matched, so an equal count means that
      // nothing outside the square was written.
      EXPECT_EQ(dst.CountNot(kBack), c.dstSize * c.dstSize) << "keyed " << keyed;
    }
  }
}

TEST(StretchCopy16, TheGatheredRowsDrawWhatThePixelSteppingDraws) {
  using primitives_detail::StretchRowPath;
  ScopedPixelGlobals globals;
  KeyColor16 = 0x0841;
  struct Case {
    int32_t sw, sh, dw, dh;
  };
  // Zooms in and out around the eight-pixel windows, one to one, odd sizes.
  const Case cases[] = {{600, 450, 800, 600}, {45, 30, 64, 40}, {64, 64, 64, 64},
                        {17, 9, 16, 9},       {20, 7, 9, 13},   {8, 8, 61, 3},
                        {31, 5, 33, 5},       {100, 3, 37, 7},  {7, 7, 8, 8}};
  for (const Case& c : cases) {
    // The source rectangle ends at the last pixel of its buffer, so that a
    // window read past it shows under the address checker.
    PixelCanvas src(c.sw + 3, c.sh + 2, 0);
    // Seeded from the sizes, so each case gets its own pixels but the same ones on every run, and
    // a failure can be repeated.
    uint32_t seed = uint32_t(c.sw * 31 + c.dw);
    for (uint16_t& p : src.px) {
      seed = seed * 1664525u + 1013904223u;
      // The top three bits are zero for about one value in eight, which mixes key pixels among the
      // others so that the keyed path has gaps to leave.
      p = (seed >> 29) == 0 ? KeyColor16 : uint16_t(seed >> 12);
    }
    // The exclusive right and bottom edges equal the buffer's own width and height.
    const TRect s = Rect(3, 2, 3 + c.sw, 2 + c.sh);
    const TRect d = Rect(1, 2, 1 + c.dw, 2 + c.dh);
    for (bool keyed : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " keyed " << keyed);
      PixelCanvas plain(c.dw + 3, c.dh + 3, kBack), fast(c.dw + 3, c.dh + 3, kBack);
      primitives_detail::Stretch16Using(StretchRowPath::Plain, keyed, plain.Data(), src.Data(),
                                        plain.Pitch(), src.Pitch(), d, s);
      primitives_detail::Stretch16Using(StretchRowPath::Avx2, keyed, fast.Data(), src.Data(),
                                        fast.Pitch(), src.Pitch(), d, s);
      ASSERT_EQ(fast.px, plain.px);
      // Two paths that both drew nothing would compare equal, so this makes sure that the plain
      // path drew something.
      EXPECT_NE(plain.CountNot(kBack), 0);
    }
  }
  // Source and destination in one buffer keep the pixel-by-pixel order.
  PixelCanvas shared = NumberedSource(40, 20), sharedPlain = NumberedSource(40, 20);
  // A 24 x 12 area grows to 32 x 16 over part of itself, so pixels already written can be read
  // again as source. The result then depends on the drawing order, and each path needs its own
  // copy of the starting picture. The pitch of 80 is 40 pixels of two bytes.
  const TRect from = Rect(0, 0, 24, 12), to = Rect(4, 2, 36, 18);
  primitives_detail::Stretch16Using(StretchRowPath::Plain, false, sharedPlain.Data(),
                                    sharedPlain.Data(), 80, 80, to, from);
  primitives_detail::Stretch16Using(StretchRowPath::Avx2, false, shared.Data(), shared.Data(), 80,
                                    80, to, from);
  EXPECT_EQ(shared.px, sharedPlain.px);
}

TEST(StretchKeyed16, KeyPixelsLeaveTheDestination) {
  ScopedPixelGlobals globals;
  // Zero and a nonzero key are both tried, so a routine that merely skipped zero pixels would fail
  // on the second.
  for (uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
    KeyColor16 = key;
    PixelCanvas src = NumberedSource(2, 2);
    src.At(1, 0) = key;
    src.At(0, 1) = key;
    PixelCanvas dst(4, 4, kBack);
    StretchKeyed16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), Rect(0, 0, 4, 4),
                   Rect(0, 0, 2, 2));
    // Each source pixel covers a 2 x 2 block. The two key pixels lie on one diagonal, so their
    // blocks keep the background.
    const uint16_t expected[4][4] = {
        {Numbered(0, 0), Numbered(0, 0), kBack, kBack},
        {Numbered(0, 0), Numbered(0, 0), kBack, kBack},
        {kBack, kBack, Numbered(1, 1), Numbered(1, 1)},
        {kBack, kBack, Numbered(1, 1), Numbered(1, 1)},
    };
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(dst.At(x, y), expected[y][x]) << x << "," << y;
    }
  }
}

// Nothing resets the destination between the calls, which works because each of them is expected
// to leave it untouched.
TEST(StretchCopy16, EmptyInvertedAndMinimisedDrawNothing) {
  ScopedPixelGlobals globals;
  PixelCanvas src = NumberedSource(4, 4);
  PixelCanvas dst(8, 8, kBack);
  struct Case {
    TRect d;
    TRect s;
  };
  const Case cases[] = {
      {Rect(0, 0, 4, 4), Rect(0, 0, 0, 4)},  // zero-width source
      {Rect(0, 0, 4, 4), Rect(0, 0, 4, 0)},  // zero-height source
      {Rect(0, 0, 0, 4), Rect(0, 0, 4, 4)},  // zero-width destination
      {Rect(4, 0, 0, 4), Rect(0, 0, 4, 4)},  // inverted destination
      {Rect(0, 4, 4, 0), Rect(0, 0, 4, 4)},
      {Rect(0, 0, 4, 4), Rect(4, 0, 0, 4)},  // inverted source
  };
  for (const Case& c : cases) {
    StretchCopy16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), c.d, c.s);
    EXPECT_EQ(dst.CountNot(kBack), 0);
  }
  // The keyed stretch still draws nothing for empty or inverted destinations
  // and inverted sources.
  for (const Case& c : {cases[2], cases[3], cases[4], cases[5]}) {
    // The zero-width and zero-height sources are left out of this list, because the keyed stretch
    // does draw for an empty source.
    StretchKeyed16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), c.d, c.s);
    EXPECT_EQ(dst.CountNot(kBack), 0);
  }
  StretchCopy16(nullptr, src.Data(), dst.Pitch(), src.Pitch(), Rect(0, 0, 4, 4), Rect(0, 0, 4, 4));
  StretchKeyed16(dst.Data(), nullptr, dst.Pitch(), src.Pitch(), Rect(0, 0, 4, 4), Rect(0, 0, 4, 4));
  // Valid rectangles and buffers are used from here on, so only the minimised state can stop the
  // drawing.
  platform::SetAppMinimised(true);
  StretchCopy16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), Rect(0, 0, 4, 4),
                Rect(0, 0, 4, 4));
  StretchKeyed16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), Rect(0, 0, 4, 4),
                 Rect(0, 0, 4, 4));
  EXPECT_EQ(dst.CountNot(kBack), 0);
}

// With a source width of 0 the column step is 0, so column 1 is repeated across the row. The rows
// still scale by the centre rule: 3 -> 2 takes rows 0 and 2.
TEST(StretchKeyed16, EmptySourceRepeatsItsFirstColumnOrRow) {
  PixelCanvas src = NumberedSource(3, 3);
  PixelCanvas dst(3, 3, kBack);
  StretchKeyed16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), Rect(0, 0, 3, 2),
                 Rect(1, 0, 1, 3));
  for (int32_t x = 0; x < 3; ++x) {
    EXPECT_EQ(dst.At(x, 0), Numbered(1, 0));
    EXPECT_EQ(dst.At(x, 1), Numbered(1, 2));
    EXPECT_EQ(dst.At(x, 2), kBack);
  }
}

// --- StretchIndexed16 ----------------------------------------------------------

// A palettised picture whose index at (x, y) is x + y (mod 256), with the
// palette mapping index i to 0x1000 + i (never 0).
struct IndexedPicture {
  int32_t width;
  int32_t height;
  // One byte per pixel with no padding between rows, so callers pass the width as the source
  // stride.
  std::vector<uint8_t> bytes;
  // Has an entry for each possible byte, so no index can run past its end.
  std::vector<uint16_t> palette = std::vector<uint16_t>(256);
  IndexedPicture(int32_t w, int32_t h) : width(w), height(h), bytes(size_t(w) * h) {
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x)
        bytes[size_t(y) * w + x] = uint8_t(x + y);
    }
    for (int i = 0; i < 256; ++i)
      palette[i] = uint16_t(0x1000 + i);
  }
};

// The position is i * step div 100 from the left edge, not from pixel centres. For 3 -> 7 the step
// is 300 div 7 = 42, and the positions 0, 42, 84, 126, 168, 210, 252 give columns 0, 0, 0, 1, 1,
// 2, 2.
TEST(StretchIndexed16, ScalesByTruncatedPercentages) {
  struct Case {
    int32_t srcWidth;
    int32_t dstWidth;
    std::vector<int32_t> columns;
  };
  // The step is (sw * 100) div dw, so 3 -> 2 steps 1.5 and takes 0, 1.
  const Case cases[] = {
      {3, 6, {0, 0, 1, 1, 2, 2}}, {3, 2, {0, 1}},
      {4, 4, {0, 1, 2, 3}},       {3, 7, {0, 0, 0, 1, 1, 2, 2}},  // 42 %
      {7, 3, {0, 2, 4}},                                          // 233 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.srcWidth << " -> " << c.dstWidth);
    IndexedPicture pic(c.srcWidth, 2);
    PixelCanvas dst(c.dstWidth + 1, 3, kBack);
    // The destination starts at row 1 and ends one column short of the canvas, so a write above it
    // or to its right would raise the count checked at the end.
    TRect d = Rect(0, 1, c.dstWidth, 3);
    TRect s = Rect(0, 0, c.srcWidth, 2);
    StretchIndexed16(dst.width, dst.height, dst.Data(), pic.bytes.data(), pic.palette.data(),
                     dst.Pitch(), pic.width, d, s, 0, 0, true);
    for (int32_t i = 0; i < c.dstWidth; ++i) {
      EXPECT_EQ(dst.At(i, 1), 0x1000 + c.columns[i]) << i;
      // The index is x + y, so the second source row reads one palette entry higher than the
      // first.
      EXPECT_EQ(dst.At(i, 2), 0x1000 + c.columns[i] + 1) << i;
    }
    EXPECT_EQ(dst.CountNot(kBack), 2 * c.dstWidth);
  }
}

// Odd sizes, repeated and skipped rows, and a pitch shorter than a row,
// against the plain rule: destination (i, j) takes source
// (i * xs div 100, j * ys div 100), xs = sw * 100 div dw, pixels written in
// row order; mode 1 leaves palette colour 0 unwritten.
TEST(StretchIndexed16, MatchesTheStraightRuleAtOddSizes) {
  struct Case {
    int32_t sw, sh, dw, dh;
    // With a pitch of 7 and rows of 11 pixels, each row starts inside the one before and
    // overwrites its last four pixels. The result then depends on rows being written from top to
    // bottom.
    int32_t pitchPixels;  // of the destination; 0: dw + 3
  };
  const Case cases[] = {
      {7, 5, 13, 9, 0}, {13, 9, 7, 5, 0},    {5, 3, 5, 3, 0},   {3, 7, 17, 1, 0},
      {1, 1, 9, 9, 0},  {31, 17, 33, 47, 0}, {6, 6, 11, 11, 7},
  };
  uint32_t seed = 99;
  // A small generator with a fixed seed. Unsigned arithmetic wraps by definition, so the sequence
  // is the same on every run. Callers take the high bits of each value.
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<uint16_t> palette(256);
  for (uint16_t& p : palette)
    p = (next() >> 28) == 0 ? 0 : uint16_t(next() >> 16);
  for (const Case& c : cases) {
    for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
      SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh
                                      << " mode " << int(mode));
      std::vector<uint8_t> src(size_t(c.sw) * c.sh);
      for (uint8_t& b : src)
        b = uint8_t(next() >> 24);
      const int32_t pitch = c.pitchPixels ? c.pitchPixels : c.dw + 3;
      // The last row needs only its own pixels, not a full pitch. The two extra entries show a
      // write past the end.
      const size_t size = size_t(pitch) * size_t(c.dh - 1) + size_t(c.dw) + 2;
      std::vector<uint16_t> expected(size, kBack);
      // Truncated to whole percent before use, as the rule demands: 7 -> 13 gives 700 div 13 = 53,
      // so the last column, 12, reads 636 div 100 = 6.
      const int64_t xs = int64_t(c.sw) * 100 / c.dw;
      const int64_t ys = int64_t(c.sh) * 100 / c.dh;
      for (int64_t j = 0; j < c.dh; ++j) {
        for (int64_t i = 0; i < c.dw; ++i) {
          // The order of evaluation matters: j * ys / 100 is cut to a whole row before it is
          // multiplied by the source width.
          const uint16_t p = palette[src[size_t(j * ys / 100 * c.sw + i * xs / 100)]];
          if (mode == 0 || p != 0) expected[size_t(j * pitch + i)] = p;
        }
      }
      std::vector<uint16_t> got(size, kBack);
      TRect d = Rect(0, 0, c.dw, c.dh);
      TRect s = Rect(0, 0, c.sw, c.sh);
      // The pitch is kept in pixels for the expected loop, but the call takes bytes, hence the
      // factor of 2. The source stride is one byte per pixel.
      StretchIndexed16(c.dw, c.dh, got.data(), src.data(), palette.data(), pitch * 2, c.sw, d, s,
                       mode, 0, true);
      EXPECT_EQ(got, expected);
    }
  }
}

// In the second case the source is half the destination's size. Cutting 60 of 100 columns removes
// 30 of the 50 source columns and leaves 20; cutting 10 of 20 rows removes 5 of 10.
TEST(StretchIndexed16, ClipsToTheTargetAndRewritesBothRectangles) {
  struct Case {
    int32_t targetWidth, targetHeight;
    TRect dst, src;
    TRect clippedDst, clippedSrc;
    int32_t firstColumn, firstRow;  // source position of the first drawn pixel
  };
  const Case cases[] = {
      {640, 480, Rect(-50, 0, 50, 10), Rect(0, 0, 100, 10), Rect(0, 0, 50, 10),
       Rect(50, 0, 100, 10), 50, 0},
      // Half-size source: the source edges move by half the clipped amount.
      {640, 480, Rect(600, 470, 700, 490), Rect(0, 0, 50, 10), Rect(600, 470, 640, 480),
       Rect(0, 0, 20, 5), 0, 0},
      {64, 64, Rect(-3, -5, 7, 15), Rect(10, 20, 20, 40), Rect(0, 0, 7, 15), Rect(13, 25, 20, 40),
       13, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dst.Left << "," << c.dst.Top);
    IndexedPicture pic(100, 40);
    PixelCanvas dst(c.targetWidth, c.targetHeight, kBack);
    // Working copies, since the call writes the clipped edges back into both rectangles and the
    // test then compares them with the table.
    TRect d = c.dst;
    TRect s = c.src;
    StretchIndexed16(dst.width, dst.height, dst.Data(), pic.bytes.data(), pic.palette.data(),
                     dst.Pitch(), pic.width, d, s, 1, 0, true);
    EXPECT_EQ(d, c.clippedDst);
    EXPECT_EQ(s, c.clippedSrc);
    EXPECT_EQ(dst.At(d.Left, d.Top), 0x1000 + c.firstColumn + c.firstRow);
    const TRect changed = dst.ChangedBox(kBack);
    // The clipped rectangle has exclusive right and bottom edges while ChangedBox is inclusive, so
    // 1 is subtracted. The box can be full because no palette entry is 0, which mode 1 would skip.
    EXPECT_EQ(changed, Rect(d.Left, d.Top, d.Right - 1, d.Bottom - 1));
  }
}

TEST(StretchIndexed16, NothingDrawnOutsideTheTargetOrWhenEmpty) {
  ScopedPixelGlobals globals;
  IndexedPicture pic(10, 10);
  PixelCanvas dst(8, 8, kBack);
  // Right of the target, left of it, zero width, inverted width and inverted height, in that
  // order.
  const TRect dsts[] = {Rect(8, 0, 18, 10), Rect(-20, 0, -10, 10), Rect(0, 0, 0, 8),
                        Rect(5, 0, 0, 8), Rect(0, 8, 8, 0)};
  for (const TRect& r : dsts) {
    TRect d = r;
    TRect s = Rect(0, 0, 10, 10);
    StretchIndexed16(dst.width, dst.height, dst.Data(), pic.bytes.data(), pic.palette.data(),
                     dst.Pitch(), pic.width, d, s, 0, 0, true);
  }
  // These rectangles are drawable, so in the calls below only a null pointer or the minimised
  // state can be the reason for an untouched canvas.
  TRect d = Rect(0, 0, 8, 8);
  TRect s = Rect(0, 0, 10, 10);
  StretchIndexed16(dst.width, dst.height, dst.Data(), nullptr, pic.palette.data(), dst.Pitch(),
                   pic.width, d, s, 0, 0, true);
  StretchIndexed16(dst.width, dst.height, nullptr, pic.bytes.data(), pic.palette.data(),
                   dst.Pitch(), pic.width, d, s, 0, 0, true);
  platform::SetAppMinimised(true);
  StretchIndexed16(dst.width, dst.height, dst.Data(), pic.bytes.data(), pic.palette.data(),
                   dst.Pitch(), pic.width, d, s, 0, 0, true);
  EXPECT_EQ(dst.CountNot(kBack), 0);
}

// The looked-up copy draws what the indexed block draws through its table:
// widths around the eight-pixel groups and their tails, odd destination
// offsets, every mode, stretches, and cuts at each edge of the target.
TEST(StretchIndexed16, TheGatheredRowsDrawWhatThePixelRowsDraw) {
  using primitives_detail::StretchRowPath;
  struct Case {
    int32_t sw, sh;  // source size, ending at the last byte of its buffer
    TRect dst;       // on a 200 x 120 target
  };
  // Zooms in and out at sizes that take the gather, clipped on each side.
  const Case cases[] = {
      {60, 45, Rect(0, 0, 80, 60)},       {64, 64, Rect(3, 1, 67, 65)},
      {90, 40, Rect(10, 5, 73, 70)},      {50, 50, Rect(-20, -7, 130, 90)},
      {120, 60, Rect(150, 80, 230, 130)}, {33, 70, Rect(5, 5, 196, 111)},
      {150, 30, Rect(0, 0, 100, 30)},
  };
  uint32_t seed = 11;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<uint16_t> palette(256);
  for (uint16_t& p : palette)
    p = (next() >> 29) == 0 ? 0 : uint16_t(next() >> 16);
  // A varied background instead of a flat one, so that a pixel wrongly written or wrongly left
  // alone differs from the plain path's result.
  PixelCanvas under(200, 120, 0);
  for (uint16_t& p : under.px)
    p = uint16_t(next() >> 16);
  for (const Case& c : cases) {
    std::vector<uint8_t> indexed(size_t(c.sw) * c.sh);
    for (uint8_t& b : indexed)
      b = uint8_t(next() >> 24);
    // The palette is applied once here, giving a 16-bit picture with the same layout as the
    // indexed one. The looked-up stretch therefore takes no palette.
    std::vector<uint16_t> lookedUp(indexed.size());
    for (size_t i = 0; i < indexed.size(); ++i)
      lookedUp[i] = palette[indexed[i]];
    for (uint8_t mode : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " at " << c.dst.Left << ","
                                      << c.dst.Top << " mode " << int(mode));
      PixelCanvas plain = under, fast = under, fastLookedUp = under;
      TRect d = c.dst, s = Rect(0, 0, c.sw, c.sh);
      primitives_detail::StretchIndexed16Using(StretchRowPath::Plain, 200, 120, plain.Data(),
                                               indexed.data(), palette.data(), 400, c.sw, d, s,
                                               mode, 0, true);
      // The previous call clipped both rectangles in place, so they must be set again or this path
      // would be handed already clipped input.
      d = c.dst, s = Rect(0, 0, c.sw, c.sh);
      primitives_detail::StretchIndexed16Using(StretchRowPath::Avx2, 200, 120, fast.Data(),
                                               indexed.data(), palette.data(), 400, c.sw, d, s,
                                               mode, 0, true);
      d = c.dst, s = Rect(0, 0, c.sw, c.sh);
      primitives_detail::StretchLookedUp16Using(StretchRowPath::Avx2, 200, 120, fastLookedUp.Data(),
                                                lookedUp.data(), 400, c.sw, d, s, mode, 0, true);
      ASSERT_EQ(fast.px, plain.px);
      ASSERT_EQ(fastLookedUp.px, plain.px);
      // Makes sure that the equal results above are not simply three untouched backgrounds.
      EXPECT_NE(plain.px, under.px);
    }
  }
}

// Both routines get the same picture, one through its palette and one already translated, and must
// agree in modes 0 to 4 on the pixels and on the clipped rectangles.
TEST(StretchLookedUp16, DrawsWhatTheIndexedBlockDraws) {
  struct Case {
    int32_t sw, sh;  // source size; stride sw rounded up to 4
    TRect dst;       // on a 40 x 24 target
  };
  const Case cases[] = {
      {1, 1, Rect(0, 0, 1, 1)},      {7, 2, Rect(1, 1, 8, 3)},     {8, 3, Rect(3, 2, 11, 5)},
      {9, 3, Rect(5, 0, 14, 3)},     {15, 4, Rect(1, 3, 16, 7)},   {16, 4, Rect(0, 0, 16, 4)},
      {17, 5, Rect(2, 7, 19, 12)},   {33, 6, Rect(3, 1, 36, 7)},   {20, 8, Rect(2, 2, 12, 6)},
      {12, 6, Rect(1, 1, 37, 19)},   {10, 10, Rect(4, 4, 19, 19)}, {18, 9, Rect(-5, -3, 13, 6)},
      {18, 9, Rect(30, 20, 48, 29)}, {20, 8, Rect(-7, -2, 3, 2)},  {19, 7, Rect(-3, 20, 16, 27)},
  };
  uint32_t seed = 7;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<uint16_t> palette(256);
  for (uint16_t& p : palette)
    p = (next() >> 29) == 0 ? 0 : uint16_t(next() >> 16);
  PixelCanvas under(40, 24, 0);
  for (uint16_t& p : under.px)
    p = uint16_t(next() >> 16);
  for (const Case& c : cases) {
    // Rounds up to a multiple of 4: a width of 9 gives 12, and 12 stays 12. Rows are therefore
    // often longer than the picture, and using the width as the stride would skew them.
    const int32_t stride = (c.sw + 3) & ~3;
    std::vector<uint8_t> indexed(size_t(stride) * c.sh);
    for (uint8_t& b : indexed)
      b = uint8_t(next() >> 24);
    std::vector<uint16_t> lookedUp(indexed.size());
    for (size_t i = 0; i < indexed.size(); ++i)
      lookedUp[i] = palette[indexed[i]];
    for (uint8_t mode = 0; mode <= 4; ++mode) {
      SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " at " << c.dst.Left << ","
                                      << c.dst.Top << " mode " << int(mode));
      const uint32_t color = MakeARGB(150, 40, 200, 90);
      // Blending modes read the destination, so both pictures must begin with identical pixels.
      PixelCanvas want = under, got = under;
      TRect wantDst = c.dst, wantSrc = Rect(0, 0, c.sw, c.sh);
      TRect gotDst = c.dst, gotSrc = Rect(0, 0, c.sw, c.sh);
      StretchIndexed16(want.width, want.height, want.Data(), indexed.data(), palette.data(),
                       want.Pitch(), stride, wantDst, wantSrc, mode, color, true);
      StretchLookedUp16(got.width, got.height, got.Data(), lookedUp.data(), got.Pitch(), stride,
                        gotDst, gotSrc, mode, color, true);
      EXPECT_EQ(got.px, want.px);
      EXPECT_EQ(gotDst, wantDst);
      EXPECT_EQ(gotSrc, wantSrc);
    }
  }
}

// Modes 2 and 4 weight two colours by P and 31 - P and divide by 32. In mode 2 with P = 16, red 31
// gives 31 * 16 div 32 = 15 and the destination's blue 31 gives 31 * 15 div 32 = 14, hence 0x780E.
// Mode 3 adds the weighted source to the full destination. Mode 4 mixes the source with the tint
// and ignores the destination.
TEST(StretchIndexed16, ModeRulesPerChannel) {
  struct Case {
    uint8_t mode;
    uint32_t p;     // alpha, bits 27-31 of Color
    uint32_t tint;  // $RRGGBB
    uint16_t s, d;
    bool layout565;
    uint16_t expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0x0000, 0x1234, true, 0x0000},  // copy writes a 0 entry
      {0, 0, 0, 0x1234, 0x5678, true, 0x1234},
      {1, 0, 0, 0x0000, 0x1234, true, 0x1234},  // keyed skips a 0 entry
      {1, 0, 0, 0x4321, 0x1234, true, 0x4321},
      {2, 16, 0, 0xF800, 0x001F, true, 0x780E},
      {2, 31, 0, 0xFFFF, 0x0000, true, 0xF7BE},  // P = 31 keeps 1/32 of the other
      {2, 0, 0, 0xFFFF, 0x1234, true, 0x0A13},
      {2, 16, 0, 0x7C00, 0x001F, false, 0x3C0E},
      {2, 16, 0, 0x0000, 0x1234, true, 0x1234},  // 0 entries are transparent
      {3, 31, 0, 0xFFFF, 0xFFFF, true, 0xFFFF},  // limited to each channel's mask
      {3, 31, 0, 0x7FFF, 0x7FFF, false, 0x7FFF},
      {3, 16, 0, 0xFFFF, 0x0000, true, 0x7BEF},
      {3, 16, 0, 0x0841, 0x8410, true, 0x8430},
      {4, 31, 0xFF0000, 0x001F, 0x0000, true, 0xF000},
      {4, 0, 0xFF0000, 0xFFFF, 0x1234, true, 0xF7BE},
      {4, 31, 0x00FF00, 0x1234, 0x0000, false, 0x03C0},
      {4, 31, 0x000080, 0x1234, 0x0000, false, 0x000F},  // blue keeps its own 5 bits
      {4, 16, 0x808080, 0xFFFF, 0x0000, true, 0xB5B6},
      {5, 16, 0, 0x1234, 0x5678, true, 0x5678},  // unknown modes draw nothing
      {255, 16, 0, 0x1234, 0x5678, true, 0x5678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " P " << c.p << " s " << c.s);
    const uint8_t src[1] = {7};
    // Only entry 7 holds the case's source pixel. All the others hold 0xEEEE, so reading a wrong
    // index gives a wrong result.
    std::vector<uint16_t> palette(256, 0xEEEE);
    palette[7] = c.s;
    PixelCanvas dst(1, 1, c.d);
    TRect d = Rect(0, 0, 1, 1);
    TRect s = Rect(0, 0, 1, 1);
    // P takes the top five bits and the tint the low 24, so they do not overlap: P = 16 with tint
    // 0x808080 is 0x80808080.
    StretchIndexed16(1, 1, dst.Data(), src, palette.data(), dst.Pitch(), 1, d, s, c.mode,
                     (c.p << 27) | c.tint, c.layout565);
    EXPECT_EQ(dst.At(0, 0), c.expected);
  }
}

// --- GetTempBuffer ---------------------------------------------------------------

class TempBufferTest : public testing::Test {
 protected:
  // Blocks outlive a single call, so the slots are emptied first. The stepped clock then makes the
  // allocation stamps predictable, since time moves only when a test advances it.
  void SetUp() override {
    FreeTempBuffers();
    platform::SetClock(&clock_);
  }
  // The fixture owns the clock, so it has to be unhooked before the fixture is destroyed, or the
  // platform would keep a pointer to a dead object.
  void TearDown() override {
    FreeTempBuffers();
    platform::SetClock(nullptr);
  }
  // Marks a block so that a later request can show it was kept.
  static void Mark(void* block, uint8_t value) { std::memset(block, value, 16); }
  static bool Marked(void* block, uint8_t value) {
    const auto* p = static_cast<const uint8_t*>(block);
    for (int i = 0; i < 16; ++i) {
      if (p[i] != value) return false;
    }
    return true;
  }
  platform::SteppedClock clock_;
};

// The first block is stamped at 0 and the second at 20. When the request for 3000 bytes finds both
// slots taken, the second goes because its stamp is later, and the first keeps its address and
// contents.
TEST_F(TempBufferTest, ReplacesTheBlockAllocatedLast) {
  void* first = GetTempBuffer(1000);
  ASSERT_NE(first, nullptr);
  Mark(first, 1);
  clock_.Advance(10);
  EXPECT_EQ(GetTempBuffer(1000), first);  // same size: same block, stamp kept
  clock_.Advance(10);
  void* second = GetTempBuffer(2000);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  Mark(second, 2);
  clock_.Advance(10);
  void* third = GetTempBuffer(3000);  // slot 2 was allocated later
  ASSERT_NE(third, nullptr);
  // Writes the full requested size, so a block that was too small or overlapped the first would
  // disturb the marks checked below.
  std::memset(third, 3, 3000);
  ASSERT_EQ(GetTempBuffer(1000), first);
  EXPECT_TRUE(Marked(first, 1));
}

// The clock stands still between the first two requests, so both stamps are equal and the tie has
// to be settled by slot: the first block is replaced and the second keeps its marks.
TEST_F(TempBufferTest, EqualStampsReplaceSlotOne) {
  void* first = GetTempBuffer(1000);
  void* second = GetTempBuffer(2000);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Mark(second, 2);
  void* third = GetTempBuffer(3000);
  ASSERT_NE(third, nullptr);
  std::memset(third, 3, 3000);
  ASSERT_EQ(GetTempBuffer(2000), second);
  EXPECT_TRUE(Marked(second, 2));
  EXPECT_EQ(GetTempBuffer(3000), third);
  // Slot 1 now carries the later stamp, so it goes again.
  clock_.Advance(10);
  ASSERT_NE(GetTempBuffer(4000), nullptr);
  ASSERT_EQ(GetTempBuffer(2000), second);
  EXPECT_TRUE(Marked(second, 2));
}

// A refused size must not disturb the cache either: the next valid request still gets a block, and
// repeating it returns the same one.
TEST_F(TempBufferTest, NonPositiveSizesGiveNoBlock) {
  EXPECT_EQ(GetTempBuffer(0), nullptr);
  EXPECT_EQ(GetTempBuffer(-5), nullptr);
  void* block = GetTempBuffer(64);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(GetTempBuffer(64), block);
}

// --- BlitWave16 ------------------------------------------------------------------

// Draws a numbered Width x Height picture with the wave, additively at
// intensity 32 onto a black target, which reproduces every source pixel
// exactly; answers the column at which each row's first pixel landed (-1:
// the row is missing).
std::vector<int32_t> WaveRowStarts(int32_t width, int32_t height, int32_t x, int32_t period,
                                   int32_t amplitude, int32_t phase, PixelCanvas& target) {
  // Numbered pixels let the helper recognise the start of a row by value, since Numbered(0, j)
  // occurs only once in the picture.
  PixelCanvas src = NumberedSource(width, height);
  // Callers pass the target in, so it is cleared here; adding onto leftovers would change the
  // pixel values searched for below.
  std::fill(target.px.begin(), target.px.end(), 0);
  BlitWave16(target.width, target.height, target.Data(), src.Data(), width, height, x, 0, period,
             amplitude, phase, 32, true);
  std::vector<int32_t> starts;
  for (int32_t j = 0; j < height; ++j) {
    int32_t found = -1;
    for (int32_t i = 0; i < target.width; ++i) {
      if (target.At(i, j) == Numbered(0, j)) {
        found = i;
        break;
      }
    }
    // The whole row lands intact and nothing else is drawn on it.
    if (found >= 0) {
      // Reads width pixels from the start that was found, so the target must be wide enough for
      // the picture at its largest shift.
      for (int32_t i = 0; i < width; ++i)
        EXPECT_EQ(target.At(found + i, j), Numbered(i, j));
    }
    starts.push_back(found);
  }
  return starts;
}

class WaveTest : public testing::Test {
 protected:
  // Releases the temporary blocks after each test, so that none is carried over into the next.
  void TearDown() override { FreeTempBuffers(); }
  ScopedPixelGlobals globals_;
};

// The largest shift is half the amplitude, rounded down: 12 for amplitude 25, 10 for 20 and 4 for
// 8. With period 10 the phase wraps at 21, so phase 36 equals phase 15 and both lists are the
// same. With phase -7 the curve starts at row 7, whose shift is still 0.
TEST_F(WaveTest, RowsFollowTheCurve) {
  struct Case {
    int32_t period, amplitude, phase;
    std::vector<int32_t> shifts;  // per row
  };
  const Case cases[] = {
      // Rows 4 and 16 sit on a rounding tie: halves go to even (10, not 11).
      {12, 25, 0, {0,  3,  6,   9,   10,  12,  12,  12,  12, 10, 8, 5, -1, -3,
                   -6, -9, -10, -12, -12, -12, -12, -10, -8, -5, 1, 3, 6}},
      {10, 20, 15, {-10, -10, -9, -7, -5, 1, 2, 5, 8, 9, 10, 10, 9, 7, 5, -1, -2, -5}},
      // A negative phase keeps the first rows straight.
      {10, 20, -7, {0, 0, 0, 0, 0, 0, 0, 0, 2, 5, 8, 9, 10, 10, 9, 7, 5, -1}},
      {4, 8, 0, {0, 2, 4, 4, 0, -2, -4, -4}},
      // The phase wraps at 2 x Period + 1.
      {10, 20, 36, {-10, -10, -9, -7, -5, 1, 2, 5, 8, 9, 10, 10, 9, 7, 5, -1, -2, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "period " << c.period << " amplitude " << c.amplitude << " phase " << c.phase);
    const auto height = static_cast<int32_t>(c.shifts.size());
    // Rows start near column 50, are 5 pixels wide and move by at most 12, so they stay within
    // columns 38 to 66 and are not cut by an edge.
    PixelCanvas target(120, height, 0);
    const std::vector<int32_t> starts =
        WaveRowStarts(5, height, 50, c.period, c.amplitude, c.phase, target);
    for (int32_t j = 0; j < height; ++j)
      EXPECT_EQ(starts[j], 50 + c.shifts[j]) << "row " << j;
  }
}

// With no amplitude the period and phase must have no effect, so the result has to equal an
// ordinary blit at the same place and intensity: BlitAdd16 when additive, BlitAlpha16 otherwise.
TEST_F(WaveTest, ZeroAmplitudeBlendsThePictureUnshifted) {
  PixelCanvas src = NumberedSource(7, 5);
  src.At(3, 2) = 0;  // transparent under the default key
  for (bool additive : {false, true}) {
    SCOPED_TRACE(additive);
    PixelCanvas waved(20, 12, 0x5A5A);
    PixelCanvas expected(20, 12, 0x5A5A);
    BlitWave16(waved.width, waved.height, waved.Data(), src.Data(), 7, 5, 4, 3, 6, 0, 3, 100,
               additive);
    if (additive) {
      BlitAdd16(20, 12, expected.Data(), src.Data(), expected.Pitch(), src.Pitch(), 4, 3,
                Rect(0, 0, 7, 5), 100);
    } else {
      BlitAlpha16(20, 12, expected.Data(), src.Data(), expected.Pitch(), src.Pitch(), 4, 3,
                  Rect(0, 0, 7, 5), 100);
    }
    EXPECT_EQ(waved.px, expected.px);
    // The 7 x 5 picture at (4, 3) ends at column 10 and row 7, both inclusive. The one transparent
    // pixel is in its interior, so it does not shrink the box.
    EXPECT_EQ(waved.ChangedBox(0x5A5A), Rect(4, 3, 10, 7));
  }
}

// The curve begins at zero, so the first row must not move, whatever the period or amplitude.
TEST_F(WaveTest, PhaseZeroLeavesRowZeroInPlace) {
  for (int32_t period : {1, 3, 16}) {
    for (int32_t amplitude : {1, 9, 40}) {
      PixelCanvas target(200, 2, 0);
      EXPECT_EQ(WaveRowStarts(6, 2, 90, period, amplitude, 0, target)[0], 90)
          << period << " " << amplitude;
    }
  }
}

TEST_F(WaveTest, FrameBufferAsSourceAndTarget) {
  // The rows are copied out before the blend writes back: each pixel adds to
  // itself once.
  PixelCanvas frame(8, 4, 0);
  // Each channel of the pixel in column x is x + 1, at most 8. Doubling gives at most 16, which
  // fits in five bits, so no channel saturates or carries and the sum is exactly twice the packed
  // word.
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 8; ++x)
      frame.At(x, y) = static_cast<uint16_t>(0x0821 * (x + 1));
  }
  // Kept as a copy, because the blit overwrites the frame that it reads from.
  const PixelCanvas before = frame;
  BlitWave16(8, 4, frame.Data(), frame.Data(), 8, 4, 0, 0, 5, 0, 0, 32, true);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 8; ++x)
      EXPECT_EQ(frame.At(x, y), 2 * before.At(x, y)) << x;
  }
}

// All calls share one target that is not repainted, so every check also confirms that the calls
// before it drew nothing.
TEST_F(WaveTest, UnusableArgumentsDrawNothing) {
  PixelCanvas src = NumberedSource(4, 4);
  PixelCanvas target(32, 8, 0x1111);
  struct Case {
    int32_t width, height, period, amplitude;
  };
  const Case cases[] = {
      {4, 4, 0, 4},   // no period
      {4, 4, -3, 4},  // negative period
      {4, 4, 5, -1},  // negative amplitude
      {0, 4, 5, 2},  {4, 0, 5, 2},
      {-4, 4, 5, 2}, {4, 4, 5, 0x40000000},  // scratch size beyond 32 bits
  };
  for (const Case& c : cases) {
    BlitWave16(32, 8, target.Data(), src.Data(), c.width, c.height, 8, 0, c.period, c.amplitude, 0,
               200, false);
    EXPECT_EQ(target.CountNot(0x1111), 0)
        << c.width << " " << c.height << " " << c.period << " " << c.amplitude;
  }
  // The dimensions and wave are usable in these last calls, which leaves the null target, the null
  // source and the minimised state as the only reasons to draw nothing.
  BlitWave16(32, 8, nullptr, src.Data(), 4, 4, 8, 0, 5, 2, 0, 200, false);
  BlitWave16(32, 8, target.Data(), nullptr, 4, 4, 8, 0, 5, 2, 0, 200, false);
  platform::SetAppMinimised(true);
  BlitWave16(32, 8, target.Data(), src.Data(), 4, 4, 8, 0, 5, 2, 0, 200, false);
  EXPECT_EQ(target.CountNot(0x1111), 0);
}

}  // namespace

// Both keyed-row paths give the pixels a plain per-pixel loop gives: widths
// around the 8-, 16- and 32-pixel groups and their tails, odd offsets on both
// sides, and rows that overlap their source (drawn in pixel order).
TEST(KeyedRows, EveryPathDrawsWhatThePlainLoopDraws) {
  using primitives_detail::KeyedRowPath;
  uint32_t seed = 11;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const uint16_t key = 0x0841;
  for (int32_t width = 1; width <= 100; ++width) {
    for (int32_t offset : {0, 1, 3}) {
      // Wider than the largest width plus the largest offset, 100 + 3, so each row has spare
      // pixels in which a write past its end shows.
      const int32_t pitch = 112;  // pixels
      std::vector<uint16_t> src(size_t(pitch) * 3), under(size_t(pitch) * 3);
      for (uint16_t& p : src)
        p = (next() >> 30) == 0 ? key : uint16_t(next() >> 16);
      for (uint16_t& p : under)
        p = uint16_t(next() >> 16);
      std::vector<uint16_t> want = under;
      for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < width; ++i) {
          // Only the target is moved by the offset, so source and target have different alignments
          // for offsets 1 and 3.
          const uint16_t p = src[size_t(j * pitch + i)];
          if (p != key) want[size_t(j * pitch + offset + i)] = p;
        }
      for (KeyedRowPath path : {KeyedRowPath::Sse2, KeyedRowPath::Avx2}) {
        // Each path starts from a fresh background; otherwise the second could pass on pixels that
        // the first had drawn.
        std::vector<uint16_t> got = under;
        primitives_detail::KeyedRowsUsing(path, got.data() + offset, 2 * pitch, src.data(),
                                          2 * pitch, width, 3, key);
        EXPECT_EQ(got, want) << "width " << width << " offset " << offset << " path " << int(path);
      }
    }
  }
  // A row drawn onto itself moved by one pixel: each pixel reads the one the
  // step before has just written.
  for (KeyedRowPath path : {KeyedRowPath::Sse2, KeyedRowPath::Avx2}) {
    std::vector<uint16_t> row(40);
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = uint16_t(i + 1);
    // The reference loop runs on a copy of the row. Starting from 1, 2, 3, 4 it spreads the first
    // value, giving 1, 1, 1, 1, whereas loading a whole group before storing would give 1, 1, 2,
    // 3. None of the values 1 to 40 is the key.
    std::vector<uint16_t> want = row;
    for (size_t i = 0; i < 39; ++i)
      want[i + 1] = want[i];
    // Draws 39 of the 40 pixels, because the target starts one pixel in and the last write must
    // land on the final element.
    primitives_detail::KeyedRowsUsing(path, row.data() + 1, 80, row.data(), 80, 39, 1, key);
    EXPECT_EQ(row, want) << "path " << int(path);
  }
  // Rows of one buffer that interleave, the target's rows running upwards:
  // the blocks share their span, no row its bytes.
  for (KeyedRowPath path : {KeyedRowPath::Sse2, KeyedRowPath::Avx2}) {
    constexpr int32_t kWidth = 40, kRows = 4;
    std::vector<uint16_t> buffer(size_t(2 * kWidth * kRows));
    for (size_t i = 0; i < buffer.size(); ++i)
      buffer[i] = i % 7 == 0 ? key : uint16_t(i + 1);
    std::vector<uint16_t> want = buffer;
    for (int32_t j = 0; j < kRows; ++j)
      for (int32_t i = 0; i < kWidth; ++i) {
        // The source uses rows 0, 2, 4 and 6 and the target rows 7, 5, 3 and 1, so reading from
        // the buffer being written still gives the original pixels.
        const uint16_t p = want[size_t(2 * j * kWidth + i)];
        if (p != key) want[size_t((2 * (kRows - 1 - j) + 1) * kWidth + i)] = p;
      }
    // The target begins at the last row and moves by -160 bytes, which is two rows of 40 two-byte
    // pixels upwards, while the source moves down by the same amount.
    uint16_t* lastOdd = buffer.data() + (2 * kRows - 1) * kWidth;
    primitives_detail::KeyedRowsUsing(path, lastOdd, -4 * kWidth, buffer.data(), 4 * kWidth, kWidth,
                                      kRows, key);
    EXPECT_EQ(buffer, want) << "path " << int(path);
  }
}

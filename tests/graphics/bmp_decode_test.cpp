/*
 * Checks the BMP decoder against files built in memory by fixtures::MakeBmp. The first test pins
 * BmpLoaderPixel, the rule that turns one colour into a 16-bit pixel, to literal values. Later
 * tests then use that function through Expected to work out whole pictures, so a wrong rule shows
 * up in the first test and not in them. The remaining tests cover row order, padding, palettes,
 * targets of another size, refused files and run-length data that stops early.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <climits>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/bmp_decode.h"

using fixtures::BmpOptions;
using fixtures::Bytes;
using fixtures::Picture;
using fixtures::Rgb;

namespace {

Picture OnePixel(Rgb c) {
  return Picture(1, 1, c);
}

// Colours whose channels are 0 or 255, so every format holds them exactly;
// index 2 is the key green and index 0 black.
const Rgb kColours[8] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                         {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// 7 x 3: runs, a stretch of differing pixels, and a mix.
const int kIndexes[3][7] = {{0, 0, 0, 1, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6}, {7, 7, 1, 2, 3, 3, 0}};

// Folds the indexes by the number of colours, so a 1-bit file can hold the pattern too: with 2
// colours the middle row becomes 0 1 0 1 0 1 0. The odd width of 7 makes rows need padding, for
// example 21 bytes filled up to 24 at 24 bits.
Picture Pattern(int colours) {
  Picture pic(7, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      pic.At(x, y) = kColours[kIndexes[y][x] % colours];
  return pic;
}

// The wanted pixels from the top row down, whatever order the file stores them in. The offset is
// always switched on here, so compare it only with a Decode whose apply is true.
std::vector<uint16_t> Expected(const Picture& pic, uint32_t add = 0) {
  std::vector<uint16_t> out;
  for (const Rgb& c : pic.Pixels)
    out.push_back(BmpLoaderPixel(c.R, c.G, c.B, add, true));
  return out;
}

// A refused file fails the test here but does not stop it; the caller then compares whatever the
// vector holds.
std::vector<uint16_t> Decode(const Bytes& bytes, uint32_t add = 0, bool apply = true) {
  std::vector<uint16_t> out;
  BmpInfo info;
  EXPECT_TRUE(DecodeBmp(bytes, add, apply, out, info));
  return out;
}

}  // namespace

TEST(BmpDecode, LoaderRulesInEveryFormat) {
  struct Case {
    Rgb In;
    uint32_t Add;
    bool Apply;
    uint16_t Want;
  };
  // Results are 5-6-5 words. The offset's low byte goes to blue, the next to green, the third to
  // red, and sums stop at 255: (250, 100, 20) with 0x000A0B0C gives (255, 111, 32), which is 31,
  // 27, 4 or 0xFB64. Without the offset it is 31, 25, 2 or 0xFB22. Black turns into 1 because 0 is
  // what the key colour decodes to.
  const Case cases[] = {
      {{0, 255, 0}, 0, true, 0},           // pure green is the key colour
      {{0, 255, 0}, 0x000A0B0C, true, 0},  // and gets nothing added
      {{0, 0, 0}, 0, true, 1},             // black becomes blue 8
      {{3, 5, 7}, 0, true, 33},            // near black: only blue changes
      {{0, 0, 7}, 0x000A0B0C, true, 1},    // (0, 0, 8) gets nothing added
      {{0, 0, 0}, 0x000A0B0C, true, 1},    //
      {{250, 100, 20}, 0x000A0B0C, true, 0xFB64},
      {{250, 100, 20}, 0x000A0B0C, false, 0xFB22},  // offset switched off
      {{8, 0, 0}, 0x00000010, true, 0x0802},        // not near black: offset added
      {{10, 10, 10}, 0xFF000000, true, 0x0841},     // byte 3 ignored
      {{255, 255, 255}, 0x00FFFFFF, true, 0xFFFF},
      {{0, 254, 0}, 0, true, 0x07E0},  // near green is drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.In.R) + "," + std::to_string(c.In.G) + "," +
                 std::to_string(c.In.B));
    EXPECT_EQ(BmpLoaderPixel(c.In.R, c.In.G, c.In.B, c.Add, c.Apply), c.Want);
    // The 8-bit file takes its colour through a palette, so the rule has to hold there as well as
    // for direct pixels. A 16-bit file could not store channels such as 3, 5, 7 exactly.
    for (int bits : {8, 24, 32}) {
      BmpOptions options;
      options.BitsPerPixel = bits;
      EXPECT_EQ(Decode(fixtures::MakeBmp(OnePixel(c.In), options), c.Add, c.Apply),
                std::vector<uint16_t>{c.Want})
          << bits << " bits";
    }
  }
}

TEST(BmpDecode, RowOrderPaddingAndPalettesOfEveryFormat) {
  struct Case {
    const char* Name;
    BmpOptions Options;
    int Colours;
  };
  // The options are bit count, top-down, colour count and run-length coding. A colour count of -1
  // writes the real number, while 0 is the BMP way of saying the full palette for that bit count.
  const Case cases[] = {
      {"24 bottom-up", {24, false, -1, false}, 8},
      {"24 top-down", {24, true, -1, false}, 8},
      {"32", {32, false, -1, false}, 8},
      {"16", {16, false, -1, false}, 8},
      {"8 colour count N", {8, false, -1, false}, 8},
      {"8 colour count 0", {8, false, 0, false}, 8},
      {"8 top-down", {8, true, -1, false}, 8},
      {"4", {4, false, -1, false}, 8},
      {"4 colour count 0", {4, false, 0, false}, 8},
      {"1", {1, false, -1, false}, 2},
      {"RLE8", {8, false, -1, true}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Picture pic = Pattern(c.Colours);
    const Bytes bytes = fixtures::MakeBmp(pic, c.Options);
    BmpInfo info;
    ASSERT_TRUE(ReadBmpInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.Width, 7);
    // Stays 3 for the top-down files too, although their header stores the height as a negative
    // number.
    EXPECT_EQ(info.Height, 3);
    EXPECT_EQ(Decode(bytes, 0x00102030), Expected(pic, 0x00102030));
  }
}

TEST(BmpDecode, IndexBeyondTheColourCountShowsBlack) {
  Picture pic(2, 1, kColours[1]);
  pic.At(1, 0) = kColours[7];
  Bytes bytes = fixtures::MakeBmp(pic, {8, false, 2, false});
  // File header, info header and a palette of two four-byte entries come before the pixels. The
  // second pixel's index is then overwritten with 200, far beyond the two colours; it must show as
  // drawn black, which is 1 and not the key's 0.
  const size_t pixels = 14 + 40 + 2 * 4;
  bytes[pixels + 1] = 200;
  EXPECT_EQ(Decode(bytes), (std::vector<uint16_t>{0xF800, 1}));
}

TEST(BmpDecode, OtherSizedTargetGetsOnlyTheOverlap) {
  const Picture pic = Pattern(8);
  const std::vector<uint16_t> want = Expected(pic);
  for (const BmpOptions& options :
       {BmpOptions{24, false, -1, false}, BmpOptions{8, false, -1, true},
        BmpOptions{8, true, -1, false}}) {
    const Bytes bytes = fixtures::MakeBmp(pic, options);
    // Smaller both ways, larger both ways, and one row only. The last one shows that a bottom-up
    // file still delivers the picture's top row, which it stores last.
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{9, 5}, std::pair{7, 1}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      std::vector<uint16_t> out(size_t(w * h), 0xABCD);
      ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), 0, true, out.data(), w, h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // The picture is indexed with its own width of 7 and the target with w. Target pixels
          // outside the picture must keep the filler 0xABCD.
          const uint16_t expect = (x < 7 && y < 3) ? want[size_t(y * 7 + x)] : 0xABCD;
          EXPECT_EQ(out[size_t(y * w + x)], expect) << x << "," << y;
        }
    }
  }
}

TEST(BmpDecode, ImpossibleFilesAreRefusedWithoutTouchingTheTarget) {
  const Bytes good24 = fixtures::MakeBmp(Pattern(8));
  const Bytes good8 = fixtures::MakeBmp(Pattern(8), {8, false, -1, false});
  const Bytes goodRle = fixtures::MakeBmp(Pattern(8), {8, false, -1, true});
  // Takes the bytes by value, so each case damages its own copy and the good files stay usable.
  auto with32 = [](Bytes b, size_t at, uint32_t v) {
    fixtures::SetLe32(b, at, v);
    return b;
  };
  auto with16 = [](Bytes b, size_t at, uint16_t v) {
    fixtures::SetLe16(b, at, v);
    return b;
  };
  using namespace fixtures;
  // Each entry breaks one thing in a file that otherwise decodes. Some need the sizes to see why:
  // "rows past the end" asks for four rows of 24 bytes where three are stored, and 200 palette
  // entries would take 800 bytes, more than the whole file. The most negative height has no
  // positive counterpart in 32 bits, so it cannot simply be negated.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"header only", Truncated(good24, 20)},
      {"pixel rows cut short", Truncated(good24, good24.size() - 1)},
      {"palette cut short", Truncated(good8, 14 + 40 + 10)},
      {"not BM", with16(good24, 0, 0x5858)},
      {"header size 20", with32(good24, 14, 20)},
      {"width 0", with32(good24, BmpWidth, 0)},
      {"width negative", with32(good24, BmpWidth, uint32_t(-7))},
      {"height 0", with32(good24, BmpHeight, 0)},
      {"height most negative", with32(good24, BmpHeight, uint32_t(INT32_MIN))},
      {"width absurd", with32(good24, BmpWidth, 100000)},
      {"too many pixels", with32(with32(good24, BmpWidth, 30000), BmpHeight, 30000)},
      {"rows past the end", with32(good24, BmpHeight, 4)},
      {"data offset past the end", with32(good24, BmpDataOffset, 1u << 30)},
      {"data offset inside the header", with32(good24, BmpDataOffset, 20)},
      {"8 bit with 300 colours", with32(good8, BmpColourCount, 300)},
      {"8 bit palette past the end", with32(good8, BmpColourCount, 200)},
      {"bit count 7", with16(good24, BmpBitCount, 7)},
      {"JPEG compression", with32(good24, BmpCompression, 4)},
      {"RLE8 on 24 bits", with32(good24, BmpCompression, 1)},
      {"RLE8 top-down", with32(goodRle, BmpHeight, uint32_t(-3))},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    BmpInfo info;
    EXPECT_FALSE(ReadBmpInfo(bytes.data(), bytes.size(), info));
    std::vector<uint16_t> out(4, 0xABCD);
    EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), 0, true, out.data(), 2, 2));
    EXPECT_EQ(out, std::vector<uint16_t>(4, 0xABCD));
    // The overload that sizes its own vector must leave old contents alone as well, not clear or
    // resize them first.
    std::vector<uint16_t> pixels{1, 2};
    EXPECT_FALSE(DecodeBmp(bytes, 0, true, pixels, info));
    EXPECT_EQ(pixels, (std::vector<uint16_t>{1, 2}));
  }
}

TEST(BmpDecode, RunLengthCodesThatEndEarlyLeaveTheRestBlack) {
  const Picture pic = Pattern(8);
  const Bytes full = fixtures::MakeBmp(pic, {8, false, -1, true});
  // Keep only the first (bottom) row's codes: the two rows above stay black.
  const size_t data = 14 + 40 + 8 * 4;
  size_t firstRowEnd = data;
  // Walks the codes up to the first end-of-line pair 0, 0. A pair starting with 0 is a literal
  // run: two bytes plus its indexes, padded to an even length, so 3 indexes take 6 bytes. Other
  // pairs are a count and an index, 2 bytes.
  while (!(full[firstRowEnd] == 0 && full[firstRowEnd + 1] == 0))
    firstRowEnd += full[firstRowEnd] == 0 ? ((2 + full[firstRowEnd + 1] + 1) & ~size_t(1)) : 2;
  const Bytes cut = fixtures::Truncated(full, firstRowEnd + 1);  // half an end-of-line code
  std::vector<uint16_t> want(21, 1);
  const std::vector<uint16_t> all = Expected(pic);
  // Rows are stored bottom first, so the codes that were kept fill the last 7 of the 21 pixels.
  std::copy(all.begin() + 14, all.end(), want.begin() + 14);
  EXPECT_EQ(Decode(cut), want);
}

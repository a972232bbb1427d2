#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "pixel_canvas.h"

namespace {

enum class Op { CopyRect, Blit, Keyed, Alpha, Add, AlphaMap };

const char* OpName(Op op) {
  switch (op) {
    case Op::CopyRect:
      return "CopyRect16";
    case Op::Blit:
      return "Blit16";
    case Op::Keyed:
      return "BlitKeyed16";
    case Op::Alpha:
      return "BlitAlpha16";
    case Op::Add:
      return "BlitAdd16";
    case Op::AlphaMap:
      return "BlitAlphaMap16";
  }
  return "?";
}

constexpr Op kAllOps[] = {Op::CopyRect, Op::Blit, Op::Keyed, Op::Alpha, Op::Add, Op::AlphaMap};

// Draws src's rectangle at (x, y) with the given operation; level is the
// alpha or intensity, map the alpha map (one byte per source pixel).
void Draw(Op op, PixelCanvas& dst, PixelCanvas& src, int32_t x, int32_t y, const TRect& r,
          uint16_t level = 128, const uint8_t* map = nullptr) {
  const int32_t w = dst.width;
  const int32_t h = dst.height;
  std::vector<uint8_t> halfMap(src.px.size(), 16);
  if (map == nullptr) map = halfMap.data();
  switch (op) {
    case Op::CopyRect:
      CopyRect16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), x, y, r);
      break;
    case Op::Blit:
      Blit16(w, h, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), x, y, r);
      break;
    case Op::Keyed:
      BlitKeyed16(w, h, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), x, y, r);
      break;
    case Op::Alpha:
      BlitAlpha16(w, h, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), x, y, r, level);
      break;
    case Op::Add:
      BlitAdd16(w, h, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), x, y, r, level);
      break;
    case Op::AlphaMap:
      BlitAlphaMap16(w, h, dst.Data(), src.Data(), map, dst.Pitch(), src.Pitch(), x, y, r);
      break;
  }
}

// One source pixel blended onto one destination pixel.
uint16_t DrawOne(Op op, uint16_t s, uint16_t d, uint16_t level, uint8_t mapValue = 0) {
  PixelCanvas dst(1, 1, d);
  PixelCanvas src(1, 1, s);
  Draw(op, dst, src, 0, 0, Rect(0, 0, 1, 1), level, &mapValue);
  return dst.At(0, 0);
}

}  // namespace

TEST(ColourPacking, ArgbFromBytesAndTColor) {
  EXPECT_EQ(ColorToARGB(255, 0x0000FF), 0xFFFF0000u);
  EXPECT_EQ(MakeARGB(255, 255, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(MakeARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
  // Red and blue change places; the TColor's top byte is ignored.
  EXPECT_EQ(ColorToARGB(0x80, 0xFF123456), 0x80563412u);
}

TEST(Blit, NegativeXClipsTheLeftColumns) {
  PixelCanvas src(40, 20, 0);
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 40; ++x)
      src.At(x, y) = static_cast<uint16_t>(1 + x + 40 * y);
  }
  PixelCanvas dst(64, 32, 0xAAAA);
  Blit16(64, 32, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), -10, 3, Rect(0, 0, 40, 20));
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 30; ++x)
      ASSERT_EQ(dst.At(x, y + 3), src.At(x + 10, y)) << x << "," << y;
  }
  EXPECT_EQ(dst.CountNot(0xAAAA), 30 * 20);
  EXPECT_EQ(dst.ChangedBox(0xAAAA), Rect(0, 3, 29, 22));
}

TEST(Blit, ClipsAtEveryEdgeAndUsesTheSubRectangle) {
  PixelCanvas src(8, 8, 0);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x)
      src.At(x, y) = static_cast<uint16_t>(0x100 * y + x + 1);
  }
  PixelCanvas dst(6, 5, 0xAAAA);
  // SrcRect (2,1)-(7,7) placed at (3,2): only a 3 x 3 corner is visible.
  Blit16(6, 5, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), 3, 2, Rect(2, 1, 7, 7));
  EXPECT_EQ(dst.ChangedBox(0xAAAA), Rect(3, 2, 5, 4));
  EXPECT_EQ(dst.At(3, 2), src.At(2, 1));
  EXPECT_EQ(dst.At(5, 4), src.At(4, 3));
  // Clipped at the top as well.
  PixelCanvas top(6, 5, 0xAAAA);
  Blit16(6, 5, top.Data(), src.Data(), top.Pitch(), src.Pitch(), 0, -2, Rect(2, 1, 4, 7));
  EXPECT_EQ(top.ChangedBox(0xAAAA), Rect(0, 0, 1, 3));
  EXPECT_EQ(top.At(0, 0), src.At(2, 3));
}

TEST(Blit, NothingDrawnWhenInvisibleEmptyOrMinimised) {
  ScopedPixelGlobals guard;
  struct Case {
    const char* what;
    int32_t x, y;
    TRect r;
    bool minimised;
  };
  const Case cases[] = {
      {"right of the target", 16, 0, Rect(0, 0, 4, 4), false},
      {"below the target", 0, 8, Rect(0, 0, 4, 4), false},
      {"left of the target", -4, 0, Rect(0, 0, 4, 4), false},
      {"above the target", 0, -4, Rect(0, 0, 4, 4), false},
      {"zero width", 1, 1, Rect(2, 0, 2, 4), false},
      {"reversed", 1, 1, Rect(3, 3, 1, 1), false},
      {"minimised", 0, 0, Rect(0, 0, 4, 4), true},
  };
  for (Op op : kAllOps) {
    for (const Case& c : cases) {
      if (op == Op::CopyRect && c.x != 1 && !c.minimised) continue;  // CopyRect16 never clips
      platform::SetAppMinimised(c.minimised);
      PixelCanvas src(4, 4, 0x1234);
      PixelCanvas dst(16, 8, 0xAAAA);
      Draw(op, dst, src, c.x, c.y, c.r);
      EXPECT_EQ(dst.CountNot(0xAAAA), 0) << OpName(op) << ": " << c.what;
    }
  }
  platform::SetAppMinimised(false);
  PixelCanvas dst(4, 4, 0xAAAA);
  PixelCanvas src(4, 4, 0x1234);
  Blit16(4, 4, nullptr, src.Data(), 8, 8, 0, 0, Rect(0, 0, 4, 4));
  Blit16(4, 4, dst.Data(), nullptr, 8, 8, 0, 0, Rect(0, 0, 4, 4));
  CopyRect16(dst.Data(), nullptr, 8, 8, 0, 0, Rect(0, 0, 4, 4));
  BlitAlphaMap16(4, 4, dst.Data(), src.Data(), nullptr, 8, 8, 0, 0, Rect(0, 0, 4, 4));
  EXPECT_EQ(dst.CountNot(0xAAAA), 0);
}

TEST(Blit, WidthsOneToFiveChangeOnlyTheRectangle) {
  // Every operation changes every pixel of the rectangle with these values;
  // the pixels right of it (and the rows around it) must keep theirs.
  for (Op op : kAllOps) {
    for (int32_t w = 1; w <= 5; ++w) {
      PixelCanvas src(8, 3, 0x4210);
      PixelCanvas dst(12, 5, 0x8421);
      Draw(op, dst, src, 2, 1, Rect(1, 0, 1 + w, 3));
      EXPECT_EQ(dst.ChangedBox(0x8421), Rect(2, 1, 1 + w, 3)) << OpName(op) << " width " << w;
      EXPECT_EQ(dst.CountNot(0x8421), 3 * w) << OpName(op) << " width " << w;
      // A rectangle ending on the buffers' last pixel: the sanitizer guards
      // against any access past the row.
      PixelCanvas tightSrc(w, 2, 0x4210);
      PixelCanvas tightDst(w, 2, 0x8421);
      Draw(op, tightDst, tightSrc, 0, 0, Rect(0, 0, w, 2));
      EXPECT_EQ(tightDst.CountNot(0x8421), 2 * w) << OpName(op) << " width " << w;
    }
  }
}

TEST(Blit, BlackIsTransparentOnlyForTheKeyedFamily) {
  ScopedPixelGlobals guard;
  struct Case {
    Op op;
    bool keyed;
  };
  const Case cases[] = {{Op::CopyRect, false}, {Op::Blit, false}, {Op::Keyed, true},
                        {Op::Alpha, true},     {Op::Add, true},   {Op::AlphaMap, false}};
  for (uint16_t key : {uint16_t{0}, uint16_t{0x0841}}) {
    KeyColor16 = key;
    for (const Case& c : cases) {
      // Source row: key, other, key, key, key, key (a full group of keys too).
      PixelCanvas src(6, 1, key);
      src.At(1, 0) = 0xFFFF;
      PixelCanvas dst(6, 1, 0x5555);
      Draw(c.op, dst, src, 0, 0, Rect(0, 0, 6, 1), 256, std::vector<uint8_t>(6, 31).data());
      EXPECT_NE(dst.At(1, 0), 0x5555) << OpName(c.op);
      for (int32_t x : {0, 2, 5}) {
        // Full alpha and a full alpha map reproduce the key value when drawn.
        EXPECT_EQ(dst.At(x, 0), c.keyed ? 0x5555 : key)
            << OpName(c.op) << " key " << key << " x " << x;
      }
    }
  }
}

TEST(Blit, KeyedCopiesExactlyAndKeepsKeyPixels) {
  ScopedPixelGlobals guard;
  KeyColor16 = 0x0841;
  PixelCanvas src(5, 1, 0);
  const uint16_t row[] = {0x0841, 0x0000, 0xFFFF, 0x0841, 0x1234};
  for (int32_t x = 0; x < 5; ++x)
    src.At(x, 0) = row[x];
  PixelCanvas dst(5, 1, 0x5555);
  BlitKeyed16(5, 1, dst.Data(), src.Data(), 10, 10, 0, 0, Rect(0, 0, 5, 1));
  const uint16_t expect[] = {0x5555, 0x0000, 0xFFFF, 0x5555, 0x1234};
  for (int32_t x = 0; x < 5; ++x)
    EXPECT_EQ(dst.At(x, 0), expect[x]) << x;
}

TEST(Blit, AlphaBlendIsBitExactInBothLayouts) {
  ScopedPixelGlobals guard;
  KeyColor16 = 0x0841;  // keep black drawable
  struct Case {
    bool is565;
    uint16_t s, d, alpha, expect;
  };
  const Case cases[] = {
      // A = 0 leaves the destination; 256 and above copy the source.
      {true, 0xA294, 0x28A5, 0, 0x28A5},
      {true, 0xA294, 0x28A5, 256, 0xA294},
      {true, 0xA294, 0x28A5, 1000, 0xA294},
      {true, 0x0000, 0xFFFF, 65535, 0x0000},
      // s = 31, d = 0, A = 128 gives 15 (green 63 -> 31), and the reverse too.
      {true, 0xFFFF, 0x0000, 128, 0x7BEF},
      {true, 0x0000, 0xFFFF, 128, 0x7BEF},
      // Channels 20 over 5 and 5 over 20 with A = 77: 9 and 15.
      {true, 0xA294, 0x28A5, 77, 0x4929},
      {true, 0x28A5, 0xA294, 77, 0x79EF},
      {false, 0x5294, 0x14A5, 0, 0x14A5},
      {false, 0x5294, 0x14A5, 1000, 0x5294},
      {false, 0x7FFF, 0x0000, 128, 0x3DEF},
      {false, 0x0000, 0x7FFF, 128, 0x3DEF},
      {false, 0x5294, 0x14A5, 77, 0x2529},
      {false, 0x14A5, 0x5294, 77, 0x3DEF},
  };
  for (const Case& c : cases) {
    IsRGB565 = c.is565;
    EXPECT_EQ(DrawOne(Op::Alpha, c.s, c.d, c.alpha), c.expect)
        << std::hex << (c.is565 ? "565 " : "555 ") << c.s << " over " << c.d << " A " << std::dec
        << c.alpha;
  }
}

TEST(Blit, AdditiveBlendIsBitExactInBothLayouts) {
  ScopedPixelGlobals guard;
  KeyColor16 = 0x0841;
  struct Case {
    bool is565;
    uint16_t s, d, intensity, expect;
  };
  const Case cases[] = {
      {true, 0xFFFF, 0x528C, 0, 0x528C},     // intensity 0 adds nothing
      {true, 0x18A7, 0x528C, 32, 0x6B33},    // (3,5,7) + (10,20,12) = (13,25,19)
      {true, 0xFFFF, 0x0000, 32, 0xFFFF},    // 31 / 63 / 31 exactly
      {true, 0xFFFF, 0x528C, 32, 0xFFFF},    // saturates at 31 / 63
      {true, 0x0800, 0x57FF, 16, 0x5FFF},    // lower destination bits carry into red
      {true, 0x0862, 0x0000, 256, 0x4310},   // (1,3,2) x 8 = (8,24,16)
      {true, 0x0862, 0x0000, 1000, 0x4310},  // above 256 acts as 256
      {true, 0x2104, 0x0000, 256, 0xFFFF},   // channel x I capped before it overflows
      {false, 0x0CA7, 0x2A8C, 32, 0x3733},   // (3,5,7) + (10,20,12)
      {false, 0x7FFF, 0x7FFF, 32, 0x7FFF},   // saturates, bit 15 stays clear
      {false, 0x7FFF, 0x0000, 32, 0x7FFF},  {false, 0x7FFF, 0x2A8C, 0, 0x2A8C},
  };
  for (const Case& c : cases) {
    IsRGB565 = c.is565;
    EXPECT_EQ(DrawOne(Op::Add, c.s, c.d, c.intensity), c.expect)
        << std::hex << (c.is565 ? "565 " : "555 ") << c.s << " onto " << c.d << " I " << std::dec
        << c.intensity;
  }
}

// The hand-vectorised additive rows (eight and, where the processor has AVX2,
// sixteen pixels at a time) must give exactly the plain row's pixels:
// rows shorter and longer than one vector, every start alignment, clipping on
// each side, key pixels, channels at their caps and saturating sums.
TEST(Blit, AdditiveVectorRowMatchesThePlainRow) {
#if defined(__x86_64__)
  EXPECT_EQ(primitives_detail::kFastestAddRow, primitives_detail::AddRowPath::Vector);
#endif
  ScopedPixelGlobals guard;
  KeyColor16 = 0x0841;
  constexpr int32_t kW = 64, kH = 12;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return uint16_t(seed >> 16);
  };
  // A quarter of the source is special: the key, all ones, 15 bits of ones,
  // or one channel at its top; the destination is bright enough to saturate.
  const uint16_t special[] = {0x0841, 0xFFFF, 0x7FFF, 0xF800, 0x07E0, 0x001F, 0x0001};
  PixelCanvas src(48, 10, 0);
  for (uint16_t& p : src.px)
    p = next() % 4 == 0 ? special[next() % 7] : next();
  PixelCanvas background(kW, kH, 0);
  for (uint16_t& p : background.px)
    p = next() % 5 == 0 ? 0xFFFF : uint16_t(next() | 0x4208);
  struct Case {
    int32_t x, y;  // where the source rectangle lands
    TRect from;
  };
  const Case cases[] = {
      {0, 0, Rect(0, 0, 1, 1)},     {5, 1, Rect(0, 0, 7, 3)},    {5, 1, Rect(0, 0, 8, 3)},
      {6, 2, Rect(1, 1, 10, 4)},    {7, 0, Rect(2, 0, 18, 9)},   {3, 3, Rect(3, 2, 20, 5)},
      {0, 0, Rect(0, 0, 48, 10)},   {9, 1, Rect(5, 0, 38, 10)},  {-5, 0, Rect(0, 0, 21, 4)},
      {-13, 2, Rect(3, 0, 30, 6)},  {40, 4, Rect(0, 0, 33, 5)},  {57, 0, Rect(0, 0, 8, 2)},
      {-3, -4, Rect(0, 0, 48, 10)}, {20, 7, Rect(1, 1, 31, 10)}, {-40, 0, Rect(0, 0, 48, 3)},
      {61, 10, Rect(0, 0, 16, 8)},
  };
  const uint16_t intensities[] = {0, 1, 30, 32, 33, 100, 255, 256, 1000};
  for (const bool is565 : {true, false}) {
    IsRGB565 = is565;
    for (const Case& c : cases) {
      for (const uint16_t intensity : intensities) {
        PixelCanvas plain = background;
        PixelCanvas vector = background;
        PixelCanvas wide = background;
        for (auto [path, dst] : {std::pair{primitives_detail::AddRowPath::Scalar, &plain},
                                 std::pair{primitives_detail::AddRowPath::Vector, &vector},
                                 std::pair{primitives_detail::AddRowPath::Avx2, &wide}}) {
          primitives_detail::BlitAdd16Using(path, kW, kH, dst->Data(), src.Data(), dst->Pitch(),
                                            src.Pitch(), c.x, c.y, c.from, intensity);
        }
        if (intensity > 0) {
          ASSERT_NE(plain.px, background.px) << c.x << "," << c.y;
        }
        for (int32_t i = 0; i < kW * kH; ++i) {
          ASSERT_EQ(vector.px[size_t(i)], plain.px[size_t(i)])
              << (is565 ? "565" : "555") << " at (" << c.x << "," << c.y << ") width "
              << c.from.Right - c.from.Left << " I " << intensity << ": pixel " << i % kW << ","
              << i / kW;
          ASSERT_EQ(wide.px[size_t(i)], plain.px[size_t(i)])
              << "16 wide, " << (is565 ? "565" : "555") << " at (" << c.x << "," << c.y
              << ") width " << c.from.Right - c.from.Left << " I " << intensity << ": pixel "
              << i % kW << "," << i / kW;
        }
      }
    }
  }
}

TEST(Blit, AlphaMapBlendIsBitExactInBothLayouts) {
  ScopedPixelGlobals guard;
  struct Case {
    bool is565;
    uint16_t s, d;
    uint8_t a;
    uint16_t expect;
  };
  const Case cases[] = {
      {true, 0xFFFF, 0x0000, 31, 0xFFFF},   // a = 31 gives the source
      {true, 0xFFFF, 0x57CC, 0, 0x57EC},    // a = 0 keeps red 10 and blue 12; green 62 -> 63
      {true, 0x07C0, 0x0000, 31, 0x07E0},   // green 62 comes out as 63 (six-bit rule)
      {true, 0xFFFF, 0x0000, 16, 0x8410},   // half way: 16 / 32 / 16
      {true, 0xFFFF, 0x0000, 200, 0xFFFF},  // above 31 acts as 31
      {false, 0x7FFF, 0x0000, 31, 0x7FFF}, {false, 0x7FFF, 0x2A8C, 0, 0x2A8C},
      {false, 0x7FFF, 0x0000, 16, 0x4210},
  };
  for (const Case& c : cases) {
    IsRGB565 = c.is565;
    EXPECT_EQ(DrawOne(Op::AlphaMap, c.s, c.d, 0, c.a), c.expect)
        << std::hex << (c.is565 ? "565 " : "555 ") << c.s << " onto " << c.d << " a " << std::dec
        << int{c.a};
  }
}

TEST(Blit, AlphaMapFollowsTheSourcePixelsThroughClipping) {
  // Source 4 x 3; the map has one byte per source pixel (pitch 8 / 2 = 4).
  PixelCanvas src(4, 3, 0xFFFF);
  const std::vector<uint8_t> map = {0, 0,  0,  0,   //
                                    0, 31, 0,  31,  //
                                    0, 0,  31, 0};
  PixelCanvas dst(4, 4, 0x0000);
  // SrcRect (1,1)-(4,3) at X = -1: source column 1 is clipped away.
  BlitAlphaMap16(4, 4, dst.Data(), src.Data(), map.data(), dst.Pitch(), src.Pitch(), -1, 0,
                 Rect(1, 1, 4, 3));
  EXPECT_EQ(dst.At(0, 0), 0x0000);  // source (2,1), map 0
  EXPECT_EQ(dst.At(1, 0), 0xFFFF);  // source (3,1), map 31
  EXPECT_EQ(dst.At(0, 1), 0xFFFF);  // source (2,2), map 31
  EXPECT_EQ(dst.At(1, 1), 0x0000);  // source (3,2), map 0
  EXPECT_EQ(dst.CountNot(0), 2);
}

TEST(CopyRect, CopiesWithoutClippingAndSkipsUnaddressableTargets) {
  PixelCanvas src(4, 4, 0);
  for (int32_t i = 0; i < 16; ++i)
    src.px[i] = static_cast<uint16_t>(i + 1);
  PixelCanvas dst(8, 8, 0xAAAA);
  CopyRect16(dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), 5, 6, Rect(1, 2, 4, 4));
  EXPECT_EQ(dst.ChangedBox(0xAAAA), Rect(5, 6, 7, 7));
  EXPECT_EQ(dst.At(5, 6), src.At(1, 2));
  EXPECT_EQ(dst.At(7, 7), src.At(3, 3));
  // Offsets that no buffer of the game can have are refused, not wrapped.
  PixelCanvas untouched(4, 4, 0xAAAA);
  CopyRect16(untouched.Data(), src.Data(), 8, 8, 0x40000000, 0, Rect(0, 0, 1, 1));
  CopyRect16(untouched.Data(), src.Data(), 8, 8, 0, 0x7FFFFFFF, Rect(0, 0, 1, 1));
  CopyRect16(untouched.Data(), src.Data(), 8, 8, 0, 0, Rect(0x7FFFFFF0, 0, 0x7FFFFFFF, 1));
  Blit16(0x7FFFFFFF, 0x7FFFFFFF, untouched.Data(), src.Data(), 0x7FFFFFFF, 8, 0, 0x7FFFFFF0,
         Rect(0, 0, 1, 4));
  EXPECT_EQ(untouched.CountNot(0xAAAA), 0);
}

// Both row-mask paths (pixel by pixel, and one masked load and store per row
// where the machine has AVX-512BW) draw what the keyed blit draws, clipped on
// every side, for the widest glyph cell and for the full 32 columns.
TEST(Blit, RowMasksDrawWhatTheKeyedBlitDraws) {
  using primitives_detail::RowMaskPath;
  ScopedPixelGlobals guard;
  KeyColor16 = 0x0841;
  // A 32 x 18 cell, about a third keyed, and the masks that say where it is
  // not; its left 18 columns stand for the widest glyph cell.
  PixelCanvas src(32, 18, 0);
  std::vector<uint32_t> masks(18, 0);
  uint32_t seed = 7;
  for (int32_t y = 0; y < 18; ++y) {
    for (int32_t x = 0; x < 32; ++x) {
      seed = seed * 1103515245u + 12345u;
      const auto v = static_cast<uint16_t>(seed >> 16);
      src.At(x, y) = v % 3 == 0 ? KeyColor16 : v;
      if (src.At(x, y) != KeyColor16) masks[size_t(y)] |= 1u << x;
    }
  }
  struct Case {
    const char* what;
    int32_t x, y;
    TRect r;
  };
  const Case cases[] = {
      {"inside", 5, 4, Rect(0, 0, 18, 18)},
      {"sub-rectangle", 7, 3, Rect(3, 2, 15, 17)},
      {"one pixel", 0, 0, Rect(17, 17, 18, 18)},
      {"cut left", -5, 2, Rect(1, 0, 18, 18)},
      {"cut top", 2, -7, Rect(0, 1, 18, 18)},
      {"cut right", 20, 3, Rect(0, 0, 18, 18)},
      {"cut bottom", 1, 12, Rect(2, 0, 16, 18)},
      {"cut on every side", -3, -4, Rect(0, 0, 18, 18)},
      {"outside", 40, 0, Rect(0, 0, 18, 18)},
      {"reversed", 4, 4, Rect(10, 10, 2, 2)},
      {"32 columns", 3, 1, Rect(0, 0, 32, 18)},
      {"32 columns cut right", 9, 0, Rect(0, 0, 32, 18)},
      {"last column", 29, 2, Rect(31, 0, 32, 18)},
      {"right half, cut left", -4, 5, Rect(16, 3, 32, 9)},
      {"to the target's last pixel", 8, 2, Rect(0, 0, 32, 18)},
  };
  for (RowMaskPath path : {RowMaskPath::Scalar, RowMaskPath::Avx512}) {
    for (const Case& c : cases) {
      PixelCanvas want(40, 20, 0x5555), got(40, 20, 0x5555);
      BlitKeyed16(40, 20, want.Data(), src.Data(), want.Pitch(), src.Pitch(), c.x, c.y, c.r);
      primitives_detail::BlitRowMasks16Using(path, 40, 20, got.Data(), src.Data(), got.Pitch(),
                                             src.Pitch(), c.x, c.y, c.r, masks.data());
      EXPECT_EQ(got.px, want.px) << c.what << " path " << int(path);
    }
    // A narrower target: the cell cut by a target of 10 x 9 pixels.
    PixelCanvas want(10, 9, 0x5555), got(10, 9, 0x5555);
    BlitKeyed16(10, 9, want.Data(), src.Data(), want.Pitch(), src.Pitch(), -2, -1,
                Rect(0, 0, 18, 18));
    primitives_detail::BlitRowMasks16Using(path, 10, 9, got.Data(), src.Data(), got.Pitch(),
                                           src.Pitch(), -2, -1, Rect(0, 0, 18, 18), masks.data());
    EXPECT_EQ(got.px, want.px) << "path " << int(path);
    EXPECT_GT(got.CountNot(0x5555), 0);
  }
}

// Both colour-mask paths set exactly the pixels of the bits, the second
// colour over the first, clipped on every side: blocks narrower and wider
// than a word, offsets that cut a word, and blocks wholly outside.
TEST(Blit, ColourMasksSetThePixelsOfTheirBits) {
  using primitives_detail::RowMaskPath;
  ScopedPixelGlobals guard;
  constexpr int32_t kW = 48, kH = 10;
  uint32_t seed = 99;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  struct Case {
    int64_t x, y;
    int32_t width, height;
  };
  const Case cases[] = {{0, 0, 1, 1},    {3, 2, 31, 5},   {5, 1, 32, 4},    {0, 0, 33, 3},
                        {-5, -2, 70, 9}, {-33, 0, 70, 4}, {20, 6, 40, 8},   {47, 9, 3, 3},
                        {48, 0, 10, 3},  {-70, 0, 70, 2}, {0, -10, 10, 10}, {-1, -1, 48, 10}};
  for (RowMaskPath path : {RowMaskPath::Scalar, RowMaskPath::Avx512}) {
    for (const Case& c : cases) {
      const int32_t words = (c.width + 31) / 32;
      std::vector<uint32_t> a(size_t(words * c.height)), b(a.size());
      for (size_t k = 0; k < a.size(); ++k) {
        const int32_t used = std::min(32, c.width - int32_t(k % size_t(words)) * 32);
        const uint32_t inside = used == 32 ? ~0u : (1u << used) - 1;
        a[k] = next() & inside;
        b[k] = next() & next() & inside;
      }
      PixelCanvas want(kW, kH, 0x5555), got(kW, kH, 0x5555);
      for (int32_t r = 0; r < c.height; ++r)
        for (int32_t col = 0; col < c.width; ++col) {
          const int64_t x = c.x + col, y = c.y + r;
          if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
          const size_t k = size_t(r * words + col / 32);
          const uint32_t bit = 1u << (col % 32);
          if (a[k] & bit) want.At(int32_t(x), int32_t(y)) = 0x1111;
          if (b[k] & bit) want.At(int32_t(x), int32_t(y)) = 0x2222;
        }
      primitives_detail::BlitColourMasks16Using(path, kW, kH, got.Data(), got.Pitch(), c.x, c.y,
                                                c.width, c.height, words, a.data(), 0x1111,
                                                b.data(), 0x2222);
      EXPECT_EQ(got.px, want.px) << c.x << "," << c.y << " " << c.width << "x" << c.height
                                 << " path " << int(path);
    }
  }
}

TEST(Blit, RowMasksDrawNothingMinimisedOrBeyondThirtyTwoColumns) {
  ScopedPixelGlobals guard;
  PixelCanvas src(40, 2, 0x1234);
  const uint32_t masks[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
  PixelCanvas dst(40, 2, 0x5555);
  platform::SetAppMinimised(true);
  BlitRowMasks16(40, 2, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), 0, 0, Rect(0, 0, 8, 2),
                 masks);
  EXPECT_EQ(dst.CountNot(0x5555), 0) << "minimised";
  platform::SetAppMinimised(false);
  BlitRowMasks16(40, 2, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), 0, 0, Rect(0, 0, 33, 2),
                 masks);
  EXPECT_EQ(dst.CountNot(0x5555), 0) << "33 columns";
  BlitRowMasks16(40, 2, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), 0, 0, Rect(0, 0, 32, 2),
                 nullptr);
  EXPECT_EQ(dst.CountNot(0x5555), 0) << "no masks";
  BlitRowMasks16(40, 2, dst.Data(), src.Data(), dst.Pitch(), src.Pitch(), 0, 0, Rect(0, 0, 32, 2),
                 masks);
  EXPECT_EQ(dst.CountNot(0x5555), 64) << "32 columns";
}

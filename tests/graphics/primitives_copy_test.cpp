#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "pixel_canvas.h"

namespace {

constexpr uint8_t kUntouched = 0xAB;

// A byte-addressed surface whose every byte starts as kUntouched.
struct Surface {
  int32_t width;
  int32_t height;
  int32_t bytesPerPixel;
  int32_t pitch;
  std::vector<uint8_t> bytes;
  Surface(int32_t w, int32_t h, int32_t bpp, int32_t padding = 0)
      : width(w),
        height(h),
        bytesPerPixel(bpp),
        pitch(w * bpp + padding),
        bytes(size_t(pitch) * h, kUntouched) {}
  uint8_t* Data() { return bytes.data(); }
  const uint8_t* Pixel(int32_t x, int32_t y) const {
    return bytes.data() + size_t(y) * pitch + size_t(x) * bytesPerPixel;
  }
  // True when no byte of pixel (x, y) was written.
  bool Untouched(int32_t x, int32_t y) const {
    for (int32_t b = 0; b < bytesPerPixel; ++b) {
      if (Pixel(x, y)[b] != kUntouched) return false;
    }
    return true;
  }
};

// The 32-bit form of an RGB565 pixel as bytes B, G, R, 0 with the channels
// shifted up, read as a little-endian word.
uint32_t As32(uint16_t p) {
  return uint32_t((p & 0x1F) << 3) | uint32_t(((p >> 5) & 0x3F) << 2) << 8 |
         uint32_t((p >> 11) << 3) << 16;
}

uint32_t Word32(const Surface& s, int32_t x, int32_t y) {
  uint32_t w;
  std::memcpy(&w, s.Pixel(x, y), 4);
  return w;
}

std::vector<uint8_t> BytesOf(const Surface& s, int32_t x, int32_t y) {
  return std::vector<uint8_t>(s.Pixel(x, y), s.Pixel(x, y) + s.bytesPerPixel);
}

TEST(CopyRows16, ConvertsEachDepthBitExactly) {
  struct Case {
    int32_t depth;
    uint16_t pixel;
    std::vector<uint8_t> bytes;  // memory order; empty: nothing is written
  };
  const Case cases[] = {
      {16, 0x1234, {0x34, 0x12}},
      {16, 0xFFFF, {0xFF, 0xFF}},
      {15, 0xFFFF, {0xFF, 0x7F}},  // $7FFF
      {15, 0x07E0, {0xE0, 0x03}},  // pure green $03E0
      {15, 0xF800, {0x00, 0x7C}},  // $7C00
      {15, 0x0020, {0x00, 0x00}},  // the lowest green bit is dropped
      {15, 0x001F, {0x1F, 0x00}},
      {24, 0xF800, {0x00, 0x00, 0xF8}},  // B, G, R
      {24, 0xFFFF, {0xF8, 0xFC, 0xF8}},
      {24, 0x07E0, {0x00, 0xFC, 0x00}},
      {24, 0x0821, {0x08, 0x04, 0x08}},  // low bits zero, not replicated
      {32, 0xF800, {0x00, 0x00, 0xF8, 0x00}},
      {32, 0xFFFF, {0xF8, 0xFC, 0xF8, 0x00}},
      {32, 0x001F, {0xF8, 0x00, 0x00, 0x00}},
      {8, 0xFFFF, {}},
      {0, 0xFFFF, {}},
      {31, 0xFFFF, {}},
  };
  // Widths 4 (whole groups) and 5 and 7 (a partial last group); padded rows
  // show that nothing beyond the width is written.
  for (int32_t width : {4, 5, 7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "depth " << c.depth << " pixel " << c.pixel << " width " << width);
      const int32_t bpp = c.depth == 24 ? 3 : c.depth == 32 ? 4 : 2;
      Surface dst(width, 3, bpp, 6);
      PixelCanvas src(width, 3, c.pixel);
      CopyRows16(width, 3, dst.Data(), src.Data(), c.depth, dst.pitch, src.Pitch());
      for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < width; ++x) {
          if (c.bytes.empty()) {
            ASSERT_TRUE(dst.Untouched(x, y));
          } else {
            ASSERT_EQ(BytesOf(dst, x, y), c.bytes) << x << "," << y;
          }
        }
        const uint8_t* pad = dst.Pixel(width, y);
        for (int32_t b = 0; b < dst.pitch - width * bpp; ++b)
          ASSERT_EQ(pad[b], kUntouched);
      }
    }
  }
}

TEST(CopyRows16, FullScreenSixteenBitsIsAByteExactCopy) {
  PixelCanvas frame(800, 600, 0);
  for (size_t i = 0; i < frame.px.size(); ++i)
    frame.px[i] = uint16_t(i * 2654435761u >> 7);
  for (int32_t padding : {0, 64}) {
    Surface dst(800, 600, 2, padding);
    CopyRows16(800, 600, dst.Data(), frame.Data(), 16, dst.pitch, frame.Pitch());
    for (int32_t y = 0; y < 600; ++y) {
      ASSERT_EQ(std::memcmp(dst.Pixel(0, y), &frame.At(0, y), 1600), 0) << y;
    }
  }
}

TEST(CopyRows16, TheVectorRowsWriteThePlainRowsBytes) {
  using primitives_detail::CopyRowPath;
  // Widths around the vector groups and the tail the plain row takes, on
  // every pixel value, rows padded so a store past the width shows.
  PixelCanvas src(70, 3, 0);
  for (size_t i = 0; i < src.px.size(); ++i)
    src.px[i] = uint16_t(i * 2654435761u >> 9);
  src.At(0, 0) = 0xFFFF;
  src.At(1, 0) = 0x0000;
  for (int32_t depth : {15, 24, 32}) {
    const int32_t bpp = depth == 24 ? 3 : depth == 32 ? 4 : 2;
    for (int32_t width = 1; width <= 70; ++width) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " width " << width);
      Surface plain(width, 3, bpp, 5);
      Surface fast(width, 3, bpp, 5);
      primitives_detail::CopyRows16Using(CopyRowPath::Plain, width, 3, plain.Data(), src.Data(),
                                         depth, plain.pitch, src.Pitch());
      primitives_detail::CopyRows16Using(CopyRowPath::Avx2, width, 3, fast.Data(), src.Data(),
                                         depth, fast.pitch, src.Pitch());
      ASSERT_EQ(fast.bytes, plain.bytes);
    }
  }
  // Every 16-bit value through both 24-bit rows.
  PixelCanvas all(256, 256, 0);
  for (size_t i = 0; i < all.px.size(); ++i)
    all.px[i] = uint16_t(i);
  Surface plain(256, 256, 3), fast(256, 256, 3);
  primitives_detail::CopyRows16Using(CopyRowPath::Plain, 256, 256, plain.Data(), all.Data(), 24,
                                     plain.pitch, all.Pitch());
  primitives_detail::CopyRows16Using(CopyRowPath::Avx2, 256, 256, fast.Data(), all.Data(), 24,
                                     fast.pitch, all.Pitch());
  ASSERT_EQ(fast.bytes, plain.bytes);
}

TEST(CopyRows16, NilMinimisedAndEmptyCopyNothing) {
  ScopedPixelGlobals globals;
  PixelCanvas src(8, 2, 0xFFFF);
  Surface dst(8, 2, 4);
  CopyRows16(8, 2, nullptr, src.Data(), 32, dst.pitch, src.Pitch());
  CopyRows16(8, 2, dst.Data(), nullptr, 32, dst.pitch, src.Pitch());
  CopyRows16(0, 2, dst.Data(), src.Data(), 32, dst.pitch, src.Pitch());
  CopyRows16(8, 0, dst.Data(), src.Data(), 32, dst.pitch, src.Pitch());
  CopyRows16(-8, 2, dst.Data(), src.Data(), 32, dst.pitch, src.Pitch());
  CopyRowsClipped16(8, 2, nullptr, src.Data(), 32, dst.pitch, src.Pitch(), 0, 0, 8, 2);
  CopyRowsClipped16(8, 2, dst.Data(), nullptr, 32, dst.pitch, src.Pitch(), 0, 0, 8, 2);
  platform::SetAppMinimised(true);
  CopyRows16(8, 2, dst.Data(), src.Data(), 32, dst.pitch, src.Pitch());
  CopyRowsClipped16(8, 2, dst.Data(), src.Data(), 32, dst.pitch, src.Pitch(), 0, 0, 8, 2);
  for (uint8_t b : dst.bytes)
    ASSERT_EQ(b, kUntouched);
}

// Every surface pixel covered by the source placed at (x, y) holds the
// converted source pixel; every other pixel is untouched.
void ExpectPlaced(const Surface& dst, const PixelCanvas& src, int32_t x, int32_t y) {
  for (int32_t sy = 0; sy < dst.height; ++sy) {
    for (int32_t sx = 0; sx < dst.width; ++sx) {
      const int32_t u = sx - x;
      const int32_t v = sy - y;
      if (u >= 0 && v >= 0 && u < src.width && v < src.height) {
        ASSERT_EQ(Word32(dst, sx, sy), As32(src.At(u, v))) << sx << "," << sy;
      } else {
        ASSERT_EQ(Word32(dst, sx, sy), 0xABABABABu) << sx << "," << sy;
      }
    }
  }
}

TEST(CopyRowsClipped16, CopiesOnlyTheOverlap) {
  struct Case {
    int32_t surfaceWidth, surfaceHeight;
    int32_t x, y;
    int32_t srcWidth, srcHeight;
  };
  const Case cases[] = {
      {640, 480, 0, 0, 800, 600},   // top-left 640 x 480
      {1024, 768, 0, 0, 800, 600},  // all of it, the rest untouched
      {800, 4, 0, 0, 798, 4},       // a partial last group: pixel 798 on untouched
      {800, 4, 2, 0, 800, 4},       // 798 copied from the left
      {16, 8, -3, -2, 10, 10},      // source partly above and left
      {16, 8, 13, 6, 10, 10},       // partly below and right
      {16, 8, 16, 0, 10, 10},       // wholly outside
      {16, 8, 0, -10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.surfaceWidth << "x" << c.surfaceHeight << " at " << c.x << "," << c.y);
    PixelCanvas src(c.srcWidth, c.srcHeight, 0);
    for (size_t i = 0; i < src.px.size(); ++i)
      src.px[i] = uint16_t(i * 40503u + 1);
    Surface dst(c.surfaceWidth, c.surfaceHeight, 4, 8);
    CopyRowsClipped16(c.surfaceWidth, c.surfaceHeight, dst.Data(), src.Data(), 32, dst.pitch,
                      src.Pitch(), c.x, c.y, c.srcWidth, c.srcHeight);
    ExpectPlaced(dst, src, c.x, c.y);
  }
}

TEST(CopyRowsClipped16, OtherDepthsConvertAsCopyRows16Does) {
  PixelCanvas src(6, 3, 0);
  for (size_t i = 0; i < src.px.size(); ++i)
    src.px[i] = uint16_t(i * 40503u + 7);
  for (int32_t depth : {15, 16, 24}) {
    SCOPED_TRACE(depth);
    const int32_t bpp = depth == 24 ? 3 : 2;
    Surface whole(6, 3, bpp);
    CopyRows16(6, 3, whole.Data(), src.Data(), depth, whole.pitch, src.Pitch());
    // Placed at (1, 1) on a 5 x 3 surface: source columns 0..3, rows 0..1.
    Surface clipped(5, 3, bpp, 2);
    CopyRowsClipped16(5, 3, clipped.Data(), src.Data(), depth, clipped.pitch, src.Pitch(), 1, 1, 6,
                      3);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 5; ++x) {
        if (x >= 1 && y >= 1) {
          EXPECT_EQ(BytesOf(clipped, x, y), BytesOf(whole, x - 1, y - 1)) << x << "," << y;
        } else {
          EXPECT_TRUE(clipped.Untouched(x, y)) << x << "," << y;
        }
      }
    }
  }
  Surface eight(6, 3, 1);
  CopyRowsClipped16(6, 3, eight.Data(), src.Data(), 8, eight.pitch, src.Pitch(), 0, 0, 6, 3);
  for (uint8_t b : eight.bytes)
    ASSERT_EQ(b, kUntouched);
}

}  // namespace

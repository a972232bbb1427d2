/*
 * Turns a frame record's sizes and a layer's scale into screen rectangles, and maps a mouse point
 * back to a source pixel. ScaleWidth and ScaleHeight are the base: PlaceFrame and SliceStrips
 * build their edges from them, and HitPixel undoes the same two fractions. The row functions copy
 * pixel blocks for flips, and the pose table gives fixed offsets. No state is kept between calls,
 * but HitPixel needs the box and scale its placement was made with.
 */
#include "actors/role_draw_geometry.h"

#include <algorithm>
#include <cstring>

namespace role_draw {

// A ratio of one (most layers) gives the value back without dividing:
// a figure's placement takes six of these.
int64_t ScaleWidth(int64_t v, const TLayerScale& s) {
  if (s.XDen == 0) return 0;
  if (s.XNum == s.XDen) return v;
  // Multiplies before dividing, so the fraction is lost once: 37 at 15/10 gives 55. Negative
  // values truncate towards zero, giving -55 for -37.
  return v * s.XNum / s.XDen;
}

int64_t ScaleHeight(int64_t v, const TLayerScale& s) {
  if (s.YDen == 0) return 0;
  // Truncating after the X step matters: 35 at 50/100 and then 15/10 goes 17, 25, while one
  // combined division would give 26.
  const int64_t w = ScaleWidth(v, s);
  if (s.YNum == s.YDen) return w;
  return w * s.YNum / s.YDen;
}

TPlacement PlaceFrame(int32_t x, int32_t y, const TFrameBox& box, const TLayerScale& s,
                      bool flipV) {
  TPlacement p;
  p.Left = x - ScaleWidth(int64_t(box.CanvasWidth / 2) - box.PictureX, s);
  // Flipped, the gap below the picture becomes the gap above it. Canvas height 200, PictureY 30
  // and Height 100 at scale one put Top at y - 138 unflipped, and at y - 168 + 70 = y - 98
  // flipped.
  if (flipV)
    p.Top = y - ScaleHeight(int64_t(box.CanvasHeight) - 32, s) +
            ScaleHeight(int64_t(box.CanvasHeight) - box.PictureY - box.Height, s);
  else
    p.Top = y - ScaleHeight(int64_t(box.CanvasHeight) - box.PictureY - 32, s);
  p.Right = p.Left + ScaleWidth(box.Width, s);
  p.Bottom = p.Top + ScaleHeight(box.Height, s);
  return p;
}

bool HitPixel(int32_t u, int32_t v, const TPlacement& p, const TFrameBox& box, const TLayerScale& s,
              int32_t& row, int32_t& column) {
  if (!(p.Left < u && u < p.Right && p.Top < v && v < p.Bottom)) return false;
  // A zero scale has nothing under the mouse; the division below needs it.
  if (s.XNum <= 0 || s.YNum <= 0 || s.XDen <= 0 || s.YDen <= 0) return false;
  // Undoes the Y and X fractions with truncation: at 20/10 across and 10/10 down, 7 pixels below
  // Top is row 3.
  const int64_t r = (int64_t(v) - p.Top) * s.XDen / s.XNum * s.YDen / s.YNum;
  const int64_t c = (int64_t(u) - p.Left) * s.XDen / s.XNum;
  if (r < 0 || c < 0 || r >= box.Height || c >= box.Width) return false;
  row = int32_t(r);
  column = int32_t(c);
  return true;
}

void FlipRows(std::span<const uint8_t> src, std::span<uint8_t> dst, uint32_t stride,
              uint32_t height) {
  // Widened to size_t before multiplying, so a large block does not wrap in 32 bits. A short
  // buffer leaves dst untouched.
  const size_t need = size_t(stride) * height;
  if (src.size() < need || dst.size() < need) return;
  for (uint32_t r = 0; r < height; ++r)
    std::memcpy(dst.data() + size_t(height - 1 - r) * stride, src.data() + size_t(r) * stride,
                stride);
}

void MirrorRows(std::span<const uint8_t> src, std::span<uint8_t> dst, uint32_t stride,
                uint32_t height) {
  const size_t need = size_t(stride) * height;
  if (src.size() < need || dst.size() < need) return;
  for (uint32_t r = 0; r < height; ++r) {
    const uint8_t* from = src.data() + size_t(r) * stride;
    // Padding moves to the front: with stride 8 and 6 pixels, pixel 0 lands in byte 7. The two
    // buffers must not overlap.
    std::reverse_copy(from, from + stride, dst.data() + size_t(r) * stride);
  }
}

namespace {

TRect EdgeRect(int64_t l, int64_t t, int64_t r, int64_t b) {
  return TRect{Edge(l), Edge(t), Edge(r), Edge(b)};
}

}  // namespace

int32_t SliceStrips(int64_t left, int64_t top, const TFrameBox& box, const TLayerScale& s,
                    uint8_t count, uint8_t sliceKind, uint8_t sliceMode, int32_t offset,
                    TStrip* out) {
  const int32_t n = count;
  if (n == 0) return 0;
  // Division truncates towards zero, so kinds 89 to 103 give group 0 and 104 to 111 give group 1.
  const int32_t group = (int32_t(sliceKind) - 96) / 8;
  if (group != 0 && group != 1) return 0;
  if (sliceMode > 1) return 0;  // no destination of its own
  const bool vertical = group == 0;
  // Width 100 with count 4 gives five strips of 20. At width 103 the last 3 columns fall in no
  // strip.
  const int64_t sz = (vertical ? box.Width : box.Height) / (n + 1);
  const int64_t o = offset;
  const int64_t wScaled = ScaleWidth(box.Width, s);
  const int64_t hScaled = ScaleHeight(box.Height, s);
  const int64_t q = s.XDen == 0 ? 0 : int64_t(s.XNum) / s.XDen;
  const int64_t r = s.YDen == 0 ? 0 : q * s.YNum / s.YDen;
  int32_t drawn = 0;
  for (int32_t k = 1; k <= n && drawn < n + 1; ++k) {
    // Used by mode 1: with count 3 and offset 30 the pairs shift by 10 and 20, then the limit of
    // four strips ends the loop.
    const int64_t d = o * k / n;
    const int64_t a0 = 2 * (k - 1) * sz, a1 = (2 * k - 1) * sz, b1 = 2 * k * sz;
    for (int32_t half = 0; half < 2 && drawn < n + 1; ++half) {
      const bool isA = half == 0;
      const int64_t s0 = isA ? a0 : a1;
      const int64_t s1 = isA ? a1 : b1;
      TStrip strip;
      if (vertical) {
        strip.Src = EdgeRect(s0, 0, s1, box.Height);
        if (sliceMode == 0) {
          const int64_t shift = isA ? o : -o;
          strip.Dst = EdgeRect(left + s0, top + shift, left + s1 + q, top + shift + hScaled);
        } else {
          const int64_t shift = isA ? -d : d;
          strip.Dst = EdgeRect(left + shift + s0, top, left + shift + s1 + q, top + hScaled);
        }
      } else {
        strip.Src = EdgeRect(0, s0, box.Width, s1);
        if (sliceMode == 0) {
          const int64_t shift = isA ? o : -o;
          strip.Dst = EdgeRect(left + shift, top + s0, left + shift + wScaled, top + s1 + r);
        } else {
          const int64_t shift = isA ? -d : d;
          strip.Dst = EdgeRect(left, top + shift + s0, left + wScaled, top + shift + s1 + r);
        }
      }
      out[drawn++] = strip;
    }
  }
  return drawn;
}

bool PoseOffset(uint8_t bodyType, uint8_t frameSet, int32_t& dx, int32_t& dy) {
  static constexpr int8_t kX[5][9] = {
      {0, -14, 12, 12, 16, 40, -22, -15, -14}, {0, -14, 12, 12, 24, 28, -22, -15, -14},
      {0, -16, 12, 12, 17, 20, -16, -19, -18}, {0, -12, 12, 12, 28, 25, -28, -17, -16},
      {0, -18, 12, 18, 18, 18, -20, -18, -17},
  };
  static constexpr int8_t kY[5][9] = {
      {0, 60, 60, 60, 66, 66, 65, 60, 60}, {0, 60, 60, 60, 66, 60, 65, 60, 60},
      {0, 60, 60, 60, 60, 60, 60, 60, 60}, {0, 60, 60, 60, 60, 64, 60, 60, 60},
      {0, 60, 60, 60, 62, 65, 60, 60, 60},
  };
  // The range check keeps the column index in 0..8 and leaves dx and dy unwritten on failure.
  if (bodyType > 4 || frameSet < 45 || frameSet > 53) return false;
  dx = kX[bodyType][frameSet - 45];
  dy = kY[bodyType][frameSet - 45];
  return true;
}

}  // namespace role_draw

// Fills, half-transparent rectangles, outlines and lines. FillRectARGB16 and
// FillRect16Raw take exclusive rectangles and a pitch; the others take
// inclusive rectangles on a target of pitch 2 x TargetWidth and normalise the
// rectangle in place so the caller sees it ordered.
#include <algorithm>
#include <utility>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "platform/app_state.h"

using namespace primitives_detail;

namespace {

bool CannotDraw(const void* dst) {
  return IsAppMinimised() || dst == nullptr;
}

void Normalise(TRect& r) {
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
}

// Writes value to every pixel of the inclusive area (x0, y0)-(x1, y1) after
// clipping it to the target; pitch is 2 x targetWidth.
void FillInclusive(int32_t targetWidth, int32_t targetHeight, void* dst, int64_t x0, int64_t y0,
                   int64_t x1, int64_t y1, uint16_t value) {
  x0 = std::max<int64_t>(x0, 0);
  y0 = std::max<int64_t>(y0, 0);
  x1 = std::min<int64_t>(x1, int64_t{targetWidth} - 1);
  y1 = std::min<int64_t>(y1, int64_t{targetHeight} - 1);
  if (x1 < x0 || y1 < y0) return;
  const int64_t pitch = 2 * int64_t{targetWidth};
  uint16_t* p = AreaStart(dst, pitch, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
  if (p == nullptr) return;
  for (int64_t r = 0; r <= y1 - y0; ++r) {
    std::fill_n(RowAt(p, pitch, r), x1 - x0 + 1, value);
  }
}

// The 50 % blend of the rectangle helpers, with the colour's channels given
// as RGB565 values (cg has six bits).
template <bool Is565>
void BlendRows(uint16_t* p, int64_t pitch, int64_t w, int64_t h, uint32_t cr, uint32_t cg,
               uint32_t cb) {
  for (int64_t r = 0; r < h; ++r) {
    uint16_t* row = RowAt(p, pitch, r);
    for (int64_t i = 0; i < w; ++i) {
      const uint16_t d = row[i];
      const uint32_t red = (cr + RedOf(d, Is565)) / 2;
      const uint32_t blue = (cb + BlueOf(d)) / 2;
      const uint32_t green =
          Is565 ? (cg + GreenOf(d, true)) / 2 : (2 * cg + 4 * GreenOf(d, false)) / 8;
      row[i] = PackRgb(red, green, blue, Is565);
    }
  }
}

void BlendRect50Channels(int32_t targetWidth, int32_t targetHeight, void* dst, TRect& rect,
                         uint32_t cr, uint32_t cg, uint32_t cb) {
  Normalise(rect);
  const int64_t x0 = std::max<int64_t>(rect.Left, 0);
  const int64_t y0 = std::max<int64_t>(rect.Top, 0);
  const int64_t x1 = std::min<int64_t>(rect.Right, int64_t{targetWidth} - 1);
  const int64_t y1 = std::min<int64_t>(rect.Bottom, int64_t{targetHeight} - 1);
  if (x1 < x0 || y1 < y0) return;
  const int64_t pitch = 2 * int64_t{targetWidth};
  const int64_t w = x1 - x0 + 1;
  const int64_t h = y1 - y0 + 1;
  uint16_t* p = AreaStart(dst, pitch, x0, y0, w, h);
  if (p == nullptr) return;
  if (IsRGB565) {
    BlendRows<true>(p, pitch, w, h, cr, cg, cb);
  } else {
    BlendRows<false>(p, pitch, w, h, cr, cg, cb);
  }
}

template <bool Is565>
void FillArgbRows(uint16_t* p, int64_t pitch, int64_t w, int64_t h, uint16_t c, uint32_t a) {
  for (int64_t r = 0; r < h; ++r) {
    uint16_t* row = RowAt(p, pitch, r);
    for (int64_t i = 0; i < w; ++i)
      row[i] = AlphaPixel(c, row[i], a, Is565);
  }
}

}  // namespace

void FillRectARGB16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t Pitch, int32_t X,
                    int32_t Y, int32_t Width, int32_t Height, uint32_t Color) {
  if (CannotDraw(Dst)) return;
  // The fill in its own coordinates, intersected with the target.
  const int64_t left = std::max<int64_t>(0, -int64_t{X});
  const int64_t top = std::max<int64_t>(0, -int64_t{Y});
  const int64_t right = std::min<int64_t>(Width, int64_t{TargetWidth} - X);
  const int64_t bottom = std::min<int64_t>(Height, int64_t{TargetHeight} - Y);
  if (right <= left || bottom <= top) return;
  const uint32_t a = Color >> 24;
  if (a == 0) return;  // the blend leaves every pixel as it is
  const int64_t w = right - left;
  const int64_t h = bottom - top;
  uint16_t* p = AreaStart(Dst, Pitch, left + X, top + Y, w, h);
  if (p == nullptr) return;
  if (IsRGB565) {
    FillArgbRows<true>(p, Pitch, w, h, ArgbTo16(Color, true), a);
  } else {
    FillArgbRows<false>(p, Pitch, w, h, ArgbTo16(Color, false), a);
  }
}

void FillRect16Raw(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t Pitch,
                   uint16_t Value, int32_t X, int32_t Y, const TRect& Rect) {
  if (CannotDraw(Dst)) return;
  ClippedBlit c;
  if (!ClipBlit(TargetWidth, TargetHeight, X, Y, Rect, c)) return;
  uint16_t* p = AreaStart(Dst, Pitch, c.dstLeft, c.dstTop, c.width, c.height);
  if (p == nullptr) return;
  for (int64_t r = 0; r < c.height; ++r)
    std::fill_n(RowAt(p, Pitch, r), c.width, Value);
}

void FillRect16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect, TColor Color) {
  if (CannotDraw(Dst)) return;
  const uint16_t value = TColorTo16(Color, IsRGB565);
  Normalise(Rect);
  if (Rect.Left >= TargetWidth || Rect.Right < 0 || Rect.Top >= TargetHeight || Rect.Bottom < 0) {
    return;
  }
  FillInclusive(TargetWidth, TargetHeight, Dst, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom,
                value);
}

void BlendRect50(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect, TColor Color) {
  if (CannotDraw(Dst)) return;
  BlendRect50Channels(TargetWidth, TargetHeight, Dst, Rect, (Color & 0xF8u) >> 3,
                      (Color & 0xFC00u) >> 10, (Color & 0xF80000u) >> 19);
}

void BlendRect50Raw(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect,
                    uint16_t Color) {
  if (CannotDraw(Dst)) return;
  // The colour word is RGB565 whatever the buffers' layout.
  BlendRect50Channels(TargetWidth, TargetHeight, Dst, Rect, RedOf(Color, true),
                      GreenOf(Color, true), BlueOf(Color));
}

void FrameRect16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect, TColor Color,
                 uint16_t LineWidth) {
  if (CannotDraw(Dst)) return;
  // Rejected before normalising, so a reversed rectangle may be left as it is.
  if (Rect.Right < 0 || Rect.Left >= TargetWidth || Rect.Bottom < 0 || Rect.Top >= TargetHeight) {
    return;
  }
  Normalise(Rect);
  const uint16_t value = TColorTo16(Color, IsRGB565);
  const int64_t l = Rect.Left;
  const int64_t t = Rect.Top;
  const int64_t r = Rect.Right;
  const int64_t b = Rect.Bottom;
  const int64_t lw = LineWidth;
  // Bands wider than half the rectangle overlap and fill it; clipping the
  // band to the target skips the ones that lie outside.
  FillInclusive(TargetWidth, TargetHeight, Dst, l, t, r, std::min(t + lw - 1, b), value);
  FillInclusive(TargetWidth, TargetHeight, Dst, l, std::max(b - lw + 1, t), r, b, value);
  FillInclusive(TargetWidth, TargetHeight, Dst, l, t, std::min(l + lw - 1, r), b, value);
  FillInclusive(TargetWidth, TargetHeight, Dst, std::max(r - lw + 1, l), t, r, b, value);
}

void HLine16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t X, int32_t Y,
             int32_t Length, TColor Color) {
  if (CannotDraw(Dst)) return;
  if (Y < 0 || Y >= TargetHeight) return;
  FillInclusive(TargetWidth, TargetHeight, Dst, X, Y, int64_t{X} + Length - 1, Y,
                TColorTo16(Color, IsRGB565));
}

void VLine16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t X, int32_t Y,
             int32_t Length, TColor Color) {
  if (CannotDraw(Dst)) return;
  if (X < 0 || X >= TargetWidth) return;
  FillInclusive(TargetWidth, TargetHeight, Dst, X, Y, X, int64_t{Y} + Length - 1,
                TColorTo16(Color, IsRGB565));
}

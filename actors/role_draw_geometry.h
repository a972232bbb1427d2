#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/rect.h"

// Placement, flips, hit test and strips of a layer frame: pure arithmetic on
// the frame record's numbers, 64-bit in between, truncating division.
namespace role_draw {

// Horizontal fraction XNum/XDen; heights scale by both fractions.
struct TLayerScale {
  int32_t XNum = 10;
  int32_t XDen = 10;
  int32_t YNum = 10;
  int32_t YDen = 10;
};

// v · XNum / XDen (0 for a zero denominator).
int64_t ScaleWidth(int64_t v, const TLayerScale& s);
// v · XNum / XDen · YNum / YDen, each step truncated.
int64_t ScaleHeight(int64_t v, const TLayerScale& s);

struct TFrameBox {
  int32_t CanvasWidth = 0;
  int32_t CanvasHeight = 0;
  int32_t PictureX = 0;
  int32_t PictureY = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

struct TPlacement {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Right = 0;
  int64_t Bottom = 0;
};

// The canvas centred on x with its bottom 32 pixels below y; FlipV places
// the picture mirrored inside the canvas.
TPlacement PlaceFrame(int32_t x, int32_t y, const TFrameBox& box, const TLayerScale& s, bool flipV);
// The placement shifted by (dx, dy). Inline, as the next: each layer drawn
// takes several.
inline TPlacement Shifted(const TPlacement& p, int32_t dx, int32_t dy) {
  return {p.Left + dx, p.Top + dy, p.Right + dx, p.Bottom + dy};
}

// The source pixel under the mouse (u, v), strictly inside the placed
// rectangle; false outside, for a zero scale, or when the row or column would
// leave the frame.
bool HitPixel(int32_t u, int32_t v, const TPlacement& p, const TFrameBox& box, const TLayerScale& s,
              int32_t& row, int32_t& column);

// Row reversal (FlipV) and whole-row mirroring, padding included (FlipH).
// dst holds at least stride · height bytes.
void FlipRows(std::span<const uint8_t> src, std::span<uint8_t> dst, uint32_t stride,
              uint32_t height);
void MirrorRows(std::span<const uint8_t> src, std::span<uint8_t> dst, uint32_t stride,
                uint32_t height);

// One strip of a sliced frame.
struct TStrip {
  TRect Src;
  TRect Dst;
};
// The strips of a sliced frame in drawing order, at most count + 1; returns
// how many were written to out (out holds 256). Kind: group 0 vertical
// strips, 1 horizontal, others none. Mode 0 shifts by offset, 1 spreads.
int32_t SliceStrips(int64_t left, int64_t top, const TFrameBox& box, const TLayerScale& s,
                    uint8_t count, uint8_t sliceKind, uint8_t sliceMode, int32_t offset,
                    TStrip* out);

// The pose offset of set 009 for a body type 0..4 and frame set 45..53;
// false outside the table (the layer is then not drawn).
bool PoseOffset(uint8_t bodyType, uint8_t frameSet, int32_t& dx, int32_t& dy);

// A 64-bit edge as a rectangle edge; values beyond 32 bits saturate (they
// lie far outside any screen either way).
inline int32_t Edge(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return int32_t(std::clamp(v, lo, hi));
}

}  // namespace role_draw

/*
 * Draws 16-bit 565 surfaces onto a back buffer in memory of 15, 16, 24 or 32 bits, copied or
 * added, with optional scaling and colour key. The draw calls meet in Stretch, which clips the
 * target, works out the source columns once and runs a row function chosen by depth and blend.
 * Clearing is lazy: ClearBackSurface only sets clearDue_, and whatever then touches back_ must
 * settle or drop that mark first. NullDisplay keeps a copy of the back buffer at each flip, so the
 * last frame can be read back.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int64_t kMaxSurfacePixels = int64_t(64) << 20;

// A depth without a row function still gets a pixel size here, so the buffer can exist and be
// locked, but Stretch draws nothing into it.
int32_t BytesFor(int32_t bits) {
  switch (bits) {
    case 15:
    case 16:
      return 2;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return bits > 0 && bits < 15 ? 1 : 4;
  }
}

bool SizeOk(int32_t w, int32_t h) {
  // The product is taken in 64 bits: 65536 x 65536 would not fit in 32 and could slip under the
  // limit.
  return w > 0 && h > 0 && int64_t(w) * h <= kMaxSurfacePixels;
}

// One channel triple in a layout's own widths.
struct Channels {
  int32_t R, G, B;
};

// What a row function needs to know of one pixel depth. From565 and Load must give channels in the
// same widths, with kMax as their ceiling; StoreChannels does not mask, so its input must already
// lie within kMax.
template <int Bits>
struct Layout;

template <>
struct Layout<15> {
  static constexpr int32_t kBytes = 2;
  static constexpr Channels kMax{31, 31, 31};
  static void Store(uint8_t* p, uint16_t c) {
    // Shifting by 6 drops the lowest green bit and keeps red and the upper five of green side by
    // side: 0xFFE0 becomes 0x7FE0.
    const auto v = uint16_t(((c >> 6) << 5) | (c & 31));
    std::memcpy(p, &v, 2);
  }
  static Channels From565(uint16_t c) { return {c >> 11, (c >> 6) & 31, c & 31}; }
  static Channels Load(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return {(v >> 10) & 31, (v >> 5) & 31, v & 31};
  }
  static void StoreChannels(uint8_t* p, Channels c) {
    const auto v = uint16_t((c.R << 10) | (c.G << 5) | c.B);
    std::memcpy(p, &v, 2);
  }
};

template <>
struct Layout<16> {
  static constexpr int32_t kBytes = 2;
  static constexpr Channels kMax{31, 63, 31};
  static void Store(uint8_t* p, uint16_t c) { std::memcpy(p, &c, 2); }
  static Channels From565(uint16_t c) { return {c >> 11, (c >> 5) & 63, c & 31}; }
  static Channels Load(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return From565(v);
  }
  static void StoreChannels(uint8_t* p, Channels c) {
    const auto v = uint16_t((c.R << 11) | (c.G << 5) | c.B);
    std::memcpy(p, &v, 2);
  }
};

template <int Bytes>
struct Layout8Bit {
  static constexpr int32_t kBytes = Bytes;
  static constexpr Channels kMax{255, 255, 255};
  static void Store(uint8_t* p, uint16_t c) {
    // Bytes lie in the order blue, green, red. The low bits are left zero, so a full 31 becomes
    // 248, not 255; From565 scales the same way, and ConvertTo565 gets the original value back by
    // shifting down.
    p[0] = uint8_t((c & 31) << 3);
    p[1] = uint8_t(((c >> 5) & 63) << 2);
    p[2] = uint8_t((c >> 11) << 3);
    if constexpr (Bytes == 4) p[3] = 0;
  }
  static Channels From565(uint16_t c) {
    return {(c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3};
  }
  static Channels Load(const uint8_t* p) { return {p[2], p[1], p[0]}; }
  static void StoreChannels(uint8_t* p, Channels c) {
    p[0] = uint8_t(c.B);
    p[1] = uint8_t(c.G);
    p[2] = uint8_t(c.R);
    if constexpr (Bytes == 4) p[3] = 0;
  }
};

template <>
struct Layout<24> : Layout8Bit<3> {};
template <>
struct Layout<32> : Layout8Bit<4> {};

// One row's work. Stretch fills it once and then changes only Dst and SrcRow from row to row.
struct RowJob {
  uint8_t* Dst;            // first target pixel of the row
  const uint16_t* SrcRow;  // source row
  const int32_t* SrcX;     // source column per target pixel
  int32_t Count;
  bool Keyed;
  uint16_t Key;
  int32_t Alpha;  // 1..255, for Add
};

template <int Bits>
void CopyRow(const RowJob& j) {
  using L = Layout<Bits>;
  uint8_t* d = j.Dst;
  for (int32_t i = 0; i < j.Count; ++i, d += L::kBytes) {
    const uint16_t c = j.SrcRow[j.SrcX[i]];
    // The key is compared with the raw 565 value before any conversion, so the match is exact at
    // every target depth.
    if (j.Keyed && c == j.Key) continue;
    L::Store(d, c);
  }
}

template <int Bits>
void AddRow(const RowJob& j) {
  using L = Layout<Bits>;
  uint8_t* d = j.Dst;
  for (int32_t i = 0; i < j.Count; ++i, d += L::kBytes) {
    const uint16_t c = j.SrcRow[j.SrcX[i]];
    if (j.Keyed && c == j.Key) continue;
    const Channels s = L::From565(c);
    const Channels t = L::Load(d);
    // The source is scaled by Alpha / 255 and added: red 20 at alpha 128 gives 10, and on a target
    // of 25 makes 35, held to 31. Without that ceiling a packed channel would spill into its
    // neighbour's bits.
    L::StoreChannels(d, {std::min(t.R + s.R * j.Alpha / 255, L::kMax.R),
                         std::min(t.G + s.G * j.Alpha / 255, L::kMax.G),
                         std::min(t.B + s.B * j.Alpha / 255, L::kMax.B)});
  }
}

using RowFn = void (*)(const RowJob&);

RowFn RowFor(int32_t bits, bool add) {
  switch (bits) {
    case 15:
      return add ? AddRow<15> : CopyRow<15>;
    case 16:
      return add ? AddRow<16> : CopyRow<16>;
    case 24:
      return add ? AddRow<24> : CopyRow<24>;
    case 32:
      return add ? AddRow<32> : CopyRow<32>;
    default:
      return nullptr;
  }
}

// Nearest source index for target index i of n, sampled at pixel centres.
int32_t Sample(int64_t i, int64_t n, int64_t srcStart, int64_t srcLen) {
  // At equal sizes this is the identity. Shrinking 4 to 2 picks sources 1 and 3; growing 2 to 4
  // picks 0, 0, 1, 1. For i below n the result stays inside the source range.
  return int32_t(srcStart + (2 * i + 1) * srcLen / (2 * n));
}

}  // namespace

// A size that is not positive or is too large makes an empty 0 x 0 surface, which Lock then
// refuses.
Surface::Surface(int32_t width, int32_t height)
    : width_(SizeOk(width, height) ? width : 0), height_(SizeOk(width, height) ? height : 0) {
  pixels_.assign(size_t(width_) * size_t(height_), 0);
}

bool Surface::Lock(SurfaceLock& out) {
  if (pixels_.empty()) return false;
  out.Bits = reinterpret_cast<uint8_t*>(pixels_.data());
  out.Pitch = width_ * 2;
  out.Width = width_;
  out.Height = height_;
  return true;
}

uint16_t Surface::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

Display::Display(int32_t width, int32_t height, int32_t bits)
    : width_(SizeOk(width, height) ? width : 0),
      height_(SizeOk(width, height) ? height : 0),
      bits_(bits),
      bytesPerPixel_(BytesFor(bits)) {
  // Rows are rounded up to four bytes: 5 pixels of 3 bytes take 16, not 15. Address rows by the
  // pitch, never by width times pixel size.
  pitch_ = (width_ * bytesPerPixel_ + 3) & ~3;
  back_.assign(size_t(pitch_) * size_t(height_), 0);
}

void Display::Resize(int32_t width, int32_t height) {
  // The new buffer starts zeroed, so a clear still pending has nothing left to do.
  clearDue_ = false;
  width_ = SizeOk(width, height) ? width : 0;
  height_ = SizeOk(width, height) ? height : 0;
  pitch_ = (width_ * bytesPerPixel_ + 3) & ~3;
  back_.assign(size_t(pitch_) * size_t(height_), 0);
}

bool Display::LockBackSurface(SurfaceLock& out) {
  if (lockFails_ || back_.empty()) return false;
  // The caller may write only part of the picture, so a pending clear has to be carried out before
  // the pointer is handed over.
  SettleClear();
  return LockBackSurfaceToCover(out);
}

void Display::ClearBackSurface() {
  if (!lockFails_ && !back_.empty()) clearDue_ = true;
}

void Display::SettleClear() {
  if (!clearDue_) return;
  clearDue_ = false;
  std::fill(back_.begin(), back_.end(), uint8_t(0));
}

bool Display::LockBackSurfaceToCover(SurfaceLock& out) {
  if (lockFails_ || back_.empty()) return false;
  // The pending clear is dropped without filling, which saves a pass over the buffer. The caller
  // must therefore write every pixel, or the old picture shows in the gaps.
  clearDue_ = false;
  out.Bits = back_.data();
  out.Pitch = pitch_;
  out.Width = width_;
  out.Height = height_;
  return true;
}

std::unique_ptr<Surface> Display::CreateSurface(int32_t width, int32_t height) const {
  return std::make_unique<Surface>(width, height);
}

void Display::DrawSurface(const Surface& s, int32_t X, int32_t Y, const TRect& Src,
                          bool Transparent) {
  TRect src;
  if (!IntersectRect(src, Src, Rect(0, 0, s.Width(), s.Height()))) return;
  // Whatever was cut off the source's left or top moves the target by as much: with Src.Left at -4
  // and X at 10, drawing starts at 14.
  const int64_t x = int64_t(X) + src.Left - Src.Left;
  const int64_t y = int64_t(Y) + src.Top - Src.Top;
  // A target wholly off the back surface (or beyond int32) draws nothing.
  if (x >= width_ || y >= height_ || x + src.Width() <= 0 || y + src.Height() <= 0) return;
  const TRect dst =
      Rect(int32_t(x), int32_t(y), int32_t(x + src.Width()), int32_t(y + src.Height()));
  Stretch(s, dst, src, Transparent, BlendOp::Copy, 0);
}

void Display::StretchDrawSurface(const Surface& s, const TRect& Dst, const TRect& Src,
                                 bool Transparent) {
  Stretch(s, Dst, Src, Transparent, BlendOp::Copy, 0);
}

void Display::AddBlendSurface(const Surface& s, const TRect& Dst, const TRect& Src, int32_t Alpha,
                              bool Transparent) {
  const int32_t alpha = std::clamp(Alpha, 0, 255);
  if (alpha == 0) return;
  Stretch(s, Dst, Src, Transparent, BlendOp::Add, alpha);
}

void Display::Stretch(const Surface& s, const TRect& Dst, const TRect& Src, bool Transparent,
                      BlendOp op, int32_t alpha) {
  const RowFn row = RowFor(bits_, op == BlendOp::Add);
  if (!row || back_.empty()) return;
  // This must come before the rows are drawn, since a clear settled later would wipe them out.
  SettleClear();
  // The source is not clipped here: a rectangle reaching outside the surface draws nothing at all.
  // This keeps the sampled columns and rows within the surface.
  if (Src.IsEmpty() || Src.Left < 0 || Src.Top < 0 || Src.Right > s.Width() ||
      Src.Bottom > s.Height()) {
    return;
  }
  const int64_t dstW = int64_t(Dst.Right) - Dst.Left;
  const int64_t dstH = int64_t(Dst.Bottom) - Dst.Top;
  if (dstW <= 0 || dstH <= 0) return;
  const int64_t x0 = std::max<int64_t>(Dst.Left, 0);
  const int64_t y0 = std::max<int64_t>(Dst.Top, 0);
  const int64_t x1 = std::min<int64_t>(Dst.Right, width_);
  const int64_t y1 = std::min<int64_t>(Dst.Bottom, height_);
  if (x0 >= x1 || y0 >= y1) return;

  std::vector<int32_t> srcX(size_t(x1 - x0));
  for (int64_t x = x0; x < x1; ++x) {
    // Sampling uses the unclipped target, so a partly hidden picture keeps its scale: a 20-wide
    // source drawn from -10 to 10 starts at source column 10.
    srcX[size_t(x - x0)] = Sample(x - Dst.Left, dstW, Src.Left, Src.Width());
  }
  RowJob job{};
  job.SrcX = srcX.data();
  job.Count = int32_t(x1 - x0);
  job.Keyed = Transparent;
  job.Key = s.TransparentColor();
  job.Alpha = alpha;
  for (int64_t y = y0; y < y1; ++y) {
    job.Dst = back_.data() + size_t(y) * size_t(pitch_) + size_t(x0) * size_t(bytesPerPixel_);
    job.SrcRow = s.Row(Sample(y - Dst.Top, dstH, Src.Top, Src.Height()));
    row(job);
  }
}

std::vector<uint16_t> Display::BackSurfaceAs565() const {
  // A const method cannot settle the clear, so it returns the black picture that settling would
  // produce.
  if (clearDue_) return std::vector<uint16_t>(size_t(width_) * size_t(height_), 0);
  return ConvertTo565(back_.data(), pitch_, width_, height_, bits_);
}

std::vector<uint16_t> ConvertTo565(const uint8_t* bits, int32_t pitch, int32_t width,
                                   int32_t height, int32_t bitCount) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint16_t> out(size_t(width) * size_t(height), 0);
  if (!bits) return out;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = bits + size_t(y) * size_t(pitch);
    uint16_t* o = out.data() + size_t(y) * size_t(width);
    for (int32_t x = 0; x < width; ++x) {
      switch (bitCount) {
        case 15: {
          uint16_t v;
          std::memcpy(&v, row + 2 * x, 2);
          // Red and green move up one bit and the new lowest green bit is zero: a green of 31
          // becomes 62.
          o[x] = uint16_t(((v & 0x7FE0) << 1) | (v & 31));
          break;
        }
        case 16:
          std::memcpy(&o[x], row + 2 * x, 2);
          break;
        case 24:
        case 32: {
          const uint8_t* p = row + size_t(x) * size_t(bitCount / 8);
          o[x] = uint16_t(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
          break;
        }
        default:
          break;
      }
    }
  }
  return out;
}

NullDisplay::NullDisplay(int32_t width, int32_t height, int32_t bits)
    : Display(width, height, bits) {}

void NullDisplay::Flip() {
  // A frame that was only cleared must show black, so the mark is settled before the copy. The
  // back buffer keeps its contents for the next frame.
  SettleClear();
  front_ = back_;
  ++flips_;
}

void NullDisplay::Resize(int32_t width, int32_t height) {
  Display::Resize(width, height);
  // The stored frame has the old size and pitch and would be misread with the new ones, so there
  // is no last frame until the next flip.
  front_.clear();
}

std::vector<uint16_t> NullDisplay::LastFrameAs565() const {
  if (front_.empty()) return {};
  return ConvertTo565(front_.data(), pitch_, Width(), Height(), BitCount());
}

}  // namespace platform

// Nearest-pixel stretching of 16-bit and palettised pictures, the two-slot
// scratch cache and the wave effect.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "platform/app_state.h"
#include "platform/clock.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CLIENT_KEYED_ROWS_AVX2 1
#include <immintrin.h>
#else
#define CLIENT_KEYED_ROWS_AVX2 0
#endif

namespace {

using primitives_detail::AreaStart;
using primitives_detail::FitsInt32;
using primitives_detail::KeyedRow16;
using primitives_detail::RowAt;

// --- 16-bit stretching -------------------------------------------------------

// Walks the source pixel under the centre of each destination pixel,
// floor((2i + 1) * s / (2d)), with an error term instead of a multiplication.
class CentreStepper {
 public:
  CentreStepper(int64_t s, int64_t d)
      : pos_(s / (2 * d)),
        err_(s % (2 * d)),
        step_(s / d),
        errStep_((2 * s) % (2 * d)),
        limit_(2 * d) {}
  int64_t Pos() const { return pos_; }
  void Next() {
    pos_ += step_;
    err_ += errStep_;
    if (err_ >= limit_) {
      err_ -= limit_;
      ++pos_;
    }
  }

 private:
  int64_t pos_;
  int64_t err_;
  int64_t step_;
  int64_t errStep_;
  int64_t limit_;
};

// The source column of each destination column and, for groups of eight
// destination pixels whose sources lie within eight pixels of the group's
// first one, that window's start and the byte shuffle that spreads it.
struct GatherPlan {
  std::vector<uint32_t> cols;
  std::vector<int64_t> base;   // per group of eight; -1: taken pixel by pixel
  std::vector<uint8_t> masks;  // 16 bytes per group
};

// The windows and shuffles for the columns already in plan.cols;
// sourceWidth bounds the windows so that no load reads past the source
// rectangle's row.
void PlanWindows(GatherPlan& plan, int64_t dw, int64_t sourceWidth) {
  const int64_t groups = dw / 8;
  plan.base.assign(size_t(groups), -1);
  plan.masks.assign(size_t(groups) * 16, 0);
  for (int64_t g = 0; g < groups; ++g) {
    const int64_t first = plan.cols[size_t(8 * g)];
    if (int64_t(plan.cols[size_t(8 * g + 7)]) - first > 7 || first + 8 > sourceWidth) continue;
    plan.base[size_t(g)] = first;
    for (int64_t k = 0; k < 8; ++k) {
      const auto at = uint8_t(2 * (plan.cols[size_t(8 * g + k)] - first));
      plan.masks[size_t(16 * g + 2 * k)] = at;
      plan.masks[size_t(16 * g + 2 * k + 1)] = uint8_t(at + 1);
    }
  }
}

// Centre-stepped columns and their windows, once per call.
void PlanGather(GatherPlan& plan, int64_t sw, int64_t dw, int64_t sourceWidth) {
  plan.cols.resize(size_t(dw));
  CentreStepper col(sw, dw);
  for (int64_t i = 0; i < dw; ++i, col.Next())
    plan.cols[size_t(i)] = uint32_t(col.Pos());
  PlanWindows(plan, dw, sourceWidth);
}

// Whether two areas of rows, each starting at its first row's first byte,
// share no byte.
bool AreasApart(const void* a, int64_t aPitch, int64_t aRows, int64_t aRowBytes, const void* b,
                int64_t bPitch, int64_t bRows, int64_t bRowBytes) {
  const auto span = [](const void* p, int64_t pitch, int64_t rows, int64_t rowBytes) {
    const auto at = reinterpret_cast<uintptr_t>(p);
    const int64_t lo = pitch < 0 ? (rows - 1) * pitch : 0;
    const int64_t hi = (pitch < 0 ? 0 : (rows - 1) * pitch) + rowBytes;
    return std::pair<uintptr_t, uintptr_t>(at + uintptr_t(lo), at + uintptr_t(hi));
  };
  const auto [aLo, aHi] = span(a, aPitch, aRows, aRowBytes);
  const auto [bLo, bHi] = span(b, bPitch, bRows, bRowBytes);
  return aHi <= bLo || bHi <= aLo;
}

template <bool Keyed>
inline void GatherPixels(uint16_t* d, const uint16_t* s, const uint32_t* cols, int64_t from,
                         int64_t to, uint16_t key) {
  for (int64_t i = from; i < to; ++i) {
    const uint16_t p = s[cols[i]];
    if (!Keyed || p != key) d[i] = p;
  }
}

#if CLIENT_KEYED_ROWS_AVX2
// A destination row through the plan, eight pixels per shuffle; the same
// pixels as GatherPixels, as each depends on its own source and destination
// pixel alone.
template <bool Keyed>
__attribute__((target("avx2"), always_inline)) inline void GatherRowAvx2(uint16_t* d,
                                                                         const uint16_t* s,
                                                                         const GatherPlan& plan,
                                                                         int64_t dw, uint16_t key) {
  const int64_t groups = dw / 8;
  const __m128i k = _mm_set1_epi16(static_cast<int16_t>(key));
  for (int64_t g = 0; g < groups; ++g) {
    const int64_t base = plan.base[size_t(g)];
    if (base < 0) {
      GatherPixels<Keyed>(d, s, plan.cols.data(), 8 * g, 8 * g + 8, key);
      continue;
    }
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + base));
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&plan.masks[16 * g]));
    __m128i p = _mm_shuffle_epi8(window, mask);
    if constexpr (Keyed) {
      const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 8 * g));
      p = _mm_blendv_epi8(p, under, _mm_cmpeq_epi16(p, k));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8 * g), p);
  }
  GatherPixels<Keyed>(d, s, plan.cols.data(), 8 * groups, dw, key);
}

// All rows of a 16-bit stretch through the plan; a copy repeats the row
// drawn just before where the source row repeats.
template <bool Keyed>
__attribute__((target("avx2"))) void GatherRowsAvx2(uint16_t* d0, int64_t dstPitch,
                                                    const uint16_t* s0, int64_t srcPitch,
                                                    int64_t sh, int64_t dh, const GatherPlan& plan,
                                                    int64_t dw, uint16_t key) {
  CentreStepper row(sh, dh);
  int64_t previous = -1;
  for (int64_t j = 0; j < dh; ++j, row.Next()) {
    uint16_t* d = RowAt(d0, dstPitch, j);
    if (!Keyed && row.Pos() == previous) {
      std::memcpy(d, RowAt(d0, dstPitch, j - 1), size_t(2 * dw));
      continue;
    }
    previous = row.Pos();
    GatherRowAvx2<Keyed>(d, RowAt(s0, srcPitch, row.Pos()), plan, dw, key);
  }
}

#endif

template <bool Keyed>
void Stretch16(primitives_detail::StretchRowPath path, void* dst, const void* src, int32_t dstPitch,
               int32_t srcPitch, const TRect& dstRect, const TRect& srcRect) {
  if (IsAppMinimised() || dst == nullptr || src == nullptr) return;
  const int64_t sw = int64_t{srcRect.Right} - srcRect.Left;
  const int64_t sh = int64_t{srcRect.Bottom} - srcRect.Top;
  const int64_t dw = int64_t{dstRect.Right} - dstRect.Left;
  const int64_t dh = int64_t{dstRect.Bottom} - dstRect.Top;
  // Inverted rectangles are not drawn.
  if (sw < 0 || sh < 0 || dw <= 0 || dh <= 0) return;
  // An empty keyed source repeats its first column or row, as the stepping gives.
  if (!Keyed && (sw == 0 || sh == 0)) return;
  uint16_t* d0 = AreaStart(dst, dstPitch, dstRect.Left, dstRect.Top, dw, dh);
  const uint16_t* s0 =
      AreaStart(src, srcPitch, srcRect.Left, srcRect.Top, sw > 0 ? sw : 1, sh > 0 ? sh : 1);
  if (d0 == nullptr || s0 == nullptr) return;

  const uint16_t key = KeyColor16;
#if CLIENT_KEYED_ROWS_AVX2
  // The fast rows take the table of columns and, for a copy, repeat a row
  // drawn just before; both read the source only where the pixel-by-pixel
  // order would give the same, so areas that share bytes keep that order.
  const bool apart =
      AreasApart(d0, dstPitch, dh, 2 * dw, s0, srcPitch, sh > 0 ? sh : 1, 2 * (sw > 0 ? sw : 1));
  const bool rowsApart = dstPitch >= 2 * dw || dstPitch <= -2 * dw;
  if (path == primitives_detail::StretchRowPath::Avx2 && primitives_detail::MachineHasAvx2() &&
      apart && rowsApart) {
    thread_local GatherPlan plan;
    PlanGather(plan, sw, dw, sw);
    GatherRowsAvx2<Keyed>(d0, dstPitch, s0, srcPitch, sh, dh, plan, dw, key);
    return;
  }
#endif
  (void)path;
  CentreStepper row(sh, dh);
  for (int64_t j = 0; j < dh; ++j, row.Next()) {
    uint16_t* d = RowAt(d0, dstPitch, j);
    const uint16_t* s = RowAt(s0, srcPitch, row.Pos());
    CentreStepper col(sw, dw);
    for (int64_t i = 0; i < dw; ++i, col.Next()) {
      const uint16_t p = s[col.Pos()];
      if (!Keyed || p != key) d[i] = p;
    }
  }
}

// --- Palettised stretching ---------------------------------------------------

// a * b div c, truncated toward zero, for |a|, |b| < 2^32 and c != 0; false
// when the result is far outside 32 bits (so that sums with it stay exact).
bool MulDiv(int64_t a, int64_t b, int64_t c, int64_t& out) {
  const bool negative = ((a < 0) != (b < 0)) != (c < 0);
  const uint64_t ua = a < 0 ? uint64_t(-a) : uint64_t(a);
  const uint64_t ub = b < 0 ? uint64_t(-b) : uint64_t(b);
  const uint64_t uc = c < 0 ? uint64_t(-c) : uint64_t(c);
  const uint64_t q = ua * ub / uc;
  if (q > (uint64_t{1} << 40)) return false;
  out = negative ? -int64_t(q) : int64_t(q);
  return true;
}

// (xs * i) div 100 for i = 0, 1, 2, ... without a division per pixel.
class PercentStepper {
 public:
  explicit PercentStepper(int64_t percent) : whole_(percent / 100), part_(percent % 100) {}
  int64_t Pos() const { return pos_; }
  void Next() {
    pos_ += whole_;
    rest_ += part_;
    if (rest_ >= 100) {
      rest_ -= 100;
      ++pos_;
    }
  }

 private:
  int64_t whole_;
  int64_t part_;
  int64_t pos_ = 0;
  int64_t rest_ = 0;
};

// One channel under its in-place mask: limited to the mask, then masked.
constexpr uint32_t LimitTo(uint32_t v, uint32_t mask) {
  return (v >= mask ? mask : v) & mask;
}

template <bool Is565>
struct ChannelMasks {
  static constexpr uint32_t kRed = Is565 ? 0xF800u : 0x7C00u;
  static constexpr uint32_t kGreen = Is565 ? 0x07E0u : 0x03E0u;
  static constexpr uint32_t kBlue = 0x001Fu;
};

// The per-channel rule of the alpha (2), additive (3) and tint (4) modes.
template <int Mode>
constexpr uint32_t IndexedChannel(uint32_t s, uint32_t d, uint32_t t, uint32_t p, uint32_t mask) {
  const uint32_t sm = s & mask;
  const uint32_t dm = d & mask;
  if constexpr (Mode == 2) return LimitTo(((dm * (31 - p)) >> 5) + ((sm * p) >> 5), mask);
  if constexpr (Mode == 3) return LimitTo(((sm * p) >> 5) + dm, mask);
  return LimitTo(((sm * (31 - p)) >> 5) + (((t & mask) * p) >> 5), mask);
}

template <int Mode, bool Is565>
inline uint16_t IndexedPixel(uint16_t s, uint16_t d, uint32_t t, uint32_t p) {
  using M = ChannelMasks<Is565>;
  if constexpr (Mode <= 1) {
    return s;
  } else {
    return static_cast<uint16_t>(IndexedChannel<Mode>(s, d, t, p, M::kRed) |
                                 IndexedChannel<Mode>(s, d, t, p, M::kGreen) |
                                 IndexedChannel<Mode>(s, d, t, p, M::kBlue));
  }
}

// The colour of a source pixel: looked up in the palette for an indexed
// block, as stored for a block already looked up.
inline uint16_t Colour(const uint16_t* palette, uint8_t v) {
  return palette[v];
}
inline uint16_t Colour(const uint16_t*, uint16_t v) {
  return v;
}

template <typename Src>
struct IndexedJob {
  uint16_t* dst;  // first pixel of the clipped destination
  int64_t dstPitch;
  const Src* src;    // first pixel of the clipped source
  int64_t srcPitch;  // in source pixels
  const uint16_t* palette;
  int64_t width;
  int64_t height;
  int64_t xs;  // source step per destination pixel, in percent
  int64_t ys;
  uint32_t tint;
  uint32_t p;
  bool vectorRows;  // the copy and keyed modes may gather where the machine has AVX2
};

#if CLIENT_KEYED_ROWS_AVX2
constexpr int64_t kGatherLeast = 2048;

// All rows of a palettised stretch through the plan; indexes are looked up
// once per source pixel of the row into Looked, which the windows gather from.
template <bool Keyed, typename Src>
__attribute__((target("avx2"))) void GatherIndexedRowsAvx2(const IndexedJob<Src>& job,
                                                           const GatherPlan& plan,
                                                           std::vector<uint16_t>& looked,
                                                           int64_t span) {
  const int64_t rowBytes = job.width * 2;
  PercentStepper row(job.ys);
  int64_t previous = -1;
  for (int64_t j = 0; j < job.height; ++j, row.Next()) {
    uint16_t* d = RowAt(job.dst, job.dstPitch, j);
    if (!Keyed && row.Pos() == previous) {
      std::memcpy(d, RowAt(job.dst, job.dstPitch, j - 1), size_t(rowBytes));
      continue;
    }
    previous = row.Pos();
    const Src* s = job.src + row.Pos() * job.srcPitch;
    if constexpr (std::is_same_v<Src, uint8_t>) {
      const uint16_t* palette = job.palette;
      for (int64_t i = 0; i < span; ++i)
        looked[size_t(i)] = palette[s[i]];
      GatherRowAvx2<Keyed>(d, looked.data(), plan, job.width, 0);
    } else {
      GatherRowAvx2<Keyed>(d, s, plan, job.width, 0);
    }
  }
}

// The copy (Keyed false) and keyed modes through a table of windows where
// the machine has AVX2 and neither the rows nor the areas share bytes: the
// same pixels as the rows below. False when it draws nothing.
template <bool Keyed, typename Src>
bool GatherIndexed(const IndexedJob<Src>& job, const std::vector<uint32_t>& columns) {
  const int64_t rowBytes = job.width * 2;
  // Small pictures do not repay making the table, nor a shrink looking up
  // the source pixels it skips.
  if (!job.vectorRows || job.width * job.height < kGatherLeast || job.xs > 100 ||
      !primitives_detail::MachineHasAvx2() ||
      !(job.dstPitch >= rowBytes || job.dstPitch <= -rowBytes)) {
    return false;
  }
  const int64_t span = int64_t(columns[size_t(job.width - 1)]) + 1;
  const int64_t lastRow = job.ys * (job.height - 1) / 100;
  const int64_t size = int64_t(sizeof(Src));
  if (!AreasApart(job.dst, job.dstPitch, job.height, rowBytes, job.src, job.srcPitch * size,
                  lastRow + 1, span * size)) {
    return false;
  }
  thread_local GatherPlan plan;
  plan.cols.assign(columns.begin(), columns.begin() + job.width);
  PlanWindows(plan, job.width, span);
  thread_local std::vector<uint16_t> looked;
  if constexpr (std::is_same_v<Src, uint8_t>) looked.resize(size_t(span));
  GatherIndexedRowsAvx2<Keyed>(job, plan, looked, span);
  return true;
}
#endif

template <int Mode, bool Is565, typename Src>
void DrawIndexed(const IndexedJob<Src>& job) {
  // Figures mostly draw at their own size: no column table, no row stepping.
  if (job.xs == 100 && job.ys == 100) {
    if constexpr (Mode == 1 && std::is_same_v<Src, uint16_t>) {
      primitives_detail::KeyedRows(job.dst, job.dstPitch, job.src, job.srcPitch * 2, job.width,
                                   job.height, 0);
      return;
    }
    for (int64_t j = 0; j < job.height; ++j) {
      uint16_t* d = RowAt(job.dst, job.dstPitch, j);
      const Src* s = job.src + j * job.srcPitch;
      const uint16_t* palette = job.palette;
      for (int64_t i = 0; i < job.width; ++i) {
        const uint16_t c = Colour(palette, s[i]);
        if constexpr (Mode == 0) {
          d[i] = c;
        } else if constexpr (Mode == 1) {
          // Without a branch: figure pixels switch between key and colour
          // too often to predict.
          d[i] = c != 0 ? c : d[i];
        } else {
          if (c == 0) continue;
          d[i] = IndexedPixel<Mode, Is565>(c, d[i], job.tint, job.p);
        }
      }
    }
    return;
  }
  // The source column of each destination column, stepped once per call
  // rather than once per row; the caller has checked they fit in 32 bits.
  thread_local std::vector<uint32_t> columns;
  columns.resize(size_t(job.width));
  PercentStepper col(job.xs);
  for (int64_t i = 0; i < job.width; ++i, col.Next())
    columns[size_t(i)] = uint32_t(col.Pos());
  const uint32_t* cols = columns.data();

  // Rows that share bytes (a pitch under the row's width) are drawn pixel by pixel.
  const int64_t rowBytes = job.width * 2;
  const bool copyRows = Mode == 0 && (job.dstPitch >= rowBytes || job.dstPitch <= -rowBytes);
#if CLIENT_KEYED_ROWS_AVX2
  if constexpr (Mode <= 1) {
    if (GatherIndexed<Mode == 1>(job, columns)) return;
  }
#endif
  PercentStepper row(job.ys);
  int64_t previous = -1;
  for (int64_t j = 0; j < job.height; ++j, row.Next()) {
    uint16_t* d = RowAt(job.dst, job.dstPitch, j);
    // A plain copy depends on the source row alone: a repeated row is the
    // row drawn just before.
    if (copyRows && row.Pos() == previous) {
      std::memcpy(d, RowAt(job.dst, job.dstPitch, j - 1), size_t(rowBytes));
      continue;
    }
    previous = row.Pos();
    const Src* s = job.src + row.Pos() * job.srcPitch;
    const uint16_t* palette = job.palette;
    for (int64_t i = 0; i < job.width; ++i) {
      const uint16_t c = Colour(palette, s[cols[i]]);
      if constexpr (Mode == 0) {
        d[i] = c;
      } else if constexpr (Mode == 1) {
        d[i] = c != 0 ? c : d[i];  // without a branch, as above
      } else {
        if (c == 0) continue;
        d[i] = IndexedPixel<Mode, Is565>(c, d[i], job.tint, job.p);
      }
    }
  }
}

template <bool Is565, typename Src>
void DrawIndexedMode(const IndexedJob<Src>& job, uint8_t mode) {
  switch (mode) {
    case 0:
      return DrawIndexed<0, Is565>(job);
    case 1:
      return DrawIndexed<1, Is565>(job);
    case 2:
      return DrawIndexed<2, Is565>(job);
    case 3:
      return DrawIndexed<3, Is565>(job);
    case 4:
      return DrawIndexed<4, Is565>(job);
    default:
      return;
  }
}

// The clipping and addressing of both palettised stretches; Src is an
// indexed byte or a pixel already looked up, SrcPitch counts source pixels.
template <typename Src>
void StretchPalettised(bool VectorRows, int32_t TargetWidth, int32_t TargetHeight, void* Dst,
                       const Src* Source, const uint16_t* Palette, int32_t DstPitch,
                       int32_t SrcPitch, TRect& DstRect, TRect& SrcRect, uint8_t Mode,
                       uint32_t Color, bool Layout565) {
  if (IsAppMinimised() || Dst == nullptr || Source == nullptr || Palette == nullptr) return;
  const int64_t sw = int64_t{SrcRect.Right} - SrcRect.Left;
  const int64_t sh = int64_t{SrcRect.Bottom} - SrcRect.Top;
  const int64_t dw = int64_t{DstRect.Right} - DstRect.Left;
  const int64_t dh = int64_t{DstRect.Bottom} - DstRect.Top;
  if (dw == 0 || dh == 0) return;
  const int64_t xs = sw * 100 / dw;
  const int64_t ys = sh * 100 / dh;

  // Clip the destination to the target and move the source edges in
  // proportion; the caller sees both rectangles as clipped. Nothing changes
  // when an edge would leave 32 bits.
  int64_t dl = DstRect.Left, dt = DstRect.Top, dr = DstRect.Right, db = DstRect.Bottom;
  int64_t sl = SrcRect.Left, st = SrcRect.Top, sr = SrcRect.Right, sb = SrcRect.Bottom;
  int64_t delta = 0;
  if (dl < 0) {
    if (!MulDiv(-dl, sw, dw, delta)) return;
    sl += delta;
    dl = 0;
  }
  if (dt < 0) {
    if (!MulDiv(-dt, sh, dh, delta)) return;
    st += delta;
    dt = 0;
  }
  if (dr > TargetWidth) {
    if (!MulDiv(dr - TargetWidth, sw, dw, delta)) return;
    sr -= delta;
    dr = TargetWidth;
  }
  if (db > TargetHeight) {
    if (!MulDiv(db - TargetHeight, sh, dh, delta)) return;
    sb -= delta;
    db = TargetHeight;
  }
  if (!FitsInt32(sl) || !FitsInt32(st) || !FitsInt32(sr) || !FitsInt32(sb)) return;
  DstRect = TRect{int32_t(dl), int32_t(dt), int32_t(dr), int32_t(db)};
  SrcRect = TRect{int32_t(sl), int32_t(st), int32_t(sr), int32_t(sb)};
  if (DstRect.IsEmpty() || SrcRect.IsEmpty()) return;
  // Inverted rectangles as passed give negative steps; they are not drawn.
  if (xs < 0 || ys < 0 || !FitsInt32(xs) || !FitsInt32(ys)) return;

  IndexedJob<Src> job{};
  job.width = dr - dl;
  job.height = db - dt;
  job.dst = AreaStart(Dst, DstPitch, dl, dt, job.width, job.height);
  if (job.dst == nullptr) return;
  // The last source byte read, in 32 bits like every other address.
  const int64_t size = int64_t(sizeof(Src));
  const int64_t lastCol = sl + xs * (job.width - 1) / 100;
  const int64_t lastRow = st + ys * (job.height - 1) / 100;
  const int64_t first = st * SrcPitch + sl;
  if (!FitsInt32(lastCol) || !FitsInt32(lastRow) || !FitsInt32(first * size) ||
      !FitsInt32((lastRow * SrcPitch + lastCol) * size)) {
    return;
  }
  job.dstPitch = DstPitch;
  job.src = Source + first;
  job.srcPitch = SrcPitch;
  job.palette = Palette;
  job.xs = xs;
  job.ys = ys;
  job.p = Color >> 27;
  job.vectorRows = VectorRows;
  const uint32_t r = (Color >> 16) & 0xFFu;
  const uint32_t g = (Color >> 8) & 0xFFu;
  const uint32_t b = Color & 0xFFu;
  if (Layout565) {
    job.tint = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    DrawIndexedMode<true>(job, Mode);
  } else {
    job.tint = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    DrawIndexedMode<false>(job, Mode);
  }
}

// --- Scratch cache -----------------------------------------------------------

struct TempSlot {
  uint8_t* buffer = nullptr;
  int32_t size = 0;  // 0: empty
  double stamp = 0;
};
TempSlot g_tempSlots[2];

// Both blocks go at program end.
struct TempSlotsRelease {
  ~TempSlotsRelease() { FreeTempBuffers(); }
} g_tempSlotsRelease;

// Frees the slot's block and gives it a new one; an empty slot when the
// allocation fails, so that no later request finds a size without a block.
bool Reallocate(TempSlot& slot, int32_t size) {
  delete[] slot.buffer;
  slot.buffer = nullptr;
  slot.size = 0;
  slot.stamp = GetTickCount();
  slot.buffer = new (std::nothrow) uint8_t[static_cast<size_t>(size)];
  if (slot.buffer == nullptr) return false;
  slot.size = size;
  return true;
}

// --- Wave --------------------------------------------------------------------

// Round half to even, as the curve was tuned with; false outside 32 bits.
bool RoundToInt32(double v, int64_t& out) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  out = static_cast<int64_t>(r);
  return true;
}

// Shifts each source row sideways along the curve into the scratch block,
// whose rows are scratchWidth pixels wide. Stops at the first row whose
// arithmetic leaves 32 bits; the rows done so far stay.
void ShiftRows(uint16_t* scratch, int64_t scratchWidth, const uint16_t* src, int64_t width,
               int64_t height, int64_t period, int64_t amplitude, int64_t phase) {
  const int64_t phase1 = phase % (2 * period + 1);
  int64_t k = 0;
  int64_t s = 0;
  int64_t e = period;
  int64_t mid = s + (e - s) / 2;
  int64_t a = amplitude;
  for (int64_t j = 0; j < height; ++j) {
    const int64_t target = j + phase1;
    if (target >= e) {
      ++k;
      s = period * k;
      e = s + period;
      mid = s + (e - s) / 2;
      a = (k % 2 == 0) ? amplitude : -amplitude;
      if (!FitsInt32(s) || !FitsInt32(e)) return;
    }
    // Walk the Bezier curve from (0, S) over (a, Mid) to (0, E) down to the
    // first point that reaches the row.
    double t = 0;
    int64_t x = 0;
    int64_t y = 0;
    while (y < target) {
      t += 0.02;
      if (t > 5.0) break;
      const double u = 1 - t;
      if (!RoundToInt32(2 * t * u * double(a), x)) return;
      if (!RoundToInt32(u * u * double(s) + t * t * double(e) + 2 * t * u * double(mid), y)) {
        return;
      }
    }
    // Only the part of the row that lies inside the scratch row is kept.
    const int64_t pos = amplitude + x;
    const int64_t first = pos < 0 ? -pos : 0;
    const int64_t last = pos + width > scratchWidth ? scratchWidth - pos : width;
    if (last <= first) continue;
    std::memcpy(scratch + j * scratchWidth + pos + first, src + j * width + first,
                static_cast<size_t>(last - first) * 2);
  }
}

}  // namespace

void primitives_detail::Stretch16Using(StretchRowPath Path, bool Keyed, void* Dst, const void* Src,
                                       int32_t DstPitch, int32_t SrcPitch, const TRect& DstRect,
                                       const TRect& SrcRect) {
  if (Keyed) {
    Stretch16<true>(Path, Dst, Src, DstPitch, SrcPitch, DstRect, SrcRect);
  } else {
    Stretch16<false>(Path, Dst, Src, DstPitch, SrcPitch, DstRect, SrcRect);
  }
}

void StretchCopy16(void* Dst, const void* Src, int32_t DstPitch, int32_t SrcPitch,
                   const TRect& DstRect, const TRect& SrcRect) {
  Stretch16<false>(primitives_detail::StretchRowPath::Avx2, Dst, Src, DstPitch, SrcPitch, DstRect,
                   SrcRect);
}

void StretchKeyed16(void* Dst, const void* Src, int32_t DstPitch, int32_t SrcPitch,
                    const TRect& DstRect, const TRect& SrcRect) {
  Stretch16<true>(primitives_detail::StretchRowPath::Avx2, Dst, Src, DstPitch, SrcPitch, DstRect,
                  SrcRect);
}

void primitives_detail::StretchIndexed16Using(StretchRowPath Path, int32_t TargetWidth,
                                              int32_t TargetHeight, void* Dst, const uint8_t* Src,
                                              const uint16_t* Palette, int32_t DstPitch,
                                              int32_t SrcPitch, TRect& DstRect, TRect& SrcRect,
                                              uint8_t Mode, uint32_t Color, bool Layout565) {
  StretchPalettised(Path == StretchRowPath::Avx2, TargetWidth, TargetHeight, Dst, Src, Palette,
                    DstPitch, SrcPitch, DstRect, SrcRect, Mode, Color, Layout565);
}

void primitives_detail::StretchLookedUp16Using(StretchRowPath Path, int32_t TargetWidth,
                                               int32_t TargetHeight, void* Dst, const uint16_t* Src,
                                               int32_t DstPitch, int32_t SrcStride, TRect& DstRect,
                                               TRect& SrcRect, uint8_t Mode, uint32_t Color,
                                               bool Layout565) {
  // The palette is not read; any non-null table passes the common checks.
  static constexpr uint16_t kNoPalette[1] = {0};
  StretchPalettised(Path == StretchRowPath::Avx2, TargetWidth, TargetHeight, Dst, Src, kNoPalette,
                    DstPitch, SrcStride, DstRect, SrcRect, Mode, Color, Layout565);
}

void StretchIndexed16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const uint8_t* Src,
                      const uint16_t* Palette, int32_t DstPitch, int32_t SrcPitch, TRect& DstRect,
                      TRect& SrcRect, uint8_t Mode, uint32_t Color, bool Layout565) {
  primitives_detail::StretchIndexed16Using(primitives_detail::StretchRowPath::Avx2, TargetWidth,
                                           TargetHeight, Dst, Src, Palette, DstPitch, SrcPitch,
                                           DstRect, SrcRect, Mode, Color, Layout565);
}

void StretchLookedUp16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const uint16_t* Src,
                       int32_t DstPitch, int32_t SrcStride, TRect& DstRect, TRect& SrcRect,
                       uint8_t Mode, uint32_t Color, bool Layout565) {
  primitives_detail::StretchLookedUp16Using(primitives_detail::StretchRowPath::Avx2, TargetWidth,
                                            TargetHeight, Dst, Src, DstPitch, SrcStride, DstRect,
                                            SrcRect, Mode, Color, Layout565);
}

#if CLIENT_KEYED_ROWS_AVX2
namespace {

// KeyedRow16 sixteen pixels at a time; the same pixels, as each depends on
// its own source and destination pixel alone.
__attribute__((target("avx2"))) inline void KeyedSixteen(uint16_t* d, const uint16_t* s,
                                                         __m256i k) {
  const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                      _mm256_blendv_epi8(p, under, _mm256_cmpeq_epi16(p, k)));
}

// The bytes [first, last) that the rows of a block cover, whichever way its
// pitch runs.
struct ByteSpan {
  uintptr_t First, Last;
};
ByteSpan RowsSpan(const void* row0, int64_t pitch, int64_t height, uintptr_t bytes) {
  const auto a = reinterpret_cast<uintptr_t>(row0);
  const uintptr_t b = a + uintptr_t(pitch) * uintptr_t(height - 1);
  return pitch >= 0 ? ByteSpan{a, b + bytes} : ByteSpan{b, a + bytes};
}

__attribute__((target("avx2"))) void KeyedRowsAvx2(uint16_t* dst, int64_t dstPitch,
                                                   const uint16_t* src, int64_t srcPitch,
                                                   int64_t width, int64_t height, uint16_t key) {
  if (width <= 0 || height <= 0) return;
  const __m256i k = _mm256_set1_epi16(static_cast<int16_t>(key));
  const auto bytes = static_cast<uintptr_t>(width) * 2;
  // Figures are a few dozen pixels wide: whether any row overlaps its
  // source is settled once for the block, and then no row asks again.
  const ByteSpan to = RowsSpan(dst, dstPitch, height, bytes);
  const ByteSpan from = RowsSpan(src, srcPitch, height, bytes);
  if (width >= 16 && (to.Last <= from.First || from.Last <= to.First)) {
    for (int64_t j = 0; j < height; ++j) {
      uint16_t* d = RowAt(dst, dstPitch, j);
      const uint16_t* s = RowAt(src, srcPitch, j);
      int64_t i = 0;
      for (; i + 32 <= width; i += 32) {
        KeyedSixteen(d + i, s + i, k);
        KeyedSixteen(d + i + 16, s + i + 16, k);
      }
      if (i + 16 <= width) {
        KeyedSixteen(d + i, s + i, k);
        i += 16;
      }
      // The tail is the last sixteen pixels again: drawn twice from a
      // source apart from the row, a pixel gets the same value.
      if (i < width) KeyedSixteen(d + width - 16, s + width - 16, k);
    }
    return;
  }
  for (int64_t j = 0; j < height; ++j) {
    uint16_t* d = RowAt(dst, dstPitch, j);
    const uint16_t* s = RowAt(src, srcPitch, j);
    const auto da = reinterpret_cast<uintptr_t>(d), sa = reinterpret_cast<uintptr_t>(s);
    // Rows whose bytes overlap keep the pixel-by-pixel order.
    if (width < 16 || !(da + bytes <= sa || sa + bytes <= da)) {
      KeyedRow16(d, s, width, key);
      continue;
    }
    for (int64_t i = 0; i < width; i += 16)
      KeyedSixteen(d + (i + 16 <= width ? i : width - 16), s + (i + 16 <= width ? i : width - 16),
                   k);
  }
}

}  // namespace
#endif

bool primitives_detail::MachineHasAvx2() {
#if CLIENT_KEYED_ROWS_AVX2
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

void primitives_detail::KeyedRowsUsing(KeyedRowPath Path, uint16_t* Dst, int64_t DstPitch,
                                       const uint16_t* Src, int64_t SrcPitch, int64_t Width,
                                       int64_t Height, uint16_t Key) {
#if CLIENT_KEYED_ROWS_AVX2
  if (Path == KeyedRowPath::Avx2 && MachineHasAvx2()) {
    KeyedRowsAvx2(Dst, DstPitch, Src, SrcPitch, Width, Height, Key);
    return;
  }
#endif
  (void)Path;
  for (int64_t j = 0; j < Height; ++j)
    KeyedRow16(RowAt(Dst, DstPitch, j), RowAt(Src, SrcPitch, j), Width, Key);
}

void primitives_detail::KeyedRows(uint16_t* Dst, int64_t DstPitch, const uint16_t* Src,
                                  int64_t SrcPitch, int64_t Width, int64_t Height, uint16_t Key) {
  KeyedRowsUsing(KeyedRowPath::Avx2, Dst, DstPitch, Src, SrcPitch, Width, Height, Key);
}

void* GetTempBuffer(int32_t Size) {
  if (Size <= 0) return nullptr;
  for (TempSlot& slot : g_tempSlots) {
    if (slot.size == Size) return slot.buffer;
  }
  TempSlot* victim = nullptr;
  if (g_tempSlots[0].size == 0) {
    victim = &g_tempSlots[0];
  } else if (g_tempSlots[1].size == 0) {
    victim = &g_tempSlots[1];
  } else {
    // The block allocated most recently goes; slot 1 on a tie.
    victim = g_tempSlots[1].stamp > g_tempSlots[0].stamp ? &g_tempSlots[1] : &g_tempSlots[0];
  }
  if (Reallocate(*victim, Size)) return victim->buffer;
  // Second chance in slot 1 (whose block may be what kept the first from fitting).
  if (victim != &g_tempSlots[0] && Reallocate(g_tempSlots[0], Size)) return g_tempSlots[0].buffer;
  return nullptr;
}

void FreeTempBuffers() {
  for (TempSlot& slot : g_tempSlots) {
    delete[] slot.buffer;
    slot = TempSlot{};
  }
}

void BlitWave16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                int32_t Width, int32_t Height, int32_t X, int32_t Y, int32_t Period,
                int32_t Amplitude, int32_t Phase, uint8_t Level, bool Additive) {
  if (IsAppMinimised() || Dst == nullptr || Src == nullptr) return;
  if (Width <= 0 || Height <= 0) return;
  // The curve runs away from the scratch rows without a positive period, and
  // a negative amplitude leaves no margin for the shifted rows.
  if (Period <= 0 || Amplitude < 0) return;
  const int64_t w2 = int64_t{Width} + 2 * int64_t{Amplitude};
  const int64_t bytes = w2 * Height * 2 + 16;
  const int64_t dstPitch = 2 * int64_t{TargetWidth};
  const int64_t x = int64_t{X} - Amplitude;
  if (!FitsInt32(bytes) || !FitsInt32(dstPitch) || !FitsInt32(x)) return;
  const uint16_t* src = AreaStart(Src, 2 * int64_t{Width}, 0, 0, Width, Height);
  if (src == nullptr) return;
  auto* scratch = static_cast<uint16_t*>(GetTempBuffer(static_cast<int32_t>(bytes)));
  if (scratch == nullptr) return;
  std::memset(scratch, 0, static_cast<size_t>(bytes));

  ShiftRows(scratch, w2, src, Width, Height, Period, Amplitude, Phase);

  const TRect all{0, 0, static_cast<int32_t>(w2), Height};
  const auto scratchPitch = static_cast<int32_t>(2 * w2);
  if (Additive) {
    BlitAdd16(TargetWidth, TargetHeight, Dst, scratch, static_cast<int32_t>(dstPitch), scratchPitch,
              static_cast<int32_t>(x), Y, all, Level);
  } else {
    BlitAlpha16(TargetWidth, TargetHeight, Dst, scratch, static_cast<int32_t>(dstPitch),
                scratchPitch, static_cast<int32_t>(x), Y, all, Level);
  }
}

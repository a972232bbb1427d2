// Colour packing and the rectangle blits: opaque, keyed, alpha, additive and
// alpha-map. Rows are plain per-pixel loops the compiler can vectorise; the
// additive row, which carries the battle's lights, also has SSE2 and AVX2
// forms written by hand. No loop ever touches a pixel outside its row.
#include <algorithm>
#include <cstring>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "platform/app_state.h"

#if CLIENT_ADD_ROW_SSE2
#include <emmintrin.h>
#endif
#if CLIENT_ROW_MASKS_AVX512 || CLIENT_ADD_ROW_AVX2
#include <immintrin.h>
#endif

bool IsRGB565 = true;
uint16_t KeyColor16 = 0;

using namespace primitives_detail;

uint32_t MakeARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B) {
  return (uint32_t{A} << 24) | (uint32_t{R} << 16) | (uint32_t{G} << 8) | B;
}

uint32_t ColorToARGB(uint8_t Alpha, TColor Color) {
  return (uint32_t{Alpha} << 24) | ((Color & 0xFFu) << 16) | (Color & 0xFF00u) |
         ((Color >> 16) & 0xFFu);
}

namespace {

// Resolves the clipped area of a blit to row pointers; false = draw nothing.
struct BlitArea {
  uint16_t* dst = nullptr;
  const uint16_t* src = nullptr;
  int64_t width = 0;
  int64_t height = 0;
  int64_t srcLeft = 0;  // source coordinates of the first pixel (alpha maps)
  int64_t srcTop = 0;
};

bool PrepareBlit(int32_t targetWidth, int32_t targetHeight, void* dst, const void* src,
                 int32_t dstPitch, int32_t srcPitch, int32_t x, int32_t y, const TRect& srcRect,
                 BlitArea& area) {
  if (IsAppMinimised() || dst == nullptr || src == nullptr) return false;
  ClippedBlit c;
  if (!ClipBlit(targetWidth, targetHeight, x, y, srcRect, c)) return false;
  area.src = AreaStart(src, srcPitch, c.srcLeft, c.srcTop, c.width, c.height);
  area.dst = AreaStart(dst, dstPitch, c.dstLeft, c.dstTop, c.width, c.height);
  if (area.src == nullptr || area.dst == nullptr) return false;
  area.width = c.width;
  area.height = c.height;
  area.srcLeft = c.srcLeft;
  area.srcTop = c.srcTop;
  return true;
}

// Runs rowFn(dstRow, srcRow, width) over every row of the area.
template <typename RowFn>
void ForEachRow(const BlitArea& a, int32_t dstPitch, int32_t srcPitch, RowFn rowFn) {
  for (int64_t r = 0; r < a.height; ++r) {
    rowFn(RowAt(a.dst, dstPitch, r), RowAt(a.src, srcPitch, r), a.width);
  }
}

void CopyRow(uint16_t* d, const uint16_t* s, int64_t n) {
  std::memmove(d, s, static_cast<size_t>(n) * 2);
}

template <bool Is565>
void AlphaRow(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key, uint32_t a) {
  for (int64_t i = 0; i < n; ++i) {
    const uint16_t p = s[i];
    const uint16_t q = d[i];
    d[i] = p == key ? q : AlphaPixel(p, q, a, Is565);
  }
}

// 16-bit saturating add (the compiler turns it into a packed saturating add).
constexpr uint16_t AddSat16(uint16_t a, uint16_t b) {
  const uint16_t sum = static_cast<uint16_t>(a + b);
  return sum < a ? uint16_t{0xFFFF} : sum;
}
// min(channel x intensity, cap) scaled to the top of a 16-bit word.
constexpr uint16_t Term(uint32_t channel, uint32_t intensity, uint32_t cap, uint32_t scale) {
  const uint32_t v = channel * intensity;
  return static_cast<uint16_t>((v < cap ? v : cap) * scale);
}

// The destination word is shifted so the channel sits on top, the scaled
// source channel added with 16-bit saturation, and the top bits kept: the
// lower destination bits take part in the carry on purpose.
template <bool Is565>
constexpr uint16_t AddPixel(uint16_t s, uint16_t d, uint32_t intensity) {
  const uint32_t sr = RedOf(s, Is565);
  const uint32_t sg = GreenOf(s, Is565);
  const uint32_t sb = BlueOf(s);
  const uint32_t blue =
      AddSat16(static_cast<uint16_t>(d << 11), Term(sb, intensity, 1023, 64)) >> 11;
  if constexpr (Is565) {
    const uint32_t red = AddSat16(d, Term(sr, intensity, 1023, 64)) >> 11;
    const uint32_t green =
        AddSat16(static_cast<uint16_t>(d << 5), Term(sg, intensity, 2047, 32)) >> 10;
    return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
  } else {
    const uint32_t red =
        AddSat16(static_cast<uint16_t>(d << 1), Term(sr, intensity, 1023, 64)) >> 11;
    const uint32_t green =
        AddSat16(static_cast<uint16_t>(d << 6), Term(sg, intensity, 1023, 64)) >> 11;
    return static_cast<uint16_t>((red << 10) | (green << 5) | blue);
  }
}

template <bool Is565>
void AddRowScalar(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key, uint32_t intensity) {
  for (int64_t i = 0; i < n; ++i) {
    const uint16_t p = s[i];
    const uint16_t q = d[i];
    d[i] = p == key ? q : AddPixel<Is565>(p, q, intensity);
  }
}

#if CLIENT_ADD_ROW_SSE2
// AddPixel on eight pixels at once over a whole area. Every product stays
// below 2^15 (a channel of at most 63 times an intensity of at most 256), so
// the signed 16-bit multiply and minimum give the same terms as the scalar
// code; the rest is the same saturating add and shifts. Up to intensity 32
// (the battle's lights use 30) no product reaches its cap, so the minimum is
// skipped and the scale folded into the multiplier; the products then stay
// below 2^16. The last width % 8 pixels of a row go the scalar way. Sources
// are pictures or scratch copies, never the target, so reading eight pixels
// ahead of the writes changes nothing.
template <bool Is565, bool Capped>
void AddAreaSse2(const BlitArea& a, int32_t dstPitch, int32_t srcPitch, uint16_t key,
                 uint32_t intensity) {
  const __m128i vkey = _mm_set1_epi16(static_cast<int16_t>(key));
  const __m128i vint = _mm_set1_epi16(static_cast<int16_t>(intensity));
  const __m128i vint64 = _mm_set1_epi16(static_cast<int16_t>(intensity * 64));
  const __m128i vint2 = _mm_set1_epi16(static_cast<int16_t>(intensity * 2));
  const __m128i five = _mm_set1_epi16(0x1F);
  const __m128i six = _mm_set1_epi16(0x3F);
  const __m128i cap10 = _mm_set1_epi16(1023);
  const __m128i cap11 = _mm_set1_epi16(2047);
  const __m128i redBits = _mm_set1_epi16(static_cast<int16_t>(Is565 ? 0xF800 : 0x7C00));
  const __m128i greenBits = _mm_set1_epi16(Is565 ? 0x07E0 : 0x03E0);
  const int64_t n = a.width;
  for (int64_t r = 0; r < a.height; ++r) {
    uint16_t* d = RowAt(a.dst, dstPitch, r);
    const uint16_t* s = RowAt(a.src, srcPitch, r);
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      // The three source terms, min(channel x intensity, cap) x scale.
      __m128i tr;
      __m128i tg;
      __m128i tb;
      if constexpr (Capped) {
        tb = _mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(_mm_and_si128(p, five), vint), cap10), 6);
        if constexpr (Is565) {
          const __m128i sg = _mm_and_si128(_mm_srli_epi16(p, 5), six);
          tr =
              _mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(_mm_srli_epi16(p, 11), vint), cap10), 6);
          tg = _mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(sg, vint), cap11), 5);
        } else {
          const __m128i sr = _mm_and_si128(_mm_srli_epi16(p, 10), five);
          const __m128i sg = _mm_and_si128(_mm_srli_epi16(p, 5), five);
          tr = _mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(sr, vint), cap10), 6);
          tg = _mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(sg, vint), cap10), 6);
        }
      } else {
        // Green already sits five bits up in the pixel: 565 scales it by 32
        // as it is, 555 by 64 through twice the intensity.
        tb = _mm_mullo_epi16(_mm_and_si128(p, five), vint64);
        if constexpr (Is565) {
          tr = _mm_mullo_epi16(_mm_srli_epi16(p, 11), vint64);
          tg = _mm_mullo_epi16(_mm_and_si128(p, greenBits), vint);
        } else {
          tr = _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(p, 10), five), vint64);
          tg = _mm_mullo_epi16(_mm_and_si128(p, greenBits), vint2);
        }
      }
      const __m128i blue = _mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(q, 11), tb), 11);
      __m128i red;
      __m128i green;
      if constexpr (Is565) {
        // (x >> 11) << 11 and (y >> 10) << 5 as masks.
        red = _mm_and_si128(_mm_adds_epu16(q, tr), redBits);
        green =
            _mm_and_si128(_mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(q, 5), tg), 5), greenBits);
      } else {
        // (x >> 11) << 10 and (y >> 11) << 5 as masks.
        red = _mm_and_si128(_mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(q, 1), tr), 1), redBits);
        green =
            _mm_and_si128(_mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(q, 6), tg), 6), greenBits);
      }
      const __m128i sum = _mm_or_si128(_mm_or_si128(red, green), blue);
      const __m128i keep = _mm_cmpeq_epi16(p, vkey);
      const __m128i out = _mm_or_si128(_mm_and_si128(keep, q), _mm_andnot_si128(keep, sum));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    AddRowScalar<Is565>(d + i, s + i, n - i, key, intensity);
  }
}

template <bool Is565>
void AddAreaSse2(const BlitArea& a, int32_t dstPitch, int32_t srcPitch, uint16_t key,
                 uint32_t intensity) {
  if (intensity <= 32) {
    AddAreaSse2<Is565, false>(a, dstPitch, srcPitch, key, intensity);
  } else {
    AddAreaSse2<Is565, true>(a, dstPitch, srcPitch, key, intensity);
  }
}

#if CLIENT_ADD_ROW_AVX2
// AddAreaSse2 sixteen pixels at a time, for machines with AVX2 (chosen when
// the program runs); the same terms lane by lane, so the same pixels.
template <bool Is565, bool Capped>
__attribute__((target("avx2"))) void AddAreaAvx2(const BlitArea& a, int32_t dstPitch,
                                                 int32_t srcPitch, uint16_t key,
                                                 uint32_t intensity) {
  const __m256i vkey = _mm256_set1_epi16(static_cast<int16_t>(key));
  const __m256i vint = _mm256_set1_epi16(static_cast<int16_t>(intensity));
  const __m256i vint64 = _mm256_set1_epi16(static_cast<int16_t>(intensity * 64));
  const __m256i vint2 = _mm256_set1_epi16(static_cast<int16_t>(intensity * 2));
  const __m256i five = _mm256_set1_epi16(0x1F);
  const __m256i six = _mm256_set1_epi16(0x3F);
  const __m256i cap10 = _mm256_set1_epi16(1023);
  const __m256i cap11 = _mm256_set1_epi16(2047);
  const __m256i redBits = _mm256_set1_epi16(static_cast<int16_t>(Is565 ? 0xF800 : 0x7C00));
  const __m256i greenBits = _mm256_set1_epi16(Is565 ? 0x07E0 : 0x03E0);
  const int64_t n = a.width;
  for (int64_t r = 0; r < a.height; ++r) {
    uint16_t* d = RowAt(a.dst, dstPitch, r);
    const uint16_t* s = RowAt(a.src, srcPitch, r);
    int64_t i = 0;
    for (; i + 16 <= n; i += 16) {
      const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
      // The three source terms, min(channel x intensity, cap) x scale.
      __m256i tr;
      __m256i tg;
      __m256i tb;
      if constexpr (Capped) {
        tb = _mm256_slli_epi16(
            _mm256_min_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, five), vint), cap10), 6);
        if constexpr (Is565) {
          const __m256i sg = _mm256_and_si256(_mm256_srli_epi16(p, 5), six);
          tr = _mm256_slli_epi16(
              _mm256_min_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(p, 11), vint), cap10), 6);
          tg = _mm256_slli_epi16(_mm256_min_epi16(_mm256_mullo_epi16(sg, vint), cap11), 5);
        } else {
          const __m256i sr = _mm256_and_si256(_mm256_srli_epi16(p, 10), five);
          const __m256i sg = _mm256_and_si256(_mm256_srli_epi16(p, 5), five);
          tr = _mm256_slli_epi16(_mm256_min_epi16(_mm256_mullo_epi16(sr, vint), cap10), 6);
          tg = _mm256_slli_epi16(_mm256_min_epi16(_mm256_mullo_epi16(sg, vint), cap10), 6);
        }
      } else {
        // Green already sits five bits up in the pixel: 565 scales it by 32
        // as it is, 555 by 64 through twice the intensity.
        tb = _mm256_mullo_epi16(_mm256_and_si256(p, five), vint64);
        if constexpr (Is565) {
          tr = _mm256_mullo_epi16(_mm256_srli_epi16(p, 11), vint64);
          tg = _mm256_mullo_epi16(_mm256_and_si256(p, greenBits), vint);
        } else {
          tr = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(p, 10), five), vint64);
          tg = _mm256_mullo_epi16(_mm256_and_si256(p, greenBits), vint2);
        }
      }
      const __m256i blue = _mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(q, 11), tb), 11);
      __m256i red;
      __m256i green;
      if constexpr (Is565) {
        // (x >> 11) << 11 and (y >> 10) << 5 as masks.
        red = _mm256_and_si256(_mm256_adds_epu16(q, tr), redBits);
        green = _mm256_and_si256(
            _mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(q, 5), tg), 5), greenBits);
      } else {
        // (x >> 11) << 10 and (y >> 11) << 5 as masks.
        red = _mm256_and_si256(_mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(q, 1), tr), 1),
                               redBits);
        green = _mm256_and_si256(
            _mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(q, 6), tg), 6), greenBits);
      }
      const __m256i sum = _mm256_or_si256(_mm256_or_si256(red, green), blue);
      const __m256i keep = _mm256_cmpeq_epi16(p, vkey);
      const __m256i out =
          _mm256_or_si256(_mm256_and_si256(keep, q), _mm256_andnot_si256(keep, sum));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
    }
    AddRowScalar<Is565>(d + i, s + i, n - i, key, intensity);
  }
}

template <bool Is565>
void AddAreaAvx2(const BlitArea& a, int32_t dstPitch, int32_t srcPitch, uint16_t key,
                 uint32_t intensity) {
  if (intensity <= 32) {
    AddAreaAvx2<Is565, false>(a, dstPitch, srcPitch, key, intensity);
  } else {
    AddAreaAvx2<Is565, true>(a, dstPitch, srcPitch, key, intensity);
  }
}
#endif
#endif

// a in 0..31; 17/512 stands for 1/31. Products stay within 16 bits.
constexpr uint32_t MapChannel(uint32_t s, uint32_t d, uint32_t a, unsigned shift) {
  return ((s * a + d * (31 - a)) * 17) >> shift;
}

template <bool Is565>
void AlphaMapRow(uint16_t* d, const uint16_t* s, const uint8_t* m, int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    const uint16_t p = s[i];
    const uint16_t q = d[i];
    // No caller produces values above 31; treat them as fully opaque.
    const uint32_t a = m[i] > 31 ? 31u : m[i];
    const uint32_t red = MapChannel(RedOf(p, Is565), RedOf(q, Is565), a, 9);
    const uint32_t blue = MapChannel(BlueOf(p), BlueOf(q), a, 9);
    if constexpr (Is565) {
      // Green blends its upper five bits and keeps a six-bit result.
      const uint32_t green = MapChannel((p & 0x07E0u) >> 6, (q & 0x07E0u) >> 6, a, 8);
      d[i] = static_cast<uint16_t>((red << 11) | (green << 5) | blue);
    } else {
      const uint32_t green = MapChannel(GreenOf(p, false), GreenOf(q, false), a, 9);
      d[i] = static_cast<uint16_t>((red << 10) | (green << 5) | blue);
    }
  }
}

}  // namespace

void CopyRect16(void* Dst, const void* Src, int32_t DstPitch, int32_t SrcPitch, int32_t X,
                int32_t Y, const TRect& SrcRect) {
  if (IsAppMinimised() || Dst == nullptr || Src == nullptr) return;
  const int64_t w = int64_t{SrcRect.Right} - SrcRect.Left;
  const int64_t h = int64_t{SrcRect.Bottom} - SrcRect.Top;
  if (w <= 0 || h <= 0) return;
  BlitArea a;
  a.src = AreaStart(Src, SrcPitch, SrcRect.Left, SrcRect.Top, w, h);
  a.dst = AreaStart(Dst, DstPitch, X, Y, w, h);
  if (a.src == nullptr || a.dst == nullptr) return;
  a.width = w;
  a.height = h;
  ForEachRow(a, DstPitch, SrcPitch, CopyRow);
}

void Blit16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src, int32_t DstPitch,
            int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect) {
  BlitArea a;
  if (!PrepareBlit(TargetWidth, TargetHeight, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, a)) {
    return;
  }
  ForEachRow(a, DstPitch, SrcPitch, CopyRow);
}

void BlitKeyed16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                 int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect) {
  BlitArea a;
  if (!PrepareBlit(TargetWidth, TargetHeight, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, a)) {
    return;
  }
  // Icons, skins and lights: the rows sixteen or eight pixels at a time.
  KeyedRows(a.dst, DstPitch, a.src, SrcPitch, a.width, a.height, KeyColor16);
}

#if CLIENT_ROW_MASKS_AVX512
namespace {

// A glyph row of up to 32 pixels as one masked load and one masked store of
// its drawn pixels. Pixels off the mask are neither read nor written, so the
// row's ends need no care; a cell is never its own target, but a row whose
// bytes overlap its source keeps the pixel-by-pixel order all the same.
__attribute__((target("avx512f,avx512bw"))) void RowMasksAvx512(const BlitArea& a, int32_t dstPitch,
                                                                int32_t srcPitch,
                                                                const uint32_t* rowMasks,
                                                                uint64_t columns) {
  const auto bytes = static_cast<uintptr_t>(a.width) * 2;
  for (int64_t r = 0; r < a.height; ++r) {
    uint64_t m = (rowMasks[a.srcTop + r] & columns) >> a.srcLeft;
    if (m == 0) continue;
    uint16_t* d = RowAt(a.dst, dstPitch, r);
    const uint16_t* s = RowAt(a.src, srcPitch, r);
    const auto da = reinterpret_cast<uintptr_t>(d), sa = reinterpret_cast<uintptr_t>(s);
    if (!(da + bytes <= sa || sa + bytes <= da)) {
      do {
        const int i = __builtin_ctzll(m);
        d[i] = s[i];
        m &= m - 1;
      } while (m != 0);
      continue;
    }
    const __mmask32 k = _cvtu32_mask32(static_cast<uint32_t>(m));
    _mm512_mask_storeu_epi16(d, k, _mm512_maskz_loadu_epi16(k, s));
  }
}

}  // namespace
#endif

bool primitives_detail::MachineHasAvx512Bw() {
#if CLIENT_ROW_MASKS_AVX512
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return has;
#else
  return false;
#endif
}

void BlitRowMasks16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                    int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                    const uint32_t* RowMasks) {
  BlitRowMasks16Using(RowMaskPath::Avx512, TargetWidth, TargetHeight, Dst, Src, DstPitch, SrcPitch,
                      X, Y, SrcRect, RowMasks);
}

void primitives_detail::BlitRowMasks16Using(RowMaskPath Path, int32_t TargetWidth,
                                            int32_t TargetHeight, void* Dst, const void* Src,
                                            int32_t DstPitch, int32_t SrcPitch, int32_t X,
                                            int32_t Y, const TRect& SrcRect,
                                            const uint32_t* RowMasks) {
  BlitArea a;
  if (RowMasks == nullptr || SrcRect.Left < 0 || SrcRect.Right > 32 || SrcRect.Top < 0 ||
      !PrepareBlit(TargetWidth, TargetHeight, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, a)) {
    return;
  }
  // The visible columns, as bits of a row's mask.
  const uint64_t columns = ((uint64_t{1} << a.width) - 1) << a.srcLeft;
#if CLIENT_ROW_MASKS_AVX512
  if (Path == RowMaskPath::Avx512 && MachineHasAvx512Bw()) {
    RowMasksAvx512(a, DstPitch, SrcPitch, RowMasks, columns);
    return;
  }
#endif
  (void)Path;
  for (int64_t r = 0; r < a.height; ++r) {
    uint64_t m = (RowMasks[a.srcTop + r] & columns) >> a.srcLeft;
    if (m == 0) continue;
    uint16_t* d = RowAt(a.dst, DstPitch, r);
    const uint16_t* s = RowAt(a.src, SrcPitch, r);
    // Glyph rows hold a few short strokes: copy pixel by pixel where drawn.
    do {
      const int i = __builtin_ctzll(m);
      d[i] = s[i];
      m &= m - 1;
    } while (m != 0);
  }
}

#if CLIENT_ROW_MASKS_AVX512
namespace {

__attribute__((target("avx512f,avx512bw"))) void ColourMaskStore(uint16_t* d, uint32_t a,
                                                                 uint16_t colourA, uint32_t b,
                                                                 uint16_t colourB) {
  if (a) {
    _mm512_mask_storeu_epi16(d, _cvtu32_mask32(a),
                             _mm512_set1_epi16(static_cast<int16_t>(colourA)));
  }
  if (b) {
    _mm512_mask_storeu_epi16(d, _cvtu32_mask32(b),
                             _mm512_set1_epi16(static_cast<int16_t>(colourB)));
  }
}

}  // namespace
#endif

void BlitColourMasks16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t DstPitch,
                       int64_t X, int64_t Y, int32_t Width, int32_t Height, int32_t Words,
                       const uint32_t* MasksA, uint16_t ColourA, const uint32_t* MasksB,
                       uint16_t ColourB) {
  BlitColourMasks16Using(RowMaskPath::Avx512, TargetWidth, TargetHeight, Dst, DstPitch, X, Y, Width,
                         Height, Words, MasksA, ColourA, MasksB, ColourB);
}

void primitives_detail::BlitColourMasks16Using(RowMaskPath Path, int32_t TargetWidth,
                                               int32_t TargetHeight, void* Dst, int32_t DstPitch,
                                               int64_t X, int64_t Y, int32_t Width, int32_t Height,
                                               int32_t Words, const uint32_t* MasksA,
                                               uint16_t ColourA, const uint32_t* MasksB,
                                               uint16_t ColourB) {
  if (IsAppMinimised() || Dst == nullptr || MasksA == nullptr || MasksB == nullptr ||
      TargetWidth <= 0 || TargetHeight <= 0 || Width <= 0 || Height <= 0 ||
      int64_t{Words} * 32 < Width || DstPitch < 2 * int64_t{TargetWidth}) {
    return;
  }
  const int64_t firstRow = std::max<int64_t>(0, -Y);
  const int64_t lastRow = std::min<int64_t>(Height, int64_t{TargetHeight} - Y);
  // Only the words that hold a column of the block that the target shows.
  const int64_t shownLeft = std::max<int64_t>(0, -X);
  const int64_t shownRight = std::min<int64_t>(Width, int64_t{TargetWidth} - X);
  if (firstRow >= lastRow || shownLeft >= shownRight) return;
  const bool wide = Path == RowMaskPath::Avx512 && MachineHasAvx512Bw();
  // The words wholly shown need no clipping of their bits: a line of text
  // is mostly such words.
  const int64_t wholeFirst = (shownLeft + 31) / 32, wholeEnd = shownRight / 32;
  for (int64_t r = firstRow; r < lastRow; ++r) {
    uint16_t* row = RowAt(static_cast<uint16_t*>(Dst), DstPitch, Y + r);
    const uint32_t* a = MasksA + r * Words;
    const uint32_t* b = MasksB + r * Words;
    if (!wide && wholeFirst < wholeEnd) {
      uint16_t* d = row + X + wholeFirst * 32;
      for (int64_t w = wholeFirst; w < wholeEnd; ++w, d += 32) {
        for (uint32_t ma = a[w]; ma != 0; ma &= ma - 1)
          d[__builtin_ctz(ma)] = ColourA;
        for (uint32_t mb = b[w]; mb != 0; mb &= mb - 1)
          d[__builtin_ctz(mb)] = ColourB;
      }
    }
    for (int64_t w = shownLeft / 32; w * 32 < shownRight; ++w) {
      if (!wide && w >= wholeFirst && w < wholeEnd) {
        w = wholeEnd - 1;
        continue;
      }
      // The columns of this word that lie inside the target.
      const int64_t from = std::max<int64_t>(w * 32, shownLeft) - w * 32;
      const int64_t to = std::min<int64_t>(w * 32 + 32, shownRight) - w * 32;
      const uint32_t shown = uint32_t(((uint64_t{1} << to) - 1) & ~((uint64_t{1} << from) - 1));
      uint32_t ma = a[w] & shown, mb = b[w] & shown;
      if ((ma | mb) == 0) continue;
      // The word's first column in the target; columns left of it are off.
      const int64_t x = X + w * 32 + from;
      ma >>= from;
      mb >>= from;
      uint16_t* d = row + x;
#if CLIENT_ROW_MASKS_AVX512
      if (wide) {
        ColourMaskStore(d, ma, ColourA, mb, ColourB);
        continue;
      }
#endif
      for (; ma != 0; ma &= ma - 1)
        d[__builtin_ctz(ma)] = ColourA;
      for (; mb != 0; mb &= mb - 1)
        d[__builtin_ctz(mb)] = ColourB;
    }
  }
  (void)wide;
}

void BlitAlpha16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                 int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                 uint16_t Alpha) {
  BlitArea a;
  if (!PrepareBlit(TargetWidth, TargetHeight, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, a)) {
    return;
  }
  const uint16_t key = KeyColor16;
  const uint32_t alpha = Alpha > 256 ? 256u : Alpha;
  if (IsRGB565) {
    ForEachRow(a, DstPitch, SrcPitch, [key, alpha](uint16_t* d, const uint16_t* s, int64_t n) {
      AlphaRow<true>(d, s, n, key, alpha);
    });
  } else {
    ForEachRow(a, DstPitch, SrcPitch, [key, alpha](uint16_t* d, const uint16_t* s, int64_t n) {
      AlphaRow<false>(d, s, n, key, alpha);
    });
  }
}

void primitives_detail::BlitAdd16Using(AddRowPath Path, int32_t TargetWidth, int32_t TargetHeight,
                                       void* Dst, const void* Src, int32_t DstPitch,
                                       int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                                       uint16_t Intensity) {
  BlitArea a;
  if (!PrepareBlit(TargetWidth, TargetHeight, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, a)) {
    return;
  }
  const uint16_t key = KeyColor16;
  const uint32_t intensity = Intensity > 256 ? 256u : Intensity;
#if CLIENT_ADD_ROW_AVX2
  if (Path == AddRowPath::Avx2 && MachineHasAvx2()) {
    if (IsRGB565) {
      AddAreaAvx2<true>(a, DstPitch, SrcPitch, key, intensity);
    } else {
      AddAreaAvx2<false>(a, DstPitch, SrcPitch, key, intensity);
    }
    return;
  }
#endif
#if CLIENT_ADD_ROW_SSE2
  if (Path == AddRowPath::Vector || Path == AddRowPath::Avx2) {
    if (IsRGB565) {
      AddAreaSse2<true>(a, DstPitch, SrcPitch, key, intensity);
    } else {
      AddAreaSse2<false>(a, DstPitch, SrcPitch, key, intensity);
    }
    return;
  }
#endif
  (void)Path;
  if (IsRGB565) {
    ForEachRow(a, DstPitch, SrcPitch, [key, intensity](uint16_t* d, const uint16_t* s, int64_t n) {
      AddRowScalar<true>(d, s, n, key, intensity);
    });
  } else {
    ForEachRow(a, DstPitch, SrcPitch, [key, intensity](uint16_t* d, const uint16_t* s, int64_t n) {
      AddRowScalar<false>(d, s, n, key, intensity);
    });
  }
}

void BlitAdd16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
               int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
               uint16_t Intensity) {
  BlitAdd16Using(CLIENT_ADD_ROW_AVX2 ? AddRowPath::Avx2 : kFastestAddRow, TargetWidth, TargetHeight,
                 Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, Intensity);
}

void BlitAlphaMap16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                    const uint8_t* AlphaMap, int32_t DstPitch, int32_t SrcPitch, int32_t X,
                    int32_t Y, const TRect& SrcRect) {
  BlitArea a;
  if (AlphaMap == nullptr ||
      !PrepareBlit(TargetWidth, TargetHeight, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, a)) {
    return;
  }
  // One map byte per source pixel, rows half the source pitch apart.
  const int64_t mapPitch = SrcPitch / 2;
  int64_t mapOffset = a.srcTop * mapPitch + a.srcLeft;
  const int64_t mapLast = (a.srcTop + a.height - 1) * mapPitch + a.srcLeft + a.width - 1;
  if (!FitsInt32(mapOffset) || !FitsInt32(mapLast)) return;
  const bool is565 = IsRGB565;
  for (int64_t r = 0; r < a.height; ++r, mapOffset += mapPitch) {
    uint16_t* d = RowAt(a.dst, DstPitch, r);
    const uint16_t* s = RowAt(a.src, SrcPitch, r);
    if (is565) {
      AlphaMapRow<true>(d, s, AlphaMap + mapOffset, a.width);
    } else {
      AlphaMapRow<false>(d, s, AlphaMap + mapOffset, a.width);
    }
  }
}

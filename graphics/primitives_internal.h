#pragma once
// Small helpers shared by the 16-bit pixel primitives. Not part of the public
// drawing interface; include only from graphics/primitives_*.cpp and their
// tests.
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/primitives.h"

namespace primitives_detail {

constexpr int64_t kInt32Min = INT32_MIN;
constexpr int64_t kInt32Max = INT32_MAX;

constexpr bool FitsInt32(int64_t v) {
  return v >= kInt32Min && v <= kInt32Max;
}

// --- Addressing ------------------------------------------------------------
// The game's buffers live in a 32-bit address space, so a byte offset outside
// the int32 range can only come from a bad argument; such calls draw nothing
// instead of wrapping around.

// Byte offset of pixel (x, y); false when it cannot be represented.
inline bool PixelOffset(int64_t x, int64_t y, int64_t pitch, int64_t& offset) {
  if (!FitsInt32(x) || !FitsInt32(y) || !FitsInt32(pitch)) return false;
  const int64_t off = y * pitch + 2 * x;
  if (!FitsInt32(off)) return false;
  offset = off;
  return true;
}

// Address of pixel (x, y) of an area of w x h pixels (w, h >= 1) whose first
// and last pixels must both be addressable; nullptr otherwise.
inline uint16_t* AreaStart(void* base, int64_t pitch, int64_t x, int64_t y, int64_t w, int64_t h) {
  int64_t first = 0;
  int64_t last = 0;
  if (w < 1 || h < 1) return nullptr;
  if (!PixelOffset(x, y, pitch, first) || !PixelOffset(x + w - 1, y + h - 1, pitch, last)) {
    return nullptr;
  }
  return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(base) + first);
}
inline const uint16_t* AreaStart(const void* base, int64_t pitch, int64_t x, int64_t y, int64_t w,
                                 int64_t h) {
  return AreaStart(const_cast<void*>(base), pitch, x, y, w, h);
}

// Row r of an area whose row 0 starts at p.
template <typename T>
inline T* RowAt(T* p, int64_t pitch, int64_t r) {
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + r * pitch);
}

// --- Keyed rows ----------------------------------------------------------------

// d[i] = s[i] unless s[i] is the key, for i < n, one pixel after another.
inline void KeyedRowScalar16(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key) {
  for (int64_t i = 0; i < n; ++i) {
    const uint16_t p = s[i];
    d[i] = p == key ? d[i] : p;
  }
}

// The same pixels, eight at a time where SSE2 is there and the tail one by
// one (a last group overlapping the one before would wait for the store just
// made). Rows whose bytes overlap keep the pixel-by-pixel order.
inline void KeyedRow16(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key) {
  int64_t i = 0;
#if defined(__SSE2__)
  const auto da = reinterpret_cast<uintptr_t>(d), sa = reinterpret_cast<uintptr_t>(s);
  const auto bytes = static_cast<uintptr_t>(n) * 2;
  if (n >= 8 && (da + bytes <= sa || sa + bytes <= da)) {
    const __m128i k = _mm_set1_epi16(static_cast<int16_t>(key));
    const auto eight = [&](int64_t at) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
      const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at));
      const __m128i keyed = _mm_cmpeq_epi16(p, k);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at),
                       _mm_or_si128(_mm_and_si128(keyed, under), _mm_andnot_si128(keyed, p)));
    };
    for (; i + 8 <= n; i += 8)
      eight(i);
    // The tail as the last eight pixels again: drawing a pixel twice from a
    // source apart from the row gives it the same value.
    if (i < n) eight(n - 8);
    return;
  }
#endif
  KeyedRowScalar16(d + i, s + i, n - i, key);
}

// --- Channels ----------------------------------------------------------------
// RGB565: red 11-15, green 5-10, blue 0-4. RGB555: red 10-14, green 5-9, blue
// 0-4; bit 15 belongs to no channel.
constexpr uint32_t RedOf(uint16_t p, bool is565) {
  return is565 ? (p >> 11) : ((p >> 10) & 0x1Fu);
}
constexpr uint32_t GreenOf(uint16_t p, bool is565) {
  return is565 ? ((p & 0x07E0u) >> 5) : ((p & 0x03E0u) >> 5);
}
constexpr uint32_t BlueOf(uint16_t p) {
  return p & 0x001Fu;
}
constexpr uint16_t PackRgb(uint32_t r, uint32_t g, uint32_t b, bool is565) {
  return is565 ? static_cast<uint16_t>((r << 11) | (g << 5) | b)
               : static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

// TColor ($00BBGGRR) to a 16-bit pixel: RGB565 first, then folded to RGB555.
constexpr uint16_t TColorTo16(TColor c, bool is565) {
  const uint32_t v = ((c & 0xF80000u) >> 19) + ((c & 0xFC00u) >> 5) + ((c & 0xF8u) << 8);
  if (is565) return static_cast<uint16_t>(v);
  return static_cast<uint16_t>(((v & 0xFFC0u) >> 1) + (v & 0x001Fu));
}

// ARGB ($AARRGGBB) colour bytes to a 16-bit pixel; the alpha byte is ignored.
constexpr uint16_t ArgbTo16(uint32_t c, bool is565) {
  const uint32_t r = (c >> 16) & 0xFFu;
  const uint32_t g = (c >> 8) & 0xFFu;
  const uint32_t b = c & 0xFFu;
  return is565 ? static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
               : static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// One channel of the biased alpha blend, A in 0..256. The bias of 64 keeps
// the product non-negative so the shift is a plain one; the result always
// lies between s and d.
constexpr uint32_t AlphaChannel(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t product = (s + 64u - d) * a;  // s, d <= 63: never negative
  return d + (product >> 8) - (a >> 2);
}

// Whole-pixel alpha blend of s over d in the given layout, A in 0..256.
constexpr uint16_t AlphaPixel(uint16_t s, uint16_t d, uint32_t a, bool is565) {
  return PackRgb(AlphaChannel(RedOf(s, is565), RedOf(d, is565), a),
                 AlphaChannel(GreenOf(s, is565), GreenOf(d, is565), a),
                 AlphaChannel(BlueOf(s), BlueOf(d), a), is565);
}

// --- Clipping ----------------------------------------------------------------
// A source rectangle placed with its top-left corner at (x, y) and clipped to
// a target of targetWidth x targetHeight pixels.
struct ClippedBlit {
  int64_t srcLeft = 0;  // first visible source pixel
  int64_t srcTop = 0;
  int64_t dstLeft = 0;  // where it lands in the target
  int64_t dstTop = 0;
  int64_t width = 0;
  int64_t height = 0;
};

// False when nothing of the rectangle is visible.
inline bool ClipBlit(int32_t targetWidth, int32_t targetHeight, int32_t x, int32_t y,
                     const TRect& srcRect, ClippedBlit& out) {
  // The target expressed in source coordinates, intersected with the source.
  const int64_t tl = int64_t{srcRect.Left} - x;
  const int64_t tt = int64_t{srcRect.Top} - y;
  const int64_t left = tl > srcRect.Left ? tl : srcRect.Left;
  const int64_t top = tt > srcRect.Top ? tt : srcRect.Top;
  const int64_t right = tl + targetWidth < srcRect.Right ? tl + targetWidth : srcRect.Right;
  const int64_t bottom = tt + targetHeight < srcRect.Bottom ? tt + targetHeight : srcRect.Bottom;
  if (right <= left || bottom <= top) return false;
  out.srcLeft = left;
  out.srcTop = top;
  out.dstLeft = left - srcRect.Left + x;
  out.dstTop = top - srcRect.Top + y;
  out.width = right - left;
  out.height = bottom - top;
  return true;
}

// --- Additive rows -------------------------------------------------------------
// The additive blit has a plain row and, on machines with SSE2 (every x86-64),
// an eight-pixels-at-a-time row; both give the same pixels. The choice is made
// when compiling; BlitAdd16Using lets tests run both on the same picture. The
// battle's many lights take, where the processor has AVX2 (asked when the
// program runs), a sixteen-pixels-at-a-time row of the same pixels.
#if defined(__SSE2__)
#define CLIENT_ADD_ROW_SSE2 1
#else
#define CLIENT_ADD_ROW_SSE2 0
#endif
#if CLIENT_ADD_ROW_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CLIENT_ADD_ROW_AVX2 1
#else
#define CLIENT_ADD_ROW_AVX2 0
#endif

enum class AddRowPath { Scalar, Vector, Avx2 };
constexpr AddRowPath kFastestAddRow = CLIENT_ADD_ROW_SSE2 ? AddRowPath::Vector : AddRowPath::Scalar;

// BlitAdd16 with the row of the given path (Avx2 falls back to Vector where
// the processor lacks it, Vector to Scalar where the build has no vector row).
void BlitAdd16Using(AddRowPath Path, int32_t TargetWidth, int32_t TargetHeight, void* Dst,
                    const void* Src, int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y,
                    const TRect& SrcRect, uint16_t Intensity);

// --- Row-masked blits -----------------------------------------------------------
// BlitRowMasks16 copies a row's drawn pixels one by one, or, on machines with
// AVX-512BW (chosen when the program runs), as one masked load and store per
// row; both give the same pixels. BlitRowMasks16Using lets tests run either
// on the same picture (Avx512 falls back where the machine lacks it).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CLIENT_ROW_MASKS_AVX512 1
#else
#define CLIENT_ROW_MASKS_AVX512 0
#endif

enum class RowMaskPath { Scalar, Avx512 };
bool MachineHasAvx512Bw();
void BlitRowMasks16Using(RowMaskPath Path, int32_t TargetWidth, int32_t TargetHeight, void* Dst,
                         const void* Src, int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y,
                         const TRect& SrcRect, const uint32_t* RowMasks);

// BlitColourMasks16 with the row of the given path: bit by bit, or one
// masked store per 32 columns where the machine has AVX-512BW.
void BlitColourMasks16Using(RowMaskPath Path, int32_t TargetWidth, int32_t TargetHeight, void* Dst,
                            int32_t DstPitch, int64_t X, int64_t Y, int32_t Width, int32_t Height,
                            int32_t Words, const uint32_t* MasksA, uint16_t ColourA,
                            const uint32_t* MasksB, uint16_t ColourB);

// --- Keyed blocks ----------------------------------------------------------------
// A block of keyed rows (KeyedRow16 on each) has, besides the SSE2 rows, a
// sixteen-pixels-at-a-time form for machines with AVX2, chosen when the
// program runs; both give the same pixels. KeyedRowsUsing lets tests run
// either on the same picture (Avx2 falls back where the machine lacks it).
enum class KeyedRowPath { Sse2, Avx2 };
bool MachineHasAvx2();
void KeyedRowsUsing(KeyedRowPath Path, uint16_t* Dst, int64_t DstPitch, const uint16_t* Src,
                    int64_t SrcPitch, int64_t Width, int64_t Height, uint16_t Key);
void KeyedRows(uint16_t* Dst, int64_t DstPitch, const uint16_t* Src, int64_t SrcPitch,
               int64_t Width, int64_t Height, uint16_t Key);

// --- 16-bit stretches ------------------------------------------------------------
// StretchCopy16 and StretchKeyed16 step the source pixel by pixel, or, where
// the machine has AVX2 (asked when the program runs), gather eight pixels per
// shuffle through a table of columns made once per call; both give the same
// pixels. Stretch16Using lets tests run either (Avx2 falls back to Plain
// where the machine lacks it).
enum class StretchRowPath { Plain, Avx2 };
void Stretch16Using(StretchRowPath Path, bool Keyed, void* Dst, const void* Src, int32_t DstPitch,
                    int32_t SrcPitch, const TRect& DstRect, const TRect& SrcRect);
// The copy and keyed modes of the palettised stretches at a scale other than
// one to one gather the same way, from a row of looked-up pixels, for
// pictures of 2048 pixels and more that are not narrowed.
void StretchIndexed16Using(StretchRowPath Path, int32_t TargetWidth, int32_t TargetHeight,
                           void* Dst, const uint8_t* Src, const uint16_t* Palette, int32_t DstPitch,
                           int32_t SrcPitch, TRect& DstRect, TRect& SrcRect, uint8_t Mode,
                           uint32_t Color, bool Layout565);
void StretchLookedUp16Using(StretchRowPath Path, int32_t TargetWidth, int32_t TargetHeight,
                            void* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcStride,
                            TRect& DstRect, TRect& SrcRect, uint8_t Mode, uint32_t Color,
                            bool Layout565);

// --- Copies into display surfaces ---------------------------------------------
// The 15, 24 and 32 bits per pixel rows of CopyRows16 have a plain
// pixel-by-pixel form and, where the processor has AVX2 (asked when the
// program runs), a form of many pixels at a time; both give the same bytes.
// CopyRows16Using lets tests run either (Avx2 falls back to Plain where the
// machine lacks it).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CLIENT_COPY_ROWS_AVX2 1
#else
#define CLIENT_COPY_ROWS_AVX2 0
#endif

enum class CopyRowPath { Plain, Avx2 };
void CopyRows16Using(CopyRowPath Path, int32_t Width, int32_t Height, void* Dst, const void* Src,
                     int32_t BitDepth, int32_t DstPitch, int32_t SrcPitch);

}  // namespace primitives_detail

// Copying the RGB565 frame buffer into a display surface of 15, 16, 24 or 32
// bits per pixel.
#include <algorithm>
#include <cstring>

#include "graphics/primitives.h"
#include "graphics/primitives_internal.h"
#include "platform/app_state.h"

namespace {

using primitives_detail::FitsInt32;

// Bytes per target pixel, 0 for a depth that is not copied.
int64_t BytesPerPixel(int32_t bitDepth) {
  switch (bitDepth) {
    case 15:
    case 16:
      return 2;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

// The first and the last byte of rows rows of rowBytes bytes, pitch apart,
// starting at byte offset start, must be addressable in 32 bits.
bool ByteAreaFits(int64_t start, int64_t pitch, int64_t rows, int64_t rowBytes) {
  if (!FitsInt32(start) || !FitsInt32(pitch)) return false;
  return FitsInt32(start + (rows - 1) * pitch + rowBytes - 1);
}

// Unaligned loads and stores: surface pitches need not be multiples of four.
inline uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void Store16(uint8_t* p, uint16_t v) {
  std::memcpy(p, &v, 2);
}
inline void Store32(uint8_t* p, uint32_t v) {
  std::memcpy(p, &v, 4);
}

// Channels are shifted up into 8 bits, low bits zero (no replication).
void ConvertRow15(uint8_t* dst, const uint8_t* src, int64_t width) {
  for (int64_t i = 0; i < width; ++i) {
    const uint16_t p = Load16(src + 2 * i);
    Store16(dst + 2 * i, static_cast<uint16_t>((p & 0x001Fu) | ((p >> 6) << 5)));
  }
}

inline uint32_t ToBgr(uint32_t p) {
  // Bytes B, G, R, 0 in little-endian memory order.
  return ((p & 0x001Fu) << 3) | ((p & 0x07E0u) << 5) | ((p & 0xF800u) << 8);
}

void ConvertRow24(uint8_t* dst, const uint8_t* src, int64_t width) {
  int64_t i = 0;
  // Four pixels make three whole words.
  for (; i + 4 <= width; i += 4) {
    const uint32_t a = ToBgr(Load16(src + 2 * i));
    const uint32_t b = ToBgr(Load16(src + 2 * i + 2));
    const uint32_t c = ToBgr(Load16(src + 2 * i + 4));
    const uint32_t d = ToBgr(Load16(src + 2 * i + 6));
    Store32(dst + 3 * i, a | (b << 24));
    Store32(dst + 3 * i + 4, (b >> 8) | (c << 16));
    Store32(dst + 3 * i + 8, (c >> 16) | (d << 8));
  }
  for (; i < width; ++i) {
    const uint32_t v = ToBgr(Load16(src + 2 * i));
    dst[3 * i] = static_cast<uint8_t>(v);
    dst[3 * i + 1] = static_cast<uint8_t>(v >> 8);
    dst[3 * i + 2] = static_cast<uint8_t>(v >> 16);
  }
}

void ConvertRow32(uint8_t* dst, const uint8_t* src, int64_t width) {
  for (int64_t i = 0; i < width; ++i) {
    Store32(dst + 4 * i, ToBgr(Load16(src + 2 * i)));  // B, G, R, 0
  }
}

using RowConverter = void (*)(uint8_t*, const uint8_t*, int64_t);

RowConverter PlainConverter(int32_t bitDepth) {
  return bitDepth == 15 ? ConvertRow15 : bitDepth == 24 ? ConvertRow24 : ConvertRow32;
}

#if CLIENT_COPY_ROWS_AVX2
// The same rows sixteen (fifteen and thirty-two bits) or eight (twenty-four
// bits) pixels at a time in portable vector arithmetic, compiled for AVX2;
// the tail goes through the plain row.
using U8x32 = uint8_t __attribute__((vector_size(32)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U16x16 = uint16_t __attribute__((vector_size(32)));
using U32x8 = uint32_t __attribute__((vector_size(32)));

#define CLIENT_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

template <typename V>
CLIENT_AVX2_INLINE V LoadVector(const uint8_t* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

CLIENT_AVX2_INLINE U32x8 ToBgr8(const uint8_t* src) {
  const U32x8 p = __builtin_convertvector(LoadVector<U16x8>(src), U32x8);
  return ((p & 0x001Fu) << 3) | ((p & 0x07E0u) << 5) | ((p & 0xF800u) << 8);
}

__attribute__((target("avx2"))) void ConvertRow15Avx2(uint8_t* dst, const uint8_t* src,
                                                      int64_t width) {
  int64_t i = 0;
  for (; i + 16 <= width; i += 16) {
    const U16x16 p = LoadVector<U16x16>(src + 2 * i);
    const U16x16 v = (p & 0x001Fu) | ((p >> 6) << 5);
    std::memcpy(dst + 2 * i, &v, sizeof v);
  }
  ConvertRow15(dst + 2 * i, src + 2 * i, width - i);
}

__attribute__((target("avx2"))) void ConvertRow24Avx2(uint8_t* dst, const uint8_t* src,
                                                      int64_t width) {
  int64_t i = 0;
  // Each group of eight stores 32 bytes, of which the last eight are the
  // next group's: the group that ends within 32 bytes of the row's end and
  // the pixels after it take the plain row.
  for (; i + 11 <= width; i += 8) {
    const U8x32 b = reinterpret_cast<U8x32>(ToBgr8(src + 2 * i));
    const U8x32 packed =
        __builtin_shufflevector(b, b, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 20, 21,
                                22, 24, 25, 26, 28, 29, 30, 3, 7, 11, 15, 19, 23, 27, 31);
    std::memcpy(dst + 3 * i, &packed, sizeof packed);
  }
  ConvertRow24(dst + 3 * i, src + 2 * i, width - i);
}

__attribute__((target("avx2"))) void ConvertRow32Avx2(uint8_t* dst, const uint8_t* src,
                                                      int64_t width) {
  int64_t i = 0;
  for (; i + 8 <= width; i += 8) {
    const U32x8 v = ToBgr8(src + 2 * i);
    std::memcpy(dst + 4 * i, &v, sizeof v);
  }
  ConvertRow32(dst + 4 * i, src + 2 * i, width - i);
}

RowConverter VectorConverter(int32_t bitDepth) {
  return bitDepth == 15 ? ConvertRow15Avx2 : bitDepth == 24 ? ConvertRow24Avx2 : ConvertRow32Avx2;
}
#endif

// Converts rows x width pixels; all arguments already checked.
void CopyArea(primitives_detail::CopyRowPath path, uint8_t* dst, const uint8_t* src,
              int32_t bitDepth, int64_t dstPitch, int64_t srcPitch, int64_t width, int64_t rows) {
  if (bitDepth == 16) {
    const int64_t rowBytes = 2 * width;
    if (dstPitch == rowBytes && srcPitch == rowBytes) {
      std::memcpy(dst, src, static_cast<size_t>(rowBytes * rows));
      return;
    }
    for (int64_t r = 0; r < rows; ++r) {
      std::memcpy(dst + r * dstPitch, src + r * srcPitch, static_cast<size_t>(rowBytes));
    }
    return;
  }
  RowConverter convert = PlainConverter(bitDepth);
#if CLIENT_COPY_ROWS_AVX2
  if (path == primitives_detail::CopyRowPath::Avx2 && primitives_detail::MachineHasAvx2())
    convert = VectorConverter(bitDepth);
#endif
  (void)path;
  for (int64_t r = 0; r < rows; ++r)
    convert(dst + r * dstPitch, src + r * srcPitch, width);
}

}  // namespace

void primitives_detail::CopyRows16Using(CopyRowPath Path, int32_t Width, int32_t Height, void* Dst,
                                        const void* Src, int32_t BitDepth, int32_t DstPitch,
                                        int32_t SrcPitch) {
  if (IsAppMinimised() || Dst == nullptr || Src == nullptr) return;
  const int64_t bpp = BytesPerPixel(BitDepth);
  if (bpp == 0 || Width <= 0 || Height <= 0) return;
  // A width that is not a multiple of four is copied in full, and no further.
  if (!ByteAreaFits(0, DstPitch, Height, Width * bpp) ||
      !ByteAreaFits(0, SrcPitch, Height, int64_t{Width} * 2)) {
    return;
  }
  CopyArea(Path, static_cast<uint8_t*>(Dst), static_cast<const uint8_t*>(Src), BitDepth, DstPitch,
           SrcPitch, Width, Height);
}

void CopyRows16(int32_t Width, int32_t Height, void* Dst, const void* Src, int32_t BitDepth,
                int32_t DstPitch, int32_t SrcPitch) {
  primitives_detail::CopyRows16Using(primitives_detail::CopyRowPath::Avx2, Width, Height, Dst, Src,
                                     BitDepth, DstPitch, SrcPitch);
}

void CopyRowsClipped16(int32_t SurfaceWidth, int32_t SurfaceHeight, void* SurfaceBits,
                       const void* Src, int32_t BitDepth, int32_t DstPitch, int32_t SrcPitch,
                       int32_t X, int32_t Y, int32_t SrcWidth, int32_t SrcHeight) {
  if (IsAppMinimised() || SurfaceBits == nullptr || Src == nullptr) return;
  const int64_t bpp = BytesPerPixel(BitDepth);
  if (bpp == 0) return;
  // The overlap in source coordinates.
  const int64_t left = std::max<int64_t>(0, -int64_t{X});
  const int64_t top = std::max<int64_t>(0, -int64_t{Y});
  const int64_t right = std::min<int64_t>(SrcWidth, int64_t{SurfaceWidth} - X);
  const int64_t bottom = std::min<int64_t>(SrcHeight, int64_t{SurfaceHeight} - Y);
  if (right <= left || bottom <= top) return;
  const int64_t width = right - left;
  const int64_t rows = bottom - top;
  const int64_t srcStart = top * SrcPitch + 2 * left;
  const int64_t dstStart = (top + Y) * DstPitch + (left + X) * bpp;
  if (!ByteAreaFits(srcStart, SrcPitch, rows, 2 * width) ||
      !ByteAreaFits(dstStart, DstPitch, rows, width * bpp)) {
    return;
  }
  CopyArea(primitives_detail::CopyRowPath::Avx2, static_cast<uint8_t*>(SurfaceBits) + dstStart,
           static_cast<const uint8_t*>(Src) + srcStart, BitDepth, DstPitch, SrcPitch, width, rows);
}

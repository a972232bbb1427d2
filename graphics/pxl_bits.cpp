/*
 * Loads a table of row records from disk and resamples 16-bit pixel rows by it. LoadPxlBits fills
 * the shared PxlHeader and PxlData, and FreePxlBits empties both. BlitPxlRows reads neither
 * global: it works on the table passed to it by reference, so that table must not be reloaded or
 * freed during a blit.
 */
#include "graphics/pxl_bits.h"

#include <algorithm>
#include <cstring>

#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/singletons.h"

TPxlHeader PxlHeader;
std::vector<uint8_t> PxlData;
[[maybe_unused]] const bool kTrackedPxlBits = platform::TrackSingleton(
    "PxlBits", [] { return !PxlData.empty(); }, FreePxlBits);
int32_t SkyOffset = 0;
uint32_t SkyTick = 0;
int32_t SkyLastX = 0;

namespace {

constexpr size_t kHeaderBytes = 20;

int32_t Le32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

// Pixels of A and of B each 4-bit code writes.
struct CodeCounts {
  uint8_t A, B;
};
constexpr CodeCounts CountsOf(uint32_t code) {
  return (code & 3) == 3 || (code >> 2) == 3 ? CodeCounts{0, 0}
                                             : CodeCounts{uint8_t(code & 3), uint8_t(code >> 2)};
}

}  // namespace

void LoadPxlBits() {
  // Freed first, so a missing or short file leaves no old table behind.
  FreePxlBits();
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(ExeDir + "Data\\pxlbits.dat", bytes)) return;
  if (bytes.size() < kHeaderBytes) return;
  const uint8_t* p = bytes.data();
  PxlHeader = TPxlHeader{Le32(p), Le32(p + 4), Le32(p + 8), Le32(p + 12), Le32(p + 16)};
  PxlData.assign(bytes.begin() + kHeaderBytes, bytes.end());
}

void FreePxlBits() {
  PxlHeader = TPxlHeader{};
  PxlData.clear();
  // clear alone would keep the capacity.
  PxlData.shrink_to_fit();
}

void BlitPxlRows(const uint16_t* Src, size_t SrcPixels, uint16_t* Dst, size_t DstPixels,
                 const std::vector<uint8_t>& Data, const TPxlHeader& Header) {
  // A positive SrcPitch keeps recordBytes at 8 or more, so the division below never meets zero.
  if (!Src || !Dst || Header.SrcPitch <= 0 || Header.DstPitch < 0 || Header.RowCount <= 0) return;
  // A word holds eight codes of two source pixels each. SrcPitch 800 gives 50 words and records of
  // 208 bytes.
  const int64_t words = Header.SrcPitch / 16;
  const int64_t recordBytes = 8 + 4 * words;
  // Only whole records count; a cut-off last one is ignored.
  const int64_t records = std::min<int64_t>(Header.RowCount, int64_t(Data.size()) / recordBytes);
  const uint8_t* p = Data.data();
  for (int64_t k = 0; k < records; ++k, p += recordBytes) {
    const int64_t srcRow = Le32(p), dstRow = Le32(p + 4);
    if (srcRow < 0 || dstRow < 0) continue;
    const int64_t s0 = srcRow * Header.SrcPitch;
    if (s0 + words * 16 > int64_t(SrcPixels)) continue;
    int64_t d = dstRow * Header.DstPitch;
    if (d >= int64_t(DstPixels)) continue;
    const uint16_t* s = Src + s0;
    // Room for the most a row can write: no test per pixel.
    const bool roomy = d + words * 32 <= int64_t(DstPixels);
    const uint8_t* w = p + 8;
    for (int64_t i = 0; i < words; ++i, w += 4) {
      uint32_t codes = uint32_t(Le32(w));
      // The source moves on two pixels even when a code writes nothing. Code 9 writes A once and B
      // twice.
      for (int n = 0; n < 8; ++n, codes >>= 4, s += 2) {
        const CodeCounts c = CountsOf(codes & 15);
        if (roomy) {
          for (int a = 0; a < c.A; ++a)
            Dst[d++] = s[0];
          for (int b = 0; b < c.B; ++b)
            Dst[d++] = s[1];
        } else {
          // Fewer than words * 32 pixels remain here, so each write is tested.
          for (int a = 0; a < c.A && d < int64_t(DstPixels); ++a)
            Dst[d++] = s[0];
          for (int b = 0; b < c.B && d < int64_t(DstPixels); ++b)
            Dst[d++] = s[1];
        }
      }
    }
  }
}

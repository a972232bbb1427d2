// The perspective ground's row table: read from "Data\pxlbits.dat" by name,
// then every row record resampled between buffers smaller than the game's,
// so records past either end are met often.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_install.h"
#include "graphics/pxl_bits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzInstall install;
  static std::vector<uint16_t> src(1792 * 24, 0x1234);
  static std::vector<uint16_t> dst(800 * 24);
  install.Put("Data/pxlbits.dat", data, size);
  LoadPxlBits();
  BlitPxlRows(src.data(), src.size(), dst.data(), dst.size(), PxlData, PxlHeader);
  FreePxlBits();
  return 0;
}

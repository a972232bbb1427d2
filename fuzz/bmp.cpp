// The BMP reader: the header, a decode into a small fixed target (the
// overlap path), and a full decode when the picture is small enough.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/bmp_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpInfo info;
  if (!ReadBmpInfo(data, size, info)) {
    uint16_t out[4];
    DecodeBmp(data, size, 0, true, out, 2, 2);
    return 0;
  }
  const uint32_t add = size >= 4 ? uint32_t(data[size - 1]) * 0x010101u : 0;
  std::vector<uint16_t> small(24 * 17);
  DecodeBmp(data, size, add, true, small.data(), 24, 17);
  if (int64_t(info.Width) * info.Height <= 1 << 20) {
    std::vector<uint8_t> bytes(data, data + size);
    std::vector<uint16_t> pixels;
    DecodeBmp(bytes, add, false, pixels, info);
  }
  return 0;
}

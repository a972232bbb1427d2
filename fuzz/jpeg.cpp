// The JPEG decoder behind the large pictures: opening, tile and edge
// rectangles, banded decoding of a small picture; and the perspective row
// table over small buffers, from the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/jpg_decoder.h"
#include "graphics/pxl_bits.h"
#include "platform/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::RecordingMessageBox box;
  platform::SetMessageBoxService(&box);
  {
    TIJL_JpgToBmp dec;
    const std::vector<uint8_t> bytes(data, data + size);
    // Large pictures are refused or cost too much per input; small ones are
    // decoded the way the tiles are.
    if (dec.OpenStream(bytes) && int64_t(dec.Width) * dec.Height <= 1 << 20) {
      const uint32_t add = size > 0 ? uint32_t(data[size - 1]) * 0x010101u : 0;
      std::vector<uint16_t> tile(64 * 64 + 8);
      dec.DecodeRectTo16(tile.data(), Rect(0, 0, 64, 64), add, nullptr);
      const int32_t c = (dec.Width - 1) / 64, r = (dec.Height - 1) / 64;
      dec.DecodeRectTo16(tile.data(), Rect(64 * c, 64 * r, 64 * c + 64, 64 * r + 64), add, nullptr);
      if (dec.Width <= 512 && dec.Height <= 512) {
        std::unique_ptr<uint16_t[]> out;
        dec.DecodeRectBanded(out, Rect(0, 0, dec.Width, dec.Height), add);
      }
    }
  }
  platform::SetMessageBoxService(nullptr);

  // The same bytes as a row table: header fields from the first 20 bytes.
  if (size >= 20) {
    auto le = [&](size_t at) {
      return int32_t(uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 |
                     uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24);
    };
    TPxlHeader h{le(0), le(4), le(8), le(12), le(16)};
    const std::vector<uint8_t> records(data + 20, data + size);
    std::vector<uint16_t> src(64 * 32, 0x1234), dst(48 * 40);
    BlitPxlRows(src.data(), src.size(), dst.data(), dst.size(), records, h);
  }
  return 0;
}

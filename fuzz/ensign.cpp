// Emblem files: the input is read as "user\MySample.ens", and the emblem,
// whole or as far as it was read, is drawn half outside a small buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_install.h"
#include "graphics/ensign.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzInstall install;
  static std::vector<uint16_t> buffer(32 * 16);
  static const bool palette = (InitEnsignPalette(), true);
  (void)palette;
  install.Put("user/MySample.ens", data, size);
  platform::ForgetDirectoryCache();
  TEnsignPixels emblem{};
  LoadEnsignFile("user\\MySample.ens", emblem);
  DrawEnsignClipped(32, 16, emblem, buffer.data(), 64, 20, -4);
  for (int32_t n = 0; n < kEnsignSide * kEnsignSide; ++n)
    SetEnsignPixel(emblem, n, GetEnsignPixel(emblem, n));
  return 0;
}

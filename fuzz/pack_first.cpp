// The first-format pack index reader (32-byte entries).
#include "fuzz/pack_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPack(data, size, 1);
  return 0;
}

// The second-format pack index reader (36-byte entries).
#include "fuzz/pack_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPack(data, size, 2);
  return 0;
}

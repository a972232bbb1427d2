// The music centre's per-character file: any bytes read as its first
// integer. Reading never reads outside the input, and the line written for
// what was read reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "features/housing/music_center.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int32_t entry =
      ReadHouseMusicEntry(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string line = HouseMusicLine(entry);
  if (ReadHouseMusicEntry(line) != entry) std::abort();
  return 0;
}

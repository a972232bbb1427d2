// The list-file reader (".BLs", ".JLs", ".TLs").
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/mrg_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> names;
  // The names are not checked afterwards, so an input fails only if the reader itself crashes,
  // hangs or throws.
  ReadListFile(std::vector<uint8_t>(data, data + size), names);
  return 0;
}

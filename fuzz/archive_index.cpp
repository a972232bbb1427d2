// The trailing-index archive reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TWk_WmgData pack = TWk_WmgData::FromBytes(std::span<const uint8_t>(data, size));
  for (const std::string& name : pack.Names()) {
    // A listed name that cannot be found traps, which the fuzzer reports as a crash.
    if (!pack.Contains(name)) __builtin_trap();
    pack.OffsetOf(name);
    pack.SizeOf(name);
  }
  // Asks for a fixed name that the input need not hold.
  pack.SizeOf("voice.ogg");
  return 0;
}

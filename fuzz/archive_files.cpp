// The archive and pack readers in their file form (each opens a file by
// name and reads its index from the stream): the first input byte picks the
// trailing-index archive (0), the first (1) or the second (2) pack format;
// the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_install.h"
#include "fuzz/pack_common.h"
#include "graphics/mrg_data.h"
#include "sound/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzInstall install;
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  if (mode == 0) {
    install.Put("Data/fuzz.MMG", data + 1, size - 1);
    const TWk_WmgData archive("Data\\fuzz.MMG");
    for (const std::string& name : archive.Names()) {
      if (!archive.Contains(name)) __builtin_trap();
      archive.OffsetOf(name);
      archive.SizeOf(name);
    }
    return 0;
  }
  const std::string name = mode == 1 ? "pic/fuzz.Bmg" : "pic/fuzz.BMeg";
  install.Put(name, data + 1, size - 1);
  try {
    TFq_MrgData pack(name, mode);
    ReadPackEntries(pack);
  } catch (const EPackReadError&) {
  }
  return 0;
}

// Ground-object records: the input is the archive "Data\Wem.MMG", opened by
// name as the map opens it; every entry it lists (and one it does not) is
// loaded as an object and stepped through its frames. No picture database:
// the pictures stay unloaded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_install.h"
#include "sound/archive.h"
#include "world/ground_obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzInstall install;
  install.Put("Data/Wem.MMG", data, size);
  TWk_WmgData pack("Data\\Wem.MMG");
  WemPack = &pack;
  size_t tried = 0;
  for (const std::string& name : pack.Names()) {
    if (++tried > 32) break;
    for (const bool mayDefer : {false, true}) {
      TGroundObj object;
      object.LoadWem("Data\\" + name, mayDefer);
      object.FrameRect();
      object.AdvanceFrame();
      object.FrameRect();
      object.IsInSight();
    }
  }
  TGroundObj absent;
  absent.LoadWem("999999.wem", false);
  WemPack = nullptr;
  return 0;
}

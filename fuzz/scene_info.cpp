// The scene-info reader of the event archive over a stream, at a position
// the first byte gives, then every record read looked up by scene and kind.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "data/scene_info.h"
#include "platform/wave_base.h"

namespace {

void CheckSceneInfo(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint64_t position = data[0];
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    LoadSceneInfo(in, position);
  } catch (const platform::EReadError&) {
    CheckSceneInfo(SceneInfoCount() == 0);
  }
  CheckSceneInfo(size_t(SceneInfoCount()) * 24 <= size);
  // A look-up answers a record of its scene and kind, or the zero record.
  for (uint32_t scene : {0u, 1u, 10u, 100u, 12003u, 65535u}) {
    for (uint32_t kind = 0; kind < 4; ++kind) {
      TSceneInfoRecord out;
      const bool found = SceneInfoOf(uint16_t(scene), uint8_t(kind), out);
      CheckSceneInfo(found ? out.SceneId == scene && out.Kind == kind && out.Name.size() <= 20
                           : out == TSceneInfoRecord{});
    }
  }
  return 0;
}

// The two scene-door files: the input up to its first NUL is the first file,
// the rest the second; then route searches between the scenes they name,
// each route checked to be a chain of doors from the start to the target.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/relate_tbl_mng.h"
#include "data/scene_table.h"

namespace {

void CheckSceneDoors(bool ok) {
  if (!ok) __builtin_trap();
}

// Scenes 1..40 and 1000..1040, as the seeds name them.
TFSceneData* DoorFuzzScenes() {
  static TFSceneData* scenes = [] {
    auto* s = new TFSceneData();
    for (uint16_t id = 1; id <= 40; ++id) {
      s->AddScene(id, 1);
      s->AddScene(uint16_t(1000 + id), 1);
    }
    return s;
  }();
  return scenes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFSceneData* scenes = DoorFuzzScenes();
  static auto doors = std::make_unique<TRelateTblMng>(&scenes);
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t cut = all.find('\0');
  doors->ClearDoors();
  doors->ReadDoorText(all.substr(0, cut));
  if (cut != std::string_view::npos) doors->ReadDoorText2(all.substr(cut + 1));
  static constexpr uint16_t kEnds[] = {0, 1, 2, 3, 7, 40, 1001, 1040, 500};
  for (const uint16_t from : kEnds) {
    CheckSceneDoors(doors->LinkCount(from) >= 0 && doors->LinkCount(from) <= 400);
    for (const uint16_t to : kEnds) {
      const bool found = doors->FindRoute(from, to);
      const int32_t n = doors->RouteLength;
      CheckSceneDoors(n >= 0 && n <= 100 && (found || n == 0));
      CheckSceneDoors(doors->VisitCount <= TRelateTblMng::kVisitBudget + 1);
      if (!found) continue;
      CheckSceneDoors(n > 0 || from == to);
      uint16_t at = from;
      for (int32_t k = 1; k <= n; ++k) {
        const TSceneDoorLink& step = doors->RouteSteps[size_t(k)];
        CheckSceneDoors(step.FromScene == at && step.ToScene != 0);
        at = step.ToScene;
      }
      CheckSceneDoors(at == to);
    }
  }
  return 0;
}

// The route search over a full door graph: 1,500 scenes with 50 doors each.
// Each call clears the search tables and tries up to three times; nothing is
// allocated in a call.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "data/relate_tbl_mng.h"
#include "data/scene_table.h"
#include "fixtures/scene_door_writers.h"

namespace {

constexpr uint16_t kDoorBenchScenes = 1500;
constexpr uint16_t kLonelyScene = 1501;  // not in the scene table: never reached

struct DoorBenchGraph {
  std::unique_ptr<TFSceneData> Scenes = std::make_unique<TFSceneData>();
  TFSceneData* ScenesPtr = Scenes.get();
  std::unique_ptr<TRelateTblMng> Doors;

  DoorBenchGraph() {
    for (uint16_t id = 1; id <= kDoorBenchScenes; ++id)
      Scenes->AddScene(id, 1);
    Doors = std::make_unique<TRelateTblMng>(&ScenesPtr);
    // Scene s leads to 50 scenes spread over the graph, so a search that
    // cannot succeed walks until the depth and visit limits stop it.
    std::vector<fixtures::DoorSceneLine> lines;
    for (uint32_t s = 1; s <= kDoorBenchScenes; ++s) {
      fixtures::DoorSceneLine line{s, {}};
      for (uint32_t k = 1; k <= 50; ++k) {
        const uint32_t to = (s * 7 + k * 31) % kDoorBenchScenes + 1;
        line.Groups.push_back({int64_t(k), int64_t(k * 10), int64_t(k * 20), to, 0, 0});
      }
      lines.push_back(line);
    }
    Doors->ReadDoorText(fixtures::DoorFileText(lines));
  }
};

DoorBenchGraph& DoorGraph() {
  static DoorBenchGraph graph;
  return graph;
}

void BM_FindRouteNoRoute(benchmark::State& state) {
  TRelateTblMng& doors = *DoorGraph().Doors;
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state)
    benchmark::DoNotOptimize(doors.FindRoute(1, kLonelyScene));
  state.counters["allocs"] = double(benchsupport::BenchAllocations() - before);
  state.counters["visits"] = double(doors.VisitCount);
}
BENCHMARK(BM_FindRouteNoRoute)->Unit(benchmark::kMicrosecond);

void BM_FindRouteDirectDoor(benchmark::State& state) {
  TRelateTblMng& doors = *DoorGraph().Doors;
  const uint16_t to = doors.Link(1, 1).ToScene;
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state)
    benchmark::DoNotOptimize(doors.FindRoute(1, to));
  state.counters["allocs"] = double(benchsupport::BenchAllocations() - before);
  if (doors.RouteLength != 1) state.SkipWithError("the first door is not a direct hit");
}
BENCHMARK(BM_FindRouteDirectDoor)->Unit(benchmark::kMicrosecond);

}  // namespace

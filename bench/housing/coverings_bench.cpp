// The coverings of one frame: a one-cell carpet on every cell of the ground
// floor and wallpaper along its two back edges, the carpet's picture looked
// up by its number each frame. The pass may not allocate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "player/layouts.h"

namespace {

constexpr uint16_t kCarpet = 4500;
constexpr uint16_t kWallpaper = 4510;

void BM_HouseCoverings(benchmark::State& state) {
  benchsupport::BenchWorld world;
  namespace f = tables::item_field;
  world.AddIconItem(kCarpet, "Carpet", 0)
      .U8(f::PlaceByte1, 1)
      .U8(f::PlaceByte2, 1)
      .U16(f::PlaceWord1, 7101);
  world.AddIconItem(kWallpaper, "Paper", 0).U16(f::PlaceWord1, 7102).U16(f::PlaceWord2, 7103);
  world.LoadItems();
  world.AddPicture("7101", 60, 30, {150, 40, 50});
  world.AddPicture("7102", 30, 90, {90, 120, 170});
  world.AddPicture("7103", 30, 90, {200, 210, 230});
  world.Player->MapNo = 63600;
  world.Player->FloorKind = 0;
  world.Player->HomeLayout = std::make_unique<TGY_FurnitureMng>();
  SetupHomeLayout(*world.Player->HomeLayout, ItemTable);
  TUtensilManage manage;
  UtensilManage = &manage;
  auto pillars = std::make_unique<TPillarManage>();
  PillarManage = pillars.get();
  manage.SetFloorCovering(kCarpet, 0);
  manage.SetWallCovering(kWallpaper, 0);
  manage.DrawCoverings();
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    manage.DrawCoverings();
    benchmark::ClobberMemory();
  }
  const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
  state.counters["allocations"] = double(allocations);
  state.counters["goal_allocations"] = 0;
  if (allocations != 0) state.SkipWithError("the pass allocated");
  PillarManage = nullptr;
  UtensilManage = nullptr;
}
BENCHMARK(BM_HouseCoverings);

}  // namespace

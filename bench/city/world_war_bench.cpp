// The strategic war's two heavy paths: a full city list of 2,000 entries
// (names, guilds and the grid) read into the registry, and the once-a-frame
// tick of every army with 300 of them marching, which must allocate
// nothing (idle armies cost a flag test).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/instructions.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_manage.h"
#include "fixtures/world_war_bodies.h"
#include "platform/clock.h"

namespace {

std::vector<fixtures::TWarCityEntry> WorldWarBenchCities() {
  std::vector<fixtures::TWarCityEntry> cities;
  for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id) {
    fixtures::TWarCityEntry e;
    e.Id = uint16_t(id);
    e.Owner = uint32_t(10'000 + id);
    e.X = uint16_t(id % 50 + 1);
    e.Y = uint16_t(id / 50 % 50 + 1);
    e.Name = "City" + std::to_string(id);
    e.GuildName = "Guild" + std::to_string(id % 40);
    e.Guild = id % 40;
    cities.push_back(e);
  }
  return cities;
}

void BM_WorldWarCityList2000(benchmark::State& state) {
  auto w = std::make_unique<TWorldVillageManage>();
  WorldVillageManage = w.get();
  const std::string body = fixtures::WorldWarBodies::CityList(WorldWarBenchCities());
  const std::string_view payload = std::string_view(body).substr(1);
  for (auto _ : state) {
    w->RecvCityList(payload);
    benchmark::DoNotOptimize(w->CityCount);
  }
  WorldVillageManage = nullptr;
}
BENCHMARK(BM_WorldWarCityList2000);

void BM_Goal_WorldWarArmiesTick300(benchmark::State& state) {
  auto w = std::make_unique<TWorldVillageManage>();
  WorldVillageManage = w.get();
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id)
    w->StoreCity(id, 10'000 + id, uint16_t(id % 50 + 1), uint16_t(id / 50 % 50 + 1), 0, "C");
  TVillageArmies& armies = VillageArmies();
  armies.ResetAttackers();
  // Three hundred on the march at every tick: one that arrived and ended
  // its fight (and so is no longer walked) sets out again.
  const auto start = [&armies] {
    for (int32_t k = 0; k < 300; ++k)
      if (armies.CityAttackers[size_t(k + 1)][size_t(k % 3 + 1)].Finished != 0)
        armies.StartCityArmy(k + 1, 2000 - k, k % 3 + 1, 28, false);
  };
  start();
  benchsupport::InstructionCounter instructions;
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    clock.Advance(1001);  // every frame a step
    armies.Tick(false);
    if (armies.AwakeCount() < 300) start();
  }
  const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
  instructions.Report(state);
  state.counters["allocations"] = double(allocations);
  state.counters["goal_allocations"] = 0;
  if (allocations != 0) state.SkipWithError("the armies allocated");
  armies.ResetAttackers();
  platform::SetClock(nullptr);
  WorldVillageManage = nullptr;
}
BENCHMARK(BM_Goal_WorldWarArmiesTick300);

}  // namespace

// The registry's linear scans over the 2,000 city ids, run per click or
// per message: the owner's city name (a miss walks every id), a guild's
// city count and the name search, on a full world.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "features/city/world/world_village_manage.h"

namespace {

std::unique_ptr<TWorldVillageManage> FullWorldVillages() {
  auto w = std::make_unique<TWorldVillageManage>();
  for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id) {
    w->StoreCity(id, 10'000 + id, uint16_t(id % 50 + 1), uint16_t(id / 50 % 50 + 1), 0,
                 "City" + std::to_string(id));
    w->SetCityGuild(id, id % 40, "G");
  }
  return w;
}

void BM_WorldVillageOwnerNameMiss(benchmark::State& state) {
  const auto w = FullWorldVillages();
  for (auto _ : state)
    benchmark::DoNotOptimize(w->CityNameOfOwner(1));
}
BENCHMARK(BM_WorldVillageOwnerNameMiss);

void BM_WorldVillageCountGuildCities(benchmark::State& state) {
  const auto w = FullWorldVillages();
  for (auto _ : state)
    benchmark::DoNotOptimize(w->CountGuildCities(7));
}
BENCHMARK(BM_WorldVillageCountGuildCities);

void BM_WorldVillageCityIdByName(benchmark::State& state) {
  const auto w = FullWorldVillages();
  for (auto _ : state)
    benchmark::DoNotOptimize(w->CityIdByName("City1000"));
}
BENCHMARK(BM_WorldVillageCityIdByName);

}  // namespace

// The strategic map per frame: its Paint at 800 x 600 (two blits out of the
// 25.8 MB world picture and the thumbnail, the view frame); and the reading
// of the whole picture cache (one 26 MB read and 6,300 cell copies): the
// thumbnail's part on the loading thread, the world's at the map's first
// opening.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/support/alloc_counter.h"
#include "features/city/map/strategic_map.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_manage.h"
#include "fixtures/strategic_map_writers.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

void BM_StrategicMapPaint(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  {
    TVillageStrategicMap map;
    map.MakeWorldPicture();
    for (size_t i = 0; i < map.WorldPicture.size(); ++i)
      map.WorldPicture[i] = uint16_t(i * 2654435761u >> 16) | 1;
    for (uint16_t& p : map.ThumbPicture)
      p = 0x1234;
    map.Visible = true;
    map.ViewCentreX = 120;
    map.ViewCentreY = 90;
    for (auto _ : state) {
      map.ViewCentreX = map.ViewCentreX >= 230 ? 14 : map.ViewCentreX + 2;
      map.UpdateViewRect();
      map.Paint();
      benchmark::DoNotOptimize(FrameBuffer[800 * 300 + 400]);
    }
  }
  FreeWorkBuffers();
}
BENCHMARK(BM_StrategicMapPaint);

void BM_StrategicMapLoadMapCache(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "bench_strategic_map";
  std::error_code ec;
  fs::create_directories(dir / "Data", ec);
  fixtures::WriteFileAt(dir.string(), "Data/S62332V.Dat",
                        fixtures::StrategicMapCache(fixtures::StrategicTracerPixel));
  platform::SetInstallRoot(dir.string());
  platform::ForgetDirectoryCache();
  {
    TVillageStrategicMap map;
    map.MakeWorldPicture();
    for (auto _ : state) {
      map.LoadMapCache();
      benchmark::DoNotOptimize(map.WorldPicture[4032 * 3199 + 4031]);
    }
  }
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StrategicMapLoadMapCache)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One frame of the map's war with 2,000 cities, 300 armies marching and 500
// occupation flags: the armies' and own marches' ticks alone while the map
// is closed (argument 0), and with the icons placed, marked and named when
// it is open (1).
void BM_StrategicMapWarFrame(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  auto w = std::make_unique<TWorldVillageManage>();
  WorldVillageManage = w.get();
  {
    TVillageStrategicMap map;
    for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id) {
      w->StoreCity(id, 10'000 + id, uint16_t(id % 50 + 1), uint16_t(id / 50 % 50 + 1), 0,
                   "City" + std::to_string(id));
      map.RefreshCityIcon(id);
    }
    for (int32_t k = 0; k < 500; ++k)
      w->StoreOccupyCell(k % 50 + 1, k / 50 + 20, 20'000 + k, uint8_t(k % 3 + 1), "Flag");
    TVillageArmies& armies = VillageArmies();
    armies.ResetAttackers();
    for (int32_t k = 0; k < 300; ++k)
      armies.StartCityArmy(k + 1, 2000 - k, k % 3 + 1, 28, false);
    const bool open = state.range(0) != 0;
    map.Visible = open;
    map.ViewCentreX = 120;
    map.ViewCentreY = 90;
    // The icons and flags are made on their first frame.
    map.UpdateViewRect();
    if (open) map.Paint();
    const uint64_t before = uint64_t(benchsupport::BenchAllocations());
    for (auto _ : state) {
      clock.Advance(1001);
      armies.Tick(open);
      map.MarchTick();
      if (!open) continue;
      map.UpdateViewRect();
      map.Paint();
      benchmark::DoNotOptimize(FrameBuffer[800 * 300 + 400]);
    }
    const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
    state.counters["allocations"] = double(allocations);
    state.counters["goal_allocations"] = 0;
    // The labels are drawn from the registry's strings: a frame allocates nothing.
    if (allocations != 0) state.SkipWithError("the map's war frame allocated");
    armies.ResetAttackers();
  }
  WorldVillageManage = nullptr;
  platform::SetClock(nullptr);
  FreeWorkBuffers();
}
BENCHMARK(BM_StrategicMapWarFrame)->Arg(0)->Arg(1);

}  // namespace

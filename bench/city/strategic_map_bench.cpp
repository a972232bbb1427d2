// The strategic map per frame: its Paint at 800 x 600 (two blits out of the
// 25.8 MB world picture and the thumbnail, the view frame); and the reading
// of the whole picture cache (one 26 MB read and 6,300 cell copies), which
// runs once, on the loading thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "features/city/map/strategic_map.h"
#include "fixtures/strategic_map_writers.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

void BM_StrategicMapPaint(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  {
    TVillageStrategicMap map;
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
    for (auto _ : state) {
      map.LoadMapCache();
      benchmark::DoNotOptimize(map.WorldPicture[4032 * 3199 + 4031]);
    }
  }
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StrategicMapLoadMapCache)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

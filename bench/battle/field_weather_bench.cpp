// One frame of the battle weather of each kind over a scene of 350 chips on
// the screen: the heat (14 drops, the wash, the shimmer and the wave over the
// whole frame) and the storm (70 sparks, the wash and a main flash every
// frame). Each also reports its heap allocations per frame (the target is
// none once the pictures are placed).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "battle/field/field_parts.h"
#include "bench/support/alloc_counter.h"
#include "data/fight_scene_tables.h"
#include "data/table_file.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_battle_weather.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"

namespace {

struct WeatherScene {
  platform::SteppedClock clock;
  platform::NullDisplay display;
  TFightSceInfo scenes;
  TRz_FieldWeather weather;

  explicit WeatherScene(uint8_t kind) {
    platform::SetClock(&clock);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB;
    PicDB->SetDXDraw(&display);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    for (const fixtures::NamedPicture& p : fixtures::SampleBattleWeatherPictures())
      PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    // 350 chips over the cells that lie on the screen.
    fixtures::ChipFileRecord scene;
    scene.SceneNumber = 100;
    for (int32_t i = 0; i < 350; ++i)
      scene.Cells.push_back({uint8_t(1 + i % 8), uint8_t(2 + (i / 8) % 22), 1, 0, 0, 0, 0});
    tables::ListNoticeSink notices;
    scenes.LoadFromBytes(fixtures::MakeChipFile({scene}), notices);
    FightSceneTable = &scenes;
    weather.SetScene(1);
    weather.SetKind(kind);
  }
  ~WeatherScene() {
    FightSceneTable = nullptr;
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
  void Frame() {
    weather.DrawWave();
    weather.Draw(0, 0);
  }
  void Step() {
    FrameTime += 16;
    clock.Advance(10'000);  // past the longest gap between main flashes
  }
};

void RunWeatherFrames(benchmark::State& state, uint8_t kind, int32_t lights) {
  WeatherScene scene(kind);
  scene.Frame();  // places the pictures
  if (scene.weather.LightCount != lights) state.SkipWithError("the pictures were not all placed");
  int64_t allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Step();
    state.ResumeTiming();
    const int64_t before = benchsupport::BenchAllocations();
    scene.Frame();
    allocs += benchsupport::BenchAllocations() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}

void BM_WeatherHeatFrame(benchmark::State& state) {
  RunWeatherFrames(state, 1, 14);
}
BENCHMARK(BM_WeatherHeatFrame);

void BM_WeatherStormFrame(benchmark::State& state) {
  RunWeatherFrames(state, 2, 70);
}
BENCHMARK(BM_WeatherStormFrame);

}  // namespace

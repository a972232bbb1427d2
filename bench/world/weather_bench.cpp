// One frame of weather with every particle pool full: leaves, snow, rain,
// stars, steam, bubbles and ribbons falling over the screen (736 particles)
// and 200 pouches, each kind's two layers run as a cut-scene forcing it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/weather_writers.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/random.h"
#include "player/player.h"
#include "world/map.h"
#include "world/weather.h"

namespace {

// Every particle active, dressed as the first (spawned) one, and falling
// toward a point it never reaches.
template <typename Pool>
void Fill(Pool& pool) {
  const TWeatherParticle first = pool[1];
  for (size_t i = 1; i < pool.size(); ++i) {
    auto& p = pool[i];
    p.Pictures = first.Pictures;
    p.Widths = first.Widths;
    p.FrameHeights = first.FrameHeights;
    p.FrameCount = first.FrameCount;
    p.Variant = first.Variant;
    p.FrameInterval = first.FrameInterval;
    p.Speed = first.Speed;
    p.Amplitude = first.Amplitude;
    p.Arrived = false;
    p.Active = true;
    p.X = int32_t((i * 37) % 800);
    p.Y = int32_t((i * 53) % 600);
    p.TargetX = p.X;
    p.TargetY = 100'000'000;
  }
}

void BM_WeatherFrameAllPoolsFull(benchmark::State& state) {
  fixtures::TempDir dir;
  dir.Write("Pic/weather.Bmg", fixtures::MakeWeatherPicturePack());
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  platform::ForgetDirectoryCache();
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  platform::ScriptedRng rng({3, 1, 4, 1, 5, 9, 2, 6});
  platform::SetRng(&rng);
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  platform::NullDisplay display(800, 600, 16);
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&display);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->OpenPack(ExeDir + "pic\\weather.Bmg");
  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  {
    TMap map(&display, ExeDir);
    SceneMap = &map;
    auto fx = std::make_unique<TKq_EffectManage>();
    // Spawning once names every particle's pictures; then the pools are
    // filled by hand.
    for (const uint8_t kind : {1, 2, 3, 5, 10, 11, 12, 13}) {
      clock.Advance(2000);
      fx->DrawUnderLayer(kind);
      fx->DrawOverLayer(kind);
    }
    fx->PouchCapacity = 200;
    for (int i = 1; i <= TKq_EffectManage::kPouches; ++i)
      fx->AddPouch(i, (i * 41) % 800, 100'000'000);
    const auto refill = [&] {
      Fill(fx->Leaves);
      Fill(fx->Leaves2);
      Fill(fx->Snow);
      Fill(fx->Rain);
      Fill(fx->Stars);
      Fill(fx->Steam);
      Fill(fx->Bubbles);
      Fill(fx->Ribbons);
      for (auto& p : fx->Pouches) {
        if (!p) continue;
        p->Active = true;
        p->Y = int32_t(p->GroundSlot * 3 % 600);
      }
    };
    for (auto _ : state) {
      refill();
      for (const uint8_t kind : {1, 2, 3, 5, 10, 11, 12, 13}) {
        fx->DrawUnderLayer(kind);
        fx->DrawOverLayer(kind);
      }
      fx->PouchFrame();
      clock.Advance(30);
      benchmark::ClobberMemory();
    }
    SceneMap = nullptr;
  }
  LocalPlayer = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetRng(nullptr);
  platform::SetClock(nullptr);
  ExeDir.clear();
  state.SetItemsProcessed(state.iterations() * (736 + 200));
}
BENCHMARK(BM_WeatherFrameAllPoolsFull)->Unit(benchmark::kMicrosecond);

}  // namespace

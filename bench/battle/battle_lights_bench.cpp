// One frame of a skill show's lights: 10 acting fighters with 10 lights
// each, one of them a curved scatter of 100 sub-lights on 20-point curves.
// Update and Draw are timed apart; each also reports the heap allocations
// it made per frame (the target is none).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "battle/presentation/battle_light.h"
#include "bench/support/alloc_counter.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"

namespace {

struct LightShow {
  static constexpr int32_t kFighters = 10;
  static constexpr int32_t kLights = 10;
  platform::SteppedClock clock;
  platform::NullDisplay display;
  std::array<std::array<std::unique_ptr<Pv_TLight>, kLights>, kFighters> lights;

  LightShow() {
    platform::SetClock(&clock);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB;
    PicDB->SetDXDraw(&display);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    // Frames 1..4 of a lit picture (drawn added) and a keyed one.
    for (int32_t f = 1; f <= 4; ++f) {
      fixtures::Picture lit(48, 48, {40, 80, 120});
      PicDB->AddPicture(fixtures::MakeBmp(lit), "S10000" + std::to_string(f), "", 0, true);
      fixtures::Picture keyed(32, 32, {200, 40, 40});
      keyed.At(0, 0) = {0, 255, 0};  // the key colour
      PicDB->AddPicture(fixtures::MakeBmp(keyed), "S42010" + std::to_string(f), "", 0, true);
    }
    for (int32_t i = 0; i < kFighters; ++i) {
      for (int32_t k = 0; k < kLights; ++k) {
        auto l = std::make_unique<Pv_TLight>();
        const int32_t x = 100 + i * 60, y = 150 + k * 30;
        l->SetPathCount(2);
        l->SetPathPoint(1, x, y);
        l->SetPathPoint(2, x + 300, y - 100);
        if (i == 0 && k == 0) {
          l->FName = "S1000";
          l->SetSubCount(100);
          l->FSourceSpread = 20;
          l->FTargetSpread = 60;
          l->FSpeedMin = 50;
          l->FSpeedMax = 150;
          l->FFrameTimeMin = 30;
          l->FFrameTimeMax = 60;
          l->Start(4, 1, 4, 0, 1, 6, 40, 0.1, 255, x, y);
          l->Scatter();
        } else {
          l->FName = k % 2 ? "S1000" : "S4201";
          l->Start(4, 1, 4, 0, 1, k % 3, 40, 0.05, 255, x, y);
        }
        lights[size_t(i)][size_t(k)] = std::move(l);
      }
    }
  }
  ~LightShow() {
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
  void Update() {
    clock.Advance(16);
    for (auto& fighter : lights)
      for (auto& l : fighter)
        l->Update(50);
  }
  void Draw() {
    for (auto& fighter : lights) {
      for (auto& l : fighter) {
        if (l->FPathMode == 5 || l->FPathMode == 6) {
          for (int32_t s = 1; s <= l->FSubCount; ++s)
            if (Pv_TLight* sub = l->SubLight(s); sub && sub->Running()) sub->Draw(0);
        } else if (l->Running()) {
          l->Draw(0);
        }
      }
    }
  }
  // A sub-light that ends is restarted, so the scatter keeps its count.
  void Renew() {
    Pv_TLight& scatter = *lights[0][0];
    for (int32_t s = 1; s <= scatter.FSubCount; ++s) {
      Pv_TLight& sub = *scatter.SubLight(s);
      if (sub.Finished()) {
        sub.FPathIndex = 1;
        sub.FX = sub.FPath[1].X;
        sub.FY = sub.FPath[1].Y;
        sub.FState = Pv_TLight::kRunning;
      }
    }
  }
};

void BM_LightsUpdate(benchmark::State& state) {
  LightShow show;
  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = benchsupport::BenchAllocations();
    show.Update();
    allocs += benchsupport::BenchAllocations() - before;
    state.PauseTiming();
    show.Renew();
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LightsUpdate);

void BM_LightsDraw(benchmark::State& state) {
  LightShow show;
  // The first sight of each picture name (every frame in every direction of
  // the curves) registers it, or its miss, once: not a per-frame cost.
  for (int i = 0; i < 300; ++i) {
    show.Update();
    show.Renew();
    show.Draw();
  }
  int64_t allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    show.Update();
    show.Renew();
    state.ResumeTiming();
    const int64_t before = benchsupport::BenchAllocations();
    show.Draw();
    allocs += benchsupport::BenchAllocations() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LightsDraw);

}  // namespace

// Light effects: a frame of 50 lights updated and drawn, strip lights (one
// picture, a rectangle a frame) and frame lights (a name lookup a frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actors/light.h"
#include "bench/gui/bench_pictures.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "shell/main_form.h"

namespace {

constexpr int kLights = 50;

// The picture database, frame buffer and clocks a frame of lights needs.
class LightScene {
 public:
  LightScene() {
    AllocateWorkBuffers();
    ScreenWidth = 800;
    ScreenHeight = 600;
    form_.DXDraw1 = &display_;
    Form1 = &form_;
    platform::SetClock(&clock_);
    db_.SetDXDraw(&display_);
    db_.SetBuffer(FrameBuffer);
    db_.SetPixelBudget(15'728'640);
    PicDB = &db_;
    // Eight 64 x 64 frames stacked in one strip picture.
    db_.AddPicture(fixtures::MakeBmp(Glow(64, 512, 180)), "L7001", "", 0, true);
    for (int f = 0; f <= 12; ++f) {
      char name[16];
      std::snprintf(name, sizeof name, "S10777%02d", f);
      db_.AddPicture(fixtures::MakeBmp(Glow(80, 80, uint8_t(10 * f))), name, "", 0, true);
    }
    FrameTime = clock_.TickCount();
  }
  ~LightScene() {
    PicDB = nullptr;
    Form1 = nullptr;
    FrameTime = 0;
    platform::SetClock(nullptr);
    FreeWorkBuffers();
  }
  LightScene(const LightScene&) = delete;
  LightScene& operator=(const LightScene&) = delete;

  // One frame of 30 ms.
  void Tick() {
    clock_.Advance(30);
    FrameTime = clock_.TickCount();
  }

 private:
  platform::SteppedClock clock_;
  platform::NullDisplay display_{800, 600, 16};
  TForm1 form_;
  TFq_CachePicDB db_;
};

int32_t Spread(int i, int32_t range) {
  return int32_t((uint32_t(i) * 2654435761u) >> 8) % range;
}

// Half stand and loop additively, half fly across the screen colour-keyed and
// start again when they land.
void BM_FrameOf50StripLights(benchmark::State& state) {
  LightScene scene;
  std::vector<std::unique_ptr<TLight>> lights;
  const auto start = [](TLight& light, int i) {
    const bool flying = i % 2 == 1;
    light.StartNumbered(7001, 60, 1, 8, 8, flying ? 3 : 0, 40 + Spread(i, 720),
                        80 + Spread(i + 7, 500), flying ? 255 : 120, true, 0,
                        40 + Spread(i + 3, 720), 80 + Spread(i + 11, 500), 0.3);
  };
  for (int i = 0; i < kLights; ++i) {
    lights.push_back(std::make_unique<TLight>());
    start(*lights.back(), i);
  }
  for (auto _ : state) {
    scene.Tick();
    for (int i = 0; i < kLights; ++i) {
      TLight& light = *lights[size_t(i)];
      if (light.Number == 0) start(light, i);
      light.UpdateAndDraw(true);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLights);
}
BENCHMARK(BM_FrameOf50StripLights);

// Frame lights of 13 numbered pictures, additive, replayed when finished.
void BM_FrameOf50FrameLights(benchmark::State& state) {
  LightScene scene;
  std::vector<std::unique_ptr<TMLight>> lights;
  for (int i = 0; i < kLights; ++i) {
    lights.push_back(std::make_unique<TMLight>());
    lights.back()->Play("S10777", 12, uint8_t(i % 12), 50);
  }
  for (auto _ : state) {
    scene.Tick();
    for (int i = 0; i < kLights; ++i) {
      TMLight& light = *lights[size_t(i)];
      if (light.IsFinished()) light.Rewind();
      light.Draw(40 + Spread(i, 720), 80 + Spread(i + 5, 500));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLights);
}
BENCHMARK(BM_FrameOf50FrameLights);

}  // namespace

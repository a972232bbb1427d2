// One frame of a scene's door lights: 30 lit doors inside the view, each a
// 48 x 40 frame of a 13-frame strip drawn additively, as the frame function
// draws them after the actors.
#include <benchmark/benchmark.h>

#include "actors/actor_context.h"
#include "features/events/door_lights.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"

namespace {

fixtures::Picture Strip() {
  fixtures::Picture pic(48, 40 * 13, fixtures::Rgb{0, 0, 0});
  for (int32_t y = 0; y < pic.Height; ++y)
    for (int32_t x = 8; x < 40; ++x)
      pic.At(x, y) = {uint8_t(120 + x), uint8_t(90 + y % 40), 60};
  return pic;
}

void BM_DoorLightsFrame(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  AllocateWorkBuffers();
  ScreenWidth = 800;
  ScreenHeight = 600;
  platform::NullDisplay display{800, 600, 16};
  TFq_CachePicDB db;
  db.SetDXDraw(&display);
  db.SetBuffer(FrameBuffer);
  db.SetPixelBudget(15'728'640);
  PicDB = &db;
  db.AddPicture(fixtures::MakeBmp(Strip()), "DoorLight", "", 0, true);
  ActorContextLinks().ViewFrame = [] {
    TViewFrame v;
    v.HasMap = true;
    v.ViewX = 1000;
    v.ViewY = 2000;
    return v;
  };
  TWk_Door doors;
  for (int32_t i = 0; i < 30; ++i)
    doors.Add("DoorLight", 1050 + 24 * i, 2100 + 15 * i, 24, 300, 13);
  for (auto _ : state) {
    clock.Advance(30);
    doors.DrawAll();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 30);
  ActorContextLinks() = {};
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_DoorLightsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

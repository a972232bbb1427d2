// One frame of the CG presentation: the script's step, the 1,024 x 640
// background (decoded once, then drawn from its tiles) and the four actors
// of the stage, as the frame function runs them while a scene shows.
#include <benchmark/benchmark.h>

#include "features/events/avg_manage.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"

namespace {

fixtures::Bytes Background() {
  fixtures::Picture pic(1024, 640);
  uint32_t seed = 7;
  for (int32_t y = 0; y < 640; ++y) {
    for (int32_t x = 0; x < 1024; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int grain = int(seed >> 28);
      pic.At(x, y) = {uint8_t((x / 4 + grain) & 255), uint8_t((y / 3 + grain) & 255), 90};
    }
  }
  return fixtures::MakeJpeg(pic, {.Quality = 85});
}

void BM_CgFrame(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  AllocateWorkBuffers();
  platform::NullDisplay display{800, 600, 16};
  TFq_CachePicDB db;
  db.SetDXDraw(&display);
  db.SetBuffer(FrameBuffer);
  PicDB = &db;
  db.AddJpgFromStream(Background(), "bgp1");
  TAvgManage cg;
  AvgManage = &cg;
  cg.StartCutScene(1, 0);
  for (int32_t slot = 1; slot <= 4; ++slot)
    cg.PlaceNpcActor(uint32_t(10'000 + slot), 0, 0, 0, slot);
  cg.Actors[2]->TalkState = 2;
  for (auto _ : state) {
    clock.Advance(30);
    cg.UpdateFrame();
    cg.DrawBackground();
    cg.DrawActors();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
  AvgManage = nullptr;
  PicDB = nullptr;
  db.FreeJpgs();
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_CgFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

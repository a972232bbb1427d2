// The role picture viewer's frame: a full-screen 800 x 600 picture and the
// model 4 style 3 overlay, drawn every frame while it shows; milliseconds per
// frame (well under the 30 ms frame) and the allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/pic_db.h"
#include "login/role_viewer.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

void BM_RoleViewerDraw(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  const fixtures::Bytes jpeg = fixtures::MakeJpeg(fixtures::TiledPicture(800, 600));
  PicDB->AddJpgFromStream(std::vector<uint8_t>(jpeg.begin(), jpeg.end()), "JRole_4_3");
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(160, 400, {200, 40, 40})), "BRole_4_3", "",
                    0, true);
  TPlayer player;
  player.BodyType = 4;
  player.LookVariant = 3;
  LocalPlayer = &player;
  {
    TZi_SHowHumInfoForm viewer;
    viewer.Show();
    if (viewer.LargePicture == -1 || viewer.Overlay == -1) state.SkipWithError("no pictures");
    viewer.Draw();  // the picture's tiles are decoded on first use
    int64_t allocations = 0;
    for (auto _ : state) {
      const int64_t before = benchsupport::BenchAllocations();
      viewer.Draw();
      allocations += benchsupport::BenchAllocations() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
  }
  LocalPlayer = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
}
BENCHMARK(BM_RoleViewerDraw)->Unit(benchmark::kMillisecond);

}  // namespace

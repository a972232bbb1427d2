// The small map of a 100 x 80-tile ground picture built frame by frame from
// nothing: the frames it takes and the slowest frame, as the frame function
// runs the builder once a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "features/travel/small_map.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/pic_db.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "world/map.h"

namespace {

void BM_SmallMapBuildAll(benchmark::State& state) {
  constexpr int32_t kCols = 100;
  constexpr int32_t kRows = 80;
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  platform::NullDisplay display{800, 600, 16};
  TFq_CachePicDB db;
  db.SetDXDraw(&display);
  db.SetBuffer(FrameBuffer);
  db.SetPixelBudget(15'728'640);
  PicDB = &db;
  const fixtures::Bytes jpeg =
      fixtures::MakeJpeg(fixtures::TiledPicture(kCols * 64, kRows * 64), {.Quality = 85});

  TMap map;
  map.Width = kCols * 64;
  map.Height = kRows * 64;
  map.LayerCount = 1;
  map.Layers[1] = TGroundLayer{0, 0, 10003, 0};
  TSmallMapFrameInfo frame;
  frame.ViewWidth = 160;
  frame.ViewHeight = 136;
  int64_t frames = 0;
  double worstMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db.FreeJpgs();
    db.AddJpgFromStream(jpeg, "10003");
    map.LayerPictures[1] = db.IndexOfJpg("10003");
    // No file is read or written: the map is attached without a cache.
    TFq_SmallMap small(&frame);
    small.ZoomDivisor = 16;
    small.SetSize(map.Width, map.Height);
    small.SceneMapRef = &map;
    small.Parts.assign(1, TMapInfo{});
    TMapInfo& part = small.Parts[0];
    part.PictureIndex = map.LayerPictures[1];
    part.TileCols = db.JpgTileCols(part.PictureIndex);
    part.TileRows = db.JpgTileRows(part.PictureIndex);
    part.ClearCells();
    state.ResumeTiming();
    frames = 0;
    while (!part.Complete && frames < 100'000) {
      const auto start = std::chrono::steady_clock::now();
      small.Build();
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      worstMs = std::max(worstMs, took.count());
      FrameTime += 30;
      ++frames;
    }
    benchmark::DoNotOptimize(small.Pixels.data());
  }
  state.counters["frames"] = double(frames);
  state.counters["worst_frame_ms"] = worstMs;
  PicDB = nullptr;
  FreeWorkBuffers();
}
BENCHMARK(BM_SmallMapBuildAll)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// A 300-pixel horizontal slider drawn each frame: the fill is one blit per
// pixel of the thumb's offset, so the slider at its far end is the cost.
#include <benchmark/benchmark.h>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"

namespace {

// Times the repainting of one slider with its thumb at position 0, 50 or 100, using gradient
// pictures made here. The screen size, work buffers and PicDB are globals, so they are set up
// before the slider exists and torn down once its inner scope has ended.
fixtures::Picture Gradient(int32_t w, int32_t h) {
  fixtures::Picture p(w, h);
  // The second channel wraps in tall pictures: at y = 31, 8 + 8 * 31 = 256 is stored as 0.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.At(x, y) = {uint8_t(8 + 4 * (x % 32)), uint8_t(8 + 8 * y), 0x40};
  return p;
}

void BM_SliderPaint(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  PicDB = new TFq_CachePicDB();
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->AddPicture(fixtures::MakeBmp(Gradient(40, 10)), "Track", "", 0, true);
  PicDB->AddPicture(fixtures::MakeBmp(Gradient(16, 48)), "Thumb", "", 0, true);
  PicDB->AddPicture(fixtures::MakeBmp(Gradient(1, 10)), "Fill", "", 0, true);
  {
    TFq_ScrollButton slider;
    slider.SetPicture("Track", 200, 300, 300, 10, true, 0, 0, 40, 10);
    slider.SetVertical(false);
    slider.SetThumbPicture("Thumb", 0, 0, 16, 16);
    slider.SetFillPicture("Fill", 0, 0, 1, 10);
    slider.SetThumbMargins(4, 6);
    slider.SetRange(101, 1);
    slider.SetPosition(int32_t(state.range(0)));
    for (auto _ : state) {
      slider.Paint();
      // Row 300, column 250 lies on the track's top row, 50 pixels in from its left edge.
      benchmark::DoNotOptimize(FrameBuffer[300 * 800 + 250]);
    }
    state.counters["fill_columns"] = slider.ThumbOffset + 1;
  }
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
}
BENCHMARK(BM_SliderPaint)->Arg(0)->Arg(50)->Arg(100);

}  // namespace

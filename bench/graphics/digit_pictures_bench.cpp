// Digit strips: a frame's worth of 200 digit boxes (50 four-digit numbers),
// stretched into the box kinds or scaled by name as the battle's damage
// numbers are.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/strip_writers.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"

namespace {

constexpr int kNumbers = 50;  // of four digits each

// Runs Frame in a picture database holding every digit strip (16 x 20
// digits), drawing into the frame buffer.
void WithDigitStrips(benchmark::State& state, const std::function<void()>& Frame) {
  AllocateWorkBuffers();
  ScreenWidth = 800;
  ScreenHeight = 600;
  {
    TFq_CachePicDB db;
    db.SetBuffer(FrameBuffer);
    db.SetPixelBudget(15'728'640);
    const fixtures::Bytes strip =
        fixtures::MakeBmp(fixtures::MakeGlyphStrip(16, 20, fixtures::kMainInfoGlyphs));
    for (const char* name : {"Num_White3_1", "Num_YellowRed10_2", "Num_Blue10_1", "Num_MainInfo"})
      db.AddPicture(strip, name, "", 0, true);
    PicDB = &db;
    LoadNumberPictures();
    for (auto _ : state) {
      Frame();
      benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNumbers * 4);
    ResetDigitPictures();
    PicDB = nullptr;
  }
  FreeWorkBuffers();
}

void BM_200DigitBoxesStretched(benchmark::State& state) {
  WithDigitStrips(state, [] {
    for (int i = 0; i < kNumbers; ++i)
      DrawNumberWithSet(40 + (i % 10) * 70, 40 + (i / 10) * 100, 1000 + i * 173, 1, uint8_t(i % 11),
                        i % 2 == 0, true);
  });
}
BENCHMARK(BM_200DigitBoxesStretched)->Unit(benchmark::kMicrosecond);

void BM_200DigitBoxesScaledByName(benchmark::State& state) {
  WithDigitStrips(state, [] {
    for (int i = 0; i < kNumbers; ++i)
      DrawScaledNumberByName(60 + (i % 10) * 70, 40 + (i / 10) * 100, -(1000 + i * 173),
                             i % 2 == 0 ? "Num_YellowRed10_2" : "Num_Blue10_1",
                             uint16_t(80 + i % 5 * 20), false, true, true);
  });
}
BENCHMARK(BM_200DigitBoxesScaledByName)->Unit(benchmark::kMicrosecond);

}  // namespace

// The guild window's emblem page: one frame of its overlay (the 576 grid
// cells, the packed preview and a full strip) into a frame buffer, and one
// flood fill over a blank picture.
#include <benchmark/benchmark.h>

#include "bench/support/paint_screen.h"
#include "features/guild/guild_emblem_editor.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"

namespace {

void BM_GuildEmblemPageFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  TFq_Form host;
  host.SetPicture("", 400, 40, 300, 480, false, 0, 0, 0, 0);
  TGuildEmblemEditor page(host);
  page.Open();
  TEnsignPixels emblem{};
  for (int32_t k = 0; k < kEmblemStripCells; ++k)
    page.Core.AddEmblem(emblem, "sample");
  TFq_HInputDevice device;
  for (auto _ : state) {
    page.Paint();
    page.PaintOverlay(device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GuildEmblemPageFrame)->Unit(benchmark::kMicrosecond);

void BM_GuildEmblemFloodFill(benchmark::State& state) {
  TFq_Form host;
  TGuildEmblemEditor page(host);
  uint8_t colour = 0;
  for (auto _ : state) {
    page.Core.Colour = colour;
    colour = uint8_t((colour + 1) % 15);
    page.Core.FloodFill(12, 12);
    benchmark::DoNotOptimize(page.Core.Canvas[0]);
  }
}
BENCHMARK(BM_GuildEmblemFloodFill)->Unit(benchmark::kMicrosecond);

}  // namespace

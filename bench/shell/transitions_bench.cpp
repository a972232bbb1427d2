// One mid-way step of each family of scene transitions on an 800 x 600
// frame in the world: the fade (1), the squeezes (3, 5), the shrinking cells
// (7), the sliding rows and columns (9, 11), the falling cells (13) and the
// darkened still picture (16). The capture is done once before timing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/display_globals.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

struct TransitionBench {
  explicit TransitionBench(uint8_t kind) {
    AllocateWorkBuffers();
    ScreenWidth = 800;
    ScreenHeight = 600;
    for (int32_t i = 0; i < 800 * 600; ++i)
      FrameBuffer[i] = uint16_t(i * 2654435761u >> 16);
    ctrl.InWorld = 1;
    FCtrl = &ctrl;
    form.StartTransition(kind);
    form.Transition();  // the first step captures
    // The middle of the kind's steps: it neither captures nor ends there.
    midStep = kind == 1 || kind == 16 ? 8 : 10;
  }
  ~TransitionBench() {
    form.freeGridBuf();
    FCtrl = nullptr;
    FreeWorkBuffers();
  }
  TransitionBench(const TransitionBench&) = delete;
  TransitionBench& operator=(const TransitionBench&) = delete;

  TFCtrl ctrl;
  TForm1 form;
  uint8_t midStep = 10;
};

void BM_TransitionStep(benchmark::State& state) {
  const auto kind = uint8_t(state.range(0));
  TransitionBench bench(kind);
  for (auto _ : state) {
    bench.form.TransStep = bench.midStep;
    bench.form.Transition();
    benchmark::DoNotOptimize(FrameBuffer[400 * 800 + 300]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransitionStep)
    ->ArgName("kind")
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->Arg(7)
    ->Arg(9)
    ->Arg(11)
    ->Arg(13)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

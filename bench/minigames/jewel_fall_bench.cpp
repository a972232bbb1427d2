// The jewel duel's fall stage: one frame of the stage with its fall step,
// the bottom row empty and the refill waiting over every column. It must
// stay far under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "minigames/touch/touch_main.h"
#include "platform/clock.h"

namespace {

void BM_JewelFallStage(benchmark::State& state) {
  TTouchMain game;
  game.InMatch = 1;
  game.Phase = TTouchMain::kPlaying;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t i = 1; i <= TTouchMain::kRows; ++i)
      for (int32_t j = 1; j <= TTouchMain::kRows; ++j) {
        game.Board[i][j].Kind = i == TTouchMain::kRows ? -1 : 1 + (i + j) % 6;
        game.Board[i][j].Removed = -1;
        game.Refill[i][j] = 1 + (i * j) % 6;
      }
    game.StageByte[TTouchMain::kFall] = TTouchMain::kFall;
    game.CurrentStage = TTouchMain::kFall;
    game.StepTime = double(GetTickCount()) - 1000;  // the step is due
    state.ResumeTiming();
    game.DrawMatch();
    if (game.Board[TTouchMain::kRows][1].Kind == -1) state.SkipWithError("no fall step ran");
  }
}
BENCHMARK(BM_JewelFallStage)->Unit(benchmark::kMicrosecond);

}  // namespace

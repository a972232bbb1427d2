// The battle grid functions, one call per iteration over a spread of cells
// and pixels (later battle code calls them thousands of times a frame).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "battle/rules/battle_grid.h"

namespace {

// Must stay a power of two: the loops wrap their index with & (kPoints - 1), so 1023 + 1 becomes
// 1024 & 1023 = 0.
constexpr int kPoints = 1024;

struct Points {
  std::array<int32_t, kPoints> X{};
  std::array<int32_t, kPoints> Y{};
  // Spans must be above zero, as they are divisors; values run from the offset to offset + span -
  // 1. The fixed seed gives equal arguments equal points in every run.
  Points(int32_t spanX, int32_t spanY, int32_t offX, int32_t offY) {
    uint32_t s = 12345;
    for (int i = 0; i < kPoints; ++i) {
      // Unsigned arithmetic wraps modulo 2^32; the low bits of such a generator repeat quickly, so
      // the shift drops eight.
      s = s * 1103515245u + 12345u;
      X[i] = int32_t((s >> 8) % uint32_t(spanX)) + offX;
      s = s * 1103515245u + 12345u;
      Y[i] = int32_t((s >> 8) % uint32_t(spanY)) + offY;
    }
  }
};

void BM_ScreenToBattleCell(benchmark::State& state) {
  // X covers -250..4949 and Y -100..2599, so negative pixels are timed too.
  const Points p(5200, 2700, -250, -100);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScreenToBattleCell(p.X[i], p.Y[i]));
    i = (i + 1) & (kPoints - 1);
  }
}
BENCHMARK(BM_ScreenToBattleCell);

void BM_BattleCellStepByName(benchmark::State& state) {
  const Points p(51, 101, 0, 0);
  constexpr const char* kNames[8] = {"T", "RT", "R", "RB", "B", "LB", "L", "LT"};
  int i = 0;
  for (auto _ : state) {
    // The same three bits pick the name and the last argument, so only eight pairings occur.
    benchmark::DoNotOptimize(BattleCellStepByName(kNames[i & 7], {p.X[i], p.Y[i]}, i & 7));
    i = (i + 1) & (kPoints - 1);
  }
}
BENCHMARK(BM_BattleCellStepByName);

void BM_BattleCellDistance(benchmark::State& state) {
  const Points a(51, 101, 0, 0);
  // Equal to a, hence the reversed index below: point 0 meets point 1023, and no index meets
  // itself.
  const Points b(51, 101, 0, 0);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        BattleCellDistance(a.X[i], a.Y[i], b.X[kPoints - 1 - i], b.Y[kPoints - 1 - i]));
    i = (i + 1) & (kPoints - 1);
  }
}
BENCHMARK(BM_BattleCellDistance);

// The slowest of them: a diagonal walk of up to 50 steps.
void BM_QuadrantToward(benchmark::State& state) {
  const Points a(51, 101, 0, 0);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QuadrantToward(a.X[i], a.Y[i], a.X[kPoints - 1 - i], a.Y[kPoints - 1 - i], true));
    i = (i + 1) & (kPoints - 1);
  }
}
BENCHMARK(BM_QuadrantToward);

}  // namespace

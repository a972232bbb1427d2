// The city grid's geometry runs hundreds of times a frame (the hover pass,
// the walking): it must allocate nothing; the benchmark counts the
// allocations of its loop and fails when there are any. The walk search
// runs once a click, in a maze and toward a goal it cannot reach, and must
// stay well inside a frame.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/instructions.h"
#include "features/city/model/architecture_mng.h"

namespace {

constexpr uint8_t kCityKind = 3;  // x 21..54, y 32..46

void CheckNoAllocations(benchmark::State& state, uint64_t before) {
  const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
  state.counters["allocations"] = double(allocations);
  state.counters["goal_allocations"] = 0;
  if (allocations != 0) state.SkipWithError("the grid allocated");
}

void BM_Goal_CityPointToCell(benchmark::State& state) {
  const auto grid = MakeWorldCityGrid(nullptr);
  int32_t x = 0;
  benchsupport::InstructionCounter instructions;
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    x = (x + 37) % 3000;
    benchmark::DoNotOptimize(grid->ScreenToCell({x, 377}));
  }
  // Reported after the check: a counter's entry allocates.
  CheckNoAllocations(state, before);
  instructions.Report(state);
}
BENCHMARK(BM_Goal_CityPointToCell);

void BM_Goal_CityCellToScreen(benchmark::State& state) {
  const auto grid = MakeWorldCityGrid(nullptr);
  int32_t x = 0;
  benchsupport::InstructionCounter instructions;
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    x = x % 66 + 1;
    benchmark::DoNotOptimize(grid->CellToScreen({x, 32}));
  }
  // Reported after the check: a counter's entry allocates.
  CheckNoAllocations(state, before);
  instructions.Report(state);
}
BENCHMARK(BM_Goal_CityCellToScreen);

TPoint CityBenchPoint(const TArchitectureMng& g, TPoint cell) {
  const TPoint v = g.CellToScreen(cell);
  return {v.X - g.OriginX, v.Y - g.OriginY + 25};
}

// Walls on every other column with their gap at alternating ends: the way
// winds across the whole plot.
void CityBenchMaze(TArchitectureMng& g) {
  for (int32_t x = 23; x <= 51; x += 4)
    for (int32_t y = 32; y <= 46; ++y) {
      const bool gapTop = (x / 4) % 2 == 0;
      if ((gapTop && y == 32) || (!gapTop && y == 46)) continue;
      g.SetCellValue({x, y}, 77);
    }
}

void BM_Goal_CityWalkPathMaze(benchmark::State& state) {
  const auto grid = MakeWorldCityGrid(nullptr);
  CityBenchMaze(*grid);
  TArchitectureMng::TWalkPath path{};
  int32_t count = 0;
  benchsupport::InstructionCounter instructions;
  for (auto _ : state) {
    grid->FindWalkPath(CityBenchPoint(*grid, {21, 46}), CityBenchPoint(*grid, {54, 40}), 1, 0, 0,
                       800, 600, count, path, kCityKind);
    benchmark::DoNotOptimize(path);
  }
  instructions.Report(state);
  state.counters["points"] = double(count);
  // Once a click: well inside a frame.
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_Goal_CityWalkPathMaze)->Unit(benchmark::kMicrosecond);

void BM_Goal_CityWalkPathUnreachable(benchmark::State& state) {
  const auto grid = MakeWorldCityGrid(nullptr);
  // A closed ring around the goal: the search floods everything else.
  for (int32_t x = 44; x <= 50; ++x)
    for (const int32_t y : {35, 43})
      grid->SetCellValue({x, y}, 77);
  for (int32_t y = 35; y <= 43; ++y)
    for (const int32_t x : {44, 50})
      grid->SetCellValue({x, y}, 77);
  TArchitectureMng::TWalkPath path{};
  int32_t count = 0;
  benchsupport::InstructionCounter instructions;
  for (auto _ : state) {
    grid->FindWalkPath(CityBenchPoint(*grid, {22, 45}), CityBenchPoint(*grid, {47, 39}), 1, 0, 0,
                       800, 600, count, path, kCityKind);
    benchmark::DoNotOptimize(path);
  }
  instructions.Report(state);
  state.counters["points"] = double(count);
  // Once a click: well inside a frame.
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_Goal_CityWalkPathUnreachable)->Unit(benchmark::kMicrosecond);

}  // namespace

// The far-walk route search: a plan on an open 900 x 900 map with the target
// 200 cells away, the same with a wall across the line and with a wall far
// from it, plans 90 and 42 steps across a wall, a plan through a maze whose floods
// do not meet, and the pass map's rebuild after a map load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/instructions.h"
#include "player/route_search.h"

namespace routesearch {
namespace {

struct BenchMap {
  std::vector<uint8_t> Bytes = std::vector<uint8_t>(size_t(MaxCells + 1) * (MaxCells + 1), 0);
  TSceneCells Cells() { return TSceneCells{Bytes.data(), 0, 0}; }
  void Coarse(int32_t x, int32_t y, uint8_t v) {
    for (int32_t dc = 0; dc < 2; ++dc)
      for (int32_t dr = 0; dr < 2; ++dr)
        Cells().SetCell(2 * x + 2 + dc, 2 * y + 2 + dr, v);
  }
};

// Walls every 4 coarse columns, open alternately at the top and the bottom,
// so the way is several times longer than a flood goes.
void Maze(BenchMap& m) {
  for (int32_t x = 12; x <= 220; x += 4)
    for (int32_t y = 10; y <= 60; ++y)
      if ((x / 4) % 2 == 0 ? y != 60 : y != 10) m.Coarse(x, y, 1);
}

void RunPlans(benchmark::State& state, BenchMap& map, int32_t fromX, int32_t fromY, int32_t toX,
              int32_t toY) {
  TWalkPassMap pass;
  pass.Build(map.Cells(), MaxCells, MaxCells);
  auto search = std::make_unique<TRouteSearch>();
  TRouteRequest r;
  r.Cells = map.Cells();
  r.Pass = &pass;
  r.PosX = 40 * fromX + 20;
  r.PosY = 40 * fromY + 20;
  r.DestX = 40 * toX + 20;
  r.DestY = 40 * toY + 20;
  r.ViewX = r.PosX - 400;
  r.ViewY = r.PosY - 300;
  size_t points = 0;
  bool reaches = false;
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    const TRouteResult result = search->Plan(r);
    points = result.Points.size();
    reaches = points > 0 && std::abs(result.Points.back().X - r.DestX) <= 40 &&
              std::abs(result.Points.back().Y - r.DestY) <= 40;
    benchmark::DoNotOptimize(result.Points.data());
  }
  count.Report(state);
  state.counters["points"] = double(points);
  state.counters["reaches"] = reaches ? 1 : 0;
}

// A wall of 16 coarse cells square to the line from (x0, y0) to (x1, y1),
// centred on the point `share` of the way along it.
void WallAcross(BenchMap& m, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double share) {
  const double cx = x0 + share * (x1 - x0), cy = y0 + share * (y1 - y0);
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::max(1.0, std::hypot(dx, dy));
  // Thickened at each step, so that no diagonal gap lets a flood through.
  for (int32_t k = -8; k <= 8; ++k) {
    const int32_t x = int32_t(std::lround(cx - dy / length * k));
    const int32_t y = int32_t(std::lround(cy + dx / length * k));
    m.Coarse(x, y, 1);
    m.Coarse(x + 1, y, 1);
    m.Coarse(x, y + 1, 1);
  }
}

void BM_PlanRouteOpen200(benchmark::State& state) {
  BenchMap map;
  RunPlans(state, map, 100, 100, 300, 250);
}
BENCHMARK(BM_PlanRouteOpen200)->Unit(benchmark::kMicrosecond);

// The goal: a plan with a wall in the way within 0.1 ms. Here the floods
// from the two ends do not meet (they go 98 steps out), so the walk heads
// for the farthest cell both reach.
void BM_Goal_PlanRouteWallAcross(benchmark::State& state) {
  BenchMap map;
  WallAcross(map, 100, 100, 300, 250, 0.5);
  RunPlans(state, map, 100, 100, 300, 250);
  state.counters["goal_ms"] = 0.1;
}
BENCHMARK(BM_Goal_PlanRouteWallAcross)->Unit(benchmark::kMicrosecond);

// The same with a wall of 16 cells beside the line, 30 cells from it: the
// straight walk.
void BM_Goal_PlanRouteWallFar(benchmark::State& state) {
  BenchMap map;
  for (int32_t k = -8; k <= 8; ++k)
    map.Coarse(182 + int32_t(std::lround(0.8 * k)), 199 + int32_t(std::lround(0.6 * k)), 1);
  RunPlans(state, map, 100, 100, 300, 250);
  state.counters["goal_ms"] = 0.1;
}
BENCHMARK(BM_Goal_PlanRouteWallFar)->Unit(benchmark::kMicrosecond);

// A target 90 steps away (55 cells across, 35 down) behind a wall across
// the line: near the 98 steps one plan reaches, the floods go most of
// their way out and meet, and the route leads round the wall to the target
// (the row fails when it does not).
void BM_Goal_PlanRouteRoundWall90(benchmark::State& state) {
  BenchMap map;
  WallAcross(map, 100, 100, 155, 135, 0.5);
  RunPlans(state, map, 100, 100, 155, 135);
  if (state.counters["reaches"] == 0) state.SkipWithError("the route does not reach the target");
  state.counters["goal_ms"] = 0.1;
}
BENCHMARK(BM_Goal_PlanRouteRoundWall90)->Unit(benchmark::kMicrosecond);

// A target 30 cells away behind a wall across the line: the floods meet.
void BM_Goal_PlanRouteWall30(benchmark::State& state) {
  BenchMap map;
  WallAcross(map, 100, 100, 124, 118, 0.5);
  RunPlans(state, map, 100, 100, 124, 118);
  state.counters["goal_ms"] = 0.1;
}
BENCHMARK(BM_Goal_PlanRouteWall30)->Unit(benchmark::kMicrosecond);

void BM_PlanRouteMaze(benchmark::State& state) {
  BenchMap map;
  Maze(map);
  RunPlans(state, map, 10, 35, 200, 35);
}
BENCHMARK(BM_PlanRouteMaze)->Unit(benchmark::kMicrosecond);

void BM_BuildWalkPassMap900(benchmark::State& state) {
  BenchMap map;
  Maze(map);
  TWalkPassMap pass;
  for (auto _ : state) {
    pass.Build(map.Cells(), MaxCells, MaxCells);
    benchmark::DoNotOptimize(pass.At(100, 100));
  }
}
BENCHMARK(BM_BuildWalkPassMap900)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace routesearch

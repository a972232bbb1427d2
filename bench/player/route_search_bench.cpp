// The far-walk route search: a plan on an open 900 x 900 map with the target
// 200 cells away, a plan through a maze whose floods do not meet, and the
// pass map's rebuild after a map load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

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
  for (auto _ : state) {
    const TRouteResult result = search->Plan(r);
    benchmark::DoNotOptimize(result.Points.data());
  }
}

void BM_PlanRouteOpen200(benchmark::State& state) {
  BenchMap map;
  RunPlans(state, map, 100, 100, 300, 250);
}
BENCHMARK(BM_PlanRouteOpen200)->Unit(benchmark::kMicrosecond);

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

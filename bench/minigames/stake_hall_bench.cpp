// The stake halls' player list: a 106/11/1 list of 1,500 ids into an empty
// hall, each id looked for slot by slot (the worst case: every id new). It
// must stay far under one 30 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "minigames/frame/stake_hall.h"
#include "minigames/water/water_main.h"

namespace {

std::string HallList(uint16_t count) {
  std::string body{char(11), char(1), char(count & 0xFF), char(count >> 8)};
  for (uint32_t id = 1; id <= count; ++id)
    for (int b = 0; b < 4; ++b)
      body.push_back(char((id >> (8 * b)) & 0xFF));
  return body;
}

void BM_WaterHallList1500(benchmark::State& state) {
  const std::string body = HallList(1500);
  TWaterMain game;
  for (auto _ : state) {
    game.Hall.Clear();
    game.RevGame(body);
    benchmark::DoNotOptimize(game.Hall[1500]);
  }
}
BENCHMARK(BM_WaterHallList1500)->Unit(benchmark::kMillisecond);

}  // namespace

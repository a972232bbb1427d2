// Walking: a frame's worth of other players' walk messages each building a
// path around walls, the click walk from the mouse to the framed request,
// and the local player's path search on the largest map.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "app/links.h"
#include "bench/support/instructions.h"
#include "gui/input/input_device.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/player.h"
#include "player/walk_messages.h"
#include "world/map.h"

namespace {

// A map of open cells crossed by walls every 8 columns, each with a gap,
// so that most straight lines are blocked and the flood runs.
void WalledMap(TMap& map, int32_t cells) {
  for (int32_t c = 0; c <= cells; ++c)
    for (int32_t r = 0; r <= cells; ++r)
      map.SetCell(c, r, (c % 8 == 0 && r % 24 != 5) ? 0x01 : 0);
  map.Width = map.Height = cells * CellSize;
}

// The objects the walk reaches through globals, set up for one benchmark.
struct WalkWorld {
  WalkWorld() {
    platform::SetClock(&clock);
    RegisterWalkMessages(connect.Handlers, connect.Builders);
    FConnect = &connect;
    SocketOpenedFlag = 1;
    SceneMap = &map;
    LocalPlayer = &player;
    WireActorsLinks();
    player.CharId = 5;
  }
  ~WalkWorld() {
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    SceneMap = nullptr;
    LocalPlayer = nullptr;
    InputDevice = nullptr;
    FreePlayersArray();
    platform::SetClock(nullptr);
  }
  platform::SteppedClock clock;
  TFConnect connect;
  TMap map;
  TPlayer player{0};
};

std::string WalkMessage(uint32_t id, uint16_t x, uint16_t y) {
  std::string s = {6, 1};
  for (int i = 0; i < 4; ++i)
    s.push_back(char(uint8_t(id >> (8 * i))));
  s.push_back(2);
  s += {char(x & 0xFF), char(x >> 8), char(y & 0xFF), char(y >> 8)};
  return s;
}

// (a) 50 other players told to walk in one frame, each path rounding a wall.
void BM_Dispatch50WalkMessages(benchmark::State& state) {
  WalkWorld w;
  WalledMap(w.map, 120);
  std::vector<std::string> bodies;
  for (int32_t n = 1; n <= 50; ++n) {
    PlayersArray[size_t(n)] = std::make_unique<TPlayers>(n);
    PlayersArray[size_t(n)]->CharId = uint32_t(1000 + n);
    const int32_t row = 10 + n % 30;
    bodies.push_back(WalkMessage(uint32_t(1000 + n), uint16_t(43 * CellSize + 2),
                                 uint16_t(row * CellSize + 15)));
  }
  for (auto _ : state) {
    for (int32_t n = 1; n <= 50; ++n) {
      TPlayers& p = *PlayersArray[size_t(n)];
      p.PosX = 30 * CellSize + 2;
      p.PosY = (10 + (n * 7) % 30) * CellSize + 15;
    }
    for (const std::string& body : bodies)
      w.connect.DispatchBody(body);
    benchmark::DoNotOptimize(PlayersArray[1]->PathCount);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Dispatch50WalkMessages)->Unit(benchmark::kMillisecond);

// Each round stands the walkers back at their starts and hands every walk
// message to the dispatcher.
void DispatchWalks(benchmark::State& state, WalkWorld& w, const std::vector<std::string>& bodies) {
  const int32_t players = int32_t(bodies.size());
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    for (int32_t n = 1; n <= players; ++n) {
      TPlayers& p = *PlayersArray[size_t(n)];
      p.PosX = (30 + n % 5) * CellSize + 2;
      p.PosY = (10 + (n * 7) % 30) * CellSize + 15;
    }
    for (const std::string& body : bodies)
      w.connect.DispatchBody(body);
    benchmark::DoNotOptimize(PlayersArray[1]->PathCount);
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * players);
  state.counters["goal_ms"] = 2;
}

// The goal: 500 other players told to walk in one frame, within 2 ms: a
// crowd heading for 30 cells, each path rounding walls.
void BM_Goal_500WalkMessages(benchmark::State& state) {
  WalkWorld w;
  WalledMap(w.map, 120);
  constexpr int32_t kPlayers = 500;
  std::vector<std::string> bodies;
  for (int32_t n = 1; n <= kPlayers; ++n) {
    PlayersArray[size_t(n)] = std::make_unique<TPlayers>(n);
    PlayersArray[size_t(n)]->CharId = uint32_t(1000 + n);
    const int32_t column = 43 + 8 * (n % 3);
    const int32_t row = 10 + n % 30;
    bodies.push_back(WalkMessage(uint32_t(1000 + n), uint16_t(column * CellSize + 2),
                                 uint16_t(row * CellSize + 15)));
  }
  DispatchWalks(state, w, bodies);
}
BENCHMARK(BM_Goal_500WalkMessages)->Unit(benchmark::kMillisecond);

// The goal: the same within 2 ms with 500 different end cells, where no
// flood is made twice.
void BM_Goal_500WalkMessagesToDifferentCells(benchmark::State& state) {
  WalkWorld w;
  WalledMap(w.map, 120);
  constexpr int32_t kPlayers = 500;
  std::vector<int32_t> columns;
  for (int32_t c = 43; c <= 59; ++c)
    if (c % 8 != 0) columns.push_back(c);  // off the walls
  std::vector<std::string> bodies;
  for (int32_t n = 1; n <= kPlayers; ++n) {
    PlayersArray[size_t(n)] = std::make_unique<TPlayers>(n);
    PlayersArray[size_t(n)]->CharId = uint32_t(1000 + n);
    const int32_t column = columns[size_t(n) % columns.size()];
    const int32_t row = 10 + int32_t(size_t(n) / columns.size());
    bodies.push_back(WalkMessage(uint32_t(1000 + n), uint16_t(column * CellSize + 2),
                                 uint16_t(row * CellSize + 15)));
  }
  DispatchWalks(state, w, bodies);
}
BENCHMARK(BM_Goal_500WalkMessagesToDifferentCells)->Unit(benchmark::kMillisecond);

// The goal: the crowd of 500 heading for 30 cells within 2 ms, 30 new cells
// each frame, as a crowd following its leaders does: a cell comes back only
// after 800 others, so no flood made for it is still kept.
void BM_Goal_500WalkMessagesToNewCells(benchmark::State& state) {
  WalkWorld w;
  WalledMap(w.map, 120);
  constexpr int32_t kPlayers = 500;
  std::vector<std::pair<int32_t, int32_t>> pool;  // free cells beyond the walkers' walls
  for (int32_t row = 6; row <= 45; ++row)
    for (int32_t column = 41; column <= 63; ++column)
      if (column % 8 != 0) pool.emplace_back(column, row);
  pool.resize(pool.size() / 30 * 30);
  for (int32_t n = 1; n <= kPlayers; ++n) {
    PlayersArray[size_t(n)] = std::make_unique<TPlayers>(n);
    PlayersArray[size_t(n)]->CharId = uint32_t(1000 + n);
  }
  // Frame f sends walker n to pool cell 30 f + n mod 30.
  std::vector<std::vector<std::string>> frames(pool.size() / 30);
  for (size_t f = 0; f < frames.size(); ++f)
    for (int32_t n = 1; n <= kPlayers; ++n) {
      const auto [column, row] = pool[30 * f + size_t(n % 30)];
      frames[f].push_back(WalkMessage(uint32_t(1000 + n), uint16_t(column * CellSize + 2),
                                      uint16_t(row * CellSize + 15)));
    }
  size_t frame = 0;
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    for (int32_t n = 1; n <= kPlayers; ++n) {
      TPlayers& p = *PlayersArray[size_t(n)];
      p.PosX = (30 + n % 5) * CellSize + 2;
      p.PosY = (10 + (n * 7) % 30) * CellSize + 15;
    }
    for (const std::string& body : frames[frame])
      w.connect.DispatchBody(body);
    frame = (frame + 1) % frames.size();
    benchmark::DoNotOptimize(PlayersArray[1]->PathCount);
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * kPlayers);
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_Goal_500WalkMessagesToNewCells)->Unit(benchmark::kMillisecond);

// (b) A click: the refusal checks, the path, the turn and the framed 6/1.
void BM_WalkToRoundTrip(benchmark::State& state) {
  WalkWorld w;
  WalledMap(w.map, 120);
  TFq_HInputDevice input;
  InputDevice = &input;
  bool flip = false;
  for (auto _ : state) {
    w.player.PosX = w.player.DestX = 20 * CellSize + 2;
    w.player.PosY = w.player.DestY = 15 * CellSize + 15;
    w.player.PathCount = w.player.PathIndex = 0;
    w.player.Idle = 1;
    // Two ends in turn, so every click is news to the server.
    input.SetMousePos((flip ? 27 : 33) * CellSize + 5, (flip ? 9 : 21) * CellSize + 5);
    flip = !flip;
    w.player.WalkTo();
    benchmark::DoNotOptimize(w.player.PathCount);
  }
}
BENCHMARK(BM_WalkToRoundTrip)->Unit(benchmark::kMicrosecond);

// (c) The local player's path search in the middle of a 901 x 901-cell map.
void BM_BuildPathLargeMap(benchmark::State& state) {
  WalkWorld w;
  WalledMap(w.map, MaxCells);
  w.map.ViewX = 430 * CellSize;
  w.map.ViewY = 435 * CellSize;
  for (auto _ : state) {
    w.player.CellX = 450;
    w.player.CellY = 450;
    w.player.PosX = 450 * CellSize + 2;
    w.player.PosY = 450 * CellSize + 15;
    w.player.DestX = 466 * CellSize + 2;
    w.player.DestY = 460 * CellSize + 15;
    w.player.BuildPath();
    benchmark::DoNotOptimize(w.player.PathCount);
  }
}
BENCHMARK(BM_BuildPathLargeMap)->Unit(benchmark::kMicrosecond);

}  // namespace

// bench_state_dispatch: decoding and dispatching a mixed stream of the player
// state messages through the program's registered families: the own record
// 5/3, pose lists of 50 entries (32/2), other players' levels (5/18, 100 of
// them standing in for the 100-entry status flag lists) and vehicle fuel
// (15/14), for 100 players in view. Reported as messages per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "app/links.h"
#include "app/message_families.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

constexpr uint32_t kStateLocalId = 9'000;
constexpr int32_t kStatePlayers = 100;

uint32_t StatePlayerId(int32_t slot) {
  return uint32_t(10'000 + slot);
}

std::string OwnRecord() {
  net::Body b(5, 3);
  b.u8(3);
  for (int k = 0; k < 7; ++k)
    b.u16(uint16_t(100 + k));
  b.u8(10).u32(5'000).u16(1).u16(2).u16(900).u16(300);
  for (int k = 0; k < 6; ++k)
    b.u32(uint32_t(k));
  b.u8(1).u8(2).u16(3).u8(4).u32(5).u32(6).u16(0);
  b.u16(7).u16(8).u8(1).u8(7).u8(3).u16(9).u32(10).u16(11).u8(12);
  return b.take();
}

// One round of the stream: 1 own record, 1 pose list of 50 entries, 100
// level messages and 10 fuel messages.
std::vector<std::string> StateStream() {
  std::vector<std::string> bodies;
  bodies.push_back(OwnRecord());
  net::Body poses(32, 2);
  for (int32_t s = 1; s <= 50; ++s)
    poses.u32(StatePlayerId(s)).u8(uint8_t(46 + s % 8));
  bodies.push_back(poses.take());
  for (int32_t s = 1; s <= kStatePlayers; ++s) {
    net::Body level(5, 18);
    level.u32(StatePlayerId(s)).u8(uint8_t(s));
    bodies.push_back(level.take());
  }
  for (int32_t k = 1; k <= 10; ++k) {
    net::Body fuel(15, 14);
    fuel.u8(uint8_t(k)).u32(kStateLocalId).u32(20'000).u16(5);
    bodies.push_back(fuel.take());
  }
  return bodies;
}

struct StateWorld {
  platform::SteppedClock clock;
  TFConnect connect;
  TPlayer local{0};
  std::unique_ptr<THumManage> set;

  StateWorld() {
    platform::SetClock(&clock);
    LocalPlayer = &local;
    local.CharId = kStateLocalId;
    RegisterMessageFamilies(connect.Handlers, connect.Builders);
    WireAllLinks();
    connect.Handlers.freeze();
    set = std::make_unique<THumManage>();
    HumManage = set.get();
    for (int32_t s = 1; s <= kStatePlayers; ++s) {
      PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
      PlayersArray[size_t(s)]->CharId = StatePlayerId(s);
    }
    set->ReindexPlayers();
    set->UpdateHighestSlot();
  }
  ~StateWorld() {
    for (int32_t s = 1; s <= kStatePlayers; ++s)
      PlayersArray[size_t(s)].reset();
    HumManage = nullptr;
    set.reset();
    LocalPlayer = nullptr;
    platform::SetClock(nullptr);
  }
};

void BM_StateDispatch(benchmark::State& state) {
  // Once for the binary: the program's hooks are wired only once.
  static StateWorld world;
  const std::vector<std::string> bodies = StateStream();
  int64_t failed = 0;
  for (auto _ : state) {
    for (const std::string& body : bodies)
      failed += world.connect.DispatchBody(body) ? 0 : 1;
  }
  if (failed != 0) state.SkipWithError("a state message failed");
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(bodies.size()));
}
BENCHMARK(BM_StateDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace

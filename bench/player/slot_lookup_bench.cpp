// Finding a player's slot by character id on a full map (1,500 players):
// the id index that answers the movement messages, and reading the slots
// one by one as a baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "world/actor_set.h"

namespace {

struct FullMap {
  FullMap() {
    for (int32_t s = 1; s <= kMaxPlayerSlot; ++s) {
      PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
      PlayersArray[size_t(s)]->CharId = uint32_t(100000 + 7 * s);
    }
    set.HighestSlot = kMaxPlayerSlot;
    set.ReindexPlayers();
    // Ids spread over the slots, and one of nobody on the map.
    for (int32_t n = 0; n < 63; ++n)
      ids.push_back(uint32_t(100000 + 7 * (1 + (n * 491) % kMaxPlayerSlot)));
    ids.push_back(42);
  }
  ~FullMap() { FreePlayersArray(); }
  THumManage set;
  std::vector<uint32_t> ids;
};

void BM_PlayerSlotByIdIndex(benchmark::State& state) {
  FullMap map;
  for (auto _ : state)
    for (const uint32_t id : map.ids)
      benchmark::DoNotOptimize(map.set.PlayerSlotById(id));
  state.SetItemsProcessed(state.iterations() * int64_t(map.ids.size()));
}
BENCHMARK(BM_PlayerSlotByIdIndex);

void BM_PlayerSlotByIdScan(benchmark::State& state) {
  FullMap map;
  for (auto _ : state)
    for (const uint32_t id : map.ids)
      benchmark::DoNotOptimize(map.set.ScanPlayerSlotById(id));
  state.SetItemsProcessed(state.iterations() * int64_t(map.ids.size()));
}
BENCHMARK(BM_PlayerSlotByIdScan);

}  // namespace

// The chat logs ask the blocked list for every line: a burst of 1,000 lines
// from mixed senders against a list of 200 blocked players.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "features/social/blocked_list.h"
#include "world/world_players.h"

namespace {

void BM_BlockedSenderBurst(benchmark::State& state) {
  TBlockedList list;
  for (uint32_t i = 0; i < 200; ++i) {
    TWorldPlayer p;
    p.Id = 600'000 + i * 7;
    p.Name = "Player" + std::to_string(i);
    list.Block(p.Name, &p, 1);
  }
  for (auto _ : state) {
    int dropped = 0;
    for (uint32_t line = 0; line < 1000; ++line)
      dropped += list.IsBlockedSender(600'000 + line * 3) ? 1 : 0;
    benchmark::DoNotOptimize(dropped);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BlockedSenderBurst);

}  // namespace

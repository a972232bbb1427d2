// The join-war window's per-frame list upkeep: 1,500 players on the map,
// 200 of them in battle, and the summoned mercenaries of a siege, kept
// current as Paint does before drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/guild/join_war_form.h"
#include "features/guild/summon_mercenary_form.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Fills the global player array and a summon form, then times the three sync calls that bring a
// join-war form's entries up to date. The form finds its input through globals, so these are set
// before the loop and cleared after it. One form serves the whole run, so later passes work on the
// entries that earlier ones left.
constexpr int32_t kJoinWarBenchPlayers = 1'500;
constexpr int32_t kJoinWarBenchFighting = 200;
constexpr int32_t kJoinWarBenchMercenaries = 30;

void BM_JoinWarListUpkeep(benchmark::State& state) {
  TPlayer me;
  me.SceneNumber = 10065;
  LocalPlayer = &me;
  TSummonMercenaryForm summon;
  for (int32_t n = 1; n <= kJoinWarBenchMercenaries; ++n) {
    summon.AddSummoned(TSummonedRec{uint16_t(n), 1, 1, uint8_t(n)});
  }
  SummonMercenaryForm = &summon;
  for (int32_t s = 1; s <= kJoinWarBenchPlayers; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = uint32_t(10'000 + s);
    // Integer division makes the step 1500 / 200 = 7, so slots 7, 14 and so on up to 1498 get
    // state 2, 214 players in all.
    PlayersArray[size_t(s)]->BattleState =
        s % (kJoinWarBenchPlayers / kJoinWarBenchFighting) == 0 ? 2 : 0;
  }
  TOq_JoinWarForm form;
  form.NpcAttackOn = 1;
  form.Show();
  for (auto _ : state) {
    form.SyncSiegeEntry();
    form.SyncMercenaryEntries();
    form.SyncPlayerEntries();
    benchmark::DoNotOptimize(form.Entries().size());
  }
  // The array is global and owns its players, so they would otherwise outlive this run.
  for (int32_t s = 1; s <= kJoinWarBenchPlayers; ++s)
    PlayersArray[size_t(s)].reset();
  SummonMercenaryForm = nullptr;
  LocalPlayer = nullptr;
}
BENCHMARK(BM_JoinWarListUpkeep);

}  // namespace

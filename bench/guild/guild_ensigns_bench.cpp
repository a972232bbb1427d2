// The guild emblems' per-frame and per-message work: the emblem check of
// 1,500 name tags in one frame, the relinking of 1,500 map players against
// 2,000 emblems after a picture list, and the cache rewrite of 2,000
// records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/guild/guild_manage.h"
#include "fixtures/fixture_writers.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr int32_t kEnsignBenchEmblems = 2'000;
constexpr int32_t kEnsignBenchPlayers = 1'500;

void FillEnsignBenchList(TWk_OrganManage& organ) {
  organ.EnsignList.resize(size_t(kEnsignBenchEmblems));
  for (int32_t i = 0; i < kEnsignBenchEmblems; ++i) {
    TOrgEnsignRec& r = organ.EnsignList[size_t(i)];
    r.GuildId = 1'000 + i;
    r.Version = 1;
    // Most pictures are drawn only near their end: the check reads far.
    r.Picture[size_t(kEnsignBytes - 1 - i % 8)] = 0x12;
  }
}

void BM_HasEnsignForNameTags(benchmark::State& state) {
  TWk_OrganManage organ;
  FillEnsignBenchList(organ);
  for (auto _ : state) {
    int32_t shown = 0;
    for (int32_t tag = 0; tag < kEnsignBenchPlayers; ++tag)
      shown += organ.HasEnsign(int64_t(tag) * 13 % kEnsignBenchEmblems) ? 1 : 0;
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_HasEnsignForNameTags);

void BM_RelinkEnsigns(benchmark::State& state) {
  TWk_OrganManage organ;
  FillEnsignBenchList(organ);
  TPlayer me;
  me.GuildId = 1'000;
  LocalPlayer = &me;
  for (int32_t s = 1; s <= kEnsignBenchPlayers; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->GuildId = uint32_t(1'000 + s * 7 % (kEnsignBenchEmblems + 100));
  }
  for (auto _ : state) {
    organ.RelinkEnsigns();
    benchmark::DoNotOptimize(PlayersArray[1]->EnsignIndex);
  }
  for (int32_t s = 1; s <= kEnsignBenchPlayers; ++s)
    PlayersArray[size_t(s)].reset();
  LocalPlayer = nullptr;
}
BENCHMARK(BM_RelinkEnsigns);

void BM_SaveAllEnsigns(benchmark::State& state) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  ChosenServerNumber = 4;
  TWk_OrganManage organ;
  FillEnsignBenchList(organ);
  for (auto _ : state)
    organ.SaveAllEnsigns();
  ChosenServerNumber = 0;
}
BENCHMARK(BM_SaveAllEnsigns);

}  // namespace

// One team list reply (13/6) as a crowded map gets it: 25 teams of a leader
// and three members, every one of them in view, written into all 100
// actors' team blocks per message.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/social/team_manage.h"
#include "fixtures/frame_writer.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

void BM_TeamListReply25Teams(benchmark::State& state) {
  TPlayer local;
  local.CharId = 5000;
  LocalPlayer = &local;
  CreatePlayersArray();
  THumManage actors;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = uint32_t(700'000 + slot);
  }
  actors.ReindexPlayers();
  actors.UpdateHighestSlot();
  fixtures::BodyWriter w(13, 6);
  for (uint32_t team = 0; team < 25; ++team) {
    const uint32_t first = 700'001 + team * 4;
    w.u32(first).u8(3).u32(first + 1).u32(first + 2).u32(first + 3);
  }
  const std::string payload = w.take().substr(1);
  TWk_TeamManage manager;
  for (auto _ : state)
    manager.RevTeamList(payload);
  benchmark::DoNotOptimize(PlayersArray[100]->TeamLeaderId);
  FreePlayersArray();
  LocalPlayer = nullptr;
}
BENCHMARK(BM_TeamListReply25Teams)->Unit(benchmark::kMicrosecond);

}  // namespace

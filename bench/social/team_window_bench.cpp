// One frame of the team window while it is shown with full data: ten
// partners (five on the page drawn, each with its bars), the local player
// leading a team of three members in view and in the world list, into a
// frame buffer with the picture database's drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "bench/support/paint_screen.h"
#include "data/attribute_codes.h"
#include "features/social/team_form.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace {

void BM_TeamWindowFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  TPlayer local;
  local.CharId = 5000;
  LocalPlayer = &local;
  for (uint8_t n = 1; n <= 10; ++n) {
    TFollowNpc& pet = *local.Pets[n];
    pet.LookReady = 1;
    pet.CharId = 3000u + n;
    pet.ListOrder = n;
    pet.Name = "Partner" + std::to_string(n);
    pet.PartnerState = 1;
    pet.StoreAttribute(attr::kLoyalty, 50);
    pet.StoreAttribute(attr::kMaxHp, 200);
    pet.StoreAttribute(attr::kHp, 120);
  }
  local.PetCount = 10;
  local.CurrentPetSlot = 2;
  local.BattleParty[1] = 3;
  CreatePlayersArray();
  CreateWorldPlayers();
  THumManage actors;
  TWHumManage worldList;
  WHumManage = &worldList;
  local.TeamLeaderId = local.CharId;
  local.TeamSize = 3;
  for (int32_t m = 1; m <= 3; ++m) {
    const uint32_t id = 7000u + uint32_t(m);
    PlayersArray[size_t(m)] = std::make_unique<TPlayers>(m);
    PlayersArray[size_t(m)]->CharId = id;
    local.TeamMembers[size_t(m)] = {id, m};
    auto& entry = WorldPlayers[size_t(worldList.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = "Member" + std::to_string(m);
    entry->Hp = 300;
  }
  actors.ReindexPlayers();
  actors.UpdateHighestSlot();
  THv_TeamForm form;
  form.Show();
  for (auto _ : state) {
    screen.Clock.Advance(30);
    form.Paint();
    benchmark::ClobberMemory();
  }
  FreeWorldPlayers();
  FreePlayersArray();
  WHumManage = nullptr;
  LocalPlayer = nullptr;
}
BENCHMARK(BM_TeamWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

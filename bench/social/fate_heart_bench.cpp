// The fate heart runs every frame in the world while the match switch is on:
// the birthday's clamp and a scan of every player on the map. A full map of
// 1,500 players, one of them a match at the far end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/social/personal_page.h"
#include "features/social/profile_messages.h"
#include "gui/forms/fixed_form.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

void BM_UpdateFateHeart1500Players(benchmark::State& state) {
  CreatePlayersArray();
  THumManage actors;
  TPlayer me(0);
  me.CharId = 123457;
  me.Name = "Ann";
  me.BodyType = 3;
  LocalPlayer = &me;
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    TPlayers& p = *PlayersArray[size_t(s)];
    p.BodyType = uint8_t(3 + s % 2);
    p.ProfileChoice = s == kMaxPlayerSlot ? 1 : uint8_t(s % 7 + 2);
    p.PosX = s * 3;
    p.PosY = s * 2;
  }
  actors.HighestSlot = kMaxPlayerSlot;
  OwnProfile() = {0, 2, 90, 5, 17};
  TFq_FixedForm host;
  {
    TSocialPersonalPage page(host);
    page.LoadPersonalPage();
    for (auto _ : state) {
      page.UpdateFateHeart();
      benchmark::DoNotOptimize(page.HeartFrame);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMaxPlayerSlot);
  OwnProfile() = {};
  LocalPlayer = nullptr;
  FreePlayersArray();
}
BENCHMARK(BM_UpdateFateHeart1500Players);

}  // namespace

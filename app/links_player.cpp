#include "app/links.h"

#include "features/events/event_manage.h"
#include "features/guild/guild_manage.h"
#include "gui/manager/window_group_links.h"
#include "player/player.h"
#include "player/player_state_messages.h"
#include "player/usability_checks.h"
#include "player/walk_requests.h"
#include "world/actor_set.h"

void WirePlayerLinks() {
  TWalkLinks& walk = WalkLinks();
  walk.EventRunning = [] { return EventManage && EventManage->Running; };
  walk.CityActorsHidden = [] { return HumManage && HumManage->ShowCityActors == 0; };
  walk.CastleActorsHidden = [] { return HumManage && HumManage->ShowCastleActors == 0; };
  WindowGroupLinks().TakeFurnitureUse = [] {
    return LocalPlayer && LocalPlayer->StopPianoPlaying();
  };
  TUsabilityLinks& checks = UsabilityLinks();
  checks.IsBattleRoyaleScene = &TBrManage::IsBattleRoyaleScene;
  checks.IsBlockedScene = &TCastleManage::IsBlockedScene;
  OwnAttributeLinks().IndexOfEnsign = [](uint32_t guildId) {
    return OrganManage ? OrganManage->IndexOfEnsign(guildId) : -1;
  };
}

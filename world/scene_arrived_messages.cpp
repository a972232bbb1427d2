#include "world/scene_arrived_messages.h"

#include <string_view>

#include "data/map_rules.h"
#include "net/dispatcher.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/world_links.h"

namespace {

void RevSceneArrived(std::string_view) {
  if (HumManage) HumManage->SceneReady = 1;
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  p.ArrivedTick = GetTickCount();
  p.SetFishingMap();
  // A new scene ends fishing; without a rod out there is nothing to stop,
  // and the world entry has told the server so already.
  if (p.Fishing || p.FishingRodSlot) p.StopFishing();
  links::Call(world::WorldLinks().ShowSceneTitle);
  links::Call(world::WorldLinks().AutoPlayArrival);
  // Arriving in the own house works the home item flags out anew.
  if (IsHouseMap(p.MapNo) && links::Ask(world::WorldLinks().HouseOwnerId, 0u) == p.Id) {
    p.HomeItemFlagsReady = false;
    p.UpdateHomeItemFlags();
  }
}

}  // namespace

void RegisterSceneArrivedMessages(net::Dispatcher& handlers) {
  handlers.on(5, 4, RevSceneArrived, "scene arrival");
}

#include "world/scene_arrived_messages.h"

#include <string_view>

#include "net/dispatcher.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

void RevSceneArrived(std::string_view) {
  if (LocalPlayer) LocalPlayer->ArrivedTick = GetTickCount();
  if (HumManage) HumManage->SceneReady = 1;
}

}  // namespace

void RegisterSceneArrivedMessages(net::Dispatcher& handlers) {
  handlers.on(5, 4, RevSceneArrived, "scene arrival");
}

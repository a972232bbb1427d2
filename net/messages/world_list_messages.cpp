/*
 * Routes the messages of majors 5, 37 and 103 registered here to the world list, and lets other
 * modules reach that list through hooks instead of calling it directly. RegisterWorldListMessages
 * does both. The list and actor-set pointers are tested when a message or hook runs, so
 * registration may come before those objects exist; until then the calls do nothing.
 */
#include "net/messages/world_list_messages.h"

#include <cstdint>
#include <string_view>

#include "actors/base_player.h"
#include "net/dispatcher.h"
#include "net/messages/enter_world_messages.h"
#include "net/messages/login_replies.h"
#include "net/messages/map_enter_messages.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace {

constexpr const char* kOwner = "world list";

// A handler that reaches the list only once it exists.
net::Handler ToList(void (TWHumManage::*handler)(std::string_view)) {
  // Only the member pointer is captured; WHumManage is read afresh for each message, so a list
  // made anew later is the one that gets it.
  return [handler](std::string_view payload) {
    if (WHumManage) (WHumManage->*handler)(payload);
  };
}

void AddWorldPlayer(std::string_view record) {
  if (WHumManage) WHumManage->AddWorldPlayer(record);
}

// 1/1: the list forgets the player, then its actor leaves the map.
void PlayerLeft(uint32_t id) {
  if (WHumManage) WHumManage->RemoveWorldPlayer(id);
  if (HumManage) HumManage->RemovePlayer(id);
}

}  // namespace

void ConnectWorldListHooks() {
  EnterWorldHooks().AddWorldPlayer = AddWorldPlayer;
  LoginReplies().PlayerLeft = PlayerLeft;
  MapPresenceHookSet& presence = MapPresenceHooks();
  presence.AddWorldPlayer = AddWorldPlayer;
  presence.SetWorldPlayerMap = [](uint32_t id, uint16_t map) {
    if (WHumManage) WHumManage->SetWorldPlayerMap(id, map);
  };
  presence.UpdateWorldPlayer = [](uint32_t id, TPlayers& actor) {
    if (WHumManage) WHumManage->UpdateWorldPlayer(id, actor);
  };
  TActorSetLinks& actors = ActorSetLinks();
  // 0 means no slot: valid slots start at 1, so CopyWorldEntry below turns a 0 away.
  actors.WorldSlotById = [](uint32_t id) { return WHumManage ? WHumManage->WorldSlotById(id) : 0; };
  actors.CopyWorldEntry = [](int32_t slot, TPlayers& player) {
    // Checked before the cast, as a negative slot would become a huge index. kMaxWorldSlot itself
    // is a valid slot.
    if (slot < 1 || slot > kMaxWorldSlot) return;
    // An empty slot holds a null pointer and leaves the actor as it was.
    if (const TWorldPlayer* e = WorldPlayers[size_t(slot)].get()) CopyWorldEntryToActor(*e, player);
  };
}

void RegisterWorldListMessages(net::Dispatcher& handlers, net::Composer&) {
  // The braces bind one handler to both minors, so 5/1 and 5/2 end in the same method.
  handlers.on(5, {1, 2}, ToList(&TWHumManage::RevEquipChange), kOwner);
  handlers.on(5, 8, ToList(&TWHumManage::RevPresence), kOwner);
  handlers.on(5, {29, 30}, ToList(&TWHumManage::RevPartChange), kOwner);
  handlers.on(5, 32, ToList(&TWHumManage::RevEquipLook), kOwner);
  handlers.on(37, 1, ToList(&TWHumManage::RevArenaNumber), kOwner);
  handlers.on(37, 2, ToList(&TWHumManage::RevArenaRank), kOwner);
  handlers.on(37, 6, ToList(&TWHumManage::RevArenaGroup), kOwner);
  handlers.on(103, 2, ToList(&TWHumManage::RevServerNumber), kOwner);
  ConnectWorldListHooks();
}

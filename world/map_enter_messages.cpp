#include "world/map_enter_messages.h"

#include <memory>

#include "actors/players_array.h"
#include "data/map_rules.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace {

constexpr const char* kMapEnterOwner = "players entering the map";
constexpr uint8_t kMajor = 4;
constexpr uint16_t kGmFigure = 206;
constexpr uint8_t kLinkedRoomA = 5;
constexpr uint8_t kLinkedRoomB = 6;

bool LinkedRoom(uint8_t room) {
  return room == kLinkedRoomA || room == kLinkedRoomB;
}

}  // namespace

TMapPresenceLinks& MapPresenceLinks() {
  static TMapPresenceLinks slots;
  return slots;
}

bool IsGameMasterId(uint32_t id) {
  const uint8_t kind = AccountKind(int32_t(id));
  return kind == 105 || kind == 106 || kind == 107;
}

void ApplyGameMasterLookTo(TPlayers& actor) {
  if (MapPresenceLinks().ApplyGameMasterLook) {
    MapPresenceLinks().ApplyGameMasterLook(actor);
    return;
  }
  actor.BodyType = 0;
  actor.BodyPicture = kGmFigure;
}

bool ActorSharesView(const TPlayers& actor) {
  if (!LocalPlayer) return false;
  const uint16_t map = uint16_t(actor.PlayerMapNo);
  if (map != LocalPlayer->SceneNumber) return false;
  if (!IsHouseMap(map)) return true;
  return actor.FloorKind == LocalPlayer->FloorKind ||
         (LinkedRoom(actor.FloorKind) && LinkedRoom(LocalPlayer->FloorKind));
}

void PlayerEntersMap(std::string_view payload, bool fromStep3) {
  const TMapPresenceLinks& slots = MapPresenceLinks();
  // The record has no minor: the id is the first field.
  net::Reader r(payload, 1);
  const uint32_t id = r.u32();
  if (!fromStep3) {
    if (WHumManage) WHumManage->AddWorldPlayer(payload);
    links::Call(slots.ShowWatchedPlayer, id);
  }
  if (!LocalPlayer) return;
  r.seek(8);
  const uint16_t map = r.u16();
  // A record too short for its map reads 0, which is no map the player is on.
  if (map == 0 || map != LocalPlayer->SceneNumber) return;
  // No actor set: no slot to take.
  const int32_t slot = HumManage ? HumManage->FindPlayerSlot(id) : 0;
  if (slot < 1 || slot > kMaxPlayerSlot) return;  // a full table, or a slot beyond it
  // The state byte is the record's last byte: read before anything changes,
  // so an empty tail changes nothing.
  const uint8_t state = net::Reader(payload, payload.size()).u8();
  std::unique_ptr<TPlayers>& held = PlayersArray[size_t(slot)];
  const bool fresh = !held;
  if (fresh) held = std::make_unique<TPlayers>(slot);
  TPlayers& actor = *held;
  // An id sent again keeps its slot and is not counted twice.
  const bool newcomer = fresh || actor.CharId != id;
  HumManage->SetSlotId(slot, id);
  actor.StateByte = state;
  if (newcomer) ++HumManage->PlayerCount;
  if (WHumManage) WHumManage->UpdateWorldPlayer(id, actor);
  HumManage->UpdateHighestSlot();
  r.seek(10);
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  actor.PlayerMapNo = int16_t(map);
  actor.PlaceAt(x, y);
  actor.ScatterPetsAt(int32_t(x), int32_t(y));
  actor.Entered = fromStep3 ? 0 : 1;
  if (IsGameMasterId(id)) ApplyGameMasterLookTo(actor);
}

void RegisterMapEnterMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.onMajor(
      kMajor, [](std::string_view payload) { PlayerEntersMap(payload, false); }, kMapEnterOwner);
}

/*
 * Applies short server messages to the state of players and bag items: emoticons, poses, level,
 * job and item counters. RegisterPlayerStateRows ties each major and minor number to a THumManage
 * method. Player messages find their target by id, as the local player or through an actor slot,
 * and unknown ids change no actor. Item messages find theirs by bag slot through CounterSlot and
 * write only when the item passes that message's own test.
 */
#include "world/player_state_messages.h"

#include <string>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"
#include "world/look_messages.h"
#include "world/world_players.h"

namespace {

constexpr const char* kPlayerStateOwner = "player state rows";
constexpr int32_t kStateLevelIndex = 35, kStateJobIndex = 31;
constexpr uint8_t kBagFirstSlot = 1, kBagLastSlot = 50;

// True also proves that LocalPlayer is set, so callers use it without a further test.
bool IsLocalId(uint32_t id) {
  return LocalPlayer && LocalPlayer->CharId == id;
}

// The local player's bag slot of an item counter message; null for slots
// outside 1..50 or without a local player.
TThing* CounterSlot(uint8_t slot) {
  if (!LocalPlayer || slot < kBagFirstSlot || slot > kBagLastSlot) return nullptr;
  return &LocalPlayer->Inventory[slot];
}

// (slot, 32-bit value): the body of 15/29, 15/30, 15/31 and 15/35.
struct TSlotValue {
  TThing* Thing = nullptr;
  uint32_t Value = 0;
};
// Thing points into the bag itself, so a write through it changes the player's item. It is also
// cleared when there is no ItemTable, which lets the callers test Thing alone before using the
// table.
TSlotValue ReadSlotValue(std::string_view payload) {
  net::Reader r(payload);
  r.need(5);
  TSlotValue v;
  v.Thing = CounterSlot(r.u8());
  v.Value = r.u32();
  if (v.Thing && !ItemTable) v.Thing = nullptr;
  return v;
}

// The action is derived from the frame set, and both are stored before the emote starts.
void ApplyPose(THuman& who, uint8_t frameSet) {
  const uint8_t action = THuman::ActionOfFrameSet(frameSet);
  who.FrameSet = frameSet;
  who.Action = action;
  who.PlayEmote(action, 255);
}

}  // namespace

// Fuel shares the wear limit, so changing that limit moves the fuel cap too.
uint32_t VehicleFuelCap(uint8_t g) {
  return VehicleWearLimit(g);
}

void THumManage::RecvEmoticon(std::string_view payload) {
  const uint8_t battle = LocalPlayer ? LocalPlayer->BattleState : 0;
  // State 4 drops the emoticon. Any other non-zero state hands the whole unread payload to the
  // fight link, and only state 0, which also stands for no local player, looks for the sender in
  // view.
  if (battle == 4) return;
  if (battle != 0) {
    links::Call(PlayerStateLinks().FightEmoticon, payload);
    return;
  }
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t n = r.u8();
  if (THuman* who = PlayerInViewById(id)) who->ShowEmoticon(n);
}

void THumManage::RecvPoseList(std::string_view payload) {
  net::Reader r(payload);
  while (!r.atEnd()) {
    // Each entry is an id and a frame set, five bytes, so a 15-byte payload holds three poses.
    r.need(5);
    const uint32_t id = r.u32();
    const uint8_t frameSet = r.u8();
    if (IsLocalId(id)) {
      // The local player's emote reports itself (32/2) and ends the list.
      ApplyPose(*LocalPlayer, frameSet);
      return;
    }
    // An id without an actor is passed over and the list goes on.
    if (TPlayers* p = PlayerInSlot(::PlayerSlotById(id))) ApplyPose(*p, frameSet);
  }
}

void THumManage::RecvLevelUp(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint32_t id = r.u32();
  if (IsLocalId(id)) {
    PlaySoundByName(ExeDir + "Sound\\Wav0153.wav");
    LocalPlayer->Say("LevelUP", 0);
    return;
  }
  if (TPlayers* p = PlayerInSlot(::PlayerSlotById(id))) p->Say("LevelUP", 0);
}

void THumManage::RecvPlayerLevel(std::string_view payload) {
  net::Reader r(payload);
  r.need(5);
  const uint32_t id = r.u32();
  const uint8_t level = r.u8();
  // The local player's own level is not taken from this message.
  if (IsLocalId(id)) return;
  if (TPlayers* p = PlayerInSlot(::PlayerSlotById(id))) p->StoreAttribute(kStateLevelIndex, level);
}

void THumManage::RecvPlayerJob(std::string_view payload) {
  net::Reader r(payload);
  r.need(5);
  const uint32_t id = r.u32();
  const uint8_t job = r.u8();
  if (TPlayers* p = PlayerInSlot(::PlayerSlotById(id))) p->StoreAttribute(kStateJobIndex, job);
  // The job is kept in several places, each updated on its own: the actor, the world list, the
  // local player, and the friend and guild lists through their links. World slot 0 means the id is
  // not listed.
  if (const int32_t slot = WHumManage ? WHumManage->WorldSlotById(id) : 0)
    WorldPlayers[size_t(slot)]->Look[kLookJob] = job;
  if (IsLocalId(id)) LocalPlayer->StoreAttribute(kStateJobIndex, job);
  const TPlayerStateLinks& hooks = PlayerStateLinks();
  links::Call(hooks.SetFriendJob, id, job);
  links::Call(hooks.SetGuildMemberJob, id, job);
}

void THumManage::RecvVehicleFuel(std::string_view payload) {
  net::Reader r(payload);
  // Slot 1, id 4, fuel 4 and value 2 bytes make 11.
  r.need(11);
  TThing* thing = CounterSlot(r.u8());
  const uint32_t id = r.u32();
  const uint32_t fuel = r.u32();
  const uint16_t value = r.u16();
  // Both the player and the item must be in vehicle state 2, so a message for another id or for a
  // vehicle in another state changes nothing.
  if (!thing || !ItemTable || !IsLocalId(id) || LocalPlayer->VehicleState != 2) return;
  if (!ItemTable->IsVehicle(thing->ItemId) || thing->VehicleState != 2) return;
  thing->Value1 = fuel;
  thing->Content = value;
  const uint8_t g =
      ItemTable->Record(ItemTable->IndexOf(thing->ItemId)).U8(tables::item_field::Rank);
  const uint32_t cap = VehicleFuelCap(g);
  // With a cap of 1000, a fuel of 1200 is stored as 1000. The cap comes from the item's Rank byte.
  if (thing->Value1 >= cap) thing->Value1 = cap;
}

void THumManage::RecvChargeValue(std::string_view payload) {
  const TSlotValue v = ReadSlotValue(payload);
  // Keeps all 32 bits in Value1, unlike the three methods below, which store the low 16 bits in
  // Content: 65537 becomes 1.
  if (v.Thing && ItemTable->GetBonus25Kind(v.Thing->ItemId) != 0) v.Thing->Value1 = v.Value;
}

void THumManage::RecvSetItemValue(std::string_view payload) {
  const TSlotValue v = ReadSlotValue(payload);
  if (v.Thing && ItemTable->IsItemSet34206(v.Thing->ItemId)) v.Thing->Content = uint16_t(v.Value);
}

void THumManage::RecvKindItemValue(std::string_view payload) {
  const TSlotValue v = ReadSlotValue(payload);
  if (v.Thing && ItemTable->GetKind34408(v.Thing->ItemId) != 0)
    v.Thing->Content = uint16_t(v.Value);
}

void THumManage::RecvSingleItemValue(std::string_view payload) {
  const TSlotValue v = ReadSlotValue(payload);
  if (v.Thing && v.Thing->ItemId == 34232) v.Thing->Content = uint16_t(v.Value);
}

TPlayerStateLinks& PlayerStateLinks() {
  // Created on the first call and shared by all callers, so a link set elsewhere takes effect
  // here.
  static TPlayerStateLinks links;
  return links;
}

// Rows 15/29, 15/30, 15/31 and 15/35 share one body layout, so a swapped pair would still decode
// but test and fill the wrong items.
void RegisterPlayerStateRows(net::Dispatcher& handlers) {
  handlers.on(32, 1, &THumManage::RecvEmoticon, kPlayerStateOwner);
  handlers.on(32, 2, &THumManage::RecvPoseList, kPlayerStateOwner);
  handlers.on(5, 10, &THumManage::RecvLevelUp, kPlayerStateOwner);
  handlers.on(5, 18, &THumManage::RecvPlayerLevel, kPlayerStateOwner);
  handlers.on(5, 23, &THumManage::RecvPlayerJob, kPlayerStateOwner);
  handlers.on(15, 14, &THumManage::RecvVehicleFuel, kPlayerStateOwner);
  handlers.on(15, 29, &THumManage::RecvChargeValue, kPlayerStateOwner);
  handlers.on(15, 30, &THumManage::RecvSetItemValue, kPlayerStateOwner);
  handlers.on(15, 31, &THumManage::RecvSingleItemValue, kPlayerStateOwner);
  handlers.on(15, 35, &THumManage::RecvKindItemValue, kPlayerStateOwner);
}

// Riding a pet or the robot as the server reports it: the ride figure is
// made and dressed under the rider, the ride ends, and the ridden pets of
// other players change their looks.
#include "player/ride_pet_messages.h"

#include <cstdint>

#include "actors/base_player.h"
#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "actors/ride_pet.h"
#include "data/companion_rules.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kRidePetOwner = "ride pets";
constexpr uint8_t kAllGroups = 255;
constexpr size_t kListEntry = 11;
// The fixed fields of 15/26 before its item entries.
constexpr int64_t kEquipmentHead = 9;

bool IsPetSlot(uint8_t slot) {
  return slot >= 1 && slot <= kMaxPetSlot;
}

bool IsLocalId(uint32_t id) {
  return LocalPlayer && LocalPlayer->CharId == id;
}

// The local player for its own id, else the player in view with that id.
TBasePlayer* RiderById(uint32_t id) {
  if (IsLocalId(id)) return LocalPlayer;
  return PlayerInSlot(PlayerSlotById(id));
}

void SplitCompanionColour(TFollowNpc& figure, int32_t number) {
  SeparatePetPatt(figure.PattDigits, number, 0, kAllGroups);
}

// The world-list step: the rider's entry keeps the companion colour that
// the figure then shows.
void TakeWorldColour(uint32_t id, TFollowNpc& figure, int32_t number) {
  links::Call(RidePetLinks().SetWorldCompanionColour, id, number);
  SplitCompanionColour(figure, number);
}

void Undress(TFollowNpc& figure) {
  for (size_t position = 1; position <= 6; ++position)
    figure.EquipLooks[position].Clear();
}

// An item and its look item on the figure, every other attribute 0, no text.
void PutOn(TFollowNpc& figure, uint16_t item, uint16_t look) {
  TEquipAttrs attrs;
  attrs.LookItemId = look;
  SetEquipLook(figure, item, attrs, false);
}

// The ridden pet of another player that 15/26..15/28 name: slot 1..10, not
// the local player, a figure ridden in that very slot; nullptr otherwise.
TFollowNpc* OtherRideFigure(uint8_t slot, uint32_t id) {
  if (!IsPetSlot(slot) || IsLocalId(id)) return nullptr;
  TBasePlayer* rider = PlayerInSlot(PlayerSlotById(id));
  if (!rider || !rider->RidePetFigure || rider->RidePetSlot != slot) return nullptr;
  return rider->RidePetFigure.get();
}

}  // namespace

TRidePetLinks& RidePetLinks() {
  static TRidePetLinks links;
  return links;
}

void RecvMountRidePet(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint32_t id = r.u32();
  const uint32_t npc = r.u32();
  const int32_t colour = r.i32();
  if (!IsPetSlot(slot)) return;
  TBasePlayer* rider = RiderById(id);
  if (!rider) return;
  TFollowNpc& figure = rider->MountRideFigure(slot, npc, false);
  rider->ShadowOn = 0;
  const uint8_t companion = CompanionIndexOfId(npc);
  Undress(figure);
  if (rider != LocalPlayer) {
    if (companion != 0) TakeWorldColour(id, figure, colour);
    return;
  }
  TFollowNpc* pet = LocalPlayer->Pets[CheckedIndex(slot, 1, kMaxPetSlot)].get();
  if (pet) {
    pet->Carried = 1;
    for (size_t position = 1; position <= 6; ++position) {
      const TEquip& worn = pet->EquipLooks[position];
      if (worn.ItemId != 0) PutOn(figure, worn.ItemId, worn.LookItemId);
    }
  }
  if (companion != 0)
    SplitCompanionColour(figure, int32_t(LocalPlayer->CompanionColours[companion]));
}

void RecvEndRide(std::string_view payload) {
  net::Reader r(payload);
  if (TBasePlayer* rider = RiderById(r.u32())) rider->EndRide();
}

void RecvMountRobot(std::string_view payload) {
  net::Reader r(payload);
  TBasePlayer* rider = RiderById(r.u32());
  if (!rider) return;
  TFollowNpc& figure = rider->MountRideFigure(0, kRideRobotNpc, true);
  figure.BodyPicture = RobotRideBody(*rider);
  rider->ShadowOn = 0;
  rider->ReleaseCarriedPets();
}

void RecvRidePetEquipment(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint32_t id = r.u32();
  const uint32_t npc = r.u32();
  TFollowNpc* figure = OtherRideFigure(slot, id);
  if (!figure) return;
  Undress(*figure);
  // The item entries follow the fixed fields; a body shorter than those
  // counts from the slot and id alone, which leaves too little for an entry.
  const int64_t body = int64_t(payload.size()) - 1;
  int64_t n = body - kEquipmentHead;
  if (n < 0) n = body - 6;
  if (n >= 4) {
    for (int64_t k = 0; k < n / 4; ++k) {
      const uint16_t item = r.u16();
      const uint16_t look = r.u16();
      PutOn(*figure, item, look);
    }
  }
  if (CompanionIndexOfId(npc) == 0) return;
  int32_t number = 0;
  if (links::Ask(RidePetLinks().WorldCompanionColour, false, id, number))
    SplitCompanionColour(*figure, number);
}

void RecvRidePetPutOn(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint32_t id = r.u32();
  r.u32();
  const uint16_t item = r.u16();
  const uint16_t look = r.u16();
  TFollowNpc* figure = OtherRideFigure(slot, id);
  if (figure && item != 0) PutOn(*figure, item, look);
}

void RecvRidePetTakeOff(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint32_t id = r.u32();
  r.u32();
  const uint8_t position = r.u8();
  TFollowNpc* figure = OtherRideFigure(slot, id);
  if (figure && position != 0) figure->EquipLooks[CheckedIndex(position, 0, 6)].Clear();
}

void RecvRidePetList(std::string_view payload) {
  net::Reader r(payload);
  const size_t count = r.remaining() / kListEntry;
  const bool cut = r.remaining() % kListEntry != 0;
  for (size_t k = 0; k < count; ++k) {
    const uint8_t slot = r.u8();
    const uint32_t id = r.u32();
    const uint16_t npc = r.u16();
    const int32_t colour = r.i32();
    const bool robot = npc == kRideRobotNpc;
    if (!IsPetSlot(slot) && !robot) continue;
    TBasePlayer* rider = RiderById(id);
    if (!rider) return;
    TFollowNpc& figure = rider->MountRideFigure(slot, npc, robot);
    if (robot) figure.BodyPicture = RobotRideBody(*rider);
    if (CompanionIndexOfId(npc) != 0) TakeWorldColour(id, figure, colour);
  }
  if (cut) throw net::RangeError("ride list entry cut short");
}

void RegisterRidePetMessages(net::Dispatcher& handlers) {
  handlers.on(15, 16, RecvMountRidePet, kRidePetOwner);
  handlers.on(15, 17, RecvEndRide, kRidePetOwner);
  handlers.on(15, 25, RecvMountRobot, kRidePetOwner);
  handlers.on(15, 26, RecvRidePetEquipment, kRidePetOwner);
  handlers.on(15, 27, RecvRidePetPutOn, kRidePetOwner);
  handlers.on(15, 28, RecvRidePetTakeOff, kRidePetOwner);
  handlers.on(23, 116, RecvRidePetList, kRidePetOwner);
}

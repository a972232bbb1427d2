// The current pet of a player puts an item or a costume item on or takes it
// off: its look slots and colours, its battle fighter and the house's
// training figure follow.
#include "player/pet_look_messages.h"

#include <cstdint>
#include <string>

#include "actors/base_player.h"
#include "actors/equip_looks.h"
#include "actors/equip_looks_rules.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kPetLookOwner = "pet looks";
constexpr uint8_t kAllGroups = 255;
constexpr uint8_t kTwoHanded = 2;
constexpr size_t kHeldSlot = 6;

// A player with its current pet.
struct TPetOf {
  TBasePlayer* Owner = nullptr;
  TFollowNpc* Pet = nullptr;
};

TPetOf PetOfOwner(TBasePlayer* owner, bool local) {
  if (!owner) return {};
  TFollowNpc* pet = local ? owner->CurrentPet() : owner->Pets[1].get();
  if (!pet || pet->CharId == 0) return {};
  return {owner, pet};
}

// Another player on the map and its current pet.
TPetOf OtherPlayersPet(uint32_t id) {
  return PetOfOwner(PlayerInSlot(PlayerSlotById(id)), false);
}

// The local player or another player on the map, and its current pet.
TPetOf AnyPlayersPet(uint32_t id) {
  if (LocalPlayer && LocalPlayer->CharId == id) return PetOfOwner(LocalPlayer, true);
  return OtherPlayersPet(id);
}

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

// The pet's fighter of the battle, found by its owner; nullptr outside
// battle or when it does not fight.
THuman* FighterOf(const TPetOf& p) {
  if (!InBattle()) return nullptr;
  return links::Ask(EquipLookLinks().PetFighter, static_cast<THuman*>(nullptr), p.Pet->CharId,
                    p.Owner->CharId);
}

uint8_t EquipPosOf(uint16_t item) {
  return ItemTable ? ItemTable->GetEquipPos(item) : 0;
}

// The pose class of a look, as the local player would hold it.
uint8_t PoseOf(uint16_t look) {
  return LocalPlayer ? WeaponPoseOf(*LocalPlayer, look) : 0;
}

// The look a slot shows for body type t: the look item when it has a
// picture for t, else the item.
uint16_t LookOf(uint8_t t, const TEquip& slot) {
  return PickItemByLook(t, slot.ItemId, slot.LookItemId);
}

// Only the item and its look item are known: every attribute goes, the
// picture stays.
void Empty(TEquip& slot, bool withLookBytes) {
  slot.ItemId = 0;
  slot.Wear = 0;
  slot.Attribute1 = 0;
  slot.ForgeLevel = 0;
  slot.InsertedItemId = 0;
  slot.TimeValue = 0;
  slot.PlusLevel = 0;
  slot.Attribute3 = 0;
  slot.LookItemId = 0;
  if (withLookBytes) {
    slot.Attribute4 = 0;
    slot.Attribute5 = 0;
  }
}

void EmptyFighterSlot(TEquip& slot) {
  slot.ItemId = 0;
  slot.LookItemId = 0;
  slot.PictureIndex = -1;
}

int32_t PictureOfLookWord(uint16_t item, uint8_t t) {
  return PicDB ? PicDB->IndexOfName(std::to_string(ItemLookWord(item, t))) : -1;
}

// The house's training figure showing this pet takes its new look.
void RefreshTrainingFigure(const TPetOf& p) {
  THuman* figure = p.Owner->TrainingFigure.get();
  if (p.Owner->FurnitureInUse != 0 && figure && figure->CharId == p.Pet->CharId)
    figure->Assign(*p.Pet);
}

}  // namespace

void RecvPetEquipOn(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint16_t item = r.u16();
  const uint16_t look = r.u16();
  const TPetOf p = OtherPlayersPet(id);
  if (!p.Pet) return;
  TFollowNpc& pet = *p.Pet;
  const uint8_t t = LookBodyType(pet);
  const uint16_t newLook = t != 0 ? PickItemByLook(t, item, look) : item;
  uint16_t record = newLook;
  const size_t position = CheckedIndex(EquipPosOf(record), 0, 6);
  TEquip& slot = pet.EquipLooks[position];
  Empty(slot, false);
  slot.ItemId = item;
  slot.LookItemId = look;
  if (t == 0) {
    RefreshTrainingFigure(p);
    return;
  }

  if (IsNpcClass4000(pet.CharId)) {
    // A two-handed look is coloured by what the off hand holds; a look the
    // held item's pose names is coloured by the held item.
    const uint8_t pose = PoseOf(newLook);
    if (pose == kTwoHanded && pet.EquipLooks[kTwoHanded].ItemId != 0) {
      record = LookOf(t, pet.EquipLooks[kTwoHanded]);
      ApplyLookRecord(pet.PattDigits, record, kTwoHanded, t);
    }
    uint8_t group = pose;
    if (group != kTwoHanded) {
      const uint16_t held = LookOf(t, pet.EquipLooks[kHeldSlot]);
      if (PoseOf(held) == position) {
        group = uint8_t(position);
        record = held;
      }
    }
    if (group == 0) group = uint8_t(position);
    ApplyLookRecord(pet.PattDigits, record, group, t);
  }
  if (EquipPosOf(record) == 3)
    SeparatePatt(pet.PattDigits, ItemLookNumber(record, 4, t), 4, kAllGroups);
  if (THuman* fighter = FighterOf(p)) {
    TEquip& copy = fighter->EquipLooks[position];
    copy.ItemId = item;
    copy.LookItemId = look;
    copy.PictureIndex = PictureOfLookWord(record, t);
    if (IsNpcClass4000(fighter->CharId))
      ApplyLookRecord(fighter->PattDigits, record, uint8_t(position), t);
  }
  RefreshTrainingFigure(p);
}

void RecvPetEquipOff(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t slotByte = r.u8();
  const TPetOf p = AnyPlayersPet(id);
  if (!p.Pet) return;
  TFollowNpc& pet = *p.Pet;
  const size_t slot = CheckedIndex(slotByte, 0, 6);
  if (p.Owner == LocalPlayer) {
    // The own pet's slot is cleared as named, whatever its item.
    Empty(pet.EquipLooks[slot], true);
    if (THuman* fighter = FighterOf(p)) EmptyFighterSlot(fighter->EquipLooks[slot]);
    return;
  }
  const uint8_t t = LookBodyType(pet);
  const uint16_t worn = t != 0 ? LookOf(t, pet.EquipLooks[slot]) : pet.EquipLooks[slot].ItemId;
  uint16_t record = worn;
  const size_t position = CheckedIndex(EquipPosOf(record), 0, 6);
  Empty(pet.EquipLooks[position], false);
  uint8_t group = uint8_t(position);
  if (t != 0 && IsNpcClass4000(pet.CharId) && PoseOf(worn) == kTwoHanded) {
    const uint16_t other = LookOf(t, pet.EquipLooks[kTwoHanded]);
    if (other != 0) {
      record = other;
      group = kTwoHanded;
      ApplyLookRecord(pet.PattDigits, record, group, t);
    }
  }
  RefreshTrainingFigure(p);
  if (THuman* fighter = FighterOf(p)) {
    EmptyFighterSlot(fighter->EquipLooks[position]);
    if (IsNpcClass4000(fighter->CharId)) ApplyLookRecord(fighter->PattDigits, record, group, t);
  }
}

void RecvPetCostumeOn(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint16_t item = r.u16();
  const TPetOf p = OtherPlayersPet(id);
  if (!p.Pet) return;
  const uint8_t position = EquipPosOf(item);
  uint8_t part = PartSlotOfPos(position);
  if (part == 0) return;
  if (position == 17) part = r.u8();
  const size_t slot = CheckedIndex(part, 0, 12);
  TEquip& look = p.Pet->CostumeLooks[slot];
  Empty(look, false);
  look.ItemId = item;
  if (THuman* fighter = FighterOf(p)) {
    fighter->CostumeLooks[slot].ItemId = item;
    fighter->CostumeLooks[slot].PictureIndex = PictureOfLookWord(item, LookBodyType(*p.Pet));
  }
}

void RecvPetCostumeOff(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t slotByte = r.u8();
  const TPetOf p = AnyPlayersPet(id);
  if (!p.Pet) return;
  const size_t slot = CheckedIndex(slotByte, 0, 12);
  Empty(p.Pet->CostumeLooks[slot], false);
  if (THuman* fighter = FighterOf(p)) EmptyFighterSlot(fighter->CostumeLooks[slot]);
}

void RegisterPetLookMessages(net::Dispatcher& handlers) {
  handlers.on(23, 69, RecvPetEquipOn, kPetLookOwner);
  handlers.on(23, 70, RecvPetEquipOff, kPetLookOwner);
  handlers.on(23, 215, RecvPetCostumeOn, kPetLookOwner);
  handlers.on(23, 216, RecvPetCostumeOff, kPetLookOwner);
}

// The server's answers to putting an item on: the item leaves the bag, the
// item worn so far goes back into it, and the look slot is dressed. The
// pets' variants mirror the change on the ride-pet and training figures.
#include <string>

#include "actors/equip_looks.h"
#include "actors/equip_looks_rules.h"
#include "actors/follow_npc.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr uint8_t kMaxInventorySlot = 50;
constexpr uint8_t kMaxCostumeSlot = 12;
// The one costume position whose slot is named by the caller (k) instead of following from the
// position through PartSlotOfPos.
constexpr uint8_t kRowPosition = 17;
constexpr uint16_t kMusicMap = 60016;

// Without an item table each item gets position 0, which all the put-on and receive methods below
// reject before they change anything.
uint8_t PositionOf(uint16_t item) {
  return ItemTable ? ItemTable->GetEquipPos(item) : 0;
}

// The instance fields of an inventory slot as a look slot takes them;
// Attribute6 never travels with a put-on.
TEquipAttrs AttrsOf(const TThing& t) {
  TEquipAttrs a;
  a.Wear = t.Wear;
  a.Attribute1 = t.Attribute1;
  a.ForgeLevel = t.ForgeLevel;
  a.InsertedItemId = t.InsertedItemId;
  a.TimeValue = t.TimeValue;
  a.PlusLevel = t.PlusLevel;
  a.Attribute3 = t.Attribute3;
  a.LookItemId = t.LookItemId;
  a.Attribute4 = t.Attribute4;
  a.Attribute5 = t.Attribute5;
  // The same value has two names: ContentFlag in the bag, BagNumber on a look slot. ThingAttrsOf
  // maps it back.
  a.BagNumber = t.ContentFlag;
  return a;
}

// The way back from a look slot to the bag. Unlike AttrsOf it carries Attribute6 too, so a value
// held by the worn item is handed on when it is taken off.
TThing::TAttributes ThingAttrsOf(const TEquip& e) {
  TThing::TAttributes a;
  a.Wear = e.Wear;
  a.Attribute1 = e.Attribute1;
  a.ForgeLevel = e.ForgeLevel;
  a.InsertedItemId = e.InsertedItemId;
  a.TimeValue = e.TimeValue;
  a.PlusLevel = e.PlusLevel;
  a.Attribute3 = e.Attribute3;
  a.LookItemId = e.LookItemId;
  a.Attribute4 = e.Attribute4;
  a.Attribute5 = e.Attribute5;
  a.Attribute6 = e.Attribute6;
  a.ContentFlag = e.BagNumber;
  return a;
}

// Guards the Inventory index. Slot 0 passes here, so code that must not use it tests for it
// separately, as ReturnIntoSlot does.
void CheckSlot(uint32_t s) {
  if (s > kMaxInventorySlot) throw ERangeError();
}

// The bag was full (or the slot taken): the server keeps the item, the
// client model loses it until the next inventory list.
void LogLostReturn(uint16_t item, uint8_t slot) {
  platform::DeveloperLogLine("replaced item " + std::to_string(item) + " found no place in slot " +
                             std::to_string(slot) + "; dropped from the client model");
}

// The worn item into the inventory through the bag's own placement.
void ReturnThroughInventory(TPlayer& p, const TEquip& e, uint8_t r) {
  // The bag may place the item in a way not visible here, so success is judged by counting: if the
  // number of this item is the same before and after, it found no place and the loss is logged.
  const int32_t before = p.CountItems(e.ItemId);
  p.AddItemToInventory(e.ItemId, 1, ThingAttrsOf(e), r);
  if (p.CountItems(e.ItemId) == before) LogLostReturn(e.ItemId, r);
}

// A costume part straight into inventory slot r.
void ReturnIntoSlot(TPlayer& p, const TEquip& e, uint8_t r) {
  CheckSlot(r);
  // Slot 0 is ruled out before AddItems is tried, and a result of 0 from AddItems counts as not
  // placed. Both cases only log; the caller clears the worn slot either way.
  if (r == 0 || p.Inventory[r].AddItems(e.ItemId, 1, ThingAttrsOf(e)) == 0) {
    LogLostReturn(e.ItemId, r);
    return;
  }
  // This path writes the slot directly, so it raises the change mark itself.
  p.InventoryChanged = 1;
}

// The colours the returned item had changed come back from the item that
// owns them: the second-row item under a two-handed pose, else the weapon
// when its pose owns this position.
void RestoreColours(THuman& h, const TEquip& e, uint8_t position, uint8_t body) {
  // Other body values have no colours to restore here. NpcBodyOf gives 0 without an NPC table and
  // so ends at this line.
  if (body < 1 || body > 4) return;
  const uint16_t a = PickItemByLook(body, e.ItemId, e.LookItemId);
  const TEquip& weapon = h.EquipLooks[6];
  const uint16_t w = PickItemByLook(body, weapon.ItemId, weapon.LookItemId);
  // Pose 2 of the returned item means it was held in both hands and had covered the second row, so
  // the item at position 2 is asked for its colours. Otherwise the weapon's record is applied,
  // provided there is one and its pose is the position being emptied.
  if (WeaponPoseOf(h, a) == 2) {
    const TEquip& second = h.EquipLooks[2];
    if (second.ItemId != 0)
      ApplyLookRecord(h.PattDigits, PickItemByLook(body, second.ItemId, second.LookItemId), 2,
                      body);
  } else if (w != 0 && WeaponPoseOf(h, w) == position) {
    ApplyLookRecord(h.PattDigits, w, position, body);
  }
}

uint8_t NpcBodyOf(uint32_t npcId) {
  return NpcTable ? NpcTable->RecordOf(npcId).U8(tables::npc_field::BodyType) : 0;
}

// Turns a slot number from a message into a pet. A number beyond the slots and an empty slot both
// raise ERangeError, so callers can use the reference without a null test.
TFollowNpc& PetAt(TPlayer& p, uint8_t m) {
  if (m > kMaxPetSlot) throw ERangeError();
  TFollowNpc* pet = p.Pets[m].get();
  if (!pet) throw ERangeError();
  return *pet;
}

// The ride-pet figure wears what the ridden pet wears at positions 3 and 6
// (every position for an NPC of class 4000); the training figure follows the
// partner it shows.
void MirrorPet(TPlayer& p, uint8_t m, TFollowNpc& pet, uint16_t item, const TEquipAttrs& attrs) {
  const uint8_t position = PositionOf(item);
  if (m == p.RidePetSlot && p.RidePetFigure &&
      (IsNpcClass4000(pet.CharId) || position == 3 || position == 6)) {
    // Only these two attributes reach the figure; the others keep their defaults.
    TEquipAttrs only;
    only.Attribute4 = attrs.Attribute4;
    only.Attribute5 = attrs.Attribute5;
    SetEquipLook(*p.RidePetFigure, item, only, false);
  }
  // The training figure is matched by CharId, not by slot, and copies the whole pet. MirrorPet
  // therefore has to run after the pet itself has been dressed, or the figure would keep the old
  // look.
  if (p.FurnitureInUse != 0 && p.TrainingFigure && p.TrainingFigure->CharId == pet.CharId)
    p.TrainingFigure->Assign(pet);
}

}  // namespace

void TPlayer::ReturnEquipToInventory(uint8_t position, uint8_t r) {
  TEquip& e = EquipLooks.at(position);
  if (e.ItemId == 0) return;
  // The order matters because e refers to the look slot itself: the bag and the colour search both
  // still need its item id, so it is cleared last. A position outside the look slots raises an
  // exception at the lookup above.
  ReturnThroughInventory(*this, e, r);
  RestoreColours(*this, e, position, BodyType);
  e.Clear();
}

void TPlayer::PutOnEquipment(uint8_t s, uint8_t r, uint8_t quiet) {
  CheckSlot(s);
  const uint16_t item = Inventory[s].ItemId;
  const uint8_t position = PositionOf(item);
  if (position < 1 || position > 6) return;
  // The item id and attributes are copied out before the bag is touched. The steps that follow
  // change slot s, and the worn item may be returned into that same slot.
  TEquipAttrs attrs = AttrsOf(Inventory[s]);
  // Equipment is put on without a bag number; the costume methods keep theirs.
  attrs.BagNumber = 0;
  SetInventoryCount(s, 1);
  ReturnEquipToInventory(position, r);
  // Read when the old item is already off, so the comparison below shows what the new item alone
  // changes.
  const bool robotBefore = IsRobotStyle();
  SetEquipLook(*this, item, attrs, quiet == 0);
  // Outside battle on this map, the music is chosen again when the robot style has just changed,
  // or when the earlier style differs from whether a robot costume is worn.
  if (BattleState == 0 && MapNo == kMusicMap &&
      (robotBefore != IsRobotStyle() || robotBefore != HasRobotCostume()))
    links::Call(PlayerLinks().PlaySceneMusic);
}

void TPlayer::PutOnCostume(uint8_t s, uint8_t r, uint8_t quiet) {
  CheckSlot(s);
  const uint16_t item = Inventory[s].ItemId;
  const uint8_t position = PositionOf(item);
  // Positions 11..16 and 18 are handled here. Position 17 needs a slot number and goes through
  // PutOnCostume17; anything else returns with the bag untouched.
  if (position < 11 || position > 18 || position == kRowPosition) return;
  const TEquipAttrs attrs = AttrsOf(Inventory[s]);
  SetInventoryCount(s, 1);
  TEquip& worn = CostumeLooks.at(PartSlotOfPos(position));
  if (worn.ItemId != 0) {
    ReturnIntoSlot(*this, worn, r);
    worn.Clear();
  }
  SetCostumeLook(*this, item, attrs, quiet == 0);
}

void TPlayer::PutOnCostume17(uint8_t s, uint8_t r, uint8_t k, uint8_t quiet) {
  CheckSlot(s);
  // k is tested before the bag changes, so a bad number raises with the item still in its slot. An
  // item of another position is ignored without an error.
  if (k > kMaxCostumeSlot) throw ERangeError();
  const uint16_t item = Inventory[s].ItemId;
  if (PositionOf(item) != kRowPosition) return;
  const TEquipAttrs attrs = AttrsOf(Inventory[s]);
  SetInventoryCount(s, 1);
  TEquip& worn = CostumeLooks[k];
  if (worn.ItemId != 0) {
    ReturnIntoSlot(*this, worn, r);
    worn.Clear();
  }
  SetCostumeLook17(*this, item, k, attrs, quiet == 0);
}

void TPlayer::PetPutOnEquipment(uint8_t m, uint8_t s, uint8_t quiet) {
  CheckSlot(s);
  // The pet is resolved before the bag is touched, so a bad pet slot leaves the inventory as it
  // was.
  TFollowNpc& pet = PetAt(*this, m);
  const uint16_t item = Inventory[s].ItemId;
  const uint8_t position = PositionOf(item);
  if (position < 1 || position > 6) return;
  TEquipAttrs attrs = AttrsOf(Inventory[s]);
  attrs.BagNumber = 0;
  SetInventoryCount(s, 1);
  TEquip& worn = pet.EquipLooks[position];
  if (worn.ItemId != 0) {
    // A pet's old item is offered slot s, the one the new item came from; there is no separate
    // return slot as in the player's own methods.
    ReturnThroughInventory(*this, worn, s);
    // Colours are restored only for NPCs of class 4000, with the body type from the NPC table
    // where the player's method uses BodyType.
    if (IsNpcClass4000(pet.CharId)) RestoreColours(pet, worn, position, NpcBodyOf(pet.CharId));
    worn.Clear();
  }
  SetEquipLook(pet, item, attrs, quiet == 0);
  MirrorPet(*this, m, pet, item, attrs);
}

void TPlayer::PetPutOnCostume(uint8_t m, uint8_t s, uint8_t quiet) {
  CheckSlot(s);
  TFollowNpc& pet = PetAt(*this, m);
  const uint16_t item = Inventory[s].ItemId;
  const uint8_t position = PositionOf(item);
  if (position < 11 || position > 18 || position == kRowPosition) return;
  const TEquipAttrs attrs = AttrsOf(Inventory[s]);
  SetInventoryCount(s, 1);
  TEquip& worn = pet.CostumeLooks.at(PartSlotOfPos(position));
  if (worn.ItemId != 0) {
    ReturnIntoSlot(*this, worn, s);
    worn.Clear();
  }
  SetCostumeLook(pet, item, attrs, quiet == 0);
}

void TPlayer::PetPutOnCostume17(uint8_t m, uint8_t s, uint8_t k, uint8_t quiet) {
  CheckSlot(s);
  if (k > kMaxCostumeSlot) throw ERangeError();
  TFollowNpc& pet = PetAt(*this, m);
  const uint16_t item = Inventory[s].ItemId;
  if (PositionOf(item) != kRowPosition) return;
  const TEquipAttrs attrs = AttrsOf(Inventory[s]);
  SetInventoryCount(s, 1);
  TEquip& worn = pet.CostumeLooks[k];
  if (worn.ItemId != 0) {
    ReturnIntoSlot(*this, worn, s);
    worn.Clear();
  }
  SetCostumeLook17(pet, item, k, attrs, quiet == 0);
  // Must follow the dressing: the text counts the parts worn in slots 7..11, and the new one has
  // to be among them.
  ShowRidePetBonusText(m, item, 1);
}

void TPlayer::RecvPetEquipment(uint8_t m, uint16_t item, const TEquipAttrs& attrs) {
  TFollowNpc& pet = PetAt(*this, m);
  const uint8_t position = PositionOf(item);
  if (position < 1 || position > 6) return;
  TEquipAttrs told = attrs;
  // The pet is dressed without these three attributes whatever the message held, and the bag plays
  // no part. The ride-pet figure below gets the item with default attributes only.
  told.Attribute4 = told.Attribute5 = told.Attribute6 = 0;
  SetEquipLook(pet, item, told, false);
  if (m == RidePetSlot && RidePetFigure &&
      (IsNpcClass4000(pet.CharId) || position == 3 || position == 6))
    SetEquipLook(*RidePetFigure, item, TEquipAttrs{}, false);
}

void TPlayer::RecvPetCostume(uint8_t m, uint16_t item, const TEquipAttrs& attrs, uint8_t k) {
  TFollowNpc& pet = PetAt(*this, m);
  const uint8_t position = PositionOf(item);
  if (position < 11 || position > 18) return;
  if (position != kRowPosition) {
    SetCostumeLook(pet, item, attrs, false);
    return;
  }
  // The server marks a row part it does not place with 244..248.
  if (k >= 244 && k <= 248) return;
  if (k > kMaxCostumeSlot) throw ERangeError();
  SetCostumeLook17(pet, item, k, attrs, false);
}

void TPlayer::ClearPetEquipSlot(uint8_t m, uint8_t slot) {
  TFollowNpc& pet = PetAt(*this, m);
  if (slot >= pet.EquipLooks.size()) throw ERangeError();
  // Only the look slot is emptied; the item is not put back into the bag here.
  pet.EquipLooks[slot].Clear();
}

void TPlayer::ClearPetCostumeSlot(uint8_t m, uint8_t slot) {
  TFollowNpc& pet = PetAt(*this, m);
  if (slot >= pet.CostumeLooks.size()) throw ERangeError();
  pet.CostumeLooks[slot].Clear();
}

std::string TPlayer::RidePetBonusText(uint8_t m, uint16_t item, uint8_t mode) const {
  // Only the ridden pet has a bonus text. The slot is checked against its limit before Pets is
  // indexed, and an empty result means there is nothing to show.
  if (m == 0 || m != RidePetSlot || m > kMaxPetSlot || !Pets[m]) return {};
  const TFollowNpc& pet = *Pets[m];
  const uint8_t weaponClass = TFItem::GetWeaponClass(pet.EquipLooks[6].ItemId);
  const uint8_t index = TFItem::GetIndex25075(item);
  if (weaponClass == 0 || index == 0) return {};
  int32_t carried = 0;
  for (size_t slot = 7; slot <= 11; ++slot)
    if (TFItem::GetIndex25075(pet.CostumeLooks[slot].ItemId) != 0) ++carried;
  // One such part gives the text; a second one in slots 7..11 adds nothing, so no change is
  // announced.
  if (carried >= 2) return {};
  // The part's index sets the size (4, 6 or 8) and the weapon class sets which values receive it.
  // All three sizes are even, so the classes that split between two values lose nothing: index 3
  // with weapon class 8 gives 6, shared as Attack 3 and Defense 3.
  int32_t n = 4;
  if (index == 2 || index == 7 || index == 12) {
    n = 8;
  } else if (index == 3 || index == 5 || index == 8 || index == 10 || index == 13 || index == 15) {
    n = 6;
  }
  // Attack, Defense, Magic Attack, Magic Def., Speed.
  int32_t v[5] = {};
  const int32_t half = n / 2;
  switch (weaponClass) {
    case 1:
      v[4] = n;
      break;
    case 3:
      v[0] = n;
      break;
    case 4:
      v[2] = n;
      break;
    case 5:
      v[1] = n;
      break;
    case 6:
      v[3] = n;
      break;
    case 8:
      v[0] = half;
      v[1] = half;
      break;
    case 9:
      v[2] = half;
      v[3] = half;
      break;
    case 10:
      v[0] = half;
      v[4] = half;
      break;
    case 11:
      v[2] = half;
      v[4] = half;
      break;
    case 12:
      v[0] = half;
      v[2] = half;
      break;
    default:
      // A weapon class without a case leaves all five values at 0, and the text stays empty.
      break;
  }
  static constexpr const char* kWords[5] = {"Attack", "Defense", "Magic Attack", "Magic Def.",
                                            "Speed"};
  std::string text;
  for (size_t i = 0; i < 5; ++i) {
    if (v[i] == 0) continue;
    text += "\r" + Name + kWords[i] + (mode == 1 ? " risen" : " drops ") + std::to_string(v[i]);
  }
  // Each line was added with a leading break, so the first character is dropped. The empty case is
  // kept apart because substr(1) throws on an empty string.
  return text.empty() ? text : text.substr(1);
}

void TPlayer::ShowRidePetBonusText(uint8_t m, uint16_t item, uint8_t mode) {
  const std::string text = RidePetBonusText(m, item, mode);
  if (!text.empty() && TimedMsgBox) TimedMsgBox->ShowMessage(text, 3000, false, false);
}

// Double clicks in the status window. On a bag icon: the checks every use
// of a bag item passes, then worn equipment and machine parts are put on
// the member shown; any other item goes to the bag's own use. On a worn or
// row icon (and a right release there): the item is taken off into the
// first free place of the bag.
#include "actors/follow_npc.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_cells.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_icon.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr uint16_t kForageItem = 34'017;
using namespace equip_cells;
constexpr uint8_t kRowPosition = 17;
constexpr uint8_t kMechPart = 12;

// The first free bag place for the item; 0 after telling there is none.
uint8_t FreePlaceFor(uint16_t id) {
  const uint8_t place = ThingManage ? ThingManage->FindFreeGridSlot(id) : 0;
  if (place == 0) ShowTimedMessage("No inventory space", 1000);
  return place;
}

// Items bound to a place, and sub-kind 164, are not used freely.
bool FreeUse(uint16_t id) {
  return !ItemTable->GetPlaceLimit(id) && ItemTable->GetSubKind(id) != 164;
}

// Items any member may use in battle, whoever's command is entered.
bool AnyMemberInBattle(uint16_t id) {
  const uint8_t sub = ItemTable->GetSubKind(id);
  return ItemTable->IsKind26(id) || sub == 159 || sub == 174 || sub == 130 ||
         ItemTable->GetKind30275(id) != 0 || ItemTable->IsSubKind161Or127(id) != 0 || id == 34'397;
}

// The member shown may change equipment: the player, or a partner whose
// state allows it.
bool MayChangeEquipment(TFq_EquipForm2& form) {
  const THuman* member = form.ShownMember();
  if (!member) return false;
  if (member == LocalPlayer) return true;
  const auto* partner = dynamic_cast<const TFollowNpc*>(member);
  return partner && partner->PartnerState == 1;
}

}  // namespace

void TFq_EquipForm2::IconDblClick(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots || !LocalPlayer || !ItemTable) {
    TGy_ItemGridForm::IconDblClick(Slot);
    return;
  }
  const uint16_t id = LocalPlayer->Inventory[size_t(Slot)].ItemId;
  if (id == kForageItem) {
    links::Call(ItemUseLinks().OpenForage, uint8_t(Slot));
    return;
  }
  // Under remote auto-play in battle only the exempt items (and the two
  // keys' locks) are used by hand.
  if (LocalPlayer->BattleRole != 0 && LocalPlayer->IsAutoBattle() && id != 0 && FreeUse(id) &&
      !AnyMemberInBattle(id) && id != 30'139 && id != 30'760) {
    ShowTimedMessage("Can't do during remote control", 2000);
    return;
  }
  if (PlayerInBattle() && MemberIndex != BattleMemberIndex && id != 0 && FreeUse(id) &&
      !AnyMemberInBattle(id)) {
    ShowTimedMessage("Select character", 2000);
    return;
  }
  links::Call(ItemWindowLinks().SetupMouse, uint8_t(0));
  links::Call(ItemWindowLinks().ForgetHotKeyItem);
  if (Icons[size_t(Slot)]->SourceKind != kBagKind) {
    TGy_ItemGridForm::IconDblClick(Slot);
    return;
  }
  if (ThingManage && ThingManage->SlotBusyState(Slot, false, 1) != 0) return;
  if (ThingManage && !ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  if (id == 0) {
    TGy_ItemGridForm::IconDblClick(Slot);
    return;
  }
  if (ItemTable->IndexOf(id) == 0) return;
  if (UseSpecialItem(uint8_t(Slot), id)) return;
  if (ItemTable->IsEquipment(id)) {
    if (EquipManage && MayChangeEquipment(*this)) EquipManage->PutOn(Slot);
    return;
  }
  if (ItemTable->IsMachinePart(id)) {
    if (!EquipManage || !MayChangeEquipment(*this)) return;
    if (ItemTable->GetEquipPos(id) == kRowPosition) {
      EquipManage->PutOnRowSlot(Slot, kOffRow);
    } else {
      EquipManage->PutOnMech(Slot, false);
    }
    return;
  }
  TGy_ItemGridForm::IconDblClick(Slot);
}

void TFq_EquipForm2::EquipIconDblClick(int32_t N) {
  if (N < 1 || N > kLastRowIcon || !EquipIcons[size_t(N)] || !EquipManage) return;
  const THuman* member = ShownMember();
  if (!member) return;
  const TWk_EquipImage& icon = *EquipIcons[size_t(N)];
  const uint8_t s = icon.SourceSubKind;
  if (icon.SourceKind == kWornKind && s <= 6) {
    if (const uint8_t place = FreePlaceFor(member->EquipLooks[s].ItemId))
      EquipManage->TakeOff(s, place, 0);
  } else if (icon.SourceKind == kRowKind && s <= kMechPart) {
    const uint16_t id = member->CostumeLooks[s].ItemId;
    if (TFItem::IsBagItem(id)) return;
    if (const uint8_t place = FreePlaceFor(id))
      EquipManage->TakeOffRowSlot(s, place, uint8_t(N - kFirstRowIcon + 1));
  }
}

void TFq_EquipForm2::EquipIconRightUp(int32_t N) {
  if (N < kFirstRowIcon || N > kMechIcon || !EquipIcons[size_t(N)] || !EquipManage) return;
  const THuman* member = ShownMember();
  if (!member) return;
  const TWk_EquipImage& icon = *EquipIcons[size_t(N)];
  const uint8_t s = icon.SourceSubKind;
  if (icon.SourceKind == kRowKind && s <= kMechPart) {
    if (const uint8_t place = FreePlaceFor(member->CostumeLooks[s].ItemId))
      EquipManage->TakeOffRowSlot(s, place, uint8_t(N - kFirstRowIcon + 1));
  } else if (icon.SourceKind == kMechIconKind) {
    if (const uint8_t place = FreePlaceFor(member->CostumeLooks[kMechPart].ItemId))
      EquipManage->TakeOffPart(kMechPart, place);
  }
}

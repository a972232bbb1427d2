// A bag item released over the map goes down on the floor: outside the own
// house the count dialog asks how many pieces; furniture goes down one
// piece at a time (placed, in the own house). The recycling question is
// shared with the count dialog and the house.
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/bag_drop.h"
#include "items/drag_item.h"
#include "items/equip_manage.h"
#include "items/house_drop_links.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {
namespace floor_drop {

constexpr uint8_t kBagKind = 1;
constexpr uint8_t kWornKind = 2;
constexpr uint8_t kGarageKind = 11;
constexpr uint16_t kNoDiscardFlag = 128;

void Notice(const std::string& text) {
  if (MsgBox) MsgBox->ShowMessage(text, 1500, false, false);
}

bool IsFurnitureKind(uint16_t id) {
  const uint8_t kind = ItemTable->GetKind(id);
  return kind == 29 || kind == 30;
}

void DropFromBag(const TFq_DragItem& drag, const TWk_EquipImage& source) {
  if (!LocalPlayer || source.ClassTag == "AucItemImage") return;
  const uint8_t s = source.SlotNo;
  if (s < 1 || s > 50) return;
  const uint16_t id = uint16_t(drag.ItemId);
  const bool house = IsHouseMap(LocalPlayer->MapNo);
  const bool furniture = ItemTable->IsFurniture(id);
  if (!house && furniture) {
    ShowTimedMessage("Can't drop furniture", 1500);
    return;
  }
  if ((ItemTable->GetRestrictFlags(id) & kNoDiscardFlag) != 0 && !(furniture && house)) {
    Notice("Can't discard");
    return;
  }
  if (TFItem::IsBagItem(id) && LocalPlayer->Inventory[s].ContentFlag != 0) {
    Notice("Clear and close " + ItemTable->GetName(id));
    return;
  }
  if (IsFurnitureKind(id)) {
    if (bag_drop::CtrlDrop(drag)) {
      if (ThrowNumMenu) ThrowNumMenu->OpenDrop(s);
    } else if (LocalPlayer->BattleRole == 0) {
      DropOne(LocalPlayer->Inventory[s]);
    }
    return;
  }
  // How many pieces of anything else go down is asked every time.
  if (ThrowNumMenu) ThrowNumMenu->OpenDrop(s);
}

}  // namespace floor_drop
}  // namespace

namespace bag_drop {

void DropOnFloor(const TFq_DragItem& Drag) {
  const TWk_EquipImage* source = SourceIcon(Drag);
  if (!source || !ItemTable) return;
  switch (source->SourceKind) {
    case floor_drop::kBagKind:
      floor_drop::DropFromBag(Drag, *source);
      break;
    case floor_drop::kWornKind:
      if (EquipManage) EquipManage->DropWornToFloor(source->SourceSubKind);
      break;
    case floor_drop::kGarageKind:
      ShowTimedMessage("Forbidden to drop here", 1500);
      break;
    default:
      break;
  }
}

std::string RecycleQuestion(uint16_t Id) {
  const uint32_t record = ItemTable ? ItemTable->IndexOf(Id) : 0;
  if (record != 0) {
    const tables::RecordView r = ItemTable->Record(record);
    if (r.U8(tables::item_field::Rank) > 1 && r.U16(tables::item_field::Material) != 0)
      return "Item will be #R#Brecycled/#R/#B. Sure?";
  }
  if (ItemTable && ItemTable->GetReleaseItem(Id) != 0)
    return "Item will be #R#Bdestoryed/#R/#B and released. Sure?";
  return "Item will be #R#Bdestoryed/#R/#B. Are you sure?";
}

void AskRecycle(uint16_t Id) {
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      RecycleQuestion(Id), false, [] { links::Call(HouseDropLinks().ConfirmRecycle); }, [] {},
      false);
}

}  // namespace bag_drop

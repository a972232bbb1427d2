// Using the items straight from an extra bag: the double click's own copy of
// the item rules and the right click's stop, take-back and return.
#include <string>

#include "data/item_table.h"
#include "features/crafting/storage/extra_bag_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/bag_use.h"
#include "items/equip_form.h"
#include "items/item_grid_form.h"
#include "items/item_icon.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"

namespace {
namespace bag_item_use {

// Decides what a double click and a right click on a bag cell do. A use first passes the busy and
// lock checks, then runs through special items in a fixed order, each branch returning, and what
// is left goes to ThingManage under the cell's global slot number. A right click first looks for
// something running that it should stop or take back, and otherwise takes the item out. Both paths
// share the rod and remote slots kept in the local player, so a number stored by a use must match
// the one a click compares.
constexpr const char* kLocked = "Locked, can't use item";
constexpr uint8_t kRodBusy = 9;
constexpr uint16_t kPhotoBook = 30222;
constexpr uint16_t kVessel = 36002;
constexpr uint16_t kTent = 36003;
constexpr uint16_t kTransfusion = 34619;
constexpr uint16_t kBattleRestriction = 256;

// The kinds the bag names; any other holder is told as a lock.
bool OwnText(uint8_t kind) {
  return (kind >= 1 && kind <= 11) || kind == 13 || kind == 32;
}

// Without a status window the use goes to member 0.
uint8_t ShownMember() {
  return EquipForm ? EquipForm->MemberIndex : 0;
}

void HideStatus() {
  if (EquipForm) EquipForm->Hide();
}

}  // namespace bag_item_use
}  // namespace

// Returns 255 for a cell outside the bag, 0 when the cell is free or held by the Allowed kind, 8
// for kinds 9 and 10, and otherwise the kind itself. Show only adds the message and does not
// change the result.
uint8_t TUw_Form::CellBusyState(uint8_t Cell, bool Show, uint8_t Allowed) const {
  if (Cell < 1 || Cell > kCells) return 255;
  const uint8_t b = Cells[Cell]->BusyKind;
  if (b == 0 || b == Allowed) return 0;
  if (Show) {
    if (bag_item_use::OwnText(b)) {
      const TBusyText text = BusyKindText(b);
      ShowTimedMessage(text.Text, text.Ms);
    } else {
      ShowTimedMessage(bag_item_use::kLocked, 1000);
    }
  }
  return b == 9 || b == 10 ? 8 : b;
}

bool TUw_Form::CanUseItem(uint8_t Cell) const {
  if (Cell < 1 || Cell > kCells) return false;
  const TWk_EquipImage& icon = *Cells[Cell];
  for (const uint8_t lock : icon.LockFlags)
    if (lock != 0) return false;
  if (icon.BusyAux != 0) return false;
  const TBagCell cell = CellAt(Cell);
  // The weekly limit is asked only for a filled cell, since an empty one has item id 0.
  if (LocalPlayer && cell.ItemId != 0 && LocalPlayer->UsedThisWeek(cell.ItemId)) {
    ShowTimedMessage("Can't use this week", 2000);
    return false;
  }
  return true;
}

void TUw_Form::UseItem(uint8_t Cell) {
  namespace u = bag_item_use;
  if (CellBusyState(Cell, true, 0) != 0) return;
  if (!CanUseItem(Cell)) return ShowTimedMessage(u::kLocked, 2000);
  const TBagCell cell = CellAt(Cell);
  const TWk_EquipImage& icon = *Cells[Cell];
  if (cell.ItemId == 0 || cell.Count == 0 || !LocalPlayer || !ItemTable) return;
  for (size_t lock = 0; lock < 4; ++lock)
    if (icon.LockFlags[lock] != 0) return;
  const uint16_t id = cell.ItemId;
  if (ItemTable->IndexOf(id) == 0) return;
  const bool battle = LocalPlayerInBattle();
  // Cell 3 becomes 53, the number GlobalSlot gives for bag 1, and lies above the inventory's slots
  // 1..50.
  const uint8_t special = uint8_t(Cell + 50);
  if (!battle && id == u::kPhotoBook) {
    u::HideStatus();
    return bag_use::Open("TPotoBookForm", "Open", {}, true);
  }
  // An item with the battle bit is refused in battle unless it also has a place limit; such an
  // item goes on to the GPS branch below.
  if (battle && (ItemTable->GetRestrictFlags(id) & u::kBattleRestriction) != 0 &&
      !ItemTable->GetPlaceLimit(id))
    return ShowTimedMessage("Can't use here", 1000);
  if (ItemTable->IsItem34031(id)) return TGy_ItemGridForm::RobotStyleUse(special);
  // A nonzero parameter both marks a rod and serves as its grade.
  if (const uint8_t rod = ItemTable->GetSubKind107Param(id)) {
    if (bag_use::AnyStallOpen()) return ShowTimedMessage("Close stall before fishing", 2000);
    // Using a rod while already fishing stops the fishing and leaves the stored grade and slot as
    // they are.
    if (LocalPlayer->Fishing) return LocalPlayer->StopFishing();
    LocalPlayer->FishingRodGrade = rod;
    LocalPlayer->FishingRodSlot = special;
    LocalPlayer->StartFishing();
    if (ToolsBagForm) ToolsBagForm->Hide();
    return u::HideStatus();
  }
  if (ItemTable->IsRemoteControl(id)) {
    if (bag_use::InVehicle()) return ShowTimedMessage("In vehicle, cant use remote", 1500);
    if (bag_use::AnyStallOpen()) return ShowTimedMessage("Close stall to perform this", 2000);
    // ClickItem later compares this slot to tell the running remote from another one.
    LocalPlayer->RemoteSlot = special;
    bag_use::Send(23, 76, 0);
    bag_use::Open("TZi_AutoPlayForm", "Show", {}, true);
    return u::HideStatus();
  }
  if (ItemTable->GetPlaceLimit(id)) {
    links::Call(ItemWindowLinks().OpenGps, id);
    return Hide();
  }
  if (id == u::kTransfusion) {
    links::Call(ItemUseLinks().OpenBalance);
    return u::HideStatus();
  }
  if (id == u::kVessel || id == u::kTent) {
    if (TGy_ItemGridForm::HouseUseRefused(id)) return;
    if (id == u::kTent && LocalPlayer->HouseKind != 0 &&
        links::Ask(ItemWindowLinks().HousePlaced, false)) {
      if (links::Ask(ItemWindowLinks().FurnitureBusy, false)) return;
      links::Call(ItemWindowLinks().PickCraftJob);
      // The box answers after this call has returned and its callback captures only the window, so
      // the cell is kept in HouseCell for UseStagedItem.
      HouseCell = Cell;
      if (MsgBox)
        MsgBox->ShowMessageBox(
            "Taking house back will stop crafting", true, [this] { UseStagedItem(); },
            [this] { CancelHouseRecall(); }, false);
      return;
    }
  }
  // In battle an item that no branch above handled is not used; the bag just closes.
  if (battle) return Hide();
  // Cell 3 of bag 2 is sent as 3 + 50 + 25 = 78.
  if (ThingManage) ThingManage->UseItem(GlobalSlot(Cell), 1, u::ShownMember(), 0, 0);
}

void TUw_Form::UseStagedItem() {
  // A cell is 1..25: a remembered number outside it is nobody's.
  if (HouseCell < 1 || HouseCell > kCells || !ThingManage) return;
  ThingManage->UseItem(GlobalSlot(HouseCell), 1, bag_item_use::ShownMember(), 0, 0);
}

void TUw_Form::ClickItem(uint8_t Cell) {
  namespace u = bag_item_use;
  if (Cell < 1 || Cell > kCells) return;
  const TBagCell cell = CellAt(Cell);
  // An empty cell, or a missing player or item table, skips the special cases and still goes to
  // TakeItem.
  if (cell.ItemId == 0 || !LocalPlayer || !ItemTable) return TakeItem(Cell);
  const uint16_t id = cell.ItemId;
  const uint8_t special = uint8_t(Cell + 50);
  if (ItemTable->IsRemoteControl(id)) {
    // Only the remote that started the running auto play stops it; a second remote in another cell
    // is taken out as usual.
    if (LocalPlayer->AutoPlayRunning != 0 && LocalPlayer->RemoteSlot == special)
      return links::Call(ItemWindowLinks().StopAutoPlay);
    return TakeItem(Cell);
  }
  // A rod in use is not taken out: the fishing state and the cell's busy mark are cleared here,
  // then 23/54 is sent. A further click finds the rod free and takes it.
  if (ItemTable->GetSubKind107Param(id) != 0 && Cells[Cell]->BusyKind == u::kRodBusy) {
    LocalPlayer->Fishing = 0;
    Cells[Cell]->BusyKind = 0;
    LocalPlayer->FishingRodGrade = 0;
    LocalPlayer->FishingRodSlot = 0;
    return bag_use::Send(23, 54, 0);
  }
  if (ItemTable->IsKind27(id) && links::Ask(ItemWindowLinks().OwnCampStands, false, id)) {
    if (TFq_EquipForm2::CampRecoveryRefused(id, 26)) return;
    if (LocalPlayer->HouseKind != 0 && links::Ask(ItemWindowLinks().HousePlaced, false))
      return TFq_EquipForm2::AskCampCraftStop();
    // Reached only when the own camp stands, recovery is not refused and no placed house calls for
    // the crafting question first.
    return links::Call(ItemWindowLinks().TakeBackCamp, special);
  }
  TakeItem(Cell);
}

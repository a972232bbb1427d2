// Using an item by double-click in the status window's bag: the gate of
// lock and busy checks, then the special items in their fixed order, each
// refusing with a short message, handing the item to the window that knows
// it, asking first or sending its own request; any other item is used on
// the member the status window shows, or in battle becomes the commanded
// fighter's action.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "actors/actor_context.h"
#include "actors/scene_grid.h"
#include "actors/two_entry_table.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "items/bag_use.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/item_service_links.h"
#include "items/item_tool_links.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "text/helpers.h"

namespace bag_use {

// Takes 32-bit values so that item ids and the narrower sub kinds can share it.
bool IsOneOf(uint32_t v, std::initializer_list<uint32_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

// The call is recorded even when no such window is found. Callers that toggle a window pass show
// as false and switch it themselves, as this can only show it.
void Open(std::string_view cls, std::string_view call, std::initializer_list<int64_t> args,
          bool show) {
  gui::WindowFacade(cls).Record(call, args);
  if (!show) return;
  if (TFq_Component* w = WindowOfClass(cls)) w->Show();
}

// Without a connection the request is dropped silently; callers get no sign of it.
void Send(uint8_t major, uint8_t minor, uint32_t arg) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

// A missing status window or grid counts as a full bag, so rules that need room refuse.
uint8_t FreeCells() {
  const TGY_ItemGrid* grid = EquipForm ? EquipForm->Grid.get() : nullptr;
  return grid ? grid->FreeCells() : 0;
}

// Reads LocalPlayer unchecked, as InVehicle does; IconDblClick has tested it before the rules run.
bool AnyStallOpen() {
  return LocalPlayer->ItemStallOpen || LocalPlayer->PetStallOpen || LocalPlayer->SecondStallOpen;
}

bool InVehicle() {
  return LocalPlayer->VehicleState == 2;
}

// Limits count from the start of the whole text, not per piece. A 25-byte name with limit 20 is
// cut to 20; "needed " then makes 27, within its limit of 34.
std::string CutPieces(std::initializer_list<std::pair<std::string, int32_t>> pieces) {
  std::string text;
  for (const auto& [piece, limit] : pieces) {
    text += piece;
    text.resize(size_t(TFq_SelectText::CutLength(text, limit)));
  }
  return text;
}

}  // namespace bag_use

namespace {

using namespace bag_use;

constexpr std::string_view kFreeOneCell = "Free at least 1 inventory slot";
constexpr std::string_view kNotHere = "Can't use here";
constexpr std::string_view kCityOnly = "Use only in City System";
constexpr std::string_view kOr = "\xA9\xCE";  // "或"
constexpr uint8_t kSealed = 182;

// Items used together with another the server pairs them with: the answer
// names the slot awaited.
constexpr uint16_t kPairedItems[] = {34080, 34082, 34118, 34127, 34162, 34141, 34142, 34149,
                                     34150, 34151, 34016, 34020, 34015, 34159, 34492, 34023,
                                     34174, 34172, 34171, 34217, 30139, 30760};
// These three are in kPairedItems as well and have to be: PairedUseRefused, which tests for the
// partner item, is reached only for ids that IsPairedItem accepts.
constexpr uint16_t kKey = 34217, kLockA = 30139, kLockB = 30760;
constexpr uint16_t kPhotoBookItem = 30222;

bool IsPairedItem(uint16_t id, uint8_t subKind) {
  return subKind == 159 ||
         std::find(std::begin(kPairedItems), std::end(kPairedItems), id) != std::end(kPairedItems);
}

// Slots run from 1 to kSlots; index 0 isn't looked at.
bool InventoryHolds(uint16_t id) {
  for (size_t s = 1; s <= size_t(TGy_ItemGridForm::kSlots); ++s)
    if (LocalPlayer->Inventory[s].ItemId == id) return true;
  return false;
}

// The refusals of a paired item: a free cell for what comes out, and for
// the key and its two locks the item they pair with. True when refused.
bool PairedUseRefused(uint16_t id, uint8_t subKind) {
  // Sub kind 159 needs no room, so it skips this test.
  if (subKind != 159 && FreeCells() == 0) {
    ShowTimedMessage(kFreeOneCell, 2000);
    return true;
  }
  // The other paired items are done here: their partner isn't looked for in the bag.
  if (id != kKey && id != kLockA && id != kLockB) return false;
  if (LocalPlayer->FreeInventorySlots() == 0) {
    ShowTimedMessage(kFreeOneCell, 2000);
    return true;
  }
  // The key needs either lock, while a lock needs the key itself.
  const bool paired =
      id == kKey ? InventoryHolds(kLockA) || InventoryHolds(kLockB) : InventoryHolds(kKey);
  if (paired) return false;
  // All three names are fetched since both messages mention both locks and the key.
  const std::string key = ItemTable->GetName(kKey), lockA = ItemTable->GetName(kLockA),
                    lockB = ItemTable->GetName(kLockB);
  ShowTimedMessage(id == kKey ? CutPieces({{key, 20},
                                           {"needed ", 34},
                                           {lockA, 36},
                                           {std::string(kOr) + lockB, 50},
                                           {"to activate", 60}})
                              : CutPieces({{lockA, 16},
                                           {std::string(kOr) + lockB, 30},
                                           {"Req. Co-Op", 40},
                                           {key, 54},
                                           {"Use with", 62}}),
                   2000);
  return true;
}

// A city-system item: only on a city map and not in battle.
bool CityItemRefused(bool battle) {
  // ShowTimedMessage returns nothing; the comma makes true the returned value. The rules below use
  // the same form to show a message, or make a call, and report the item as handled.
  if (!IsCityMap(LocalPlayer->MapNo)) return ShowTimedMessage(kCityOnly, 2000), true;
  if (battle) return ShowTimedMessage(kNotHere, 2000), true;
  return false;
}

}  // namespace

// Entry point of a double-click: general checks first, then SpecialUse, and OrdinaryUse only when
// no special rule took the item.
void TGy_ItemGridForm::IconDblClick(int32_t Slot) {
  // Cleared before any check, so an open house question can't use its old slot after a new
  // double-click.
  ConfirmSlot = 0;
  if (Slot < 1 || Slot > kSlots || !ThingManage || !LocalPlayer || !ItemTable) return;
  const uint8_t slot = uint8_t(Slot);
  // A busy slot stops the use before the lock test and its message.
  if (ThingManage->SlotBusyState(slot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  if (links::Ask(ItemWindowLinks().CommandedFighterHasStatus, false, kSealed)) {
    ShowTimedMessage("Cant use when sealed", 1200);
    return;
  }
  const TThing& thing = LocalPlayer->Inventory[slot];
  const bool battle = LocalPlayerInBattle();
  // Handled before the icon is examined, so the tests for owner, lock flags and stall marks don't
  // apply to these two.
  if (thing.ItemId == 34308 || thing.ItemId == 34420) {
    if (battle) {
      ShowTimedMessage(kNotHere, 2000);
    } else {
      links::Call(ItemWindowLinks().OpenFeather, slot);
    }
    return;
  }
  // Only the status window's own bag uses items.
  const TWk_EquipImage& icon = *Icons[slot];
  if (icon.ClassTag != "EquipItemImage" || icon.LockFlags[2] != 0 || icon.LockFlags[3] != 0) return;
  if (thing.ItemId == 0 || thing.StallMarked || thing.ItemStallMarked || thing.SecondStallMarked)
    return;
  // Ids unknown to the table stop here, so the rules can read the item's record without testing
  // its index.
  if (ItemTable->IndexOf(thing.ItemId) == 0) return;
  // True from SpecialUse means handled, which includes refused; OrdinaryUse must not run then.
  if (!SpecialUse(slot, thing.ItemId)) OrdinaryUse(slot, thing.ItemId);
}

// The first rule whose item test holds decides; true when one did.
bool TGy_ItemGridForm::SpecialUse(uint8_t slot, uint16_t id) {
  // The order of the rules matters: an item can fit several tests, and those above the battle
  // check also run in battle unless they refuse it themselves.
  const bool battle = LocalPlayerInBattle();
  // 0 is the player, also when there is no status window; partners count from 1.
  const uint8_t member = EquipForm ? EquipForm->MemberIndex : 0;
  const uint8_t sub = ItemTable->GetSubKind(id);
  // Nearly every finished rule drops the awaited slot; the paired items set it instead.
  const auto clear = [] { ThingManage->AwaitingSlot = 0; };
  // RequestSlot has to be set before the send, because the builders for 23/74, 25/80 and 62/34
  // take the slot from it.
  const auto request = [&](uint8_t major, uint8_t minor) {
    if (EquipForm) EquipForm->RequestSlot = slot;
    Send(major, minor, 0);
    clear();
  };
  // True means refused, with the message already shown. Hence the form needCells(...) ||
  // (request(...), true) below: it sends only when there is room and returns true either way.
  const auto needCells = [](uint8_t n, std::string_view text) {
    if (FreeCells() >= n) return false;
    ShowTimedMessage(text, 2000);
    return true;
  };
  const auto hideStatus = [] {
    if (EquipForm) EquipForm->Hide();
  };

  // The photo book opened from the bag keeps the page last viewed.
  if (id == kPhotoBookItem && !battle) {
    links::Call(ItemUseLinks().ShowGameUi, uint8_t(2));
    hideStatus();
    return links::Call(ItemUseLinks().OpenPhotoBook, false), true;
  }
  if (id == 34229) {
    if (CityItemRefused(battle)) return true;
    links::Call(ItemUseLinks().CityPendingItem, uint8_t(5), slot);
    Hide();
    return true;
  }
  if (id == 34349) {
    if (CityItemRefused(battle)) return true;
    links::Call(ItemUseLinks().CityMoveItem, slot);
    Hide();
    return true;
  }
  if (CityCardKind(id) != 0) return links::Call(ItemUseLinks().UseCityCard, slot), true;
  if (id == 34232) return links::Call(ItemUseLinks().OpenPurse, slot), true;
  if (ItemTable->IsItem34278Set(id)) return links::Call(ItemWindowLinks().OpenPetGift, slot), true;
  if (id == 34017) return links::Call(ItemUseLinks().OpenForage, slot), true;
  // In battle, items with bit 0 of record byte 124 set are refused here. The exceptions named have
  // rules of their own further down, which this check would otherwise cut off.
  if (battle && (ItemTable->Record(ItemTable->IndexOf(id)).U8(124) & 1) != 0 &&
      !ItemTable->GetPlaceLimit(id) && ItemTable->IsSubKind161Or127(id) == 0 &&
      !IsOneOf(sub, {164, 174, 130}) && !ItemTable->IsItem34397(id)) {
    ShowTimedMessage(kNotHere, 1000);
    return true;
  }
  // Comes after the battle check, so equipment with that bit set can't be put on in a fight.
  if (ItemTable->IsEquipment(id)) {
    if (EquipManage) EquipManage->PutOn(slot);
    return clear(), true;
  }
  if (ItemTable->IsVehicle(id)) {
    // The vehicle manager makes the map, water, wear, in-use, room and
    // same-vehicle checks and parks it (15/9).
    if (LocalPlayer->AutoPlayRunning != 0)
      return ShowTimedMessage("Can't use during remote control", 1500), true;
    // In battle a vehicle item does nothing and shows no message.
    if (battle) return clear(), true;
    // A nonzero cell under the player rules the spot out.
    if (SceneCellAt(LocalPlayer->PosX, LocalPlayer->PosY) != 0)
      return ShowTimedMessage("Vehicle not allowed here", 2000), clear(), true;
    if (TrafficManage) TrafficManage->UseVehicleItem(slot);
    return clear(), true;
  }
  if (ItemTable->GetPos9Variant(id) == 1) return request(62, 34), true;
  if (id == 34078) return needCells(1, kFreeOneCell) || (request(23, 74), true);
  if (id == 34231)
    return needCells(3, "Free at least 3 inventory slots") || (request(23, 75), true);
  if (IsOneOf(id, {34182, 34183, 34184, 34233})) return request(23, 75), true;
  if (id == 34235) {
    // Sizes 1 to 4 can still grow; 0 or anything above 4 gets the refusal.
    const uint8_t size = LocalPlayer->BagSizeValue;
    if (size < 1 || size > 4) return ShowTimedMessage("Backpack is max size", 1500), true;
    return request(23, 75), true;
  }
  if (IsOneOf(id, {34238, 34239, 34240})) {
    // The ids map to 1, 2 and 3: 34240 - 34238 + 1 = 3.
    links::Call(ExtraBagLinks().RequestExpand, uint8_t(id - 34238 + 1), slot);
    return clear(), true;
  }
  if (id == 34268) return needCells(1, kFreeOneCell) || (request(23, 75), true);
  if (id == 34650)
    return needCells(2, "Free at least 2 inventory slots") || (request(23, 75), true);
  if (id == 34332 || id == 34400) {
    if (needCells(1, kFreeOneCell)) return true;
    links::Call(ItemWindowLinks().OpenForgingRecovery, uint8_t(slot));
    return clear(), true;
  }
  if (id == 34389) {
    if (needCells(1, kFreeOneCell)) return true;
    // Refused when the player is shown and has no partner at all; with a partner shown the count
    // isn't asked.
    if (member == 0 && LocalPlayer->PetCount == 0)
      return ShowTimedMessage(
                 "\xA6\xDC\xA4\xD6\xAD\x6E\xA6\xB3\xA4\x40\xAD\xD3\xB9\xD9\xA6\xF1"
                 "\xA4\x7E\xA5\x69\xA5\x48\xA8\xCF\xA5\xCE",
                 2000),
             true;
    // Members 1 to 10 become indexes 0 to 9, so member 3 passes 2. The player also passes 0, the
    // same as the first partner.
    if (member <= 10)
      links::Call(ItemWindowLinks().OpenPotentialRecovery, uint8_t(slot),
                  uint8_t(member == 0 ? 0 : member - 1));
    return clear(), true;
  }
  if (id == 34353 || id == 36255) {
    if (needCells(1, kFreeOneCell)) return true;
    links::Call(ItemToolLinks().OpenPliers, slot, uint8_t(3));
    return clear(), true;
  }
  // Doesn't go through request(), which would clear AwaitingSlot; here the slot has to remain
  // noted until the answer names it.
  if (IsPairedItem(id, sub)) {
    if (PairedUseRefused(id, sub)) return true;
    if (EquipForm) EquipForm->RequestSlot = slot;
    Send(23, 75, 0);
    ThingManage->AwaitingSlot = slot;
    return true;
  }
  if (ItemTable->IsKind26(id)) return request(25, 80), true;
  // The comma binds last, so this returns true even when the check refuses; the request goes out
  // only when it passes.
  if (id == 34028) return CheckItem34028Use() && (request(23, 75), true), true;
  if (id == 39408) return ShowTimedMessage("Have to be used in House", 2000), clear(), true;
  // In battle the item is handled without opening anything.
  if (ItemTable->IsSubKind100(id)) {
    if (!battle) {
      Open("Pv_NoteBook", "Show", {}, true);
      hideStatus();
    }
    return clear(), true;
  }
  if (TFItem::IsItem34106(id)) {
    if (!battle) Send(62, 50, 0);
    return clear(), true;
  }
  // Leaves AwaitingSlot to RobotStyleUse, which clears it only when the switch goes through.
  if (ItemTable->IsItem34031(id)) return RobotStyleUse(slot), true;
  if (ItemTable->CheckSwitchItem(id)) {
    Open("TZi_ChangeColorForm", "ToggleVisible", {slot}, false);
    // Closes the window when it is visible, so a second use undoes the first.
    if (TFq_Component* w = WindowOfClass("TZi_ChangeColorForm")) w->Visible ? w->Hide() : w->Show();
    return clear(), true;
  }
  if (IsOneOf(id, {34194, 34200, 34401}))
    return links::Call(ItemServiceLinks().OpenPacking, slot), clear(), true;
  if (ItemTable->IsSubKind101(id)) {
    // The collection book: a second use closes it again.
    Open("TZi_CellectionForm", "ToggleVisible", {}, false);
    if (TFq_Component* w = WindowOfClass("TZi_CellectionForm")) w->Visible ? w->Hide() : w->Show();
    return hideStatus(), clear(), true;
  }
  if (ItemTable->IsDesignItem(id)) {
    links::Call(ItemWindowLinks().ToggleBlueprint, id);
    return hideStatus(), clear(), true;
  }
  if (ItemTable->GetWord429(id) != 0) {
    LocalPlayer->AskLeaderItem(id);
    return clear(), true;
  }
  // Used at once on the shown member, in battle too, instead of going to the battle choice of
  // OrdinaryUse.
  if (ItemTable->GetKind30275(id) != 0 || ItemTable->IsSubKind161Or127(id) != 0 ||
      IsOneOf(sub, {164, 174, 130, 177})) {
    ThingManage->UseItem(slot, 1, member, 0, 0);
    return clear(), true;
  }
  // The battle check above lets this item through because it works only in battle.
  if (ItemTable->IsItem34397(id)) {
    if (!battle) return ShowTimedMessage("Can only use in battle", 1200), true;
    links::Call(ItemWindowLinks().AskPendingItem, slot, ItemTable->GetName(id));
    return clear(), true;
  }
  if (TFItem::GetNumber34594(id) != 0) return request(23, 75), true;
  if (id == 34623) {
    if (links::Ask(ItemWindowLinks().AutoTeachActive, false))
      return ShowTimedMessage("Used voucher already", 1500), true;
    // During a battle only state 4 allows it.
    if (battle && LocalPlayer->BattleState != 4) return ShowTimedMessage(kNotHere, 1500), true;
    return request(23, 75), true;
  }
  // In battle these become the fighter's action. Outside, sub kind 25 is used directly, 30000 does
  // nothing and the rest show the hint.
  if (ItemTable->IsKind24OrId30000(id)) {
    if (battle) {
      links::Call(ItemWindowLinks().ChooseBattleItem, id, int32_t(slot));
      Hide();
      return clear(), true;
    }
    if (sub == 25) {
      ThingManage->UseItem(slot, 1, member, 0, 0);
      return clear(), true;
    }
    if (id != 30000)
      ShowTimedMessage(
          CutPieces({{"[ " + ItemTable->GetName(id), 16}, {" ]", 18}, {"Use in battle only", 34}}),
          1500);
    return true;
  }
  if (id == 34234) {
    if (CityItemRefused(battle)) return true;
    links::Call(ItemUseLinks().CityPendingItem, uint8_t(6), slot);
    Hide();
    return true;
  }
  // Zero means the item is no rod; any other value is kept as the rod's grade.
  if (const uint8_t rod = ItemTable->GetSubKind107Param(id)) {
    if (ThingManage->SlotBusyState(slot, true, 0) != 0) return true;
    if (!ThingManage->CanUseSlot(slot))
      return ShowTimedMessage("Locked, can't use item", 1000), true;
    if (AnyStallOpen()) return ShowTimedMessage("Close stall before fishing", 2000), true;
    // Using a rod while fishing stops it, whichever rod was clicked.
    if (LocalPlayer->Fishing) {
      LocalPlayer->StopFishing();
    } else {
      // Grade and slot are stored first so that they are in place when StartFishing runs.
      LocalPlayer->FishingRodGrade = rod;
      LocalPlayer->FishingRodSlot = slot;
      LocalPlayer->StartFishing();
      hideStatus();
    }
    return clear(), true;
  }
  if (ItemTable->IsRemoteControl(id)) {
    if (InVehicle()) return ShowTimedMessage("In vehicle, cant use remote", 1500), true;
    if (AnyStallOpen()) return ShowTimedMessage("Close stall to perform this", 2000), true;
    // Has to precede the send, as the 23/76 builder reads RemoteSlot.
    LocalPlayer->RemoteSlot = slot;
    Send(23, 76, 0);
    Open("TZi_AutoPlayForm", "Show", {}, true);
    return hideStatus(), clear(), true;
  }
  if (ItemTable->IsSocketStone(id))
    return links::Call(ItemWindowLinks().OpenMagicSpar, slot, ItemTable->GetKind(id)), true;
  // The item isn't used yet: slot and target kind wait in ThingManage while the mouse is set up
  // for picking a place. Kind 3 gets setup 22 and cursor 19, the others 20 and 18.
  if (const uint8_t k = ItemTable->GetUsePlaceKind(id)) {
    if (battle) return ShowTimedMessage(kNotHere, 1000), true;
    if (LocalPlayer->UseUnavailable) return ShowTimedMessage("Unavailable", 1000), true;
    ThingManage->UseSlot = slot;
    ThingManage->UseTargetKind = k;
    links::Call(ItemWindowLinks().SetupMouse, uint8_t(k == 3 ? 22 : 20));
    if (MouseInfo) MouseInfo->SetCursorKind(k == 3 ? 19 : 18);
    Hide();
    return true;
  }
  if (id == 34523) return links::Call(ItemToolLinks().OpenCopier, slot), clear(), true;
  if (id == 34478 || id == 34479)
    return links::Call(ItemToolLinks().OpenRestorer, slot), clear(), true;
  if (id == 34549 || id == 34550)
    return links::Call(ItemToolLinks().OpenReRoll, slot), clear(), true;
  if (IsOneOf(id, {34167, 34170, 34313}))
    return links::Call(ItemServiceLinks().OpenSewingKit, slot), clear(), true;
  if (ItemTable->IsSubKind121(id)) {
    if (battle) return ShowTimedMessage(kNotHere, 1000), true;
    const uint16_t car = LocalPlayer->VehicleItemId;
    if (car == 0 || !InVehicle()) return ShowTimedMessage("Transport needed!", 1000), true;
    // The vehicle's record holds two item ids, at bytes 36 and 40, and the fuel must be one of
    // them. Without a record both read 0, which no item reaching this point has, so the fuel is
    // refused.
    const uint32_t record = ItemTable->IndexOf(car);
    const uint32_t a = record ? uint32_t(ItemTable->Record(record).I32(36)) : 0;
    const uint32_t b = record ? uint32_t(ItemTable->Record(record).I32(40)) : 0;
    if (a != id && b != id) return ShowTimedMessage("Your vehicle doesn't use fuel", 1400), true;
    ThingManage->UseItem(slot, 1, member, 0, 0);
    return clear(), true;
  }
  // The position in the list, counted from 1, is passed on: 34342 is tool 3. Reordering or
  // inserting ids changes the numbers of those after it.
  static constexpr uint16_t kPotentialTools[] = {34214, 34213, 34342, 34346, 34426, 34472};
  if (const auto* t = std::find(std::begin(kPotentialTools), std::end(kPotentialTools), id);
      t != std::end(kPotentialTools)) {
    // The tool number is handed over before the window opens.
    links::Call(ItemWindowLinks().PotentialWithTool, uint8_t(t - std::begin(kPotentialTools) + 1));
    if (EquipForm) EquipForm->OpenPotential();
    return clear(), true;
  }
  // Numbered by position like the list above: 34333 is tool 4.
  static constexpr uint16_t kForgeTools[] = {34226, 34250, 34267, 34333,
                                             34345, 34425, 34448, 34471};
  if (const auto* t = std::find(std::begin(kForgeTools), std::end(kForgeTools), id);
      t != std::end(kForgeTools)) {
    links::Call(ItemWindowLinks().HidePotential);
    links::Call(ItemWindowLinks().OpenForging, uint8_t(t - std::begin(kForgeTools) + 1), true);
    return clear(), true;
  }
  if (ItemTable->GetPlaceLimit(id))
    return links::Call(ItemWindowLinks().OpenGps, id), clear(), true;
  // The hundreds of the value choose the entry tested in ScrollBits: 250 tests number 2.
  if (const uint16_t v = ItemTable->GetValue34327(id)) {
    if (battle) return ShowTimedMessage(kNotHere, 1000), true;
    if (BitField(LocalPlayer->ScrollBits, 4, uint8_t(v / 100)) != 0)
      return ShowTimedMessage("Scroll already used", 1000), true;
    // Set only around the send: SendAbilityScroll packs the slot into its argument at once, so it
    // can be reset to 0 right after.
    if (EquipForm) EquipForm->RequestSlot = slot;
    SendAbilityScroll();
    if (EquipForm) EquipForm->RequestSlot = 0;
    return true;
  }
  if (id == 34422)
    return ShowTimedMessage(
               CutPieces({{ItemTable->GetName(id) + ": use it in Mall slots game", 40}}), 2000),
           true;
  if (ItemTable->IsSubKind179(id)) {
    if (ThingManage->SlotBusyState(slot, true, 0) != 0) return true;
    // The 23/181 builder takes its slot from UseSlot, not RequestSlot, so this comes before the
    // send.
    ThingManage->UseSlot = slot;
    links::Call(ItemWindowLinks().TakeRenameCard, slot);
    Send(23, 181, 0);
    return true;
  }
  if (ItemTable->GetBoxContent(id) != 0) {
    if (battle) return ShowTimedMessage("Can't open in battle", 2000), true;
    if (needCells(1, kFreeOneCell)) return true;
    // Filled before the question because SendUse carries no values of its own. Cancelling leaves
    // them set but sends nothing.
    ThingManage->UseSlot = slot;
    ThingManage->UseArg1 = 1;
    ThingManage->UseArg2 = member;
    ThingManage->UseArg3 = 0;
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Box contents are non-tradeable.\nOpen?", true, [this] { SendUse(); }, [] {}, false);
    return true;
  }
  // Checks that the exchange is possible: the item must map to a result and that result must find
  // a free grid slot.
  if (ItemTable->IsItemSet30045(id)) {
    if (battle) return ShowTimedMessage("Can't redeem in battle", 2000), true;
    const uint16_t mapped = ItemTable->MapItem30045(id);
    if (mapped == 0) return ShowTimedMessage("Can't exchange vehicle", 2000), true;
    if (ThingManage->FindFreeGridSlot(mapped) == 0)
      return ShowTimedMessage("Not enough space", 2000), true;
    // Passed, but not used yet: false lets OrdinaryUse do the actual use.
    return false;
  }
  // Kind 1 lowers a stat of the player, 101 moves a point of a partner. Any other kind is used as
  // an ordinary item.
  if (const uint8_t k = ItemTable->GetKind34089(id)) {
    if (k == 1) return AskStatToForget(slot, member), true;
    if (k == 101) return AskPartnerStatToForget(slot, member), true;
    return false;
  }
  if (TFItem::IsWorldMapItem(id)) return links::Call(ItemUseLinks().UseWorldMapItem, slot), true;
  // Taken as handled even when AskReward refuses or the player picks nothing, so the item can't
  // also be used directly.
  if (const uint8_t k = ItemTable->GetNumber30562(id)) return AskReward(slot, k), true;
  if (ItemTable->IsKind40(id)) return links::Call(ItemUseLinks().OpenGiftCard, slot), true;
  return false;
}

// For items that SpecialUse didn't take, or that it checked and passed on.
void TGy_ItemGridForm::OrdinaryUse(uint8_t slot, uint16_t id) {
  const bool battle = LocalPlayerInBattle();
  const uint8_t member = EquipForm ? EquipForm->MemberIndex : 0;
  // The house checks come before the battle branch, so both items are tested in battle as well.
  if (id == 36002 || id == 36003) {
    if (HouseUseRefused(id)) return;
    // With a house already placed, 36003 takes it back, which ends crafting. The use therefore
    // waits for OK in UseConfirmSlot, and this path returns even if no question could be shown.
    if (id == 36003 && LocalPlayer->HouseKind != 0 &&
        links::Ask(ItemWindowLinks().HousePlaced, false)) {
      if (links::Ask(ItemWindowLinks().FurnitureBusy, false)) return;
      links::Call(ItemWindowLinks().PickCraftJob);
      ConfirmSlot = slot;
      if (MsgBox)
        MsgBox->ShowMessageBox(
            "Taking house back will stop crafting", true, [this] { UseConfirmSlot(); }, [] {},
            false);
      return;
    }
  }
  // In battle nothing is used here: the item is handed to the battle choice and the bag closes.
  if (battle) {
    links::Call(ItemWindowLinks().ChooseBattleItem, id, int32_t(slot));
    Hide();
    ThingManage->AwaitingSlot = 0;
    return;
  }
  if (id == 34482) {
    // Already used: ends without a message.
    if (LocalPlayer->Item34482Used) return;
    if (FreeCells() == 0) return ShowTimedMessage(kFreeOneCell, 2000);
    if (EquipForm) EquipForm->Hide();
  }
  ThingManage->UseItem(slot, 1, member, 0, 0);
  ThingManage->AwaitingSlot = 0;
}

// True when refused, with the reason shown. Stalls and the player's activity are tested first,
// then the spot, then the map.
bool TGy_ItemGridForm::HouseUseRefused(uint16_t id) {
  if (AnyStallOpen()) return ShowTimedMessage("Close stall to use house", 1500), true;
  if (LocalPlayer->Fishing) return ShowTimedMessage("Fishing. Can't use house", 1500), true;
  // Collecting is the tool action; the pickaxe's gathering is mining.
  if (LocalPlayer->ToolAction) return ShowTimedMessage("Stop collecting to use House", 2000), true;
  if (LocalPlayer->Gathering)
    return ShowTimedMessage("Mining, can't use " + ItemTable->GetName(id), 1500), true;
  const TSceneCells cells = SceneCells();
  // Kept on the player even if a later test refuses. A cell is 20 units wide: position 415 with
  // offset 15 gives 400 / 20 = 20.
  LocalPlayer->HouseCellX = (LocalPlayer->PosX - cells.OffsetX) / 20;
  LocalPlayer->HouseCellY = (LocalPlayer->PosY - cells.OffsetY) / 20;
  // Either the player's NoPlacing mark or a nonzero cell underfoot is enough to refuse.
  if (LocalPlayer->NoPlacing || SceneCellAt(LocalPlayer->PosX, LocalPlayer->PosY) != 0)
    return ShowTimedMessage("Cant open house here", 1500), true;
  const uint16_t map = LocalPlayer->MapNo;
  // Bit 64 of the map's flags forbids it; without a scene table this test is skipped.
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & 64) != 0)
    return ShowTimedMessage(kNotHere, 1500), true;
  if (IsHouseMap(map))
    return ShowTimedMessage(CutPieces({{"Cant use indoor: " + ItemTable->GetName(id), 26}}), 1500),
           true;
  return false;
}

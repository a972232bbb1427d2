// The drop of an item dragged from a bag window: what lies under the mouse
// at the release decides between moving it within the bag, wearing it,
// handing it to a machine, case, bag, pack or tool window, taking it out of
// the garage store, a hot key, the waste button, or the map. No branch sends
// a request itself; each checks its own conditions and hands the item to
// the operation that owns the target.
#include "items/bag_drop.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "items/equip_cells.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/garage_form.h"
#include "items/house_drop_links.h"
#include "items/item_grid_form.h"
#include "items/item_icon.h"
#include "items/item_service_links.h"
#include "items/item_tool_links.h"
#include "items/item_window_links.h"
#include "items/storage_window_links.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"

// While this is 0, PutIntoPack turns down each drop on the extra pack with a text; any other value
// lets the drop go on to its further checks.
uint8_t PackPutAllowed = 0;

// The table is built on the first call, so other code can fill in its hooks without depending on
// the order in which globals are initialised.
THouseDropLinks& HouseDropLinks() {
  static THouseDropLinks links;
  return links;
}

TStorageWindowLinks& StorageWindowLinks() {
  static TStorageWindowLinks links;
  return links;
}

namespace {
namespace icon_drop {

constexpr uint8_t kBagKind = 1;
constexpr uint8_t kGarageKind = 11;
// Largest stack in one cell; RoomAt and PutIntoPack cut the moved count so that a merge doesn't
// pass it.
constexpr uint8_t kStackCap = 50;
// The one item id that Marked exempts, whatever its forge level or look.
constexpr uint16_t kLookKeeper = 34194;
constexpr uint16_t kNoStorageItem = 39111;
// Bit masks, not values to compare with: restrict flags of 34 contain both 2 and 32, so such an
// item can be neither sold nor stored.
constexpr uint16_t kNoSaleFlag = 2;
constexpr uint16_t kNoStoreFlag = 32;
constexpr uint8_t kVehicleKind = 39;
constexpr int32_t kPitch = TGy_ItemGridForm::kPitch;
// The row of part slots of the status window: its top and the lefts of
// row positions 1..5.
constexpr int32_t kRowTop = 256;
constexpr int32_t kRowLefts[5] = {18, 54, 90, 126, 162};

uint16_t RestrictFlags(uint16_t id) {
  // Without an item table the answer is 0, meaning no restriction. DropItem has already stopped in
  // that case.
  return ItemTable ? ItemTable->GetRestrictFlags(id) : uint16_t(0);
}

// One nonzero lock flag or busy mark is enough. The vehicle state counts only when asked for:
// DropOnIcon asks for it on the dragged icon but not on the target.
bool IconHeld(const TSlotState& s, bool vehicle) {
  for (const uint8_t lock : s.LockFlags)
    if (lock != 0) return true;
  return s.BusyAux != 0 || s.BusyKind != 0 || (vehicle && s.VehicleState != 0);
}

bool Locked(uint8_t slot) {
  // A missing ThingManage counts as locked, so the checks refuse the item rather than let it
  // through.
  return !ThingManage || !ThingManage->CanUseSlot(slot);
}

const TThing* InventoryThing(int32_t slot) {
  // Slots are numbered from 1, so slot 0 gives null just like one past the end. Callers use null
  // to mean there is nothing to move.
  if (!LocalPlayer || slot < 1 || slot > TGy_ItemGridForm::kSlots) return nullptr;
  return &LocalPlayer->Inventory[size_t(slot)];
}

// How many of count pieces of the item fit onto inventory slot a: a stack
// of the same item there leaves room up to 50.
uint8_t RoomAt(uint16_t id, uint8_t count, int32_t a) {
  const TThing* there = InventoryThing(a);
  // An empty cell, a different item or a slot outside the bag doesn't limit the count here; what
  // happens to the item lying there is left to the operation that moves it.
  if (!there || there->ItemId != id) return count;
  // Moving 30 pieces onto a stack of 35 gives 15, and onto a full stack 0. The inner maximum keeps
  // a stack already above 50 from giving a negative room.
  return uint8_t(std::min<int32_t>(count, std::max(0, kStackCap - int32_t(there->Count))));
}

// The row position of a row icon by its place in its window.
uint8_t RowPosition(const TFq_GrBasic& target) {
  // Icons at another height give 0, and one in the row with an unlisted left edge gives 9. At top
  // 256, a left of 90 is position 3. The match is exact, so these numbers must follow the window's
  // layout.
  if (target.Top != kRowTop) return 0;
  for (int32_t i = 0; i < 5; ++i)
    if (target.Left == kRowLefts[i]) return uint8_t(i + 1);
  return 9;
}

void Record(std::string_view window, std::string_view operation,
            std::initializer_list<int64_t> args) {
  // Used for windows that have no link of their own here: the operation goes out as a name with
  // integer arguments.
  gui::WindowFacade(window).Record(operation, args);
}

bool Refuse(std::string_view text, int32_t ms) {
  // Returning true lets SaleRefused pass the result straight on; the void functions discard it
  // with a cast.
  ShowTimedMessage(text, ms);
  return true;
}

// The window of a control: the class it was registered under.
std::string_view WindowClassOf(TFq_GrBasic* control) {
  // No control gives an empty name, which matches none of the window classes, so the drop can go
  // on to the map.
  if (!control) return {};
  return control->Root()->ClassName;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A drop over the bag window's own icons: the drop moves by the cell of
// the item that was grabbed, so the item's anchor lands where that cell is
// released.
void MoveWithinBag(const TFq_DragItem& drag, TWk_EquipImage& source, TFq_GrBasic& target,
                   int32_t targetSlot) {
  const int32_t from = source.Tag;
  // With Ctrl the number menu takes over and gets the cell under the mouse as it is, without the
  // grab correction below.
  if (bag_drop::CtrlDrop(drag)) {
    if (ThrowNumMenu) ThrowNumMenu->OpenMove(uint8_t(from), uint8_t(targetSlot));
    return;
  }
  // The bag is five cells wide, so this is the grabbed cell's offset from the item's anchor.
  // Grabbing the second row, third column gives 5 * 1 + 2 = 7; releasing on slot 20 then puts the
  // anchor at 13.
  const int32_t grab = 5 * (source.PressY / kPitch) + source.PressX / kPitch;
  int32_t cell = targetSlot;
  if (&target == &source && InputDevice) {
    // A large item dropped onto its own footprint: the cell under the mouse.
    const TPoint at = source.AbsolutePos();
    // The target's Tag would name the item's own anchor, so a short move would be lost. An item at
    // 12 grabbed by its first cell and released one row lower gives 12 + 5 = 17.
    cell = from + 5 * (std::abs(at.Y - InputDevice->MouseY) / kPitch) +
           std::abs(at.X - InputDevice->MouseX) / kPitch;
  }
  if (cell < grab) return;
  const int32_t anchor = cell - grab;
  // Anchor 0 lies outside the bag: nothing moves.
  if (anchor == from || anchor < 1 || anchor > TGy_ItemGridForm::kSlots) return;
  const TThing* moved = InventoryThing(from);
  if (!moved || !ThingManage) return;
  // The count is cut to the room at the new anchor, so a merge with the same item stops at 50.
  // InventoryThing has already checked that the source slot is in range.
  ThingManage->MoveItem(uint8_t(from), RoomAt(moved->ItemId, moved->Count, anchor), uint8_t(anchor),
                        true);
}

void TakeFromGarage(const TFq_DragItem& drag, const TWk_EquipImage& source, int32_t targetSlot) {
  // The same grab offset as within the bag: an item held by its second column and released on slot
  // 8 is taken to slot 7.
  const int32_t grab = 5 * (source.PressY / kPitch) + source.PressX / kPitch;
  // Keeps the anchor at 1 or more; equality would give slot 0, which isn't a bag cell.
  if (targetSlot <= grab || !LocalPlayer) return;
  const int32_t a = targetSlot - grab;
  const int32_t from = source.Tag;
  // Checked before the garage array is indexed with it below.
  if (from < 1 || from > 50) return;
  const TThing& stored = LocalPlayer->GarageItems[size_t(from)];
  if (bag_drop::CtrlDrop(drag)) {
    if (!ThrowNumMenu) return;
    ThrowNumMenu->OpenGarageTake(uint8_t(from), uint8_t(a));
    ThrowNumMenu->Show();
    return;
  }
  if (GarageForm) GarageForm->TakeItem(from, a, true, RoomAt(stored.ItemId, stored.Count, a));
}

void PutIntoPack(const TFq_DragItem& drag, const TWk_EquipImage& source,
                 const TFq_ItemImage& target) {
  // The permission comes first, so a pack open for taking out answers with that text whatever the
  // item is.
  if (PackPutAllowed == 0) {
    ShowTimedMessage("Can only retrieve from here", 2000);
    return;
  }
  if (source.ItemId == kNoStorageItem) {
    ShowTimedMessage(ItemTable->GetName(kNoStorageItem) + "Can't put in storage", 2000);
    return;
  }
  const int32_t grab = 5 * (source.PressY / kPitch) + source.PressX / kPitch;
  if (target.Tag <= grab) return;
  const int32_t a = target.Tag - grab;
  if (bag_drop::CtrlDrop(drag)) {
    if (!ThrowNumMenu) return;
    ThrowNumMenu->OpenPackPut(uint8_t(source.Tag), uint8_t(a));
    ThrowNumMenu->Show();
    return;
  }
  // DropOnIcon has already made sure that LocalPlayer exists and that SlotNo is at most 25; a new
  // caller must do the same before this access.
  const TThing& cell = LocalPlayer->ExtraPackItems[size_t(target.SlotNo)];
  // A negative count becomes 0 instead of wrapping to a large byte. When the cell holds the same
  // item the count is then cut to its room: 20 pieces onto 45 leave 5.
  uint8_t count = source.Count > 0 ? uint8_t(source.Count) : uint8_t(0);
  if (cell.ItemId == source.ItemId)
    count = uint8_t(std::min<int32_t>(count, std::max(0, kStackCap - int32_t(cell.Count))));
  links::Call(StorageWindowLinks().PackPut, uint8_t(source.Tag), uint8_t(a), true, count);
}

// The checks shared by the machines and cases that take a bag item:
// refused with a text, or silently for a busy slot. True when refused.
bool SaleRefused(const TWk_EquipImage& source, uint8_t slot) {
  // Busy is tested first because it refuses without a text; the later tests each tell the player
  // why. Forged or re-looked items share the text of the no-sale flag.
  if (bag_drop::Busy(slot)) return true;
  if (Locked(slot)) return Refuse("Locked, can't use item", 1000);
  if ((RestrictFlags(source.ItemId) & kNoSaleFlag) != 0) return Refuse("Can't sell this", 2000);
  if (bag_drop::Marked(source)) return Refuse("Can't sell this", 2000);
  return false;
}

void DropOnEggMachine(const TWk_EquipImage& source, const TFq_ItemImage& target, uint8_t slot) {
  const THouseDropLinks& house = HouseDropLinks();
  const TThing* thing = InventoryThing(slot);
  if (!thing) return;
  // Here 0 stands for a full machine; another value is the slot used below when the drop lands on
  // an occupied cell.
  const uint8_t free = links::Ask(house.EggMachineFreeSlot, uint8_t(0));
  if (free == 0) return void(Refuse("It's full, can't add", 2000));
  if (thing->Wear != 0) return void(Refuse("Must not be damaged", 2000));
  if (!ItemTable->IsStackable(source.ItemId)) return void(Refuse("Can't use in egg machine", 2000));
  // Ten pieces are enough; nine are refused.
  if (source.Count < 10) return void(Refuse("Number of eggs should be at least 10", 2000));
  if (!bag_drop::OneByOne(source.ItemId)) return void(Refuse("Item is too big to sell", 1000));
  if (SaleRefused(source, slot)) return;
  // An empty cell receives the item itself, an occupied one passes it to the free slot. With free
  // slot 3, a drop on filled cell 1 goes to 3, while one on empty cell 5 goes to 5.
  links::Call(house.DropOnEggMachine, slot, target.ItemId != 0 ? int32_t(free) : target.Tag);
}

void DropOnCupboard(const TWk_EquipImage& source, const TFq_ItemImage& target, uint8_t slot) {
  const TThing* thing = InventoryThing(slot);
  if (!thing) return;
  // The free slot serves only as a test for room; the item is sent to the cell under the mouse.
  if (links::Ask(HouseDropLinks().CupboardFreeSlot, uint8_t(0)) == 0)
    return void(Refuse("It's full, can't add", 2000));
  // A bag that still has contents must be emptied before it can be put away, so it is stopped
  // ahead of the size and lock checks.
  if (TFItem::IsBagItem(source.ItemId) && thing->ContentFlag != 0) {
    if (MsgBox)
      MsgBox->ShowMessage("Clear and close " + ItemTable->GetName(source.ItemId), 1500, false,
                          false);
    return;
  }
  if (!bag_drop::OneByOne(source.ItemId)) return void(Refuse("Item is too big to sell", 1000));
  if (bag_drop::Busy(slot)) return;
  if (Locked(slot)) return void(Refuse("Locked, can't use item", 1000));
  // Storing looks at the store flag alone. Unlike SaleRefused it tests neither the no-sale flag
  // nor Marked, so a forged item may go in.
  if ((RestrictFlags(source.ItemId) & kNoStoreFlag) != 0)
    return void(Refuse("Can't store this", 2000));
  links::Call(HouseDropLinks().DropOnCupboard, slot, target.Tag);
}

// A vehicle dropped on a vehicle store: its first free slot (0 full) and
// what takes the vehicle once the checks pass.
void DropOnVehicleStore(int64_t freeSlot, const std::function<void()>& take,
                        const TWk_EquipImage& source, uint8_t slot, bool soundWhenFull) {
  // Fullness is tested before the item's kind, so a full store answers the same for any item.
  if (freeSlot == 0) {
    if (soundWhenFull) PlaySoundByName(ExeDir + "sound\\wav0152.wav");
    return void(Refuse("It's full, can't add", 2000));
  }
  if (ItemTable->GetKind(source.ItemId) != kVehicleKind)
    return void(Refuse("Can't place vehicle", 2000));
  if (bag_drop::Busy(slot)) return;
  if (Locked(slot)) return void(Refuse("Locked, can't use item", 1000));
  // Runs before this function returns, which is why the callers' lambdas may capture their locals
  // by reference.
  take();
}

void DropOnTacticsBag(uint8_t slot, int32_t target) {
  if (target > 30) return;
  // Five cells make one window: targets 1 to 5 give 1, 6 to 10 give 2, and 26 to 30 give 6. Target
  // 0 keeps window 0.
  const int32_t window = target == 0 ? 0 : (target - 1) / 5 + 1;
  links::Call(StorageWindowLinks().TacticsPut, window, slot, target, uint8_t(1));
}

void DropOnExtraBag(const TFq_DragItem& drag, const TWk_EquipImage& source, int32_t bag,
                    int32_t target) {
  const uint8_t slot = uint8_t(source.Tag);
  if (bag_drop::CtrlDrop(drag)) {
    if (!ThrowNumMenu) return;
    // The menu gets its own code for the bag: bags 0, 1 and 2 become 35, 38 and 41, which are not
    // the target kinds 35, 36 and 37.
    ThrowNumMenu->OpenBagMove(slot, uint8_t(target), uint8_t(35 + 3 * bag));
    ThrowNumMenu->Show();
    return;
  }
  const TThing* thing = InventoryThing(slot);
  // The link counts bags from 1, so kind 35 arrives as 1 and kind 37 as 3. The slot's whole count
  // goes along, without a limit for what the target cell holds.
  links::Call(ExtraBagLinks().PutItem, uint8_t(bag + 1), slot, uint8_t(target),
              uint8_t(thing ? thing->Count : 0));
}

// The target kinds of machines, cases, bags and tool windows. False when
// the kind is none of them.
bool DropOnKindTable(const TFq_DragItem& drag, const TWk_EquipImage& source,
                     const TFq_ItemImage& target) {
  const uint8_t kind = target.SourceKind;
  // Each kind listed here needs its own case in the switch below. One without a case would fall
  // into the default branch and be taken for an extra bag numbered kind - 35.
  static constexpr uint8_t kTableKinds[] = {12, 14, 25, 13, 16, 19, 21, 22, 26,
                                            40, 28, 46, 49, 53, 48, 35, 36, 37};
  if (std::find(std::begin(kTableKinds), std::end(kTableKinds), kind) == std::end(kTableKinds))
    return false;
  // Tested after the table, so a drop on an unrelated icon kind isn't refused here. The true
  // result marks the drop as dealt with, and no later rule sees it.
  if (source.SourceKind != kBagKind) {
    bag_drop::OnlyInventoryItems();
    return true;
  }
  const uint8_t slot = uint8_t(source.Tag);
  const int64_t id = source.ItemId, to = target.Tag;
  switch (kind) {
    case 12:
      DropOnEggMachine(source, target, slot);
      break;
    case 14:
    case 25:
      if (!ItemTable->IsDesignItem(source.ItemId)) {
        ShowTimedMessage("Not a design item", 2000);
        break;
      }
      // Both kinds share one link; its first argument tells them apart, 0 for kind 14 and 1 for
      // kind 25.
      links::Call(HouseDropLinks().DropOnBookStore, uint8_t(kind == 14 ? 0 : 1), slot, int32_t(to));
      break;
    case 13:
      DropOnCupboard(source, target, slot);
      break;
    case 16: {
      const THouseDropLinks& house = HouseDropLinks();
      // A full vehicle case answers with the text alone, while the park below also plays a sound.
      DropOnVehicleStore(
          links::Ask(house.VehicleCaseFreeSlot, uint8_t(0)),
          [&] { links::Call(house.DropOnVehicleCase, slot, target.Tag); }, source, slot, false);
      break;
    }
    case 19: {
      const THouseDropLinks& house = HouseDropLinks();
      DropOnVehicleStore(
          links::Ask(house.ParkFreeSlot, uint8_t(0)),
          [&] { links::Call(house.DropOnPark, slot, target.Tag); }, source, slot, true);
      break;
    }
    case 21:
      links::Call(ItemServiceLinks().DropOnVehicleRepair, slot);
      break;
    case 22:
      links::Call(HouseDropLinks().DropOnIceBox, slot, int32_t(to));
      break;
    case 26:
      links::Call(HouseDropLinks().DropOnStallCase, slot);
      break;
    case 40:
      links::Call(ItemServiceLinks().DropOnPacking, slot);
      break;
    case 28:
      links::Call(ItemServiceLinks().DropOnSewingKit, slot, int32_t(to));
      break;
    case 46:
      links::Call(ItemWindowLinks().DropOnMagicSpar, slot, uint16_t(id));
      break;
    case 49:
      links::Call(ItemWindowLinks().DropOnEquipRestore, slot, uint16_t(id));
      break;
    case 53:
      // The target cell comes before the bag slot here, the reverse of the neighbouring calls that
      // pass both.
      links::Call(ItemWindowLinks().DropOnElementChange, uint8_t(to), slot, uint16_t(id));
      break;
    case 48:
      DropOnTacticsBag(slot, target.Tag);
      break;
    default:  // 35, 36, 37
      DropOnExtraBag(drag, source, kind - 35, target.Tag);
      break;
  }
  return true;
}

// A release over an item icon. False when no rule of the icons takes the
// combination, so the chain of other targets decides.
bool DropOnIcon(const TFq_DragItem& drag, TWk_EquipImage& source, TFq_ItemImage& target) {
  // Some icons carry no slot state; the cast then gives null and the target's held test is
  // skipped.
  const auto* targetState = dynamic_cast<const TSlotState*>(&target);
  // A held icon on either side ends the drop silently: true stops the remaining rules, so the item
  // can't end up on the map instead.
  if (IconHeld(source, true) || (targetState && IconHeld(*targetState, false))) return true;
  const uint8_t from = source.SourceKind, to = target.SourceKind;
  const uint8_t slot = uint8_t(source.Tag);
  if (from == kBagKind) {
    switch (to) {
      case kBagKind:
        MoveWithinBag(drag, source, target, target.Tag);
        return true;
      case equip_cells::kWornKind:
        if (EquipManage) EquipManage->PutOn(slot);
        return true;
      case equip_cells::kMechIconKind:
        if (EquipManage) EquipManage->PutOnMech(slot, false);
        return true;
      case 47:
        links::Call(ItemWindowLinks().DropOnEquipSet, slot, target.Tag);
        return true;
      case equip_cells::kRowKind:
        if (EquipManage) EquipManage->PutOnRowSlot(slot, RowPosition(target));
        return true;
      default:
        break;
    }
  }
  // Comes after the bag's own pairs but before the garage and pack rules. For these target kinds a
  // drag from outside the bag ends here with its text.
  if (DropOnKindTable(drag, source, target)) return true;
  if (from == kBagKind && to == kGarageKind && source.ItemId != 0) {
    ShowTimedMessage("Can't place in withdraw area", 1500);
    return true;
  }
  if (from == kGarageKind && to == kBagKind) {
    TakeFromGarage(drag, source, target.Tag);
    return true;
  }
  // The bound on SlotNo protects the array access that follows. A cell holding a different item
  // isn't taken, and the drop falls through to the final false.
  if (from == kBagKind && to == 15 && source.ItemId != 0 && LocalPlayer && target.SlotNo <= 25) {
    const TThing& cell = LocalPlayer->ExtraPackItems[size_t(target.SlotNo)];
    if (cell.ItemId == 0 || cell.ItemId == source.ItemId) {
      PutIntoPack(drag, source, target);
      return true;
    }
  }
  if (from == equip_cells::kWornKind && to == kBagKind) {
    // Worn items are named by their sub kind rather than by a bag slot; the cell under the mouse
    // is passed as the destination.
    if (EquipManage) EquipManage->TakeOff(source.SourceSubKind, target.Tag, 0);
    return true;
  }
  return false;
}

// Putting an item on sale in the vending machine: the row under the mouse
// chooses the sale slot.
void PutInVendingMachine(const TWk_EquipImage& source, TFq_GrBasic& target) {
  const int32_t y = (InputDevice ? InputDevice->MouseY : 0) - target.Root()->AbsolutePos().Y;
  int32_t row = 0;
  // Row w spans 60w + 20 to 60w + 80 below the window's top, so y = 150 gives row 2. Neighbouring
  // rows share an edge and the loop stops at the first match: 140 belongs to row 1. Outside 80 to
  // 380 the row stays 0.
  for (int32_t w = 1; w <= 5 && row == 0; ++w)
    if (w * 60 + 20 <= y && y <= w * 60 + 80) row = w;
  const uint8_t slot = uint8_t(source.Tag);
  if ((RestrictFlags(source.ItemId) & kNoSaleFlag) != 0)
    return void(Refuse("Can't sell this", 2000));
  // The fallback answer is false, so without a word from the house the player counts as not the
  // owner.
  if (!links::Ask(HouseDropLinks().OwnHouse, false))
    return void(Refuse("Not the owner, can't set on sale", 1000));
  if (!bag_drop::OneByOne(source.ItemId)) return void(Refuse("Item is too big to sell", 1000));
  if (bag_drop::Busy(slot)) return;
  if (Locked(slot)) return void(Refuse("Locked, can't use item", 1000));
  if (bag_drop::Marked(source)) return void(Refuse("Can't sell this", 2000));
  // The room for goods matters to this item group alone, and here the fallback is true, so no
  // answer doesn't block the sale.
  if (ItemTable && ItemTable->IsItem39019(uint16_t(source.ItemId)) &&
      !links::Ask(HouseDropLinks().HasGoodsRoom, true))
    return void(Refuse("Can't keep any more furniture", 1500));
  // The count offered is read from the bag window's icon for the slot; the dragged icon stands in
  // when that window doesn't exist.
  const TWk_EquipImage* shown = EquipForm ? EquipForm->Icons[slot] : &source;
  links::Call(HouseDropLinks().AskVendingPrice, uint16_t(source.ItemId), slot,
              uint8_t(shown->Count), uint8_t(row));
}

// The release over anything but an item icon the rules took.
void DropOnOtherTarget(const TFq_DragItem& drag, TWk_EquipImage& source, TFq_GrBasic* target) {
  const bool fromBag = source.SourceKind == kBagKind;
  const uint8_t slot = uint8_t(source.Tag);
  // Hot keys and the waste button are recognised by the control itself, so they come before the
  // tests that look at the whole window.
  if (target && links::Ask(ItemWindowLinks().IsHotKeySlot, false, target)) {
    if (!fromBag) return bag_drop::OnlyInventoryItems();
    links::Ask(ItemWindowLinks().PlaceOnHotKey, false, target, uint16_t(source.ItemId));
    return;
  }
  if (target && EquipForm && target == static_cast<TFq_GrBasic*>(EquipForm->DiscardButton)) {
    if (!fromBag || !ThingManage) return;
    if (bag_drop::CtrlDrop(drag)) {
      if (ThrowNumMenu) ThrowNumMenu->OpenDiscard(slot);
    } else {
      ThingManage->DiscardItem(slot, 1);
    }
    return;
  }
  // From here on the root window's class decides, so a release on any control inside such a window
  // counts as a drop on the window.
  const std::string_view window = WindowClassOf(target);
  const int64_t id = source.ItemId;
  if (window == "TEquipEnhanceRecoverForm") {
    if (!fromBag) return bag_drop::OnlyInventoryItems();
    links::Call(ItemWindowLinks().DropOnForgingRecovery, slot, uint16_t(id));
    return;
  }
  if (IsOneOf(window,
              {"TBq_plierForm", "TYb_RepairForm", "TCopyForm", "TRestoreForm", "TReSetForm"})) {
    if (!fromBag) return bag_drop::OnlyInventoryItems();
    // Five tool windows share this link; the target control is passed along so that the receiver
    // can tell them apart.
    links::Ask(ItemToolLinks().DropOnTool, false, target, slot, uint16_t(id));
    return;
  }
  if (window == "TEnhanceEquipForm") {
    links::Call(ItemWindowLinks().DropOnForging, slot, uint16_t(id));
    return;
  }
  if (window == "TForageForm") {
    if (!fromBag) return bag_drop::OnlyInventoryItems();
    links::Call(ItemWindowLinks().DropOnForage, slot, int32_t(id));
    return;
  }
  if (window == "TReferToMaterial") {
    // Several windows from here on ignore items from outside the bag without a text, but still
    // return, so the drop doesn't reach the map.
    if (fromBag) links::Call(ItemServiceLinks().DropOnMaterialQuery, slot, int32_t(id));
    return;
  }
  if (window == "TOvenForm") {
    if (fromBag) links::Call(HouseDropLinks().DropOnOven, slot);
    return;
  }
  if (window == "TwasherForm") {
    if (fromBag) links::Call(HouseDropLinks().DropOnWasher, slot, uint16_t(id));
    return;
  }
  if (window == "TBeerForm") {
    if (fromBag) links::Call(HouseDropLinks().DropOnBeerBarrel, slot, uint16_t(id));
    return;
  }
  if (window == "TMagicBottleForm") {
    if (fromBag) Record(window, "DropItem", {slot, id});
    return;
  }
  // A skill key or item slot of an auto-play window takes the item for the
  // key's tag; the window's own ground does nothing.
  if (window == "TAutoSlgPlayForm") {
    if (fromBag) links::Ask(ItemWindowLinks().DropOnAutoBattleKey, false, target, uint16_t(id));
    return;
  }
  if (window == "TZi_AutoPlayForm") {
    if (fromBag && target != target->Root())
      links::Call(ItemWindowLinks().AutoPlaySlotTakesItem, target, int32_t(id));
    return;
  }
  if (window == "TKz_AutoPlayFormPlus") {
    if (fromBag && target != target->Root()) Record(window, "TakeItem", {target->Tag, id});
    return;
  }
  if (window == "TZi_VendingmachineForm") {
    if (!fromBag) return bag_drop::OnlyInventoryItems();
    return PutInVendingMachine(source, *target);
  }
  // Any other interface control swallows the drop; without this line an item released over an
  // unrelated window would be dropped on the floor behind it. A null target fails the cast and
  // goes on.
  if (dynamic_cast<TFq_Component*>(target)) return;
  // The map: nil, or an object of the scene.
  if (links::Ask(HouseDropLinks().DropInOwnHouse, false, const_cast<TFq_DragItem&>(drag), target))
    return;
  bag_drop::DropOnFloor(drag);
}

}  // namespace icon_drop
}  // namespace

namespace bag_drop {

TWk_EquipImage* SourceIcon(const TFq_DragItem& Drag) {
  // A drag started from something that is no item icon gives null, and DropItem then does nothing
  // more than its cleanup.
  return dynamic_cast<TWk_EquipImage*>(Drag.Source);
}

bool CtrlDrop(const TFq_DragItem& Drag) {
  // Reads the shift state stored with the drag, not the keyboard at the time of the call.
  return IsCtrlPress(Drag.PressShift);
}

bool Busy(uint8_t Slot) {
  // Without ThingManage a slot counts as not busy. Locked answers true in that case, so callers
  // that test both still refuse.
  return ThingManage && ThingManage->SlotBusyState(Slot, false, 1) != 0;
}

bool Marked(const TWk_EquipImage& Source) {
  // A forge level or a borrowed look is enough on its own: level 3 with no look is marked, while
  // item 34194 is not marked at any level.
  return (Source.ForgeLevel != 0 || Source.LookItemId != 0) &&
         Source.ItemId != icon_drop::kLookKeeper;
}

bool OneByOne(uint16_t Id) {
  if (!ItemTable) return false;
  const uint32_t record = ItemTable->IndexOf(Id);
  // Record 0 means the id is not in the table. The answer is then false, so callers refuse an
  // unknown item as too big.
  if (record == 0) return false;
  const tables::RecordView r = ItemTable->Record(record);
  return r.U8(tables::item_field::Width) == 1 && r.U8(tables::item_field::Height) == 1;
}

void OnlyInventoryItems() {
  ShowTimedMessage("Can place only inv items", 1500);
}

}  // namespace bag_drop

// Tries the icon rules first and falls back to the window, button and map rules when they leave
// the drop alone. The cleanup object is declared ahead of the checks so that its destructor runs
// on each return, even for an empty drag.
void TGy_ItemGridForm::DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target) {
  // Whatever the drop did, the furniture hover of the drag ends with it.
  struct Closing {
    TFq_DragItem& Drag;
    ~Closing() {
      if (Drag.FurnitureMode == 0) return;
      const THouseDropLinks& house = HouseDropLinks();
      // Both bounds are inclusive, and places without a tile are skipped. The floor is read when
      // the drop ends, after the operations above have run.
      if (house.AdornTileAt && LocalPlayer)
        for (int32_t col = 0; col <= TAdornTile::kLastColumn; ++col)
          for (int32_t row = 0; row <= TAdornTile::kLastRow; ++row)
            if (TFq_GrBasic* tile = house.AdornTileAt(LocalPlayer->FloorKind, col, row).Tile)
              tile->Hovered = false;
      Drag.HoverTile = {0, 0};
    }
  } closing{Sender};
  // Much of the code below uses ItemTable without testing it, so this check must stay ahead of
  // both rule sets.
  if (Sender.ItemId == 0 || !Sender.Visible || !ItemTable) return;
  TWk_EquipImage* source = bag_drop::SourceIcon(Sender);
  if (!source) {
    // Only the map's rules know a source that is no item icon: none act.
    return;
  }
  if (auto* icon = dynamic_cast<TFq_ItemImage*>(Target);
      icon && icon_drop::DropOnIcon(Sender, *source, *icon))
    return;
  icon_drop::DropOnOtherTarget(Sender, *source, Target);
}

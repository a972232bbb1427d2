/*
 * Answers what other item code asks before it touches an item: whether a slot is usable, what
 * holds it, where an item or a free place is and how much more fits. Item records are read from
 * LocalPlayer, while locks and busy marks come from the icons through IconState. Carried items
 * share one numbering, 1 to 50 for the inventory and 51 to 125 for the three extra bags, and the
 * searches return 0 for nothing found. The extra bags are reached only through ExtraBagLinks. It
 * also tests whether an EXP item keeps the partner within its level cap.
 */
#include "items/thing_manage.h"

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_manage.h"
#include "items/item_grid.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/item_lists.h"
#include "player/player.h"

TThingManage* ThingManage = nullptr;

namespace {

constexpr int32_t kInventorySlots = 50;
constexpr uint8_t kMaxStack = 50;
constexpr int32_t kBagCells = 25;
constexpr int32_t kWeeklyRefusalMs = 2000;

constexpr std::string_view kLocked = "Locked, can't use item";

bool InInventory(int32_t slot) {
  return slot >= 1 && slot <= kInventorySlots;
}

}  // namespace

TBusyText BusyKindText(uint8_t kind) {
  switch (kind) {
    case 1:
      return {"Item selected for compounding", 2000};
    case 2:
      return {"Item selected for trade", 2000};
    case 3:
      return {kLocked, 2000};
    case 4:
      return {"Item selected for sale", 2000};
    case 5:
      return {"Item selected for props keeper", 2000};
    case 6:
      return {"Item selected for express", 2000};
    case 7:
      return {kLocked, 2000};
    case 8:
      return {kLocked, 2000};
    case 9:
      return {"Can't do while fishing", 2000};
    case 10:
      return {"Can't perform during remote control", 2000};
    case 11:
      return {"Item selected for repair", 1000};
    case 13:
      return {"Item selected for recycling", 1000};
    case 28:
      // With an empty text SlotBusyState still reports the slot as held but shows no message.
      return {};
    case 29:
      return {"Can't do during replenishment", 2000};
    case 31:
      return {"Card in use", 1000};
    case 32:
      return {"Item selected for guild deposit", 2000};
    case 33:
      return {"Confirm divorce", 2000};
    default:
      return {kLocked, 1000};
  }
}

TExtraBagLinks& ExtraBagLinks() {
  static TExtraBagLinks links;
  return links;
}

namespace {
// Bag 1..3 and cell 1..25 of a position; false outside 51..125.
bool BagCellOf(uint8_t position, uint8_t& bag, uint8_t& cell) {
  if (position < 51 || position > 125) return false;
  // Position 75 is bag 1, cell 25, and position 76 is bag 2, cell 1: (76 - 51) / 25 + 1 = 2, then
  // 76 - 25 - 50 = 1. FindItemSlot builds positions with the reverse formula, so the two must
  // change together.
  bag = uint8_t((position - 51) / kBagCells + 1);
  cell = uint8_t(position - 25 - kBagCells * bag);
  return true;
}
}  // namespace

TBagCell BagEntryAt(uint8_t position) {
  uint8_t bag = 0, cell = 0;
  if (!BagCellOf(position, bag, cell)) return {};
  return links::Ask(ExtraBagLinks().Cell, TBagCell{}, bag, cell);
}

bool BagCanUseItemAt(uint8_t position) {
  uint8_t bag = 0, cell = 0;
  return BagCellOf(position, bag, cell) && links::Ask(ExtraBagLinks().CanUseItem, false, bag, cell);
}

void SetBagCountAt(uint8_t position, uint8_t count) {
  uint8_t bag = 0, cell = 0;
  if (BagCellOf(position, bag, cell)) links::Call(ExtraBagLinks().SetCellCount, bag, cell, count);
}

// Null means that no state is known, either because IconState is not set or because it has none
// for the slot. The callers here take that as not locked and not busy.
const TSlotState* TThingManage::StateOf(uint8_t slot) const {
  return IconState ? IconState(slot) : nullptr;
}

int32_t TThingManage::ItemBagNumber(int32_t slot) {
  if (!InInventory(slot) || !LocalPlayer) return -1;
  return LocalPlayer->Inventory[size_t(slot)].ContentFlag;
}

// Covers the lock flags, BusyAux and the weekly limit, but not BusyKind; callers that care who
// holds the item must ask SlotBusyState too. An exception counts as not usable.
bool TThingManage::CanUseSlot(int32_t slot) const {
  if (!InInventory(slot)) return false;
  try {
    if (const TSlotState* s = StateOf(uint8_t(slot))) {
      // One set flag is enough to refuse, and each refuses without a message, so the order makes
      // no difference to the result.
      for (const size_t lock : {3, 2, 0, 1, 4})
        if (s->LockFlags[lock] != 0) return false;
      if (s->BusyAux != 0) return false;
    }
    if (LocalPlayer && LocalPlayer->UsedThisWeek(LocalPlayer->Inventory[size_t(slot)].ItemId)) {
      // Unlike the locks, this refusal is shown to the player, also when the call comes from a
      // search such as FindItemSlot.
      ShowTimedMessage("Can't use this week", kWeeklyRefusalMs);
      return false;
    }
    return true;
  } catch (...) {
    return false;
  }
}

// Returns 0 for a slot that is free or held by the allowed kind, 255 for a slot outside the
// inventory, and otherwise the kind that holds it. A plain test for non-zero therefore also
// refuses a bad slot number.
uint8_t TThingManage::SlotBusyState(int32_t slot, bool show, int32_t allowed) const {
  if (!InInventory(slot)) return 255;
  const TSlotState* s = StateOf(uint8_t(slot));
  const uint8_t kind = s ? s->BusyKind : 0;
  if (kind == 0 || kind == allowed) return 0;
  if (show) {
    const TBusyText text = BusyKindText(kind);
    if (!text.Text.empty()) ShowTimedMessage(text.Text, text.Ms);
  }
  return kind;
}

void TThingManage::ClearRodBusy(uint8_t slot) const {
  // The extra bags keep no busy marks of their own yet: only bag slots.
  if (!InInventory(slot) || !IconState) return;
  // Only the rod's own mark is cleared; if another feature holds the slot by now, its mark stays.
  if (TSlotState* s = IconState(slot); s && s->BusyKind == kRodBusy) s->BusyKind = 0;
}

// With where 0 the inventory is searched first and then the bags; 1 means the inventory only, and
// 2 to 4 mean bags 1 to 3. onlyOpen passes over stacks that have already reached 50. Unusable
// slots are skipped, and the search goes on to the next match.
uint8_t TThingManage::FindItemSlot(int32_t id, bool onlyOpen, uint8_t where) const {
  if (LocalPlayer && (where == 0 || where == 1)) {
    for (int32_t s = 1; s <= kInventorySlots; ++s) {
      const TThing& t = LocalPlayer->Inventory[size_t(s)];
      if (t.Count == 0 || t.ItemId != id || (onlyOpen && t.Count >= kMaxStack)) continue;
      if (CanUseSlot(s)) return uint8_t(s);
    }
  }
  const TExtraBagLinks& bags = ExtraBagLinks();
  for (uint8_t bag = 1; bag <= 3; ++bag) {
    if (where != 0 && where != bag + 1) continue;
    // The size counts rows of five cells beyond the first: size 0 opens 5 cells and size 4 all 25.
    // The loop's second limit stops larger sizes at 25.
    const int32_t open = (int32_t(links::Ask(bags.BagSize, uint8_t(0), bag)) + 1) * 5;
    for (int32_t cell = 1; cell <= kBagCells && cell <= open; ++cell) {
      const TBagCell c = links::Ask(bags.Cell, TBagCell{}, bag, uint8_t(cell));
      if (c.Count == 0 || c.ItemId != id || (onlyOpen && c.Count >= kMaxStack)) continue;
      if (links::Ask(bags.CanUseItem, false, bag, uint8_t(cell)))
        return uint8_t(25 + 25 * bag + cell);
    }
  }
  return 0;
}

uint8_t TThingManage::FindFreeGridSlot(uint16_t id) const {
  return InventoryGrid ? InventoryGrid->FindPlace(id) : 0;
}

uint8_t TThingManage::CountFreeSlots() const {
  if (!LocalPlayer) return 0;
  uint8_t n = 0;
  for (int32_t s = 1; s <= kInventorySlots; ++s) {
    const TThing& t = LocalPlayer->Inventory[size_t(s)];
    // Both fields must be zero: a record that still has an id with a count of 0 is not counted as
    // free.
    if (t.ItemId == 0 && t.Count == 0) ++n;
  }
  return n;
}

uint8_t TThingManage::FindSlotBySubKind(uint8_t subKind, bool onlyOpen) const {
  if (!LocalPlayer || !ItemTable) return 0;
  for (int32_t s = 1; s <= kInventorySlots; ++s) {
    const TThing& t = LocalPlayer->Inventory[size_t(s)];
    if (t.Count == 0 || (onlyOpen && t.Count >= kMaxStack)) continue;
    // The kind is compared first, so CanUseSlot, which may show a message, runs only for items
    // that match.
    if (ItemTable->GetSubKind(t.ItemId) == subKind && CanUseSlot(s)) return uint8_t(s);
  }
  return 0;
}

// Adds 50 for each empty slot and the remainder of each open stack of this id: two empty slots and
// a stack of 47 give 100 + 3 = 103. Locks are not considered. Multi-cell items get 0, however many
// slots are empty. The most possible is 50 * 50 = 2500, well within 16 bits.
uint16_t TThingManage::RoomForItem(uint16_t id) const {
  if (!LocalPlayer || (ItemTable && ItemTable->IsMultiCell(id))) return 0;
  uint16_t room = uint16_t(kMaxStack * CountFreeSlots());
  for (int32_t s = 1; s <= kInventorySlots; ++s) {
    const TThing& t = LocalPlayer->Inventory[size_t(s)];
    if (t.ItemId == id && t.Count > 0 && t.Count < kMaxStack) room += uint16_t(kMaxStack - t.Count);
  }
  return room;
}

uint8_t TThingManage::FirstFreeWarehouseSlot() const {
  return LocalPlayer ? item_lists::FirstFree(LocalPlayer->WarehouseItems, 50) : 0;
}

uint8_t TThingManage::FirstFreeSpareSlot() const {
  return LocalPlayer ? item_lists::FirstFree(LocalPlayer->SpareItems, 50) : 0;
}

uint8_t TThingManage::FirstFreeSaleSlot() const {
  // The sale list is searched up to 10, not 50 like the other two; FindSaleStack uses the same
  // limit.
  return LocalPlayer ? item_lists::FirstFree(LocalPlayer->SaleItems, 10) : 0;
}

uint8_t TThingManage::FindWarehouseStack(uint16_t id, bool onlyOpen) const {
  return LocalPlayer ? item_lists::FirstStack(LocalPlayer->WarehouseItems, 50, id, onlyOpen) : 0;
}

uint8_t TThingManage::FindSpareStack(uint16_t id, bool onlyOpen) const {
  return LocalPlayer ? item_lists::FirstStack(LocalPlayer->SpareItems, 50, id, onlyOpen) : 0;
}

uint8_t TThingManage::FindSaleStack(uint16_t id, bool onlyOpen) const {
  return LocalPlayer ? item_lists::FirstStack(LocalPlayer->SaleItems, 10, id, onlyOpen) : 0;
}

void RegisterStartup_items(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TThingManage", [] {
    if (!ThingManage) ThingManage = new TThingManage();
  });
  registration::RegisterDeleteOnFree(tables, "TThingManage", ThingManage);
  // TEquipManage is deleted from here, though it is created through the window registry in
  // RegisterWindowClasses_items.
  registration::RegisterDeleteOnFree(tables, "TEquipManage", EquipManage);
}

// Works out the EXP the shown partner would have after using the item and leaves the verdict to
// PartnerExpFits. A missing partner, another sub-kind, a value out of range or an exception all
// give false.
bool TThingManage::CanUseExpItemOnPartner(uint8_t slot) const {
  if (!LocalPlayer || !ItemTable || !Calculator || !InInventory(slot)) return false;
  try {
    const uint8_t p = LocalPlayer->PetSlotByOrder(links::Ask(ShownMember, uint8_t(0)));
    const TFollowNpc* partner = p != 0 ? LocalPlayer->Pets[p].get() : nullptr;
    if (!partner) return false;
    const uint16_t item = LocalPlayer->Inventory[slot].ItemId;
    const uint8_t subKind = ItemTable->GetSubKind(item);
    if (subKind != 113 && subKind != 114) return false;
    std::array<uint8_t, 7> bonus{};
    ItemTable->GetBonusSlot(ItemTable->IndexOf(item), 1, bonus);
    // The percentage is stored in four bytes, lowest first: 44, 1, 0, 0 is 44 + 256 = 300.
    const int32_t pct = int32_t(uint32_t(bonus[3]) | uint32_t(bonus[4]) << 8 |
                                uint32_t(bonus[5]) << 16 | uint32_t(bonus[6]) << 24);
    const int32_t level = partner->GetAttribute(attr::kLevel);
    const uint32_t exp = partner->GetUnsignedAttribute(attr::kExp);
    // The next level is passed on as a byte, so level 255 would wrap round to 0.
    if (level < 0 || level >= 255) return false;
    const uint32_t base = Calculator->TotalExp(uint8_t(level), 0);
    const uint32_t step = Calculator->LevelExp(uint8_t(level + 1), 0);
    // The step is the divisor just below.
    if (step == 0) return false;
    // The partner's EXP may lie below the level's base: the difference is signed.
    const double progress = (double(int64_t(exp) - int64_t(base))) / step;
    // The item adds a share of the next level's step to the progress already made. With base 1000,
    // step 400, EXP 1100 and 50 percent, progress is 0.25 and the result is 1000 + 400 * 0.75 =
    // 1300, a gain of 200.
    const int64_t reached = int64_t(base) + int64_t(double(step) * (pct / 100.0 + progress));
    if (reached < 0 || reached > int64_t(UINT32_MAX)) return false;
    // A gain that rounds away to nothing is tested as one point.
    const int64_t gain = reached == int64_t(exp) ? 1 : reached - int64_t(exp);
    return PartnerExpFits(LocalPlayer->GetAttribute(attr::kLevel),
                          LocalPlayer->GetAttribute(attr::kCurve), gain, exp, level);
  } catch (...) {
    return false;
  }
}

bool TThingManage::PartnerExpFits(int32_t level, int32_t curve, int64_t gain, uint32_t exp,
                                  int32_t partnerLevel) {
  if (!Calculator) return false;
  // Level 50 on curve 1 gives a cap of 170.
  const int32_t cap = level + 120 * curve;
  if (partnerLevel > cap) return false;
  const int64_t after = int64_t(exp) + gain;
  if (after < 0 || after > int64_t(UINT32_MAX)) return false;
  // A partner at the cap may still collect EXP inside that level, but must stay below the total at
  // which the next one begins. At 255 there is no next level to ask for in a byte, so it is
  // refused.
  if (partnerLevel == cap) {
    if (partnerLevel >= 255) return false;
    if (after >= int64_t(Calculator->TotalExp(uint8_t(partnerLevel + 1), 0))) return false;
  }
  try {
    // Below the cap one gain may cross several levels, so the level is worked out again from the
    // new total; reaching the cap exactly is allowed.
    return Calculator->LevelOfExp(uint32_t(after), 0, 1) <= cap;
  } catch (...) {
    return false;
  }
}

// The local player's inventory operations: adding, counting, finding and
// taking items, and the stack moves the item replies drive.
#include "data/item_table.h"

#include <algorithm>

#include "gui/boxes/timed_msg_box.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/inventory_links.h"
#include "player/item_lists.h"
#include "player/player_items.h"
#include "sound/sound_player.h"

namespace {

// Inventory slots run 1..50 and index the 51-entry array directly. Slot 0 stands for "no slot"
// throughout this code.
constexpr int32_t kInventorySlots = 50;
constexpr int32_t kInventoryFullMs = 2000;
constexpr int32_t kObtainedMs = 1300;
// Slot numbers go on past the inventory: 51..75 is the first extra bag and 125 the last bag cell,
// so 51..125 covers three bags of 25 cells. FindItemSlot searches only the first bag, while
// ConsumeItems accepts all three.
constexpr uint8_t kFirstBag = 51;
constexpr uint8_t kLastFirstBag = 75;
constexpr uint8_t kLastBag = 125;

const TPlayerInventoryLinks& Links() {
  return PlayerInventoryLinks();
}

bool IsInventorySlot(int32_t slot) {
  return slot >= 1 && slot <= kInventorySlots;
}

// Without a loaded item table no item counts as stackable, so callers go straight to looking for a
// free place.
bool IsStackableItem(uint16_t id) {
  return ItemTable && ItemTable->IsStackable(id);
}

void GridAdd(uint16_t id, uint8_t count, uint8_t slot) {
  links::Call(Links().GridAddItem, id, count, slot);
}

void GridRemove(uint8_t slot, uint8_t count) {
  links::Call(Links().GridRemoveItem, slot, count);
}

// Empties a slot on the grid and in the record, then puts the item there.
void Replace(TThing& slot, uint16_t id, uint8_t count, const TThing::TAttributes& attributes) {
  // The grid must be told first, because the count it has to take off is gone after Clear. SlotNo
  // is read again below, so this relies on Clear leaving it alone.
  GridRemove(slot.SlotNo, slot.Count);
  slot.Clear();
  const uint8_t placed = slot.AddItems(id, count, attributes);
  if (placed > 0) GridAdd(id, placed, slot.SlotNo);
}

// Fills slots 1..last of a list, and each pass places what one slot accepts. When no slot is left
// the remaining pieces are dropped without a notice, and what was placed stays.
template <size_t N>
void AddToList(std::array<TThing, N>& list, int32_t last, uint16_t id, int32_t count,
               const TThing::TAttributes& attributes) {
  // An item the table does not know never enters a list.
  if (!ItemTable || ItemTable->IndexOf(id) == 0) throw ERangeError();
  while (count > 0) {
    // Slot 0 means no stack was found or the item does not stack; either way a free slot is tried
    // next.
    uint8_t slot = IsStackableItem(id) ? item_lists::FirstStack(list, last, id, true) : 0;
    if (slot == 0) slot = item_lists::FirstFree(list, last);
    if (slot == 0) return;
    const uint8_t n = list[slot].AddItems(id, count, attributes);
    if (n == 0) return;
    count -= n;
  }
}

}  // namespace

// The static is built on the first call, so an owner may fill its slots at any time, even during
// program start-up.
TPlayerInventoryLinks& PlayerInventoryLinks() {
  static TPlayerInventoryLinks links;
  return links;
}

void TPlayerItems::AddItemToInventory(uint16_t id, int32_t count,
                                      const TThing::TAttributes& attributes, uint8_t fixedSlot) {
  // A fixedSlot of 0 means "choose a place". One above 50 throws before anything has changed.
  if (fixedSlot > kInventorySlots) throw ERangeError();
  for (int32_t pass = 0; count > 0; ++pass) {
    uint8_t slot = 0;
    if (fixedSlot != 0) {
      // A fixed slot gets one try; pieces it did not accept are not placed elsewhere and no
      // message appears.
      if (pass > 0) break;
      slot = fixedSlot;
    } else {
      if (IsStackableItem(id))
        slot = links::Ask(Links().FindItemSlot, uint8_t(0), id, true, uint8_t(1));
      // Both searches answer 0 when their link is unset, which ends in the "Inventory is full"
      // notice below.
      if (slot == 0) slot = links::Ask(Links().FindFreeGridSlot, uint8_t(0), id);
    }
    if (!IsInventorySlot(slot)) {
      ShowTimedMessage("Inventory is full", kInventoryFullMs);
      break;
    }
    const uint8_t n = Inventory[slot].AddItems(id, count, attributes);
    if (n == 0) break;  // the slot took nothing: another pass would find it again
    // The grid is told the number accepted, not the number asked for. With 30 to place and 20
    // accepted, it gets 20 and the next pass looks for room for 10.
    GridAdd(id, n, slot);
    count -= n;
  }
  // Set on every normal exit, even when nothing could be placed.
  InventoryChanged = 1;
}

// The count is the number of pieces to take away, not the number to leave: 3 on a stack of 10
// leaves 7. A slot that becomes empty also has its state cleared, and the hot keys are refreshed
// either way.
void TPlayerItems::SetInventoryCount(uint8_t slot, uint8_t count) {
  if (!IsInventorySlot(slot)) throw ERangeError();
  Inventory[slot].RemoveItems(count);
  GridRemove(slot, count);
  if (Inventory[slot].Count == 0) links::Call(Links().ClearSlotState, slot);
  links::Call(Links().RefreshHotKeyItems);
}

// Passing the last result back as `after` walks all matches in rising order. With after = 50 the
// first loop is skipped and the bag search starts at 51; with after = 75 both are skipped and the
// answer is 0.
uint8_t TPlayerItems::FindItemSlot(uint16_t id, uint8_t after) const {
  try {
    const bool battleOnly = ItemTable && ItemTable->IsBattleOnly(id);
    for (int32_t s = after + 1; s <= kInventorySlots; ++s) {
      const TThing& t = Inventory[size_t(s)];
      if (t.ItemId != id || t.Count == 0) continue;
      // With the link unset the slot counts as usable, unlike the bag search below, where an unset
      // link makes a battle-only item be passed over.
      if (battleOnly && !links::Ask(Links().CanUseSlot, true, uint8_t(s))) continue;
      return uint8_t(s);
    }
    for (int32_t p = std::max<int32_t>(kFirstBag, after + 1); p <= kLastFirstBag; ++p) {
      const TBagCell c = links::Ask(Links().BagEntry, TBagCell{}, uint8_t(p));
      if (c.ItemId != id || c.Count == 0) continue;
      if (battleOnly && !links::Ask(Links().BagCanUseItem, false, uint8_t(p))) continue;
      return uint8_t(p);
    }
  } catch (...) {
  }
  return 0;
}

// Walks FindItemSlot from match to match and stops at 0 or at the first bag cell, so bag contents
// are not counted. Battle-only items in slots that CanUseSlot refuses are left out as well.
int32_t TPlayerItems::CountItems(uint16_t id) const {
  int32_t total = 0;
  uint8_t s = FindItemSlot(id, 0);
  for (int32_t pass = 0; pass < kInventorySlots && IsInventorySlot(s); ++pass) {
    if (Inventory[s].ItemId == id) total += Inventory[s].Count;
    s = FindItemSlot(id, s);
  }
  return total;
}

uint8_t TPlayerItems::FreeInventorySlots() const {
  // The -1 can only mean that the link gave no count, since 0 is a valid answer for a full grid.
  // In that case empty slots are counted from the records instead.
  const int32_t cells = links::Ask(Links().FreeGridCells, int32_t(-1));
  if (cells >= 0) return uint8_t(cells);
  uint8_t n = 0;
  for (int32_t s = 1; s <= kInventorySlots; ++s)
    if (Inventory[size_t(s)].ItemId == 0) ++n;
  return n;
}

void TPlayerItems::ShowObtainedItems() {
  if (ObtainedPending != 1) return;
  // Cleared before the work, so another call announces nothing until the flag is set to 1 again.
  ObtainedPending = 0;
  for (size_t i = 0; i < ObtainedIds.size() && ObtainedIds[i] != 0; ++i) {
    const std::string name = ItemTable ? ItemTable->GetName(ObtainedIds[i]) : std::string();
    if (TimedMsgBox2)
      TimedMsgBox2->ShowMessage("Obtain " + std::to_string(ObtainedCounts[i]) + " pcs " + name,
                                kObtainedMs, false, false);
    // The first id of 0 ends the list, so shown entries are zeroed to keep them out of the next,
    // perhaps shorter, notice.
    ObtainedIds[i] = 0;
    ObtainedCounts[i] = 0;
  }
  PlaySoundByName("sound\\wav0152.wav");
}

void TPlayerItems::SplitStack(uint8_t from, uint8_t count, uint8_t to) {
  // Slot 0 holds no item and is no grid cell: refused like a slot above 50.
  if (!IsInventorySlot(from) || !IsInventorySlot(to)) return;
  TThing& source = Inventory[from];
  if (source.ItemId == 0 || source.Count < count) return;
  // The id is copied because taking the pieces out below may empty the source slot.
  const uint16_t id = source.ItemId;
  Inventory[to].AddItems(id, count, source.Attributes());
  GridAdd(id, count, to);
  source.RemoveItems(count);
  GridRemove(from, count);
}

void TPlayerItems::SwapSlots(uint8_t a, uint8_t b) {
  if (!IsInventorySlot(a) || !IsInventorySlot(b)) return;
  if (Inventory[a].ItemId == 0 || Inventory[b].ItemId == 0) return;
  // A full copy is needed: the first Replace overwrites slot a, and the second still has to put
  // a's old item into b.
  const TThing copy = Inventory[a];
  const TThing& other = Inventory[b];
  Replace(Inventory[a], other.ItemId, other.Count, other.Attributes());
  Replace(Inventory[b], copy.ItemId, copy.Count, copy.Attributes());
}

// Searches afresh on each pass, since a used-up stack no longer matches. It stops quietly when
// nothing more is found, so fewer than count pieces may be taken.
void TPlayerItems::ConsumeItems(uint16_t id, int32_t count) {
  while (count > 0) {
    const uint8_t p = links::Ask(Links().FindItemSlot, uint8_t(0), id, false, uint8_t(0));
    if (IsInventorySlot(p)) {
      const uint8_t n = Inventory[p].RemoveItems(count);
      // A slot that gives nothing would be found again forever, so the loop ends here.
      if (n == 0) return;
      GridRemove(p, n);
      count -= n;
      if (Inventory[p].Count == 0) links::Call(Links().ClearSlotState, p);
    } else if (p >= kFirstBag && p <= kLastBag) {
      const TBagCell c = links::Ask(Links().BagEntry, TBagCell{}, p);
      if (c.Count == 0) return;
      // Takes the smaller of the two amounts: a cell of 20 with 30 wanted gives 20, is set to 0,
      // and leaves 10 for the next pass.
      const uint8_t taken = c.Count >= count ? uint8_t(count) : c.Count;
      links::Call(Links().SetBagCount, p, uint8_t(c.Count - taken));
      count -= taken;
    } else {
      return;
    }
  }
}

void TPlayerItems::AddToWarehouse(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                                  uint8_t forgeLevel) {
  AddToList(WarehouseItems, 50, id, count, {wear, attribute1, forgeLevel});
}

void TPlayerItems::AddToSpareList(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                                  uint8_t forgeLevel) {
  AddToList(SpareItems, 50, id, count, {wear, attribute1, forgeLevel});
}

// This list has only slots 1..10, against 50 for the warehouse and spare lists.
void TPlayerItems::AddToSaleList(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                                 uint8_t forgeLevel) {
  AddToList(SaleItems, 10, id, count, {wear, attribute1, forgeLevel});
}

bool TPlayerItems::UsedThisWeek(uint16_t id) const {
  // Unused list entries hold 0, so id 0 would otherwise match one of them.
  if (id == 0) return false;
  for (size_t i = 1; i <= 10; ++i)
    if (ListWords[i] == id) return true;
  return false;
}

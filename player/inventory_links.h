#pragma once
#include <cstdint>
#include <functional>

// An entry of one of the three extra bags (tools, materials, pledges).
struct TBagCell {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

// What the local player's inventory operations reach of the inventory
// manager, the status window's inventory grid and icons, and the extra bags
// (positions 51..75, 76..100, 101..125). An unset slot answers neutrally.
struct TPlayerInventoryLinks {
  // The manager's search (where 0 everything, 1 the inventory, 2..4 one
  // bag); neutral: 0.
  std::function<uint8_t(uint16_t id, bool onlyOpen, uint8_t where)> FindItemSlot;
  // The first free place of the item's footprint on the inventory grid;
  // neutral: 0.
  std::function<uint8_t(uint16_t id)> FindFreeGridSlot;
  // The slot gate; neutral: true.
  std::function<bool(uint8_t slot)> CanUseSlot;
  // The inventory grid places or takes pieces at a slot; neutral: nothing.
  std::function<void(uint16_t id, uint8_t count, uint8_t slot)> GridAddItem;
  std::function<void(uint8_t slot, uint8_t count)> GridRemoveItem;
  // The inventory grid's cells 1..50 whose item id is 0; neutral: -1 (no
  // grid: the empty slots are counted instead).
  std::function<int32_t()> FreeGridCells;
  // The slot's icon loses its slot state and is drawn again; neutral:
  // nothing.
  std::function<void(uint8_t slot)> ClearSlotState;
  // An extra bag entry by position 51..125; neutral: empty.
  std::function<TBagCell(uint8_t position)> BagEntry;
  // Whether the bag entry may be used now; neutral: false.
  std::function<bool(uint8_t position)> BagCanUseItem;
  // Sets the bag entry's count (0 empties it) and refreshes it; neutral:
  // nothing.
  std::function<void(uint8_t position, uint8_t count)> SetBagCount;
  // The hot-key bar shows its items' counts again; neutral: nothing.
  std::function<void()> RefreshHotKeyItems;
};
TPlayerInventoryLinks& PlayerInventoryLinks();

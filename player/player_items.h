#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/item_records.h"
#include "player/inventory_links.h"

// The local player's items and money: the bag, the trade, bank, warehouse,
// spare, sale, garage and extra lists, the obtained-item notice, the money
// and the magic bottles.
struct TPlayerItems {
  std::array<TThing, 51> Inventory;  // 1..50 the bag
  uint8_t InventoryChanged = 0;
  // Puts count pieces into the inventory: stacks of the item first (for a
  // stackable item), else free places of its footprint, or only the fixed
  // slot once; "Inventory is full" when a piece finds no place.
  void AddItemToInventory(uint16_t id, int32_t count, const TThing::TAttributes& attributes,
                          uint8_t fixedSlot);
  // Takes count pieces out of inventory slot 1..50.
  void SetInventoryCount(uint8_t slot, uint8_t count);
  // Total pieces of the item in inventory slots 1..50.
  int32_t CountItems(uint16_t id) const;
  // The next slot after `after` holding the item: inventory 1..50, then the
  // first extra bag 51..75; 0 when none.
  uint8_t FindItemSlot(uint16_t id, uint8_t after) const;
  uint8_t FreeInventorySlots() const;
  // Announces the pending obtained items, then plays the pick-up sound.
  void ShowObtainedItems();
  // Moves count pieces of slot `from` to slot `to`; nothing for a slot above
  // 50, an empty source or too few pieces.
  void SplitStack(uint8_t from, uint8_t count, uint8_t to);
  // Exchanges two occupied inventory slots.
  void SwapSlots(uint8_t a, uint8_t b);
  // Takes count pieces of the item from wherever it lies, inventory first.
  void ConsumeItems(uint16_t id, int32_t count);
  // Single items into the warehouse, spare and sale lists: stacks first,
  // then the first empty slots, until all is placed or no room is left.
  void AddToWarehouse(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                      uint8_t forgeLevel);
  void AddToSpareList(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                      uint8_t forgeLevel);
  void AddToSaleList(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                     uint8_t forgeLevel);
  // The item is on the week's used-up list (ListWords 1..10).
  bool UsedThisWeek(uint16_t id) const;
  std::array<TThing, 21> OwnTradeItems;
  std::array<TThing, 21> PartnerTradeItems;
  std::array<TBankThing, 51> BankItems;  // 1..50 the bank, 5 columns by 10 rows
  // The bank's answers: pieces of an item stored (stacks of it first, then
  // the first free place of its footprint) or taken out slot by slot.
  // the "bank is full" notice stops a store with what was placed kept.
  void AddBankItems(uint16_t id, int32_t count, const TBankThing::TAttributes& attributes);
  void RemoveBankItems(uint16_t id, int32_t count);
  // The first bank cell holding the item (below 50 pieces when onlyNotFull);
  // 0 when none.
  uint8_t FindBankItemSlot(uint16_t id, bool onlyNotFull) const;
  // The first bank cell where the item's footprint may be anchored; 0 none.
  uint8_t FindFreeBankSlot(uint16_t id) const;
  // Sets the anchor of every cell the item anchored at `slot` covers (the
  // cells that lie in the grid) to `anchor`.
  void MarkBankCells(uint8_t slot, uint16_t id, uint8_t anchor);
  std::array<TThing, 51> WarehouseItems;
  std::array<TThing, 51> SpareItems;
  std::array<TThing, 11> SaleItems;
  std::array<TThing, 51> GarageItems;
  std::array<TThing, 26> ExtraPackItems;  // all with slot number 0
  uint8_t ObtainedPending = 0;
  std::array<uint16_t, 5> ObtainedIds{};
  std::array<uint16_t, 5> ObtainedCounts{};
  // The next granted item goes unannounced; that grant clears it.
  uint8_t QuietObtain = 0;
  // State flag 19, which the swap answer (23/29) clears.
  uint8_t StateFlag19 = 0;
  // The items inside the six bags worn in the row: bag b holds entries
  // 5(b-1)+1 .. 5b; [0] unused.
  std::array<uint16_t, 31> BagContents{};
  // The money the server keeps and the client mirrors: the gold carried and
  // the bank's, both within 0..9,999,999 by the add and take operations; the
  // second money counter (the guild fort editor reads it), at most
  // 2,000,000,000; the house ATM's balance, at most 400,000,000.
  int32_t Gold = 0;
  int32_t BankGold = 0;
  int32_t Money = 0;
  uint32_t AtmBalance = 0;
  // Money changed by the server: false, and Money kept, when the sum would
  // pass 2,000,000,000 or the rest fall below 0.
  bool AddMoney(int32_t amount);
  bool SubtractMoney(int32_t amount);
  int32_t MarketGold = 0;  // the market account's gold, 0..2,000,000,000
  // Gold gained or spent: false, with nothing changed, when the sum would
  // pass 9,999,999 or the gold held is less than the amount; the money
  // account window refreshes its amounts after every change.
  bool AddGold(int32_t amount);
  bool SpendGold(int32_t amount);
  bool AddBankGold(int32_t amount);
  bool TakeBankGold(int32_t amount);
  // The server's word on the whole amount (26/4, 29/4).
  void RecvGold(int32_t value);
  void RecvBankGold(int32_t value);
  // Neither the money account window nor the NPC buy window is shown: the
  // gold texts and the gain sound are for the map only.
  static bool NoMoneyWindowShown();
  // The inventory's item-gain texts are always shown.
  static bool ShowItemGainTexts() { return true; }
  // The market request awaiting the server's 23/65: 0 none, 1 after 23/44,
  // 2 after 23/42, 3 after 23/43.
  uint8_t MarketPending = 0;
  uint32_t MemoryStore = 0;  // the hard drive's store
  uint32_t PuppetStore = 0;  // the puppet box's store
  std::array<uint16_t, 11> ListWords{};
  // The backpack's size step 1..4 (the expanding item refuses outside it).
  uint8_t BagSizeValue = 1;
  // Eight 4-bit fields, one per ability-scroll kind; a field set means that
  // kind was read.
  uint32_t ScrollBits = 0;
  // Item 34482 was used already, and the two flags the bag's uses check:
  // the player may not use items now, or may not put a house down here.
  uint8_t Item34482Used = 0;
  uint8_t UseUnavailable = 0;
  uint8_t NoPlacing = 0;
  // The map cell a portable house was last asked for (the player's point
  // over the 20-pixel cells).
  int32_t HouseCellX = 0;
  int32_t HouseCellY = 0;
  // The server's table of saved equipment sets 1..6, each with its owner's
  // name and 66 item ids (entries 0..65); the durability reply empties or
  // replaces entries of it.
  struct TEquipSetEntry {
    std::string OwnerName;
    std::array<uint16_t, 66> Items{};
  };
  std::array<TEquipSetEntry, 7> EquipSetTable{};
  // The three extra bags, 1 tools, 2 materials, 3 quest pledges ([0]
  // unused): each one's size level 0..4, which opens cells 1..5 + 5 x level,
  // and its cells 1..25 ([0] unused), written only by the server's replies.
  std::array<uint8_t, 4> BagSizeLevel{};
  std::array<std::array<TBagCell, 26>, 4> BagCells{};
  // The rented storage's second extension (23/136 sub-kinds 3 and 4); the
  // packs' flags are the extra packs' own.
  uint8_t SecondExtension = 0;
};

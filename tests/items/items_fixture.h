/*
 * Builds a small item world before each test and takes it down afterwards, so that inventory code
 * can run without a status window. SetUp publishes the item table, the player and the manager
 * through their globals, and the link callbacks then carry calls on to the manager, the grid, the
 * icon states or the map of bag cells. Tests seed inventory slots with Put and bag cells with Bag.
 * Several callbacks capture the fixture itself, so TearDown clears the links before the members
 * they use are destroyed.
 */
#pragma once
// The local player with a loaded item table, the inventory manager with its
// grid and a row of icon slot states in place of the status window, and the
// player's inventory operations reaching them as the program wires them.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/calculator.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "player/inventory_links.h"
#include "player/player.h"
#include "tests/player/player_fixture.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {

namespace itf = tables::item_field;

inline constexpr uint16_t kHerb = 30001;     // stackable, 1 x 1
inline constexpr uint16_t kSword = 30002;    // worn, 1 x 1
inline constexpr uint16_t kChest = 30003;    // 2 x 2
inline constexpr uint16_t kPlank = 30004;    // 2 x 1
inline constexpr uint16_t kArmour = 30005;   // 2 x 3
inline constexpr uint16_t kElixir = 30006;   // stackable, sub-kind 77
inline constexpr uint16_t kExpBook = 30007;  // sub-kind 113, 100 % of a level
// LoadTestItems writes no record for this id, so it serves for lookups of an item that the table
// lacks.
inline constexpr uint16_t kUnknown = 39999;

inline std::unique_ptr<TFItem> LoadTestItems() {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, kHerb, "Herb");
  AddItem(w, kSword, "Sword").U8(itf::EquipPos, 1);
  AddItem(w, kChest, "Chest").U8(itf::Width, 2).U8(itf::Height, 2);
  AddItem(w, kPlank, "Plank").U8(itf::Width, 2);
  AddItem(w, kArmour, "Armour").U8(itf::Width, 2).U8(itf::Height, 3);
  AddItem(w, kElixir, "Elixir").U8(itf::SubKind, 77);
  AddItem(w, kExpBook, "Tome").U8(itf::SubKind, 113).I32(itf::BonusValue1, 200);
  return LoadItems(w, notices);
}

class ItemsTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    items_ = LoadTestItems();
    // The global only borrows the table; items_ owns it and must stay alive for as long as
    // ItemTable points to it.
    ItemTable = items_.get();
    player_ = std::make_unique<TPlayer>();
    LocalPlayer = player_.get();
    manage_.InventoryGrid = &grid_;
    // icons_ has entries 0 to 50, and at() throws for a higher slot instead of reading past the
    // array.
    manage_.IconState = [this](uint8_t slot) { return &icons_.at(slot); };
    ThingManage = &manage_;
    WireInventory();
    ExtraBagLinks().BagSize = [this](uint8_t bag) { return bagSize_[bag]; };
    // operator[] inserts a default cell on first access, so asking for a cell that no test has
    // filled is valid.
    ExtraBagLinks().Cell = [this](uint8_t bag, uint8_t cell) { return bags_[{bag, cell}]; };
    ExtraBagLinks().CanUseItem = [](uint8_t, uint8_t) { return true; };
    ExtraBagLinks().SetCellCount = [this](uint8_t bag, uint8_t cell, uint8_t count) {
      TBagCell& c = bags_[{bag, cell}];
      c.Count = count;
      // A count of 0 also clears the id, so that a used-up cell does not go on naming an item.
      if (count == 0) c.ItemId = 0;
    };
  }

  void TearDown() override {
    ExtraBagLinks() = {};
    PlayerInventoryLinks() = {};
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    // The player is destroyed while ItemTable still points to a live table; items_ itself is
    // released later, with the fixture.
    player_.reset();
    ItemTable = nullptr;
    PlayerWorldTest::TearDown();
  }

  // The program's wiring of the player's inventory operations.
  void WireInventory() {
    TPlayerInventoryLinks& inv = PlayerInventoryLinks();
    inv.FindItemSlot = [](uint16_t id, bool open, uint8_t where) {
      return ThingManage->FindItemSlot(id, open, where);
    };
    inv.FindFreeGridSlot = [](uint16_t id) { return ThingManage->FindFreeGridSlot(id); };
    inv.CanUseSlot = [](uint8_t slot) { return ThingManage->CanUseSlot(slot); };
    inv.GridAddItem = [this](uint16_t id, uint8_t count, uint8_t slot) {
      grid_.AddItem(id, count, slot);
    };
    inv.GridRemoveItem = [this](uint8_t slot, uint8_t count) { grid_.RemoveItem(slot, count); };
    inv.FreeGridCells = [this] { return int32_t(grid_.FreeCells()); };
    inv.ClearSlotState = [this](uint8_t slot) { icons_.at(slot).ClearSlotState(); };
    inv.BagEntry = &BagEntryAt;
    inv.BagCanUseItem = &BagCanUseItemAt;
    inv.SetBagCount = &SetBagCountAt;
  }

  // The reference stays valid while further cells are added, because std::map does not move its
  // elements.
  TBagCell& Bag(uint8_t bag, uint8_t cell) { return bags_[{bag, cell}]; }

  // Puts count pieces into an inventory slot and on the grid.
  void Put(uint8_t slot, uint16_t id, uint8_t count) {
    // The slot and the grid are separate records of the same item, so both are filled here to keep
    // them in agreement.
    player_->Inventory[slot].AddItems(id, count, {});
    grid_.AddItem(id, count, slot);
  }

  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TPlayer> player_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  std::array<TSlotState, 51> icons_{};
  TThingManage manage_;
  // Bags 1 to 3 have four cells each and entry 0 has none. The index is not checked, so a bag
  // number must be 0 to 3.
  std::array<uint8_t, 4> bagSize_{0, 4, 4, 4};
  std::map<std::pair<uint8_t, uint8_t>, TBagCell> bags_;
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

}  // namespace itemtest

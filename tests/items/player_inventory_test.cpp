// The local player's inventory operations over the real manager and grid.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/boxes/timed_msg_box.h"
#include "platform/arith_errors.h"
#include "tests/items/items_fixture.h"

namespace {

using namespace itemtest;
using Shown = std::vector<std::pair<std::string, int32_t>>;

class PlayerInventoryTest : public ItemsTest {
 protected:
  uint8_t CountAt(uint8_t slot) const { return player_->Inventory[slot].Count; }
  uint16_t IdAt(uint8_t slot) const { return player_->Inventory[slot].ItemId; }
};

TEST_F(PlayerInventoryTest, AStackableItemTopsUpItsStackThenTakesFreePlaces) {
  // 30 + 120 pieces make three full stacks.
  Put(1, kHerb, 30);
  player_->AddItemToInventory(kHerb, 120, {}, 0);
  EXPECT_EQ(CountAt(1), 50);
  EXPECT_EQ(CountAt(2), 50);
  EXPECT_EQ(CountAt(3), 50);
  // No open stack is left by now, so 70 pieces start two new ones: 50 in slot 4 and the remaining
  // 20 in slot 5.
  player_->AddItemToInventory(kHerb, 70, {}, 0);
  EXPECT_EQ(CountAt(4), 50);
  EXPECT_EQ(CountAt(5), 20);
  // The grid holds its own id and count for each cell, so an inventory change that skipped it
  // would leave the window showing old numbers.
  EXPECT_EQ(grid_.Cell(5), (TGY_ItemGrid::TGridCell{5, kHerb, 20}));
  EXPECT_EQ(player_->InventoryChanged, 1);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PlayerInventoryTest, AnItemThatDoesNotStackTakesOneSlotPerPiece) {
  const TThing::TAttributes worn{.Wear = 7, .PlusLevel = 3};
  // The attributes go to every piece, not just the first, which is why the plus level is read in
  // all three slots.
  player_->AddItemToInventory(kSword, 3, worn, 0);
  for (const uint8_t s : {1, 2, 3}) {
    EXPECT_EQ(IdAt(s), kSword);
    EXPECT_EQ(CountAt(s), 1);
    EXPECT_EQ(player_->Inventory[s].PlusLevel, 3);
  }
  EXPECT_EQ(IdAt(4), 0);
}

TEST_F(PlayerInventoryTest, AFixedSlotTakesOnePassOnly) {
  // Naming slot 9 limits the call to that slot: one sword lands there, the other two are not
  // spread elsewhere (49 of 50 slots stay free), and no text reports them.
  player_->AddItemToInventory(kSword, 3, {}, 9);
  EXPECT_EQ(CountAt(9), 1);
  EXPECT_EQ(player_->FreeInventorySlots(), 49);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PlayerInventoryTest, AFullInventorySaysSo) {
  for (uint8_t s = 1; s <= 50; ++s)
    Put(s, kSword, 1);
  player_->AddItemToInventory(kChest, 1, {}, 0);
  EXPECT_EQ(shown_, (Shown{{"Inventory is full", 2000}}));
  // Lack of room is answered with a text, but a slot number past 50 is a range error, even while
  // the inventory is full.
  EXPECT_THROW(player_->AddItemToInventory(kSword, 1, {}, 51), ERangeError);
}

TEST_F(PlayerInventoryTest, TakingPiecesOutEmptiesTheSlotAndItsIcon) {
  Put(4, kHerb, 12);
  icons_[4].BusyKind = 9;
  // The second argument is the number of pieces to take out, not the count to leave: 12 - 5 = 7. A
  // slot that still holds pieces keeps its busy kind.
  player_->SetInventoryCount(4, 5);
  EXPECT_EQ(CountAt(4), 7);
  EXPECT_EQ(icons_[4].BusyKind, 9);
  // Taking 60 from a stack of 7 counts as taking all of it. The slot, its picture, the grid cell
  // and the icon's busy kind are then reset together, so the next item there does not inherit a
  // busy state.
  player_->SetInventoryCount(4, 60);
  EXPECT_EQ(IdAt(4), 0);
  EXPECT_EQ(player_->Inventory[4].PictureIndex, -1);
  EXPECT_EQ(grid_.Cell(4).ItemId, 0);
  EXPECT_EQ(icons_[4].BusyKind, 0);
  EXPECT_THROW(player_->SetInventoryCount(0, 1), ERangeError);
}

TEST_F(PlayerInventoryTest, FindingAfterASlotWalksInventoryThenTheFirstBag) {
  Put(5, kHerb, 2);
  // Bag cells continue the inventory's numbering: cell 3 of the first bag is slot 50 + 3 = 53, and
  // cell 15 is 65.
  Bag(1, 3) = {kHerb, 4};
  Bag(1, 15) = {kHerb, 1};
  EXPECT_EQ(player_->FindItemSlot(kHerb, 0), 5);
  // The slot passed in is itself skipped, so feeding each result back in walks through the
  // matches, 5, 53, 65, until 0 says there are no more.
  EXPECT_EQ(player_->FindItemSlot(kHerb, 5), 53);
  EXPECT_EQ(player_->FindItemSlot(kHerb, 50), 53) << "after 50 only the bag";
  EXPECT_EQ(player_->FindItemSlot(kHerb, 60), 65);
  EXPECT_EQ(player_->FindItemSlot(kHerb, 65), 0);
  EXPECT_EQ(player_->CountItems(kHerb), 2) << "the bag is not counted";
  bags_.clear();
  Bag(1, 1) = {kElixir, 9};
  EXPECT_EQ(player_->CountItems(kElixir), 0);
}

TEST_F(PlayerInventoryTest, SplittingMovesPiecesWithTheirAttributes) {
  // The stack is added directly so that it carries an attribute, and the grid is then given the
  // same ten pieces by hand.
  player_->Inventory[2].AddItems(kHerb, 10, {.Attribute6 = 4});
  uint8_t cell = 2;
  grid_.AddItem(kHerb, 10, cell);
  player_->SplitStack(2, 11, 7);
  EXPECT_EQ(CountAt(7), 0) << "too few pieces";
  player_->SplitStack(2, 3, 7);
  EXPECT_EQ(CountAt(2), 7);
  EXPECT_EQ(CountAt(7), 3);
  EXPECT_EQ(player_->Inventory[7].Attribute6, 4);
  EXPECT_EQ(grid_.Cell(2).Count, 7);
  EXPECT_EQ(grid_.Cell(7).Count, 3);
  // A target of 51 or a source of 0 is ignored without an exception, unlike the range errors of
  // AddItemToInventory and SetInventoryCount.
  player_->SplitStack(2, 1, 51);
  player_->SplitStack(0, 1, 7);
  EXPECT_EQ(CountAt(7), 3);
}

TEST_F(PlayerInventoryTest, SwappingExchangesTwoOccupiedSlots) {
  Put(1, kHerb, 12);
  player_->AddItemToInventory(kSword, 1, {.Wear = 9}, 2);
  player_->SwapSlots(1, 2);
  EXPECT_EQ(IdAt(1), kSword);
  EXPECT_EQ(player_->Inventory[1].Wear, 9);
  EXPECT_EQ(IdAt(2), kHerb);
  EXPECT_EQ(CountAt(2), 12);
  EXPECT_EQ(grid_.Cell(1), (TGY_ItemGrid::TGridCell{1, kSword, 1}));
  EXPECT_EQ(grid_.Cell(2), (TGY_ItemGrid::TGridCell{2, kHerb, 12}));
  // Both slots must be in range and occupied; otherwise the swap leaves everything where it is.
  player_->SwapSlots(1, 3);  // an empty slot
  player_->SwapSlots(1, 51);
  EXPECT_EQ(IdAt(1), kSword);
}

TEST_F(PlayerInventoryTest, ConsumingTakesFromTheInventoryFirstThenTheBags) {
  Put(3, kHerb, 20);
  Bag(1, 2) = {kHerb, 15};
  // Slot 3 gives its 20 pieces and is emptied, then the bag gives the missing 10 and keeps 15 - 10
  // = 5.
  player_->ConsumeItems(kHerb, 30);
  EXPECT_EQ(IdAt(3), 0);
  EXPECT_EQ(grid_.Cell(3).ItemId, 0);
  EXPECT_EQ(Bag(1, 2).Count, 5);
  // Only 5 pieces are left for a request of 9: they are used up and the shortage raises no error.
  player_->ConsumeItems(kHerb, 9);
  EXPECT_EQ(Bag(1, 2).ItemId, 0) << "an emptied entry holds no item";
}

TEST_F(PlayerInventoryTest, TheOtherListsFillStacksFirstThenEmptySlots) {
  player_->WarehouseItems[4].AddItems(kHerb, 45, {});
  // The open stack in slot 4 takes 5 of the 60 pieces, although slot 1 is free and comes earlier.
  // The other 55 fill slot 1 with 50 and slot 2 with 5.
  player_->AddToWarehouse(kHerb, 60, 0, 0, 0);
  EXPECT_EQ(player_->WarehouseItems[4].Count, 50);
  EXPECT_EQ(player_->WarehouseItems[1].Count, 50);
  EXPECT_EQ(player_->WarehouseItems[2].Count, 5);
  // Twelve swords meet a sale list of ten slots. The call fills all ten, and each piece gets the
  // attributes passed in.
  player_->AddToSaleList(kSword, 12, 3, 1, 2);
  for (uint8_t s = 1; s <= 10; ++s)
    EXPECT_EQ(player_->SaleItems[s].ForgeLevel, 2) << int(s);
  EXPECT_EQ(player_->SaleItems[10].Wear, 3);
  player_->AddToSpareList(kSword, 1, 0, 0, 0);
  EXPECT_EQ(player_->SpareItems[1].ItemId, kSword);
  // An item the table does not know is refused and takes no slot.
  EXPECT_THROW(player_->AddToSpareList(9'999, 1, 0, 0, 0), ERangeError);
  EXPECT_THROW(player_->AddToWarehouse(9'999, 1, 0, 0, 0), ERangeError);
  // These are the next free slots of the two lists, so a refused item that had already claimed a
  // place would show up here.
  EXPECT_EQ(player_->SpareItems[2].ItemId, 0);
  EXPECT_EQ(player_->WarehouseItems[3].ItemId, 0);
}

// The second timed box as a recording.
class RecordingBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Shown.emplace_back(text, ms);
  }
  std::vector<std::pair<std::string, int32_t>> Shown;
};

TEST_F(PlayerInventoryTest, ObtainedItemsAreAnnouncedOnceEach) {
  RecordingBox2 box;
  TimedMsgBox2 = &box;
  // The gap at index 2 ends the announcement: the herb and the sword are told, while the chest
  // behind the gap is neither told nor cleared.
  player_->ObtainedIds = {kHerb, kSword, 0, kChest, 0};
  player_->ObtainedCounts = {3, 1, 0, 2, 0};
  player_->ShowObtainedItems();  // nothing pending
  EXPECT_TRUE(box.Shown.empty());
  player_->ObtainedPending = 1;
  player_->ShowObtainedItems();
  // The box is a local object, so the global pointer has to be dropped before the test returns.
  TimedMsgBox2 = nullptr;
  EXPECT_EQ(box.Shown, (Shown{{"Obtain 3 pcs Herb", 1300}, {"Obtain 1 pcs Sword", 1300}}));
  EXPECT_EQ(player_->ObtainedPending, 0);
  EXPECT_EQ(player_->ObtainedIds[0], 0);
  EXPECT_EQ(player_->ObtainedIds[3], kChest) << "the list ends at the first empty entry";
}

}  // namespace

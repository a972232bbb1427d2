/*
 * Checks the rules that decide whether an inventory slot may be used, and the searches that pick a
 * slot for an item. SlotBusyState reports which feature holds a slot, while CanUseSlot looks at
 * locks, the second busy value and the weekly list; neither covers the other, so a caller needs
 * both answers. They read the icon states in icons_ and the items in player_, and their texts are
 * collected in shown_. The searches return slot numbers, with 0 for no match. The last tests cover
 * EXP items used on a partner, which also need a level calculator and a partner chosen as the one
 * shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/thing_manage.h"
#include "tests/items/items_fixture.h"

namespace {

using namespace itemtest;
using Shown = std::vector<std::pair<std::string, int32_t>>;

using SlotGateTest = ItemsTest;

TEST_F(SlotGateTest, EveryBusyKindRefusesWithItsTextAndTime) {
  struct Case {
    uint8_t Kind;
    const char* Text;  // nullptr: no text
    int32_t Ms;
  };
  // Text and time are checked as a pair because one text comes with two times: the "Locked" line
  // stays 2000 ms for kinds 3, 7 and 8, but 1000 ms for 12, 14, 15, 16 and 38. Kind 28 refuses
  // without a word.
  const Case cases[] = {
      {1, "Item selected for compounding", 2000},
      {2, "Item selected for trade", 2000},
      {3, "Locked, can't use item", 2000},
      {4, "Item selected for sale", 2000},
      {5, "Item selected for props keeper", 2000},
      {6, "Item selected for express", 2000},
      {7, "Locked, can't use item", 2000},
      {8, "Locked, can't use item", 2000},
      {9, "Can't do while fishing", 2000},
      {10, "Can't perform during remote control", 2000},
      {11, "Item selected for repair", 1000},
      {12, "Locked, can't use item", 1000},
      {13, "Item selected for recycling", 1000},
      {14, "Locked, can't use item", 1000},
      {16, "Locked, can't use item", 1000},
      {28, nullptr, 0},
      {29, "Can't do during replenishment", 2000},
      {31, "Card in use", 1000},
      {32, "Item selected for guild deposit", 2000},
      {33, "Confirm divorce", 2000},
      {15, "Locked, can't use item", 1000},
      {38, "Locked, can't use item", 1000},
  };
  for (const Case& c : cases) {
    shown_.clear();
    icons_[7].BusyKind = c.Kind;
    EXPECT_EQ(manage_.SlotBusyState(7, true, 0), c.Kind);
    const Shown expected = c.Text ? Shown{{c.Text, c.Ms}} : Shown{};
    EXPECT_EQ(shown_, expected) << int(c.Kind);
    shown_.clear();
    // The second argument only switches the text. The returned kind is the same, so a caller can
    // ask quietly.
    EXPECT_EQ(manage_.SlotBusyState(7, false, 0), c.Kind);
    EXPECT_TRUE(shown_.empty());
  }
}

TEST_F(SlotGateTest, AFeatureReachesTheItemsItHoldsItself) {
  icons_[3].BusyKind = 4;
  // The third argument is the caller's own busy kind. A slot held by that kind counts as free and
  // gives 0, while a hold by another kind, here 9, still refuses and shows its text.
  EXPECT_EQ(manage_.SlotBusyState(3, true, 4), 0);
  icons_[3].BusyKind = 9;
  EXPECT_EQ(manage_.SlotBusyState(3, true, 4), 9);
  EXPECT_EQ(shown_, (Shown{{"Can't do while fishing", 2000}}));
  EXPECT_EQ(manage_.SlotBusyState(4, true, 0), 0);
}

TEST_F(SlotGateTest, SlotsOutsideTheInventoryAreRefused) {
  for (const int32_t slot : {0, 51, -1, 255}) {
    // 255 marks a slot number outside 1 to 50. No text appears even though one was asked for,
    // because there is no icon state to explain.
    EXPECT_EQ(manage_.SlotBusyState(slot, true, 0), 255) << slot;
    EXPECT_FALSE(manage_.CanUseSlot(slot)) << slot;
  }
  EXPECT_TRUE(shown_.empty());
}

TEST_F(SlotGateTest, LocksAndTheSecondBusyValueMakeASlotUnusable) {
  Put(5, kHerb, 3);
  EXPECT_TRUE(manage_.CanUseSlot(5));
  for (size_t lock = 0; lock < 5; ++lock) {
    icons_[5].LockFlags[lock] = 1;
    EXPECT_FALSE(manage_.CanUseSlot(5)) << lock;
    // The state is cleared after each round so that every lock is shown to refuse on its own.
    icons_[5].ClearSlotState();
  }
  icons_[5].BusyAux = 2;
  EXPECT_FALSE(manage_.CanUseSlot(5));
  icons_[5].ClearSlotState();
  // The gate leaves the vehicle state and the busy kind to SlotBusyState.
  icons_[5].VehicleState = 2;
  icons_[5].BusyKind = 9;
  EXPECT_TRUE(manage_.CanUseSlot(5));
}

TEST_F(SlotGateTest, AnItemUsedUpForTheWeekIsRefusedWithItsText) {
  Put(2, kElixir, 1);
  // A used-up item is found by its id in the list, so the refusal follows the item and not the
  // slot it lies in.
  player_->ListWords[4] = kElixir;
  EXPECT_FALSE(manage_.CanUseSlot(2));
  EXPECT_EQ(shown_, (Shown{{"Can't use this week", 2000}}));
  player_->ListWords[0] = kHerb;  // entry 0 is no list entry
  Put(3, kHerb, 1);
  EXPECT_TRUE(manage_.CanUseSlot(3));
}

TEST_F(SlotGateTest, FindItemSlotSearchesTheInventoryBeforeTheBags) {
  Bag(1, 2) = {kHerb, 5};
  Bag(2, 3) = {kHerb, 5};
  // The last argument narrows the search: 0 looks in the inventory and then the bags, 1 in the
  // inventory alone, 2 in the first bag and 3 in the second.
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 0), 52);
  Put(9, kHerb, 50);
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 0), 9);
  EXPECT_EQ(manage_.FindItemSlot(kHerb, true, 1), 0) << "a full stack is not open";
  EXPECT_EQ(manage_.FindItemSlot(kHerb, true, 0), 52);
  // Each bag takes up 25 numbers after the inventory's 50, so cell 3 of the second bag is 50 + 25
  // + 3 = 78.
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 3), 78);
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 4), 0);
  icons_[9].LockFlags[2] = 1;
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 1), 0) << "a locked slot is passed over";
}

TEST_F(SlotGateTest, ABagIsSearchedOnlyInItsOpenCells) {
  bagSize_[1] = 1;  // cells 1..10
  Bag(1, 11) = {kHerb, 1};
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 2), 0);
  Bag(1, 10) = {kHerb, 1};
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 2), 60);
  // The link has the last word on a bag item: the herb in cell 10 is still there, but is no longer
  // found once the link says no.
  ExtraBagLinks().CanUseItem = [](uint8_t, uint8_t) { return false; };
  EXPECT_EQ(manage_.FindItemSlot(kHerb, false, 2), 0);
}

TEST_F(SlotGateTest, RoomCountsFreeSlotsAndOpenStacksOfOneCellItems) {
  for (uint8_t s = 1; s <= 47; ++s)
    Put(s, kSword, 1);
  Put(48, kHerb, 30);
  EXPECT_EQ(manage_.CountFreeSlots(), 2);
  // Slots 49 and 50 are free and hold 50 each, and the stack of 30 in slot 48 has room for 20
  // more, which makes 120.
  EXPECT_EQ(manage_.RoomForItem(kHerb), 2 * 50 + 20);
  EXPECT_EQ(manage_.RoomForItem(kChest), 0) << "larger than one cell";
}

TEST_F(SlotGateTest, FreePlacesAndSubKindsComeFromTheInventory) {
  EXPECT_EQ(manage_.FindFreeGridSlot(kChest), 1);
  Put(1, kSword, 1);
  EXPECT_EQ(manage_.FindFreeGridSlot(kChest), 2);
  Put(12, kElixir, 50);
  Put(14, kElixir, 7);
  EXPECT_EQ(manage_.FindSlotBySubKind(77, false), 12);
  // With true only open stacks count, so the full 50 in slot 12 is passed over for the 7 in slot
  // 14.
  EXPECT_EQ(manage_.FindSlotBySubKind(77, true), 14);
  // Without a grid there is nothing to place the item on, and the answer is 0 instead of a crash.
  manage_.InventoryGrid = nullptr;
  EXPECT_EQ(manage_.FindFreeGridSlot(kHerb), 0);
}

TEST_F(SlotGateTest, TheOtherListsAreSearchedOverTheirOwnSlots) {
  player_->SaleItems[1].AddItems(kHerb, 50, {});
  player_->SaleItems[2].AddItems(kHerb, 3, {});
  EXPECT_EQ(manage_.FirstFreeSaleSlot(), 3);
  EXPECT_EQ(manage_.FindSaleStack(kHerb, false), 1);
  EXPECT_EQ(manage_.FindSaleStack(kHerb, true), 2);
  for (uint8_t s = 1; s <= 10; ++s)
    player_->SaleItems[s].AddItems(kSword, 1, {});
  // The sale list ends at slot 10, so ten occupied slots leave no free one and 0 is returned.
  EXPECT_EQ(manage_.FirstFreeSaleSlot(), 0);
  player_->WarehouseItems[50].AddItems(kSword, 1, {});
  EXPECT_EQ(manage_.FindWarehouseStack(kSword, false), 50);
  EXPECT_EQ(manage_.FirstFreeSpareSlot(), 1);
}

}  // namespace

namespace {

using namespace itemtest;

// An EXP item worth 100 % of a level on the partner shown at list place 1.
class PartnerExpTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    Calculator = &calc_;
    partner_ = player_->Pets[3].get();
    // A fatal failure here ends the set-up and keeps the test body from running, so a null partner
    // is not used below.
    ASSERT_NE(partner_, nullptr);
    partner_->LookReady = 1;
    partner_->ListOrder = 1;
    // The shown member is a list place that is matched with a partner's ListOrder; 0 stands for
    // the player.
    manage_.ShownMember = [] { return uint8_t(1); };
    player_->StoreAttribute(35, 40);  // the player's level; curve 0
  }
  void TearDown() override {
    // The global points at calc_, a member of this fixture, and must be cleared before the fixture
    // is destroyed.
    Calculator = nullptr;
    ItemsTest::TearDown();
  }

  void PartnerAt(int32_t level, uint32_t exp) {
    partner_->StoreAttribute(35, level);
    // Experience is stored unsigned because the totals used here reach 4,000,000,000, beyond what
    // a signed 32-bit value holds.
    partner_->SetUnsignedAttribute(36, exp);
  }

  TCalculator calc_;
  TFollowNpc* partner_ = nullptr;
};

TEST_F(PartnerExpTest, TheGainMustKeepThePartnerWithinThePlayersCap) {
  Put(6, kExpBook, 1);
  // If the curve gave 0 for this level, a book worth a whole level would add nothing and the
  // checks below would prove little.
  ASSERT_GT(calc_.LevelExp(11, 0), 0u);
  PartnerAt(10, calc_.TotalExp(10, 0));
  EXPECT_TRUE(manage_.CanUseExpItemOnPartner(6));
  // The player is level 40, which is the partner's cap here. A partner at the start of level 40
  // would be carried into 41 by the book, while one at level 10 has plenty of room.
  PartnerAt(40, calc_.TotalExp(40, 0));
  EXPECT_FALSE(manage_.CanUseExpItemOnPartner(6)) << "at the cap a whole level does not fit";
  PartnerAt(41, calc_.TotalExp(41, 0));
  EXPECT_FALSE(manage_.CanUseExpItemOnPartner(6)) << "above the cap";
  manage_.ShownMember = [] { return uint8_t(0); };
  PartnerAt(10, calc_.TotalExp(10, 0));
  EXPECT_FALSE(manage_.CanUseExpItemOnPartner(6)) << "the player is shown";
}

TEST_F(PartnerExpTest, APartnerAtTheLastLevelTakesNoMoreAndNothingDividesByZero) {
  Put(6, kExpBook, 1);
  // A cap of 280 lies above level 255, so the cap cannot be what refuses the book; the refusal has
  // to come from the end of the level range.
  player_->StoreAttribute(39, 2);  // cap 280
  PartnerAt(255, 4'000'000'000u);
  EXPECT_FALSE(manage_.CanUseExpItemOnPartner(6));
  EXPECT_FALSE(TThingManage::PartnerExpFits(255, 0, 10, 0, 255)) << "no level 256 to compare";
  Put(7, kHerb, 1);
  PartnerAt(10, calc_.TotalExp(10, 0));
  EXPECT_FALSE(manage_.CanUseExpItemOnPartner(7)) << "not an EXP item";
}

}  // namespace

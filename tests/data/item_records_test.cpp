/*
 * Exercises a single inventory slot: adding, removing, clearing and copying its contents, and the
 * count of uses left at a given wear. The slot's limits depend on the item table, so the fixture
 * loads one stackable and one worn item and publishes them through the global ItemTable before
 * each test. The uses calculation needs no table and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

#include "data/item_records.h"
#include "tests/support/item_fixture.h"

namespace item_records_test {
namespace {

namespace f = tables::item_field;
constexpr uint16_t kHerb = 30001;   // stackable
constexpr uint16_t kSword = 30002;  // worn: one per slot

// Every field of a slot, for whole-record comparisons.
auto Fields(const TThing& t) {
  // Clearing is checked through this list alone, so a new slot field has to be added here or a
  // change in it goes unnoticed.
  return std::tuple(t.ItemId, t.Wear, t.Attribute1, t.ForgeLevel, t.SlotNo, t.StallMarked,
                    t.StallPrice, t.ItemStallMarked, t.ItemStallPrice, t.SecondStallMarked, t.Count,
                    t.PictureIndex, t.PictureIndex2, t.VehicleState, t.Value1, t.Content,
                    t.InsertedItemId, t.TimeValue, t.PlusLevel, t.Attribute3, t.LookItemId,
                    t.AmmoItemId, t.Attribute4, t.Attribute5, t.Attribute6, t.ContentFlag);
}

class ItemRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kSword, "Sword").U8(f::EquipPos, 1);
    items_ = LoadItems(w, notices);
    // The global only borrows the table that items_ owns. TearDown resets it before the fixture is
    // destroyed, so it never points at a freed table.
    ItemTable = items_.get();
  }
  void TearDown() override { ItemTable = nullptr; }

  std::unique_ptr<TFItem> items_;
};

// A stackable slot holds 50 and a worn item 1; the return value is what was taken, not what was
// offered. With 45 held and 10 offered, 5 are taken and the count is 50. The INT32_MAX case rules
// out adding the offer to the count before comparing, which would overflow.
TEST_F(ItemRecordsTest, AddingTakesWhatTheSlotHolds) {
  struct Case {
    uint16_t Id;
    uint8_t Held;
    int32_t Added;
    uint8_t Taken;
    uint8_t Count;
  };
  const Case cases[] = {
      {kHerb, 45, 10, 5, 50},        {kHerb, 45, 5, 5, 50}, {kHerb, 45, 4, 4, 49},
      {kHerb, 0, 50, 50, 50},        {kSword, 0, 3, 1, 1},  {kHerb, 50, 1, 0, 50},
      {kHerb, 45, INT32_MAX, 5, 50},
  };
  for (const Case& c : cases) {
    TThing slot(3);
    if (c.Held) slot.AddItems(c.Id, c.Held, {});
    EXPECT_EQ(slot.AddItems(c.Id, c.Added, {}), c.Taken) << c.Id << " " << int(c.Held);
    EXPECT_EQ(slot.Count, c.Count) << c.Id << " " << int(c.Held);
    EXPECT_EQ(slot.ItemId, c.Id);
  }
}

// A refused add must leave nothing behind, neither the id nor the attributes, or the slot would
// look occupied with a count of 0. Item id 0 is refused in the same way, even with a positive
// count.
TEST_F(ItemRecordsTest, ACountBelowOneLeavesAnEmptySlotEmpty) {
  for (const uint16_t id : {kHerb, kSword}) {
    for (const int32_t n : {0, -4}) {
      TThing slot(8);
      EXPECT_EQ(slot.AddItems(id, n, {.Wear = 9, .Attribute6 = 2}), 0);
      EXPECT_EQ(slot.Count, 0);
      EXPECT_EQ(slot.ItemId, 0);
      EXPECT_EQ(slot.Wear, 0);
      EXPECT_EQ(slot.Attribute6, 0);
    }
  }
  TThing slot(8);
  EXPECT_EQ(slot.AddItems(0, 5, {}), 0);
  EXPECT_TRUE(slot.Empty());
}

TEST_F(ItemRecordsTest, OnlyItemsThatDoNotStackKeepTheirAttributes) {
  const TThing::TAttributes a{
      .Wear = 7, .Attribute1 = 1, .TimeValue = 2.5, .PlusLevel = 6, .Attribute6 = 3};
  TThing sword(1), herb(2);
  sword.AddItems(kSword, 1, a);
  herb.AddItems(kHerb, 4, a);
  EXPECT_EQ(sword.Wear, 7);
  EXPECT_EQ(sword.TimeValue, 2.5);
  EXPECT_EQ(sword.PlusLevel, 6);
  EXPECT_EQ(herb.Wear, 0);
  EXPECT_EQ(herb.PlusLevel, 0);
  // Attribute6 is the exception: it is kept for stackable items too, unlike Wear and PlusLevel.
  EXPECT_EQ(herb.Attribute6, 3);
  EXPECT_EQ(herb.ItemName(), "Herb");
}

TEST_F(ItemRecordsTest, RemovingEverythingClearsTheSlot) {
  TThing slot(5);
  slot.AddItems(kHerb, 12, {});
  EXPECT_EQ(slot.RemoveItems(5), 5);
  EXPECT_EQ(slot.Count, 7);
  // Asking for more than is held returns what was there, here 7 of 60, so the count cannot wrap
  // below zero.
  EXPECT_EQ(slot.RemoveItems(60), 7);
  EXPECT_TRUE(slot.Empty());
  EXPECT_EQ(slot.PictureIndex, -1);
  EXPECT_EQ(slot.SlotNo, 5);
}

TEST_F(ItemRecordsTest, ClearKeepsTheSlotsOwnFields) {
  TThing slot(6);
  slot.AddItems(kSword, 1, {.Attribute4 = 4, .Attribute5 = 5, .ContentFlag = 2});
  slot.PictureIndex2 = 17;
  slot.SetStallMark(900);
  slot.SetItemStallMark(800);
  slot.VehicleState = 2;
  slot.Clear();
  // The expectation starts from a fresh slot with the same number, so any field not set below must
  // be back at its initial value, the stall marks and VehicleState included.
  TThing expected(6);
  expected.PictureIndex2 = 17;
  expected.Attribute4 = 4;
  expected.Attribute5 = 5;
  expected.ContentFlag = 2;
  EXPECT_EQ(Fields(slot), Fields(expected));
}

TEST_F(ItemRecordsTest, AssignCopiesAllButTheSlotsOwnExtras) {
  TThing source(9);
  source.AddItems(kSword, 1, {.Wear = 3, .AmmoItemId = 30, .Attribute4 = 4, .ContentFlag = 1});
  TThing target(2);
  target.AmmoItemId = 99;
  target.Assign(source);
  // The slot number is copied as well, so the target stops being slot 2. Its AmmoItemId of 99
  // survives, and Attribute4 and ContentFlag keep their initial 0 instead of taking the source's
  // values.
  EXPECT_EQ(target.SlotNo, 9);
  EXPECT_EQ(target.ItemId, kSword);
  EXPECT_EQ(target.Wear, 3);
  EXPECT_EQ(target.AmmoItemId, 99);
  EXPECT_EQ(target.Attribute4, 0);
  EXPECT_EQ(target.ContentFlag, 0);
}

// The result is Uses × (250 - Wear) / 250, rounded up. For 10 uses at wear 26 that is 2240 / 250 =
// 8.96, so 9, and at wear 25 it is exactly 9. One use at wear 249 still counts as 1. Wear above
// 250 gives 0 and must not wrap around in unsigned arithmetic.
TEST(UsesLeft, CountsInIntegersWithoutARoundingUse) {
  struct Case {
    uint32_t Uses;
    uint8_t Wear;
    uint32_t Left;
  };
  // 61 at wear 0 and 145 at wear 200 land just above an integer in doubles.
  const Case cases[] = {{61, 0, 61},   {145, 200, 29}, {10, 0, 10},  {10, 1, 10},
                        {10, 25, 9},   {10, 26, 9},    {10, 250, 0}, {1, 249, 1},
                        {250, 0, 250}, {0, 0, 0},      {10, 255, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(UsesLeft(c.Wear, c.Uses), c.Left) << c.Uses << " at " << int(c.Wear);
}

}  // namespace
}  // namespace item_records_test

/*
 * Runs an item grid against a small item table and checks where items may stand, how stacks fill,
 * and how removing, moving and copying change the cells. Cells count from 1 in rows of five, so 0
 * is free to mean no anchor, no place found or a cell left to the grid's choice. The grid calls
 * take item ids, so the fixture points the global ItemTable at its own table before each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "items/item_grid.h"
#include "tests/items/items_fixture.h"

namespace {

using namespace itemtest;

class ItemGridTest : public ::testing::Test {
 protected:
  void SetUp() override { ItemTable = items_.get(); }
  // Runs before items_ is destroyed, so the global pointer does not outlive the table it points
  // to.
  void TearDown() override { ItemTable = nullptr; }

  std::unique_ptr<TFItem> items_ = LoadTestItems();
  TGY_ItemGrid grid_{nullptr, 50, 50};
};

TEST_F(ItemGridTest, FootprintsStayInsideFiveColumnsAndTheLastRow) {
  // Rows count from 0, so the last one is cells / 5 - 1: 50 cells give 9, 10 cells give 1.
  EXPECT_EQ(grid_.LastRow(), 9);
  EXPECT_EQ(TGY_ItemGrid(nullptr, 50, 25).LastRow(), 4);
  EXPECT_EQ(TGY_ItemGrid(nullptr, 50, 10).LastRow(), 1);
  struct Case {
    uint8_t Cell;
    uint8_t Placeable;
  };
  // A 2 x 2 chest: columns 4..5 fit, column 6 does not, nor rows 9..10.
  for (const Case c : {Case{4, 1}, Case{5, 0}, Case{41, 1}, Case{46, 0}, Case{50, 0}})
    EXPECT_EQ(grid_.PlaceableCount(c.Cell, kChest, 0, 1), c.Placeable) << int(c.Cell);
  // Cell 21 starts the last row of 25 cells; the chest's lower half would need cells 26 and 27.
  EXPECT_EQ(TGY_ItemGrid(nullptr, 50, 25).PlaceableCount(21, kChest, 0, 1), 0);
}

TEST_F(ItemGridTest, AnItemCoversItsFootprintWithItsAnchor) {
  uint8_t cell = 7;
  EXPECT_EQ(grid_.AddItem(kChest, 1, cell), 1);
  for (const uint8_t n : {7, 8, 12, 13})
    EXPECT_EQ(grid_.Cell(n), (TGY_ItemGrid::TGridCell{7, kChest, 1})) << int(n);
  EXPECT_EQ(grid_.Cell(9).Anchor, 0);
  EXPECT_EQ(grid_.FreeCells(), 46);
  // An unknown id takes one cell and places nothing.
  EXPECT_EQ(grid_.ItemSize(kUnknown).W, 1);
  EXPECT_EQ(grid_.PlaceableCount(1, kUnknown, 0, 1), 0);
}

TEST_F(ItemGridTest, FindPlaceTakesTheFirstWhollyFreePlace) {
  EXPECT_EQ(grid_.FindPlace(kHerb), 1);
  EXPECT_EQ(grid_.FindPlace(kChest), 1);
  uint8_t cell = 1;
  grid_.AddItem(kSword, 1, cell);
  EXPECT_EQ(grid_.FindPlace(kHerb), 2);
  EXPECT_EQ(grid_.FindPlace(kChest), 2);
  EXPECT_EQ(grid_.FindPlace(kUnknown), 0);
}

TEST_F(ItemGridTest, StacksFillUpToTheMaximum) {
  uint8_t cell = 3;
  ASSERT_EQ(grid_.AddItem(kHerb, 45, cell), 45);
  EXPECT_EQ(grid_.PlaceableCount(3, kHerb, 0, 10), 5);
  // Only what fits is added: 45 + 5 reaches 50, and the returned 5 tells the caller that the other
  // 5 are still to be placed.
  EXPECT_EQ(grid_.AddItem(kHerb, 10, cell), 5);
  EXPECT_EQ(grid_.Cell(3).Count, 50);
  EXPECT_EQ(grid_.AddItem(kHerb, 10, cell), 0);
}

TEST_F(ItemGridTest, AddingWithoutACellSkipsAStackWithoutRoomForTheWholeCount) {
  uint8_t first = 1;
  grid_.AddItem(kHerb, 45, first);
  uint8_t cell = 0;
  // Cell 0 lets AddItem choose and write the cell back: 45 + 10 would pass 50, so a new stack
  // starts in cell 2.
  EXPECT_EQ(grid_.AddItem(kHerb, 10, cell), 10);
  EXPECT_EQ(cell, 2);
  cell = 0;
  EXPECT_EQ(grid_.AddItem(kHerb, 5, cell), 5);
  EXPECT_EQ(cell, 1) << "a stack with room for the whole count wins";
}

TEST_F(ItemGridTest, AnItemThatDoesNotStackPlacesOneAndIsNeverFoundForMore) {
  EXPECT_EQ(grid_.PlaceableCount(1, kSword, 0, 3), 1);
  EXPECT_EQ(grid_.FindStackPlace(kSword, 3, 1), 0);
  EXPECT_EQ(grid_.FindStackPlace(kSword, 1, 1), 1);
}

TEST_F(ItemGridTest, RemovingWorksOnAnchorsOnly) {
  uint8_t cell = 1;
  grid_.AddItem(kChest, 1, cell);
  EXPECT_FALSE(grid_.RemoveItem(2, 1));
  EXPECT_FALSE(grid_.RemoveItem(3, 1));
  EXPECT_EQ(grid_.Cell(2).Anchor, 1);
  cell = 3;
  grid_.AddItem(kHerb, 3, cell);
  EXPECT_TRUE(grid_.RemoveItem(3, 2));
  EXPECT_EQ(grid_.Cell(3).Count, 1);
  EXPECT_TRUE(grid_.RemoveItem(3, 1));
  EXPECT_EQ(grid_.Cell(3), TGY_ItemGrid::TGridCell{});
  EXPECT_TRUE(grid_.RemoveItem(1, 1));
  EXPECT_EQ(grid_.FreeCells(), 50);
  EXPECT_FALSE(grid_.RemoveItem(60, 1));
}

TEST_F(ItemGridTest, ItsOwnCellsCountAsFreeForTheItemBeingMoved) {
  uint8_t cell = 1;
  grid_.AddItem(kPlank, 1, cell);
  EXPECT_EQ(grid_.PlaceableCount(2, kPlank, 0, 1), 0);
  // The third argument is the anchor of the item being moved. Its old cells overlap the new place
  // and would block it otherwise.
  EXPECT_EQ(grid_.PlaceableCount(2, kPlank, 1, 1), 1);
}

TEST_F(ItemGridTest, CopyingASmallerGridChangesOnlyItsCells) {
  TGY_ItemGrid small(nullptr, 50, 25);
  uint8_t cell = 25;
  small.AddItem(kHerb, 4, cell);
  uint8_t far = 30;
  grid_.AddItem(kSword, 1, far);
  uint8_t near = 1;
  grid_.AddItem(kSword, 1, near);
  // Empty cells are copied as well: cells 1..25 replace the target's, which wipes the sword at 1
  // and leaves the one at 30.
  ASSERT_TRUE(small.CopyCellsTo(&grid_));
  EXPECT_EQ(grid_.Cell(1), TGY_ItemGrid::TGridCell{});
  EXPECT_EQ(grid_.Cell(25), (TGY_ItemGrid::TGridCell{25, kHerb, 4}));
  EXPECT_EQ(grid_.Cell(30), (TGY_ItemGrid::TGridCell{30, kSword, 1}));
  EXPECT_FALSE(small.CopyCellsTo(nullptr));
}

TEST_F(ItemGridTest, FillingPastCellFiftyStopsWithWhatWasWritten) {
  // The rectangle is cells 49, 50, 54 and 55. Nothing is rolled back on false, so a caller has to
  // check the place before filling it.
  EXPECT_FALSE(grid_.FillCells(TGY_ItemGrid::CellRect(49, {2, 2}), 49, 1, kChest));
  EXPECT_EQ(grid_.Cell(49).Anchor, 49) << "written before the cell beyond the grid";
}

}  // namespace

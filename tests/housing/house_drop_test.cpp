// A bag item released over the map of the player's own house: refusals by
// the item's place kind, furniture placed on the floor and on the walls,
// sale stands and the recycling machine. A placement ends in the house
// request (62/1, 62/10) that the drop sends, read as bytes leaving the real
// composer.
#include <string>

#include "actors/actor_context.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "items/house_grid.h"
#include "items/item_window_links.h"
#include "tests/items/bag_drop_fixture.h"

namespace itemtest {
namespace {

using nettest::B;

constexpr uint16_t kHouseMap = 63600;
constexpr uint32_t kPlayerId = 77;
// Floor 0's rectangle in cells, corners included.
constexpr TRect kArea{20, 10, 45, 30};

class HouseDropTest : public BagDropTest {
 protected:
  void SetUp() override {
    BagDropTest::SetUp();
    player_.MapNo = kHouseMap;
    player_.Id = kPlayerId;
    HouseGrid = &house_;
    house_.FloorRects[0] = kArea;
    house_.FloorRects[2] = kArea;
    utensils_.OwnerId = kPlayerId;
    UtensilManage = &utensils_;
    // The placement requests carry what the furniture manager was given.
    ItemWindowLinks().FurniturePlacement = [this](uint8_t) {
      const TPlacementRec& r = utensils_.PlaceRecord;
      return std::string{char(utensils_.PlaceSlot), char(r.X), char(r.Y), char(r.Z),
                         char(r.Rotation)};
    };
  }
  void TearDown() override {
    UtensilManage = nullptr;
    HouseGrid = nullptr;
    BagDropTest::TearDown();
  }

  // The mouse over a house cell (layer 1).
  void MouseOver(int32_t x, int32_t y) {
    const TPoint map = house_.CellPoint({x, y, 1});
    const TViewFrame view = CurrentViewFrame();
    device_.SetMousePos(map.X - view.ViewX, map.Y - view.ViewY);
  }

  bool Drop(TFq_GrBasic* target = nullptr) { return utensils_.DropBagItem(*DragItem, target); }
  // A wall item dragged to a cell of the given wall.
  void DragToWall(int32_t slot, int32_t x, int32_t y, uint8_t wall) {
    Drag(slot);
    DragItem->FurnitureMode = 1;
    DragItem->WallSide = wall;
    DragItem->TargetCell = {x, y, 1};
  }
  // A placed furniture object of the scene under the mouse.
  TFq_Component& Furniture(uint16_t number, uint16_t item) {
    TGdUtensil& o = utensils_.Objects[size_t(number)];
    o.FurnitureNo = number;
    o.ItemId = item;
    object_.ObjectRole = TObjectRole::Furniture;
    object_.Tag = number;
    return object_;
  }

  TUtensilManage utensils_;
  THouseGrid house_;
  TFq_Component object_;
};

TEST_F(HouseDropTest, OnlyTheOwnHouseTakesTheDropAndThePlaceKindRefuses) {
  Bag(1, kBagPotion, 3);
  utensils_.OwnerId = 5;
  Drag(1);
  EXPECT_FALSE(Drop());
  utensils_.OwnerId = kPlayerId;
  struct Case {
    uint16_t Item;
    const char* Told;
  } cases[] = {
      {kBagPotion, "Not allowed inside of House"},
      {kHouseStatue, "Statue: put on Work Platform"},
      {kHouseLamp, "Can't throw in the house"},
  };
  for (const Case& c : cases) {
    Clear();
    Bag(1, c.Item, 1);
    Drag(1);
    EXPECT_TRUE(Drop());
    EXPECT_EQ(shown_, (Shown{{c.Told, 3000}})) << c.Item;
    EXPECT_TRUE(net_.Sent().empty()) << c.Item;
  }
  // A floor piece goes straight to the drop, which places it.
  Clear();
  Bag(1, kHouseRug, 1);
  MouseOver(33, 20);
  Drag(1);
  EXPECT_TRUE(Drop());
  EXPECT_EQ(net_.Sent(), Strings{B({62, 10, 1, 33, 20, 1, 0})});
}

TEST_F(HouseDropTest, FurnitureIsPlacedOnTheFreeFloorUnderTheMouse) {
  Bag(2, kHouseTable, 1);
  struct Case {
    const char* Name;
    TPoint Cell;
    uint8_t Floor;
    Strings Sent;
    Shown TimedTold;
    Strings Noticed;
  } cases[] = {
      {"free floor", {33, 20}, 0, {B({62, 1, 2, 33, 20, 1, 0})}, {}, {}},
      {"outside the floor", {19, 20}, 0, {}, {}, {}},
      {"the table's second cell off the floor", {45, 20}, 0, {}, {}, {}},
      {"over another piece on floor 0", {35, 22}, 0, {}, {}, {}},
      {"over another piece on floor 2", {35, 22}, 2, {}, {}, {"Can't put it here"}},
  };
  // Another table over cells (36, 22) and (37, 22) on floors 0 and 2.
  for (const uint8_t floor : {0, 2})
    for (const int32_t x : {36, 37})
      house_.SetGridValue(floor, x, 22, 1, 7);
  for (const Case& c : cases) {
    Clear();
    player_.FloorKind = c.Floor;
    MouseOver(c.Cell.X, c.Cell.Y);
    Drag(2);
    Drop();
    EXPECT_EQ(net_.Sent(), c.Sent) << c.Name;
    EXPECT_EQ(asked_.Told, c.Noticed) << c.Name;
  }
  // With all 130 records used nothing more goes down.
  Clear();
  player_.FloorKind = 0;
  for (TFurnitureRec& r : house_.Records)
    r.ItemId = kHouseTable;
  Drag(2);
  Drop();
  EXPECT_EQ(shown_, (Shown{{"Max equip on floor", 1500}}));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(HouseDropTest, WallItemsHangOnTheOuterWallsOrInFrontOfAWallPiece) {
  Bag(2, kHouseTable, 1);
  struct Case {
    const char* Name;
    int32_t X, Y;
    uint8_t Wall;
    bool Placed;
  } cases[] = {
      {"back wall, top row", 33, kArea.Top, 0, true},
      {"back wall, deeper, no piece behind", 33, 20, 0, false},
      {"back wall, deeper, a piece behind", 34, 20, 0, true},
      // The tile behind lies outside the grid: never taken for a piece.
      {"back wall, tile off the grid", 22, 20, 0, false},
      {"left wall, left column", kArea.Left, 20, 1, true},
      {"left wall, deeper, no piece behind", 33, 20, 1, false},
      {"left wall, a piece behind but on the floor's right edge", kArea.Right, 20, 1, false},
  };
  house_.Tile(0, 34 - 26, 20 - 15)->Piece = 9;
  house_.Tile(0, kArea.Right - 27, 20 - 14)->Piece = 9;
  for (const Case& c : cases) {
    Clear();
    utensils_.ClearPlacement();
    DragToWall(2, c.X, c.Y, c.Wall);
    Drop();
    const Strings placed{B({62, 1, 2, uint8_t(c.X), uint8_t(c.Y), 1, c.Wall})};
    EXPECT_EQ(net_.Sent(), c.Placed ? placed : Strings{}) << c.Name;
  }
}

TEST_F(HouseDropTest, SaleStandsAskThePriceWhileASlotIsFree) {
  TZi_StallItemInFurForm dialog;
  StallItemInFurForm = &dialog;
  Bag(3, kBagPotion, 4);
  Drag(3);
  Drop(&Furniture(12, kHouseStand));
  EXPECT_TRUE(dialog.Visible);
  EXPECT_EQ(dialog.FurnitureNo, 12);
  EXPECT_EQ(dialog.ItemId, 1001);
  EXPECT_EQ(dialog.Slot, 3);
  EXPECT_EQ(dialog.Count, 4);
  EXPECT_EQ(dialog.Mode, 0);
  Drag(3);
  Drop(&Furniture(13, kHouseStall));
  EXPECT_EQ(dialog.FurnitureNo, 13);
  EXPECT_EQ(dialog.Mode, 2) << "the stall case";
  dialog.Hide();
  Clear();
  utensils_.Objects[12].Contents[1] = 1;
  utensils_.Objects[12].Contents[2] = 1;
  Drag(3);
  Drop(&Furniture(12, kHouseStand));
  Bag(4, kBagToken, 1);
  Drag(4);
  Drop(&Furniture(13, kHouseStall));
  EXPECT_EQ(shown_, (Shown{{"It's full, can't add", 1000}, {"Can't sell this", 2000}}));
  EXPECT_FALSE(dialog.Visible);
  StallItemInFurForm = nullptr;
}

TEST_F(HouseDropTest, RecyclingNeedsRoomForWhatComesOutAndAsksFirst) {
  uint16_t recycled = 0;
  HouseDropLinks().SetRecycleCount = [&recycled](uint16_t n) { recycled = n; };
  Bag(1, kHouseOre, 5);
  for (int32_t slot = 2; slot <= 50; ++slot)
    Bag(slot, kBagHerb, 50);
  Drag(1);
  Drop(&Furniture(20, kHouseRecycler));
  EXPECT_EQ(shown_, (Shown{{"Not enough inv space to recycle", 1500}}));
  EXPECT_TRUE(asked_.Told.empty());
  // One piece leaves the stack: still no cell. A stack of one frees its cell.
  Bag(1, kHouseOre, 1);
  Drag(1);
  Drop(&Furniture(20, kHouseRecycler));
  EXPECT_EQ(asked_.Told, Strings{"Item will be #R#Brecycled/#R/#B. Sure?"});
  EXPECT_EQ(utensils_.RecycleFurniture, 20);
  EXPECT_EQ(utensils_.RecycleCount, 1);
  EXPECT_EQ(utensils_.RecycleSource, 0);
  // Ctrl asks how many first.
  Drag(1, 5, 5, ssCtrl | ssLeft);
  Drop(&Furniture(20, kHouseRecycler));
  EXPECT_TRUE(menu_->Visible);
  EXPECT_EQ(menu_->DialogKind, 8);
  EXPECT_EQ(menu_->SourceSlot, 1);
  EXPECT_EQ(recycled, 0);
}

}  // namespace
}  // namespace itemtest

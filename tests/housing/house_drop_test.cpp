// A bag item released over the map of the player's own house: refusals by
// the item's place kind, furniture placed on the floor and on the walls,
// sale stands and the recycling machine. A placement ends in the house
// request (62/1, 62/10) that the drop sends, read as bytes leaving the real
// composer.
#include <string>

#include "features/housing/pillar_manage.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/frame_writer.h"
#include "items/item_window_links.h"
#include "player/layouts.h"
#include "tests/items/bag_drop_fixture.h"

namespace itemtest {
namespace {

using nettest::B;

constexpr uint16_t kHouseMap = 63600;
constexpr uint32_t kPlayerId = 77;
// Floor 0 at its largest (area kind 3), in cells, corners included.
constexpr TRect kArea{29, 27, 44, 50};

// The placement request of a piece from a bag slot.
std::string Placed(uint8_t slot, int32_t x, int32_t y, int32_t level, uint8_t rotation) {
  return fixtures::BodyWriter(62, 1)
      .u8(slot)
      .u32(uint32_t(x))
      .u32(uint32_t(y))
      .u32(uint32_t(level))
      .u8(rotation)
      .take();
}

class HouseDropTest : public BagDropTest {
 protected:
  void SetUp() override {
    BagDropTest::SetUp();
    player_.MapNo = kHouseMap;
    player_.Id = kPlayerId;
    Home().SetItemTable(ItemTable);
    ASSERT_EQ(Home().FloorRects[0], kArea);
    // Floor 2 has a rectangle but no furniture grid.
    Home().FloorRects[2] = kArea;
    utensils_.OwnerId = kPlayerId;
    UtensilManage = &utensils_;
    PillarManage = &pillars_;
    ItemWindowLinks().FurniturePlacement = [this](uint8_t minor) {
      return utensils_.PlacementBody(minor);
    };
  }
  void TearDown() override {
    ItemWindowLinks().FurniturePlacement = nullptr;
    PillarManage = nullptr;
    UtensilManage = nullptr;
    BagDropTest::TearDown();
  }
  TGY_FurnitureMng& Home() { return *player_.HomeLayout; }

  // The mouse over a house cell, as the layout follows a dragged piece.
  void MouseOver(int32_t x, int32_t y) {
    const TPoint map = Home().CellToScreen(x, y, 1);
    Home().SetHoverPoint(map.X, map.Y + 15);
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
  TPillarManage pillars_;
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
  EXPECT_EQ(net_.Sent(), Strings{B({62, 10, 1})});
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
      {"free floor", {33, 30}, 0, {Placed(2, 33, 30, 1, 0)}, {}, {}},
      {"outside the floor", {28, 30}, 0, {}, {}, {}},
      {"the table's second cell off the floor", {44, 30}, 0, {}, {}, {}},
      {"over another piece on floor 0", {35, 32}, 0, {}, {}, {}},
      {"on floor 2, which holds no furniture", {35, 32}, 2, {}, {}, {"Can't put it here"}},
  };
  // Another table over cells (36, 32) and (37, 32).
  for (const int32_t x : {36, 37})
    Home().SetCellValue(x, 32, 1, 7, 0);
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
  for (uint32_t n = 1; n <= 130; ++n) {
    TFurnitureRec r{};
    r.ItemId = kHouseTable;
    Home().PutRecord(n, r);
  }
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
      {"back wall, deeper, no piece behind", 33, 32, 0, false},
      {"back wall, deeper, a piece behind", 34, 32, 0, true},
      {"back wall, a piece behind on another floor", 35, 32, 0, false},
      {"left wall, left column", kArea.Left, 32, 1, true},
      {"left wall, deeper, no piece behind", 33, 32, 1, false},
      {"left wall, deeper, a piece behind", 36, 33, 1, true},
      {"left wall, a piece behind but on the floor's right edge", kArea.Right, 32, 1, false},
  };
  pillars_.Piece(0, 34 - 26, 32 - 15)->ItemId = TPillarManage::kPieceItem;
  pillars_.Piece(1, 35 - 26, 32 - 15)->ItemId = TPillarManage::kPieceItem;
  pillars_.Piece(0, 36 - 27, 33 - 14)->ItemId = TPillarManage::kPieceItem;
  pillars_.Piece(0, kArea.Right - 27, 32 - 14)->ItemId = TPillarManage::kPieceItem;
  for (const Case& c : cases) {
    Clear();
    utensils_.ClearPlacement();
    DragToWall(2, c.X, c.Y, c.Wall);
    Drop();
    const Strings placed{Placed(2, c.X, c.Y, 1, c.Wall)};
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

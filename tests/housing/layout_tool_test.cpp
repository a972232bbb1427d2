// The layout tool's turn and gather (their requests byte by byte, and the
// refusals before them), its decor buttons and counter, and the depot of
// retained pieces: its order, its icon sizes and its drags.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "features/housing/retain_fur_form.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "tests/housing/pillar_fixture.h"

namespace pillartest {
namespace {

using nettest::B;

class LayoutToolTest : public PillarTest {
 protected:
  void SetUp() override {
    PillarTest::SetUp();
    tool_ = std::make_unique<TGY_FurAdjust>();
    FurAdjustForm = tool_.get();
  }
  void TearDown() override {
    FurAdjustForm = nullptr;
    tool_.reset();
    PillarTest::TearDown();
  }
  // Furniture n at (x, y) of the player's floor, selected in slot 3.
  void Select(uint16_t n, uint16_t item, int32_t x, int32_t y, uint8_t rotation = 0) {
    PutFurniture(n, item, x, y, player_.FloorKind, rotation);
    TGdUtensil& o = *manage_.At(3);
    o.Slot = 3;
    o.ItemId = item;
    o.FurnitureNo = n;
    manage_.CurrentObject = 3;
  }
  std::unique_ptr<TGY_FurAdjust> tool_;
};

TEST_F(LayoutToolTest, RotateAsksForTheOppositeTurn) {
  Select(12, kTable, 33, 42, 0);
  tool_->Visible = true;
  tool_->Rotate();
  EXPECT_EQ(shown_, Shown{});
  EXPECT_EQ(net_->Sent(),
            (std::vector<std::string>{B({62, 3, 12, 0, 33, 0, 0, 0, 42, 0, 0, 0, 1, 0, 0, 0, 1})}));
  EXPECT_FALSE(tool_->Visible);
  EXPECT_EQ(Home().RecordAt(12)->Rotation, 0) << "the reply turns it";

  net_->ClearSent();
  Select(13, kTable, 35, 42, 1);
  tool_->Rotate();
  ASSERT_EQ(net_->Sent().size(), 1u);
  EXPECT_EQ(net_->Sent()[0].back(), 0);
}

TEST_F(LayoutToolTest, TurnAndGatherRefuseBeforeTheyAsk) {
  Select(12, kTable, 33, 42);
  // Something stands on the table.
  TFurnitureRec cup;
  cup.ItemId = kTable;
  cup.X = 33;
  cup.Y = 42;
  cup.Z = 2;
  cup.Floor = 1;
  Home().PutRecord(20, cup);
  Home().MarkFootprint(cup, 20, 1);
  tool_->Rotate();
  tool_->Gather();
  player_.CraftJob = 2;
  tool_->Gather();
  player_.CraftJob = 0;
  manage_.OwnerId = 5;
  tool_->Rotate();
  tool_->Gather();
  EXPECT_EQ(shown_, (Shown{{"Remove stacked items ", 2000},
                           {"Remove stacked items ", 2000},
                           {"Crafting, can't withdraw", 1500},
                           {"Can use only in own mobile house", 2000},
                           {"Can use only in own mobile house", 2000}}));
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(LayoutToolTest, GatheringTheLastDoorNeedsThePlayerInFront) {
  player_.FloorKind = 5;
  // Row 38 walled from x 31 to 42; the only door of row 39 at x 36.
  for (int32_t x = 5; x <= 16; ++x)
    ASSERT_TRUE(pillars_->AddPiece(x, 24, 5));
  Select(30, kOpening, 36, 39);
  StandOn(36, 30);  // the middle room
  tool_->Gather();
  EXPECT_EQ(shown_, (Shown{{"Keep passage clear", 1000}}));
  EXPECT_TRUE(net_->Sent().empty());
  StandOn(36, 45);  // the front room
  tool_->Gather();
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({62, 2, 30, 0})}));
  EXPECT_EQ(manage_.PendingNumber, 30);
}

TEST_F(LayoutToolTest, MovingTheLastDoorOffItsRowNeedsThePlayerInFront) {
  player_.FloorKind = 5;
  for (int32_t x = 5; x <= 16; ++x)
    ASSERT_TRUE(pillars_->AddPiece(x, 24, 5));
  const auto dragTo = [&](int32_t x, int32_t y) {
    TGdUtensil& door = *manage_.At(1);
    door.Reset();
    door.Slot = 1;
    door.FurnitureNo = 30;
    door.ItemId = kOpening;
    door.MapX = player_.PosX;
    door.MapY = player_.PosY;
    drag_.Source = &door;
    drag_.TargetCell = {x, y, 1};
    manage_.ObjectClick(drag_, nullptr);
  };
  PutFurniture(30, kOpening, 36, 39, 5);
  StandOn(36, 30);  // the middle room
  dragTo(37, 39);   // along its row: the passage stays
  EXPECT_EQ(net_->Sent().size(), 1u);
  net_->ClearSent();
  dragTo(36, 41);
  EXPECT_EQ(shown_, (Shown{{"Keep passage clear", 1000}}));
  EXPECT_TRUE(net_->Sent().empty());
  PutFurniture(31, kOpening, 40, 39, 5);  // a second door keeps the way open
  dragTo(36, 41);
  EXPECT_EQ(net_->Sent().size(), 1u);
  Home().RemoveFurniture(31);
  net_->ClearSent();
  StandOn(36, 45);  // from the front room
  dragTo(36, 41);
  EXPECT_EQ(net_->Sent().size(), 1u);
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(LayoutToolTest, TheDecorButtonsAndTheModeCounter) {
  tool_->CycleModeNumber();
  tool_->CycleModeNumber();
  tool_->ToggleDecor();
  pillars_->SetDecorMode(0);
  // Leaving the house starts the counter and the toggle over.
  manage_.ResetHouse();
  shown_.clear();
  std::vector<std::string> captions;
  for (int i = 0; i < 5; ++i) {
    tool_->CycleModeNumber();
    captions.push_back(tool_->ModeButton->Caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"1", "2", "3", "4", "1"}));
  tool_->ToggleDecor();
  EXPECT_EQ(pillars_->DecorMode, 3);
  tool_->ToggleDecor();
  EXPECT_EQ(shown_, (Shown{{"Decor mode", 1500}, {"Main item", 1500}}));
  tool_->DecorAdd();
  EXPECT_EQ(pillars_->DecorMode, 1);
  tool_->DecorNone();
  EXPECT_EQ(pillars_->DecorMode, 0);
  tool_->SendFloorRequest();
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({65, 5, 1})}));

  pillars_->RecvPieces(std::string("\x0b\x01\x01\x01\x01", 5));
  tool_->ClearPiecesLocally();
  EXPECT_EQ(Cell(29, 38, 1), 0) << "cleared on the client";
  EXPECT_EQ(net_->Sent().size(), 1u) << "and nothing sent";
}

TEST(DepotIcon, MultiCellIconsShrinkToTheBox) {
  const struct {
    int32_t pw, ph;
    bool multi;
    int32_t cw, ch, w, h;
  } cases[] = {
      {66, 66, true, 2, 2, 34, 34},
      {32, 32, false, 1, 1, 32, 32},
      {102, 34, true, 3, 1, 34, 11},  // f = 0.34: 10.88 rounds to 11
      {64, 30, true, 2, 1, 34, 16},   // 66 x 32: f = 34/66, 16.48 to 16
  };
  for (const auto& c : cases) {
    const TDepotIcon icon = DepotIconSize(c.pw, c.ph, c.multi, c.cw, c.ch);
    EXPECT_EQ(icon.Width, c.w) << c.pw << "x" << c.ph;
    EXPECT_EQ(icon.Height, c.h) << c.pw << "x" << c.ph;
  }
  const TDepotIcon three = DepotIconSize(102, 34, true, 3, 1);
  EXPECT_EQ(three.Source, (TRect{0, 0, 100, 32})) << "centred on (50, 16)";
  const TDepotIcon clipped = DepotIconSize(40, 40, true, 2, 2);
  EXPECT_EQ(clipped.Source.Left, 0) << "raised to 0";
}

// An item the server puts into the depot (62/52) is told, and a new entry
// appears in the own depot and shows the depot button; a visitor's house
// takes the entry but leaves the depot alone; without the create flag an
// empty entry stays empty.
TEST_F(LayoutToolTest, AnItemAddedToTheDepotIsListedAndShowsItsButton) {
  TGy_RetainFurForm depot;
  RetainFurForm = &depot;
  TGY_MainBtnForm bar;
  MainBtnForm = &bar;
  ASSERT_TRUE(bar.PickupButton);
  bar.PickupButton->Visible = false;
  const auto added = [this](uint16_t n, uint8_t create) {
    fixtures::BodyWriter w(62, 52);
    w.u16(n).u8(1).u16(kTable).u8(create);
    manage_.RecvHome(std::string_view(w.take()).substr(1));
  };
  added(12, 0);
  EXPECT_EQ(Home().ItemOf(12), 0);
  EXPECT_FALSE(bar.PickupButton->Visible);
  added(12, 1);
  EXPECT_EQ(Home().ItemOf(12), kTable);
  EXPECT_EQ(Home().RecordAt(12)->Retained, 1);
  EXPECT_EQ(depot.DepotList[1], 12);
  EXPECT_TRUE(bar.PickupButton->Visible);
  EXPECT_EQ(shown_, (Shown{{"Table Added to House inventory", 1200},
                           {"Table Added to House inventory", 1200}}));

  manage_.OwnerId = 5;
  bar.PickupButton->Visible = false;
  added(14, 1);
  EXPECT_EQ(Home().ItemOf(14), kTable);
  EXPECT_EQ(depot.DepotList[2], 0);
  EXPECT_FALSE(bar.PickupButton->Visible);
  MainBtnForm = nullptr;
  RetainFurForm = nullptr;
}

// The depot button follows the depot after a removal (62/2), a whole house
// (62/4), a piece kept (62/16) and one restored (62/17): shown while the
// depot lists a piece, else the button and the depot go. In a visitor's
// house the stale list still shows it after 62/2; 62/4, 62/16 and 62/17
// hide it.
TEST_F(LayoutToolTest, TheDepotButtonFollowsTheDepotAndHidesForVisitors) {
  TGy_RetainFurForm depot;
  RetainFurForm = &depot;
  TGY_MainBtnForm bar;
  MainBtnForm = &bar;
  ASSERT_TRUE(bar.PickupButton);
  const auto recv = [this](const std::string& message) {
    manage_.RecvHome(std::string_view(message).substr(1));
  };
  const std::string keep = fixtures::BodyWriter(62, 16).u16(12).u8(1).take();
  const std::string restore =
      fixtures::BodyWriter(62, 17).u16(12).u32(33).u32(42).u32(1).u8(0).u8(1).take();
  const std::string remove = fixtures::BodyWriter(62, 2).u16(20).take();

  PutFurniture(12, kTable, 33, 42, player_.FloorKind);
  bar.PickupButton->Visible = false;
  recv(keep);
  EXPECT_EQ(depot.DepotList[1], 12);
  EXPECT_TRUE(bar.PickupButton->Visible);
  depot.Visible = true;
  recv(restore);
  EXPECT_EQ(depot.DepotList[1], 0);
  EXPECT_FALSE(bar.PickupButton->Visible);
  EXPECT_FALSE(depot.Visible);
  recv(keep);
  recv(remove);
  EXPECT_TRUE(bar.PickupButton->Visible) << "the kept piece is still listed";
  recv(fixtures::BodyWriter(62, 4).u32(kOwner).take());
  EXPECT_FALSE(bar.PickupButton->Visible) << "the new house keeps nothing";

  // A visitor: the list of the own house stays, stale.
  PutFurniture(12, kTable, 33, 42, player_.FloorKind);
  recv(keep);
  manage_.OwnerId = 5;
  const std::array<uint8_t, TGy_RetainFurForm::kEntries + 1> stale = depot.DepotList;
  ASSERT_EQ(stale[1], 12);
  for (const std::string& message : {keep, restore, fixtures::BodyWriter(62, 4).u32(5).take()}) {
    bar.PickupButton->Visible = true;
    depot.Visible = true;
    recv(remove);
    EXPECT_TRUE(bar.PickupButton->Visible) << "62/2 reads the stale list";
    recv(message);
    EXPECT_FALSE(bar.PickupButton->Visible) << int(uint8_t(message[1]));
    EXPECT_FALSE(depot.Visible) << int(uint8_t(message[1]));
    EXPECT_EQ(depot.DepotList, stale) << "a visitor's depot keeps its list";
  }
  MainBtnForm = nullptr;
  RetainFurForm = nullptr;
}

TEST_F(LayoutToolTest, TheDepotListsKeptPiecesInOrderAndDragsOne) {
  TGy_RetainFurForm depot;
  RetainFurForm = &depot;
  for (const uint16_t n : {7, 3}) {
    TFurnitureRec kept;
    kept.ItemId = kTable;
    kept.Retained = 1;
    kept.Rotation = n == 3 ? 1 : 0;
    Home().PutRecord(n, kept);
  }
  depot.Show();
  EXPECT_EQ(depot.DepotList[1], 3);
  EXPECT_EQ(depot.DepotList[2], 7);
  EXPECT_EQ(depot.DepotList[3], 0);
  ASSERT_EQ(depot.List->LineData, (std::vector<std::string>{"3", "7"}));

  depot.List->TopIndex = 0;
  depot.List->HoverRow = 5;
  depot.DragRetainedFurniture();
  EXPECT_EQ(drag_.Source, nullptr) << "an empty part of the list";
  depot.List->HoverRow = 0;
  depot.DragRetainedFurniture();
  EXPECT_EQ(drag_.Source, &depot.DepotUtensil);
  EXPECT_EQ(depot.DepotUtensil.FurnitureNo, 3);
  EXPECT_EQ(drag_.ItemId, kTable);
  EXPECT_EQ(drag_.Tag, 0);
  EXPECT_EQ(drag_.WallSide, 1) << "the record's rotation";
  EXPECT_EQ(device_.DragObject, &drag_);
  EXPECT_TRUE(drag_.Grabbed) << "it follows the mouse";

  // A visitor's depot keeps what it showed.
  manage_.OwnerId = 5;
  Home().RecordAt(7)->Retained = 0;
  depot.Refresh();
  EXPECT_EQ(depot.DepotList[2], 7);
  RetainFurForm = nullptr;
}

}  // namespace
}  // namespace pillartest

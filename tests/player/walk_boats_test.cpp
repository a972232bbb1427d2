// Boarding and leaving a boat by clicking twice on the same end: the dock
// and water cells, the bag slot rules, and the edge of the grid.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/traffic_tool.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "tests/player/walk_fixture.h"

namespace {

constexpr uint16_t kBoat = 48006;       // kind 10: a boat with 4 seats
constexpr uint16_t kSmallBoat = 48003;  // kind 5: a boat with 1 seat
constexpr uint16_t kRankless = 48005;   // kind 7: a boat whose byte 45 is 0
constexpr uint16_t kCar = 48001;        // kind 6: not a boat

class WalkBoatTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    fixtures::TableFileWriter items(tables::kItemLayout);
    namespace f = tables::item_field;
    for (const auto& [id, rank] : std::vector<std::pair<uint16_t, uint8_t>>{
             {kBoat, 2}, {kSmallBoat, 2}, {kRankless, 0}, {kCar, 2}})
      items.Add().U16(f::Id, id).U8(f::Kind, 39).U8(f::Rank, rank);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    ItemTable = &items_;
    WalkLinks().StopVehicleItem = [this](uint8_t slot) { left_.push_back(slot); };
  }
  void TearDown() override {
    ItemTable = nullptr;
    left_.clear();
    WalkTest::TearDown();
  }

  // Clicks the same cell twice: the first click walks there, the second is
  // the transport click.
  void ClickTwice(int32_t c, int32_t r) {
    ClickCell(c, r);
    ClickCell(c, r);
  }

  // The player stands on land (grid byte 0) at cell (5, 5); the click cell
  // (7, 5) reads the dock byte 8 at its grid index; the first byte 2 of the
  // square around the player is at grid index (8, 8).
  void Dock() {
    world_.Cells().SetCell(7, 5, 8);
    world_.Cells().SetCell(8, 8, 2);
  }

  // Everything water (byte 2), with the player's boat.
  void Afloat(uint16_t boat) {
    for (int32_t i = 0; i <= 60; ++i)
      for (int32_t j = 0; j <= 60; ++j)
        world_.Cells().SetCell(i, j, 2);
    TPlayer& p = *player_;
    p.VehicleState = 2;
    p.VehicleItemId = boat;
    p.Vehicle->CharId = boat;
    dynamic_cast<Pv_TTrafficTool&>(*p.Vehicle).MoveClass = 2;
  }

  TFItem items_;
  std::vector<int> left_;
};

TEST_F(WalkBoatTest, SecondClickOnADockBoardsTheFirstUsableBoat) {
  Dock();
  TPlayer& p = *player_;
  p.Inventory[2].ItemId = kCar;
  p.Inventory[4].ItemId = kBoat;
  ClickCell(7, 5);
  EXPECT_EQ(Count(15, 14), 0);  // the first click only walks
  ClickCell(7, 5);
  EXPECT_EQ(LastBody(15, 14), Bytes({15, 14, 4, kBoat & 255, kBoat >> 8}));
  EXPECT_EQ(p.TransportPending, 1);
  EXPECT_EQ(p.TransportCellX, 8);
  EXPECT_EQ(p.TransportCellY, 8);
  EXPECT_EQ(Count(6, 1), 1);
  // While the boarding is pending a third click does not ask again.
  ClickCell(7, 5);
  EXPECT_EQ(Count(15, 14), 1);
}

TEST_F(WalkBoatTest, SlotsThatCannotBeBoardedAreSkipped) {
  struct Row {
    const char* Name;
    uint16_t Item;
    std::function<void(TPlayer&)> Setup;
  };
  const std::vector<Row> rows = {
      {"not a boat", kCar, [](TPlayer&) {}},
      {"seats fewer than the team", kSmallBoat,
       [](TPlayer& p) {
         p.TeamSize = 1;
         p.TeamLeaderId = p.CharId;
       }},
      {"worn out", kBoat, [](TPlayer& p) { p.Inventory[3].Value1 = 5400; }},
      {"byte 45 is 0", kRankless, [](TPlayer&) {}},
      {"riding a pet", kBoat, [](TPlayer& p) { p.RidingPet = 1; }},
      {"the vehicle in use", kBoat, [](TPlayer& p) { p.VehicleItemId = kBoat; }},
      {"parked", kBoat, [](TPlayer& p) { p.Inventory[3].VehicleState = 1; }},
      {"50 deployed", kBoat, [](TPlayer&) { TrafficManage->DeployedCount = 50; }},
      {"already has it", kBoat,
       [](TPlayer&) {
         TrafficManage->Vehicles[9]->Deployed = 1;
         TrafficManage->Vehicles[9]->OwnerCharId = 5;
         TrafficManage->Vehicles[9]->CharId = kBoat;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Dock();
    TPlayer& p = *player_;
    p.Inventory[3].ItemId = row.Item;
    row.Setup(p);
    ClickTwice(7, 5);
    EXPECT_EQ(Count(15, 14), 0);
    EXPECT_EQ(p.TransportPending, 0);
  }

  // The limits themselves still board.
  TearDown();
  SetUp();
  Dock();
  player_->Inventory[3].ItemId = kBoat;
  player_->TeamSize = 3;
  player_->TeamLeaderId = player_->CharId;
  player_->Inventory[3].Value1 = 5399;
  TrafficManage->DeployedCount = 49;
  ClickTwice(7, 5);
  EXPECT_EQ(Count(15, 14), 1);
}

TEST_F(WalkBoatTest, TransformedPlayerOrMemberCannotBoard) {
  for (const bool member : {false, true}) {
    SCOPED_TRACE(member);
    TearDown();
    SetUp();
    Dock();
    TPlayer& p = *player_;
    p.Inventory[3].ItemId = kBoat;
    if (member) {
      p.TeamRole = 1;
      p.TeamSize = 1;
      p.TeamMembers[1] = {900, 7};
      AddPlayer(7, 900).TransformNpcId = 12;
    } else {
      p.TransformNpcId = 12;
    }
    ClickTwice(7, 5);
    EXPECT_EQ(shown_, std::vector<std::string>{"Can't use transport 2000"});
    EXPECT_EQ(Count(15, 14), 0);
  }
}

TEST_F(WalkBoatTest, SecondClickOnLandLeavesTheBoat) {
  struct Row {
    const char* Name;
    int32_t Cell;   // the player's cell (c, c)
    int32_t LandI;  // the land byte's grid index (LandI, LandJ)
    int32_t LandJ;
    bool HoldsBoat;   // a bag slot holds the ridden boat
    int32_t PlacedX;  // -1: not placed
    int32_t PlacedY;
  };
  const Row rows[] = {
      {"land next to the boat", 5, 7, 5, true, 140, 100},
      {"no bag slot holds the boat", 5, 7, 5, false, -1, -1},
      // Grid indices left of 0 are no land.
      {"at the edge of the grid", 1, 6, 1, true, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Afloat(kBoat);
    world_.Cells().SetCell(row.LandI, row.LandJ, 0);
    StandOnCell(row.Cell, row.Cell);
    TPlayer& p = *player_;
    if (row.HoldsBoat) p.Inventory[2].ItemId = kBoat;
    const int32_t c = row.LandI, r = row.LandJ;
    ClickTwice(c, r);
    if (row.PlacedX < 0) {
      EXPECT_TRUE(left_.empty());
      EXPECT_NE(p.FrameSet, 12);  // never put down
      EXPECT_EQ(p.PathCount, 2);
    } else {
      EXPECT_EQ(left_, std::vector<int>{2});
      EXPECT_EQ(p.PosX, row.PlacedX);
      EXPECT_EQ(p.PosY, row.PlacedY);
    }
  }
}

}  // namespace

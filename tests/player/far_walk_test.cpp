// Walking to a far map point: legs planned by the route search until the
// player stands in the destination's 40-pixel cell, the refusals, the end
// after 11 frames without moving, and boarding or leaving a boat on the way.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/traffic_tool.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "player/rule_checks.h"
#include "tests/player/walk_fixture.h"

namespace {

constexpr uint16_t kBoat = 48006;  // kind 10: a boat with 4 seats

class FarWalkTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    for (int32_t c = 0; c <= MaxCells; ++c)
      for (int32_t r = 0; r <= MaxCells; ++r)
        world_.Cells().SetCell(c, r, 0);
    RebuildPass();
    fixtures::TableFileWriter items(tables::kItemLayout);
    namespace f = tables::item_field;
    items.Add().U16(f::Id, kBoat).U8(f::Kind, 39).U8(f::Rank, 2);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;
    WalkLinks().StopVehicleItem = [this](uint8_t slot) { putAway_.push_back(slot); };
  }
  void TearDown() override {
    RuleCheckLinks() = {};
    ItemTable = nullptr;
    putAway_.clear();
    WalkTest::TearDown();
  }

  void RebuildPass() { player_->BuildWalkPassMap(MaxCells, MaxCells); }
  // Grid index (i, j) of the map's cell bytes.
  void SetGrid(int32_t i, int32_t j, uint8_t b) { world_.Cells().SetCell(i, j, b); }

  // The frames of the game, with each leg walked in one frame (the local
  // player's steps follow the map's scroll, which these tests leave out):
  // the player stands at the end of its path, then the far walk ticks.
  // Stops once the walk has ended.
  int32_t RunFrames(int32_t limit) {
    int32_t n = 0;
    for (; n < limit && player_->MapWalkActive; ++n) {
      const int32_t last = player_->PathCount;
      if (!player_->Idle && last > 0)
        Stand(player_->PathPoints[size_t(last)].X, player_->PathPoints[size_t(last)].Y);
      else
        player_->Step();
      player_->MapWalkTick();
    }
    return n;
  }

  // The local player's place follows its screen place; the view stays at
  // (0, 0).
  void Stand(int32_t x, int32_t y) {
    StandAt(*player_, x, y);
    player_->ScreenX = x;
    player_->ScreenY = y;
  }

  static bool InCellOf(const TPlayer& p, int32_t x, int32_t y) {
    return p.PosX / 40 == x / 40 && p.PosY / 40 == y / 40;
  }

  TFItem items_;
  std::vector<int> putAway_;
};

TEST_F(FarWalkTest, WalksInLegsAroundAWallUntilInTheDestinationCell) {
  // A wall across the way, open only far to the side: the floods do not meet
  // within one plan, so the walk goes in partial legs.
  for (int32_t r = 1; r <= MaxCells; ++r)
    if (r < 258 || r > 265) {
      SetGrid(200, r, 1);
      SetGrid(201, r, 1);
    }
  RebuildPass();
  Stand(100 * 20 + 10, 200 * 20 + 10);
  const int32_t destX = 300 * 20 + 10, destY = 200 * 20 + 10;
  player_->StartMapWalk(destX, destY);
  EXPECT_EQ(player_->MapWalkActive, 1);
  EXPECT_GT(player_->PathCount, 0);
  EXPECT_EQ(LastBody(6, 1).substr(2, 5).size(), 5u);

  RunFrames(20'000);
  EXPECT_EQ(player_->MapWalkActive, 0);
  EXPECT_TRUE(InCellOf(*player_, destX, destY))
      << player_->PosX << "," << player_->PosY << " after " << Count(6, 1) << " legs";
  EXPECT_GE(Count(6, 1), 2);
  // The leg requests carry the ends of the legs, the last one the player's
  // final place.
  const std::string last = LastBody(6, 1);
  EXPECT_EQ(uint8_t(last[3]) | uint8_t(last[4]) << 8, player_->PosX);
}

TEST_F(FarWalkTest, RefusalsLeaveTheWalkWaitingAndOnlyAStallSaysSo) {
  struct Row {
    const char* Name;
    void (*Setup)(TPlayer&, bool& event);
    const char* Shown;
  };
  const std::vector<Row> rows = {
      {"item stall", [](TPlayer& p, bool&) { p.ItemStallOpen = 1; }, "Can't move right now 1500"},
      {"pet stall", [](TPlayer& p, bool&) { p.PetStallOpen = 1; }, "Can't move right now 1500"},
      {"event", [](TPlayer&, bool& event) { event = true; }, nullptr},
      {"held", [](TPlayer& p, bool&) { p.StopCode = 1; }, nullptr},
      {"cut-scene", [](TPlayer&, bool&) { RuleCheckLinks().CutScenePlaying = [] { return true; }; },
       nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Stand(1010, 1010);
    row.Setup(*player_, eventRunning_);
    player_->Fishing = 1;
    player_->StartMapWalk(3010, 1010);
    EXPECT_EQ(player_->PathCount, 0);
    EXPECT_EQ(Count(6, 1), 0);
    EXPECT_EQ(player_->MapWalkActive, 1);
    // Fishing ends before the refusals.
    EXPECT_EQ(Count(23, 54), 1);
    EXPECT_EQ(shown_, row.Shown ? std::vector<std::string>{row.Shown} : std::vector<std::string>{});
    // The waiting walk ends once the player has stood for 11 frames.
    EXPECT_LE(RunFrames(20), 12);
    EXPECT_EQ(player_->MapWalkActive, 0);
  }
}

TEST_F(FarWalkTest, EndsInTheSame40PixelCellAndAfterElevenStuckFrames) {
  Stand(1005, 1005);
  player_->StartMapWalk(1035, 1030);  // the player's own 40-pixel cell
  player_->Step();
  player_->MapWalkTick();
  EXPECT_EQ(player_->MapWalkActive, 0);
  EXPECT_EQ(Count(6, 1), 0);

  // A target more than 200 route cells away plans nothing: the player stands
  // where it is, re-planning each frame, and the walk ends on the frame
  // after the eleventh it stood still.
  Stand(1005, 1005);
  player_->StartMapWalk(1005 + 40 * 205, 1005);
  EXPECT_EQ(player_->PathCount, 0);
  for (int32_t frame = 1; frame <= 11; ++frame) {
    player_->Step();
    player_->MapWalkTick();
    ASSERT_EQ(player_->MapWalkActive, 1) << frame;
  }
  player_->Step();
  player_->MapWalkTick();
  EXPECT_EQ(player_->MapWalkActive, 0);
  EXPECT_EQ(player_->MapWalkStuckCount, 0);
  EXPECT_EQ(Count(6, 1), 0);
}

TEST_F(FarWalkTest, ABattleOrAClickWalkEndsIt) {
  Stand(1010, 1010);
  player_->StartMapWalk(3010, 1010);
  ASSERT_EQ(player_->MapWalkActive, 1);
  ClickCell(10, 10);
  EXPECT_EQ(player_->MapWalkActive, 0);
  // Nothing plans while it is off.
  const int32_t count = player_->PathCount;
  player_->MapWalkTo(2000, 0);
  EXPECT_EQ(player_->PathCount, count);
}

// The player stands on land at route cell (5, 5); the pick is route cell
// (6, 5), whose last path point lies on the one water cell of that cell.
TEST_F(FarWalkTest, PickingWaterTwiceFromTheShoreBoardsABoatOnce) {
  SetGrid(14, 12, 2);
  RebuildPass();
  player_->Inventory[3].ItemId = kBoat;
  Stand(222, 235);
  player_->StartMapWalk(262, 235);
  ASSERT_EQ(player_->DestX, 262);
  EXPECT_EQ(Count(15, 14), 0);  // the first pick reports the end only
  EXPECT_EQ(Count(6, 1), 1);

  Stand(222, 235);
  player_->StartMapWalk(262, 235);
  EXPECT_EQ(LastBody(15, 14), Bytes({15, 14, 3, kBoat & 255, kBoat >> 8}));
  EXPECT_EQ(player_->TransportPending, 1);
  EXPECT_EQ(std::pair(player_->TransportCellX, player_->TransportCellY), std::pair(14, 12));

  Stand(222, 235);
  player_->StartMapWalk(262, 235);
  EXPECT_EQ(Count(15, 14), 1);
}

TEST_F(FarWalkTest, OnABoatPickingTheShoreTwicePutsThePlayerAshore) {
  for (int32_t i = 0; i <= 60; ++i)
    for (int32_t j = 0; j <= 60; ++j)
      SetGrid(i, j, 2);
  SetGrid(13, 11, 0);  // route cell (6, 5)'s last point lands here
  RebuildPass();
  TPlayer& p = *player_;
  p.VehicleState = 2;
  p.VehicleItemId = kBoat;
  p.Vehicle->CharId = kBoat;
  dynamic_cast<Pv_TTrafficTool&>(*p.Vehicle).MoveClass = 2;
  p.Inventory[7].ItemId = kBoat;
  Stand(222, 235);
  p.StartMapWalk(262, 235);
  ASSERT_EQ(p.DestX, 262);
  EXPECT_TRUE(putAway_.empty());

  Stand(222, 235);
  p.StartMapWalk(262, 235);
  EXPECT_EQ(putAway_, std::vector<int>{7});
  EXPECT_EQ(std::pair(p.PosX, p.PosY), std::pair(13 * 20, 11 * 20));
}

}  // namespace

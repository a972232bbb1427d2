// The city's command modes: what a left click sends byte for byte in each
// mode, what it refuses with which text, the right click that leaves a
// command, and the pick-up of a building that a city item waits for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/base/gui_types.h"
#include "items/drag_item.h"
#include "tests/city/city_rules_fixture.h"

namespace {

using cityrulestest::CityRulesFixture;
using citytest::CityRecord;
using nettest::B;

constexpr TPoint kFree{38, 44};

class CityCommands : public ::testing::Test, public CityRulesFixture {
 protected:
  CityCommands() { DragItem = &drag_; }
  ~CityCommands() override { DragItem = nullptr; }

  // Mode 1 with the ghost of a kind, clicked on a cell.
  void Place(int32_t kind, TPoint cell) {
    city_.CommandMode = 1;
    ASSERT_TRUE(city_.LoadGhost(kind, 1, 0)) << kind;
    MouseAt(cell);
    ASSERT_EQ(city_.MouseCell().X, cell.X);
    ASSERT_EQ(city_.MouseCell().Y, cell.Y);
    city_.CityPress(mbLeft, mouse_.x, mouse_.y);
  }
  void Rich() { city_.Gold = city_.Ore = city_.Food = city_.People = 10000; }
  TFq_DragItem drag_;
};

TEST_F(CityCommands, PlacingSendsKindCellAndVariantAndTheFirstMineIsFree) {
  City({{1, CityRecord(99, 30, 40)}});
  Place(101, kFree);
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 3, 101, 0, kFree.X, kFree.Y, 0})}));
  EXPECT_EQ(city_.CommandMode, 0);
  EXPECT_TRUE(Shown.empty());
  // The second mine costs: without ore it is refused and the mode stays.
  session_.ClearSent();
  Recv(citytest::Layout(citytest::kOwnId,
                        {{1, CityRecord(99, 30, 40)}, {2, CityRecord(101, kFree.X, kFree.Y)}}));
  session_.ClearSent();
  Place(101, {40, 44});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>({"Lack of ore"}));
  EXPECT_EQ(city_.CommandMode, 1);
  // An occupied cell cannot be built on.
  Rich();
  Shown.clear();
  Place(101, kFree);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't build here"}));
}

TEST_F(CityCommands, ARoadPieceKeepsTheModeForTheNext) {
  City({{1, CityRecord(99, 30, 40)}});
  Place(122, kFree);
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 12, kFree.X, kFree.Y})}));
  EXPECT_EQ(city_.CommandMode, 1);
  // A right click leaves it.
  city_.CityPress(mbRight, 0, 0);
  EXPECT_EQ(city_.CommandMode, 0);
}

TEST_F(CityCommands, AUnitOnABarracksTrainsThereAndTheTwentiethUnitIsRefused) {
  City({{1, CityRecord(133, 30, 40)}});
  Rich();
  Place(137, {30, 40});
  // The task detail window shows itself with its 92/11.
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 14, 1}), B({92, 11})}));
  EXPECT_EQ(city_.CommandMode, 0);
  EXPECT_TRUE(detail_.Shows(city_.ObjectOfSlot(1)));
  // 19 units on the grid still let one more in; 20 do not.
  std::vector<std::pair<uint8_t, TStructRec>> recs{{1, CityRecord(99, 30, 40)}};
  for (uint8_t i = 0; i < 19; ++i)
    recs.push_back({uint8_t(i + 2), CityRecord(137, uint8_t(26 + i % 10), uint8_t(36 + i / 10))});
  City(recs);
  Rich();
  Place(137, kFree);
  EXPECT_EQ(Sent().size(), 1U);
  EXPECT_TRUE(Shown.empty());
  recs.push_back({21, CityRecord(142, kFree.X, kFree.Y)});
  City(recs);
  Rich();
  Place(137, {40, 44});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>({"Max number of soldiers!"}));
}

TEST_F(CityCommands, APaidMoveAsksAndSendsOnlyOnOk) {
  City({{1, CityRecord(99, 30, 40)}, {2, CityRecord(101, 33, 40)}});
  city_.SelectedObject = uint16_t(city_.ObjectOfSlot(2));
  city_.BeginPaidMove();
  ASSERT_EQ(city_.CommandMode, 7);
  EXPECT_EQ(city_.PendingCommand, 7);
  // An occupied cell: refused, the mode stays for another try.
  MouseAt({30, 40});
  city_.CityPress(mbLeft, 0, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't move here"}));
  EXPECT_EQ(city_.CommandMode, 7);
  MouseAt(kFree);
  city_.CityPress(mbLeft, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(city_.CommandMode, 0);
  EXPECT_EQ(city_.CityRequest, B({2, kFree.X, kFree.Y}));
  city_.ConfirmPaidMove();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 44, 2, kFree.X, kFree.Y})}));
  EXPECT_TRUE(city_.CityRequest.empty());
  // Cancel drops the prepared payload.
  session_.ClearSent();
  city_.BeginPaidMove();
  city_.CityPress(mbLeft, 0, 0);
  city_.DropPaidMove();
  EXPECT_TRUE(city_.CityRequest.empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(TStructManage::PaidMoveQuestion(101), "Move Mine Cost: 2Points. Sure?");
}

TEST_F(CityCommands, AMoveWaitsForTheBuildingsStateWithTheModesText) {
  struct Case {
    uint8_t Mode, State;
    const char* Text;
  };
  const Case cases[] = {
      {3, 7, "Can't move now"}, {5, 7, "Busy, can't move"}, {7, 7, "Busy, can't move"},
      {5, 6, "Can't move now"}, {7, 10, "Can't move now"},  {3, 2, "Busy, can't move"},
  };
  for (const Case& c : cases) {
    City({{1, CityRecord(99, 30, 40)}, {2, CityRecord(137, 33, 40, c.State)}});
    city_.LoadGhost(137, 1, 0);
    city_.CommandMode = c.Mode;
    city_.MovingSlot = 2;
    city_.ItemSlot = 4;
    MouseAt(kFree);
    city_.CityPress(mbLeft, 0, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>({c.Text})) << int(c.Mode) << "/" << int(c.State);
    EXPECT_TRUE(Sent().empty());
  }
  // A ready unit moves in mode 3.
  City({{1, CityRecord(99, 30, 40)}, {2, CityRecord(137, 33, 40, 1)}});
  city_.LoadGhost(137, 1, 0);
  city_.CommandMode = 3;
  city_.MovingSlot = 2;
  city_.CityPress(mbLeft, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 37, 2, kFree.X, kFree.Y})}));
  EXPECT_EQ(city_.CommandMode, 0);
}

TEST_F(CityCommands, ABuildingPickedUpWithTheMoveItemGoesToTheClickedCell) {
  City({{1, CityRecord(99, 30, 40)}, {2, CityRecord(101, 33, 40)}});
  city_.SetPendingItem(5, 12);
  TGdStruct& o = *city_.Object(city_.ObjectOfSlot(2));
  // The press picks it up (it hides), the release drops it on the city.
  city_.HoveredObject = o.Index;
  ASSERT_TRUE(city_.CityPress(mbLeft, 10, 10));
  EXPECT_EQ(o.ShownFlag, 0);
  EXPECT_EQ(drag_.Source, &o);
  drag_.LeftButtonUp(0, 10, 10);
  EXPECT_EQ(o.ShownFlag, 1);
  EXPECT_EQ(city_.CommandMode, 5);
  EXPECT_EQ(city_.MovingSlot, 2);
  EXPECT_EQ(city_.PendingCommand, 0);
  MouseAt(kFree);
  city_.CityPress(mbLeft, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 40, 12, 2, kFree.X, kFree.Y})}));
  EXPECT_EQ(city_.CommandMode, 0);
  EXPECT_EQ(city_.ItemSlot, 0);
}

TEST_F(CityCommands, ADroppedBuildingOpensWhatItsStateAsksFor) {
  City(
      {{1, CityRecord(99, 30, 40)}, {2, CityRecord(101, 33, 40, 2)}, {3, CityRecord(105, 35, 40)}});
  // Under construction: its task detail window, no production panel.
  TGdStruct& building = *city_.Object(city_.ObjectOfSlot(2));
  city_.ObjectClick(building);
  EXPECT_TRUE(detail_.Shows(building.Index));
  EXPECT_FALSE(city_.ProductionPanelShown);
  // A finished one: selected, the production panel opens, the detail goes.
  TGdStruct& inn = *city_.Object(city_.ObjectOfSlot(3));
  inn.ShownFlag = 0;
  city_.ObjectClick(inn);
  EXPECT_EQ(inn.ShownFlag, 1);
  EXPECT_EQ(city_.SelectedObject, inn.Index);
  EXPECT_TRUE(city_.ProductionPanelShown);
  EXPECT_FALSE(detail_.Visible);
  // With a task of its kind queued for the panel's building: no panel.
  selected_.SelectedObject = inn.Index;
  city_.Tasks[1] = {105, 3, {}};
  city_.ObjectClick(inn);
  EXPECT_FALSE(city_.ProductionPanelShown);
}

TEST_F(CityCommands, TheFinishingItemNeedsARunningTask) {
  City({{1, CityRecord(99, 30, 40)}, {2, CityRecord(101, 33, 40, 1)}});
  city_.SetPendingItem(6, 9);
  EXPECT_FALSE(city_.ApplyPendingItem(2));
  EXPECT_EQ(Texts(), std::vector<std::string>({"Cant use, under construction"}));
  EXPECT_EQ(city_.CommandMode, 0);
  EXPECT_TRUE(Sent().empty());
  City({{1, CityRecord(99, 30, 40)}, {2, CityRecord(101, 33, 40, 6)}});
  city_.SetPendingItem(6, 9);
  MouseAt(kFree);
  city_.ApplyPendingItem(2);
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 41, 9, 2, kFree.X, kFree.Y})}));
  EXPECT_EQ(city_.CommandMode, 0);
}

TEST_F(CityCommands, BattleAndAttackStopTheCommands) {
  City({{1, CityRecord(99, 30, 40)}});
  city_.Fighting = true;
  Place(101, kFree);
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't do while in battle"}));
  city_.Fighting = false;
  player_.CityAttacked = 1;
  Shown.clear();
  Place(101, kFree);
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't build on attack"}));
  EXPECT_TRUE(Sent().empty());
  // A waiting item command: the left click only says the battle's word, the
  // right click leaves it.
  player_.CityAttacked = 0;
  city_.CommandMode = 0;
  city_.SetPendingItem(5, 3);
  city_.HoveredObject = 0;
  EXPECT_TRUE(city_.CityPress(mbRight, 0, 0));
  EXPECT_EQ(city_.PendingCommand, 0);
}

}  // namespace

// Riding poses: the pose in a vehicle by its kind and the hover mount of
// the robot style, drawn around the rider's body.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "actors/role_draw.h"
#include "actors/traffic_tool.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

class RidingPosesTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    // The body's costume layers join the role calls, so the order of body
    // and mount shows.
    FigureLinks().DrawCostumeLayers = [this](THuman& a, const TDrawParams& p) {
      role_.Calls.push_back({"body", 0, a.FrameSet, p.Selector, 0, 0, 0, 0, a.ScreenX, a.ScreenY});
    };
    MakePlayer(rider_, 1);
    rider_.CostumeLooks[12].ItemId = 30500;  // a mount costume: not the plain robot
  }
  void TearDown() override {
    FreePlayersArray();
    FigureTest::TearDown();
  }

  // "set:picture fs@x,y" of each call.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const RoleCall& c : role_.Calls)
      out.push_back(c.Set + ":" + std::to_string(c.Picture) + " " + std::to_string(c.FrameSet) +
                    "@" + std::to_string(c.X) + "," + std::to_string(c.Y));
    return out;
  }

  THuman rider_{-1};
};

TEST_F(RidingPosesTest, AVehicleSeatsItsRiderByKind) {
  struct Row {
    uint8_t Kind;
    uint8_t Action, FrameSet;  // from riding set 21 (direction 3)
  };
  const Row rows[] = {{1, 18, 21},  {13, 18, 21}, {14, 18, 21}, {18, 18, 21},
                      {2, 18, 49},  {10, 18, 49}, {12, 18, 49}, {15, 18, 49},
                      {17, 18, 49}, {0, 8, 11},   {19, 8, 11}};
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.Kind));
    THuman h(-1);
    h.Action = 8;
    h.FrameSet = 11;
    h.SetRidePose();  // on foot: nothing
    EXPECT_EQ(h.FrameSet, 11);
    auto tool = std::make_unique<Pv_TTrafficTool>(-1);
    tool->TrafficKind = row.Kind;
    h.Vehicle = std::move(tool);
    h.SetRidePose();
    EXPECT_EQ(h.Action, row.Action);
    EXPECT_EQ(h.FrameSet, row.FrameSet);
  }
}

TEST_F(RidingPosesTest, RidingSetsDrawAsWalkingOrStandingWithTheMountInFrontOrBehind) {
  // Riding set 21 while walking is walking set 3: mount first, 64 below.
  rider_.FrameSet = 21;
  rider_.Idle = 0;
  rider_.DrawHoverMount();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"009:9071 3@300,264", "body:0 75@300,200"}));
  EXPECT_EQ(rider_.FrameSet, 3);

  // Standing it is standing set 11: without a costume in slot 4 the mount
  // moves by direction 3's standing offset (-11, 0).
  role_.Calls.clear();
  rider_.FrameSet = 21;
  rider_.Idle = 1;
  rider_.DrawHoverMount();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"009:9072 3@289,264", "body:0 75@300,200"}));
  EXPECT_EQ(rider_.FrameSet, 11);

  // Set 1 walks with the body first; set 8 stands with the gathering part
  // first when gathering, 110 below the bobbing point.
  role_.Calls.clear();
  rider_.FrameSet = 1;
  rider_.DrawHoverMount();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"body:0 73@300,200", "009:9071 1@300,264"}));
  role_.Calls.clear();
  rider_.FrameSet = 8;
  rider_.Gathering = 1;
  rider_.BobOffset = 6;
  rider_.DrawHoverMount();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"009:9073 12@300,304", "body:0 72@300,200",
                                               "009:9072 0@300,264"}));
  EXPECT_EQ(rider_.FrameSet, 8);
  EXPECT_EQ(rider_.PattDigits, (std::array<uint8_t, 45>{})) << "the look digits come back";
}

// Standing in a battle the rider's body takes the battle's set (64 + b),
// unless its second hover flag keeps the map's (72 + b).
TEST_F(RidingPosesTest, StandingInABattleTakesTheBattleSetUnlessTheSecondHoverFlagIsSet) {
  struct Case {
    const char* name;
    bool field;
    uint8_t hoverFlag;
    const char* body;
  };
  const Case cases[] = {
      {"on the map", false, 0, "body:0 75@300,200"},
      {"in a battle", true, 0, "body:0 67@300,200"},
      {"in a battle, the second hover flag set", true, 1, "body:0 75@300,200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoleDrawLinks().BattleField = [&c] {
      TRoleDrawLinks::TBattleField f;
      f.Exists = c.field;
      return f;
    };
    rider_.RoleDraw.HighlightOnHover = c.hoverFlag;
    rider_.FrameSet = 11;
    rider_.Idle = 1;
    role_.Calls.clear();
    rider_.DrawHoverMount();
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1], c.body);
    EXPECT_EQ(rider_.FrameSet, 11);
  }
  RoleDrawLinks().BattleField = nullptr;
}

// The local player on its hover mount takes its auto-roam step once a
// drawing; other riders do not.
TEST_F(RidingPosesTest, TheLocalPlayerRoamsAsItIsDrawnOnItsMount) {
  int32_t steps = 0;
  ActorLinks().RoamStep = [&steps] { ++steps; };
  rider_.FrameSet = 3;
  rider_.DrawHoverMount();
  EXPECT_EQ(steps, 1);
  THuman other(-1);
  MakePlayer(other, 2);
  other.CostumeLooks[12].ItemId = 30500;
  other.FrameSet = 3;
  other.DrawHoverMount();
  EXPECT_EQ(steps, 1);
  ActorLinks().RoamStep = nullptr;
}

TEST_F(RidingPosesTest, DirectionFourShiftsBeforeThePlainRobotRule) {
  rider_.FrameSet = 4;
  rider_.Idle = 0;
  rider_.DrawHoverMount();
  ASSERT_FALSE(role_.Calls.empty());
  EXPECT_EQ(Calls().front(), "009:9071 4@287,264") << "13 pixels left";

  role_.Calls.clear();
  rider_.CostumeLooks[12].ItemId = 0;  // the plain robot
  rider_.DrawHoverMount();
  ASSERT_FALSE(role_.Calls.empty());
  EXPECT_EQ(Calls().front(), "009:9071 4@285,282") << "(-15, 18)";
}

TEST_F(RidingPosesTest, APetTakesTheStyleOfItsOwnersLook) {
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  TPlayers& owner = *PlayersArray[4];
  owner.CharId = 900;
  THuman pet(-1);
  MakePlayer(pet, 4);
  pet.OwnerId = 900;
  pet.CostumeLooks[12].ItemId = 30500;
  pet.FrameSet = 4;
  pet.Idle = 0;
  pet.DrawHoverMount();
  ASSERT_FALSE(role_.Calls.empty());
  EXPECT_EQ(Calls().front(), "009:9071 4@287,264");

  // The owner wears the robot costume: the plain robot, though the local
  // player wears none.
  owner.CostumeLooks[8].ItemId = 25041;
  role_.Calls.clear();
  pet.FrameSet = 4;
  pet.DrawHoverMount();
  ASSERT_FALSE(role_.Calls.empty());
  EXPECT_EQ(Calls().front(), "009:9071 4@285,282");
}

}  // namespace
}  // namespace figuretest

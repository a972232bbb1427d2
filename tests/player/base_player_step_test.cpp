#include <gtest/gtest.h>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "player_fixture.h"

namespace {

using BasePlayerStepTest = PlayerWorldTest;

void FillTrail(TBasePlayer& actor, int32_t x, int32_t y) {
  actor.TrailX.fill(x);
  actor.TrailY.fill(y);
}

TEST_F(BasePlayerStepTest, TrailTakesAPointEveryTwentyPixelsAndDropsTheOldest) {
  TPlayers owner(1);
  FillTrail(owner, 100, 100);
  StandAt(owner, 119, 81);  // 19 in x and in y: no point
  owner.Step();
  EXPECT_EQ(owner.TrailX[0], 100);
  EXPECT_EQ(owner.TrailY[0], 100);

  StandAt(owner, 100, 120);  // 20 in y alone is enough
  owner.Step();
  EXPECT_EQ(owner.TrailY[0], 120);
  EXPECT_EQ(owner.TrailY[1], 100);

  for (int32_t i = 0; i < kTrailPoints; ++i)
    owner.TrailX[size_t(i)] = 1000 * i;
  owner.TrailY.fill(0);
  StandAt(owner, -500, 0);
  owner.Step();
  EXPECT_EQ(owner.TrailX[0], -500);
  EXPECT_EQ(owner.TrailX[1], 0);
  EXPECT_EQ(owner.TrailX[10], 9000);  // 10000, the oldest, is gone
}

TEST_F(BasePlayerStepTest, PathAdvancesFromPointTwoOnlyOnArrival) {
  TPlayers walker(1);
  FillTrail(walker, 0, 0);
  StandAt(walker, 0, 0);
  walker.PathPoints[2] = {100, 0};
  walker.PathPoints[3] = {100, 100};
  walker.PathCount = 5;
  walker.Step();  // no time has passed: the walker does not move
  EXPECT_EQ(walker.PathIndex, 2);
  EXPECT_EQ(walker.DestX, 100);
  EXPECT_EQ(walker.Idle, 0);
  EXPECT_EQ(walker.FrameSet, 6);  // right

  walker.Step();  // still on the way
  EXPECT_EQ(walker.PathIndex, 2);

  walker.PosX = 100;
  walker.Step();
  EXPECT_EQ(walker.PathIndex, 3);
  EXPECT_EQ(walker.DestY, 100);
  EXPECT_EQ(walker.FrameSet, 4);  // down
}

TEST_F(BasePlayerStepTest, APathLongerThanTheTableStopsAtPointSeventy) {
  TPlayers walker(1);
  StandAt(walker, 0, 0);
  walker.PathCount = 80;
  walker.PathIndex = 69;
  walker.PathPoints[70] = {0, 0};
  walker.Step();
  EXPECT_EQ(walker.PathIndex, 70);
  walker.Step();  // on point 70: the walk is over
  EXPECT_EQ(walker.PathIndex, 70);
  EXPECT_EQ(walker.DestX, 0);
}

TEST_F(BasePlayerStepTest, RouteAndCityWalksReportEveryPathPoint) {
  struct Case {
    uint8_t Gps, City;
    uint16_t Map;
    size_t Sent;
    uint8_t CityAfter;
  };
  const Case cases[] = {
      {0, 0, 61001, 0, 0},  // an ordinary walk reports nothing per point
      {1, 0, 10000, 2, 0},  // a route walk reports each point
      {0, 1, 61001, 2, 1},  // a city walk on a city map too
      {0, 1, 10000, 0, 0},  // off the city maps the city flag is dropped
  };
  for (const Case& c : cases) {
    sent_.clear();
    TPlayer player(0);  // not the local player: its view stays put
    StandAt(player, 0, 0);
    player.GpsWalking = c.Gps;
    player.CityWalkTarget = c.City;
    player.SceneNumber = c.Map;
    player.PathPoints[2] = {40, 0};
    player.PathCount = 4;
    player.Step();
    player.Step();  // not arrived: no new point
    player.PosX = 40;
    player.Step();
    EXPECT_EQ(sent_.size(), c.Sent) << int(c.Gps) << int(c.City) << " " << c.Map;
    for (const auto& s : sent_)
      EXPECT_EQ(s, std::make_pair(6, 1));
    EXPECT_EQ(player.CityWalkTarget, c.CityAfter);
  }
}

TEST_F(BasePlayerStepTest, CurrentPetFollowsTheTrailOrSitsOnItsCarrier) {
  enum Outcome { kStays, kOnOwner, kTrail };
  struct Case {
    uint8_t Slot;
    uint32_t PetId;
    uint8_t Carried, Ground, Robot;
    Outcome Expect;
  };
  const Case cases[] = {
      {0, 500, 0, 0, 0, kStays},    // no current pet
      {3, 0, 0, 0, 0, kStays},      // the slot's pet has no id
      {11, 500, 0, 0, 0, kStays},   // a slot above 10 from a message
      {3, 500, 0, 0, 0, kTrail},    // walks two trail steps behind
      {3, 500, 1, 0, 0, kOnOwner},  // carried
      {3, 500, 0, 2, 0, kOnOwner},  // ground 2
      {3, 500, 1, 0, 1, kTrail},    // robot style: follows even when carried
  };
  for (const Case& c : cases) {
    TPlayers owner(1);
    for (int32_t i = 0; i < kTrailPoints; ++i) {
      owner.TrailX[size_t(i)] = 300 + 20 * i;
      owner.TrailY[size_t(i)] = 200;
    }
    StandAt(owner, 300, 200);
    owner.GroundAttr = c.Ground;
    owner.RobotStyle = c.Robot;
    TFollowNpc& pet = MakePet(owner, 3, c.PetId);
    pet.Carried = c.Carried;
    StandAt(pet, 10, 10);
    owner.CurrentPetSlot = c.Slot;
    owner.UpdateFollower();
    switch (c.Expect) {
      case kStays:
        EXPECT_EQ(pet.PosX, 10) << int(c.Slot);
        EXPECT_EQ(pet.PathCount, 0) << int(c.Slot);
        break;
      case kOnOwner:
        EXPECT_EQ(pet.PosX, 300);
        EXPECT_EQ(pet.PosY, 200);
        EXPECT_EQ(pet.PathCount, 0);
        break;
      case kTrail:
        EXPECT_EQ(pet.PosX, 10);
        EXPECT_EQ(pet.PathCount, 2);
        EXPECT_EQ(pet.PathIndex, 0);
        EXPECT_EQ(pet.PathPoints[2].X, 340);
        EXPECT_EQ(pet.PathPoints[2].Y, 200);
        break;
    }
  }
}

class TeamStepTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    local_.CharId = 77;
    LocalPlayer = &local_;
    for (int32_t i = 0; i < kTrailPoints; ++i) {
      leader_.TrailX[size_t(i)] = 500 - 20 * i;
      leader_.TrailY[size_t(i)] = 50;
    }
    leader_.PosX = 500;
    leader_.PosY = 50;
    leader_.DestX = 900;  // walking right
    leader_.DestY = 50;
    leader_.Idle = 0;
    leader_.TeamRole = 1;
    // Made before the stepped clock was put in place.
    leader_.LastStepTick = local_.LastStepTick = GetTickCount();
  }

  TPlayer local_{0};
  TPlayers leader_{5};
};

TEST_F(TeamStepTest, AWalkingLeaderSendsMemberKToTrailPointK) {
  TPlayers& other = AddPlayer(9, 88);
  leader_.TeamSize = 2;
  leader_.TeamMembers[1] = {88, 9};
  leader_.TeamMembers[2] = {77, 0};
  leader_.Step();
  EXPECT_EQ(other.PathCount, 2);
  EXPECT_EQ(other.PathPoints[2].X, 480);  // trail point 1
  EXPECT_EQ(local_.PathCount, 2);
  EXPECT_EQ(local_.PathPoints[2].X, 460);  // trail point 2, not 1

  // In a vehicle the members go to the leader itself.
  other.PathCount = local_.PathCount = 0;
  leader_.VehicleState = 2;
  leader_.Step();
  EXPECT_EQ(other.PathPoints[2].X, 500);
  EXPECT_EQ(local_.PathPoints[2].X, 500);
}

TEST_F(TeamStepTest, StandingLeadersAndBadMemberEntriesMoveNobody) {
  TPlayers& other = AddPlayer(9, 88);
  leader_.TeamSize = 1;
  leader_.TeamMembers[1] = {88, 9};
  leader_.Idle = 1;
  leader_.Step();
  EXPECT_EQ(other.PathCount, 0);

  // A team size above 3 and member slots outside 1..1500 come from messages.
  leader_.Idle = 0;
  leader_.DestX = 900;
  leader_.TeamSize = 200;
  leader_.TeamMembers[1] = {88, -1};
  leader_.TeamMembers[2] = {88, 1501};
  leader_.TeamMembers[3] = {88, 9};
  leader_.Step();
  EXPECT_EQ(other.PathCount, 2);
  EXPECT_EQ(other.PathPoints[2].X, 440);  // trail point 3, from entry 3 only
}

}  // namespace

// A player-type actor riding a pet or its robot: the ride figure made once
// and reused, the end of a ride, the robot's body picture and the frame set
// the figure shows under its rider.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "actors/ride_offsets.h"
#include "actors/ride_pet.h"
#include "tests/actors/equip_fixture.h"

namespace actortest {
namespace {

// Gives the local player a known position and NPCs to mount, and records each riding mark that is
// cleared in the pet list.
class RidePetTest : public EquipTablesTest {
 protected:
  void SetUp() override {
    EquipTablesTest::SetUp();
    LoadNpcs({{12004, 1, 0, 0, 0, 0}, {4001, 2, 0, 0, 0, 0}, {11500, 0, 0, 0, 0, 0}});
    PetListLinks().ClearRidingMark = [this](uint8_t slot) { marks_.push_back(slot); };
    local_->PosX = 300;
    local_->PosY = 400;
  }
  void TearDown() override {
    // The link captures this fixture, so it is reset before the fixture is destroyed.
    PetListLinks() = TPetListLinks{};
    FreePlayersArray();
    EquipTablesTest::TearDown();
  }

  // The slots in the order of the calls, so a test can check both which were cleared and in what
  // sequence.
  std::vector<uint8_t> marks_;
};

// The figure belongs to the rider and is refilled on each mount, so references to it stay valid
// from one mount to the next.
TEST_F(RidePetTest, TheRideFigureIsMadeOnceAndTakesEachMountedNpc) {
  TFollowNpc& first = local_->MountRideFigure(3, 12004, false);
  EXPECT_EQ(first.TargetId, 1903);
  EXPECT_EQ(first.OwnerId, kLocalId);
  EXPECT_EQ(first.CharId, 12004u);
  EXPECT_EQ(std::pair(first.PosX, first.PosY), std::pair(300, 400));
  EXPECT_EQ(first.Carried, 1);
  EXPECT_EQ(first.RidingPet, 1);
  EXPECT_EQ(local_->RidingPet, 1);
  EXPECT_EQ(local_->RidePetSlot, 3);
  EXPECT_EQ(local_->RiddenPetFigure(), &first);

  first.RideHeight = 44;
  // The rider moves between the mounts to show that the figure is placed anew at 320, not left at
  // 300.
  local_->PosX = 320;
  TFollowNpc& robot = local_->MountRideFigure(0, kRideRobotNpc, true);
  EXPECT_EQ(&robot, &first) << "the same rider keeps its figure";
  EXPECT_EQ(robot.TargetId, 1903);
  EXPECT_EQ(robot.CharId, kRideRobotNpc);
  // The figure tells a pet (1) from the robot (2), while the rider's own field is 1 for both.
  EXPECT_EQ(robot.RidingPet, 2);
  EXPECT_EQ(robot.PosX, 320);
  EXPECT_EQ(local_->RidingPet, 1);
  EXPECT_EQ(local_->RidePetSlot, 0);
  EXPECT_EQ(local_->RideHeight, robot.RideHeight) << "the figure's ride height, set up anew";

  // A rider other than the local player gets a figure with another target id.
  TBasePlayer other(5);
  EXPECT_EQ(other.MountRideFigure(0, kRideRobotNpc, true).TargetId, 1900);
}

TEST_F(RidePetTest, EndingARideResetsTheRiderEvenWithNothingRidden) {
  // Two pets are carried though only slot 6 is ridden: ending the ride must put down both. No
  // figure exists yet, so the reset cannot depend on one.
  for (int32_t slot : {2, 6}) {
    local_->Pets[size_t(slot)]->Carried = 1;
  }
  local_->RidingPet = 1;
  local_->RidePetSlot = 6;
  local_->RideHeight = 40;
  local_->ShadowOn = 0;
  local_->Action = 18;
  local_->FrameSet = 21;  // riding, facing 3
  local_->EndRide();
  EXPECT_EQ(local_->Pets[2]->Carried, 0);
  EXPECT_EQ(local_->Pets[6]->Carried, 0);
  // The marks of slots 1 to 10 are all cleared, whichever slot was ridden.
  EXPECT_EQ(marks_, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(local_->RidingPet, 0);
  EXPECT_EQ(local_->RidePetSlot, 0);
  EXPECT_EQ(local_->RideHeight, 0);
  EXPECT_EQ(local_->ShadowOn, 1);
  EXPECT_EQ(local_->FrameSet, 8 + 3) << "stands in its direction";

  // With a figure: it goes; on furniture the rider keeps its pose.
  local_->MountRideFigure(2, 12004, false);
  local_->FurnitureInUse = 9;
  local_->FrameSet = 21;
  local_->EndRide();
  // The rider gives up its figure here, so a reference from MountRideFigure must not be used after
  // EndRide.
  EXPECT_EQ(local_->RidePetFigure, nullptr);
  EXPECT_EQ(local_->FrameSet, 21);
  EXPECT_EQ(local_->ShadowOn, 1);
}

// The lookup goes from the costume in slot 12 to its item, from the item's first look (7) to the
// robot of that number, and from there to the picture 4321.
TEST_F(RidePetTest, TheRobotShowsTheFigureOfTheRobotItsCostumeNames) {
  LoadItems({{.Id = 30500, .Looks = {7, 0, 0, 0}}});
  LoadRobot(7, 4321);
  local_->CostumeLooks[12].ItemId = 30500;
  EXPECT_EQ(RobotRideBody(*local_), 4321);
  local_->CostumeLooks[12].ItemId = 0;
  EXPECT_EQ(RobotRideBody(*local_), 0) << "no robot: the empty record";
}

TEST_F(RidePetTest, TheRideFigureStandsInTheRidersStandingFrameOrWalksWithIt) {
  THuman& me = *local_;
  me.Idle = 1;
  // Riding sets 18 to 25 and seated sets 46 to 53 become 8 + direction: 50 - 46 = 4 gives 12. Sets
  // just outside these ranges, such as 17 and 54, give 0.
  const std::vector<std::pair<uint8_t, uint8_t>> standing = {
      {21, 11}, {50, 12}, {2, 0}, {18, 8}, {25, 15}, {46, 8}, {53, 15}, {17, 0}, {54, 0}};
  for (const auto& [set, expected] : standing) {
    me.FrameSet = set;
    EXPECT_EQ(TBasePlayer::RidePetFrameSet(me), expected) << "frame set " << int(set);
  }
  me.Idle = 0;
  me.FrameSet = 21;
  EXPECT_EQ(TBasePlayer::RidePetFrameSet(me), 3) << "walking: frame set 0 + direction";

  // A rider neither local nor on the map shows nothing.
  TPlayers stranger(4);
  stranger.CharId = 901;
  stranger.FrameSet = 21;
  EXPECT_EQ(TBasePlayer::RidePetFrameSet(stranger), 0);
  // The rider is looked up by its CharId, so another object with the same id in the array is
  // enough for the stranger's set 21 to give 11.
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  PlayersArray[4]->CharId = 901;
  EXPECT_EQ(TBasePlayer::RidePetFrameSet(stranger), 11);
}

TEST_F(RidePetTest, ARidersStepPlacesItOnItsRideFigure) {
  Pv_TRidePet offsets;
  // Step reaches the offsets through this global, which is cleared at the end because it points at
  // a local object.
  RidePet = &offsets;
  local_->MountRideFigure(1, 12004, false);
  local_->Action = 8;
  local_->FrameSet = 11;  // standing, facing 3
  local_->Step();
  // The step turns the standing pose into the riding one and keeps the direction: 11 - 8 = 3, and
  // 18 + 3 = 21.
  EXPECT_EQ(local_->Action, 18);
  EXPECT_EQ(local_->FrameSet, 21);
  RidePet = nullptr;
}

}  // namespace
}  // namespace actortest

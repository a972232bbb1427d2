// The per-frame step of other players: walking within a screen of the view
// centre, appearing at a destination farther away, and carrying the local
// player along when it rides with the leader who jumps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "platform/random.h"
#include "player/walk_requests.h"
#include "tests/player/player_fixture.h"

namespace {

class OtherPlayerStep : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    for (int32_t c = 0; c <= 200; ++c)
      for (int32_t r = 0; r <= 200; ++r)
        world_.Cells().SetCell(c, r, 0);
    world_.View.HasMap = true;  // view at (0, 0): its centre is (400, 300)
    self_.CharId = 5;
    LocalPlayer = &self_;
    platform::SetRng(&rng_);
  }
  void TearDown() override {
    platform::SetRng(nullptr);
    PlayerWorldTest::TearDown();
  }

  TPlayer self_{0};
  platform::ScriptedRng rng_{{29, 3}};
};

TEST_F(OtherPlayerStep, JumpsOnlyToADestinationAScreenAway) {
  struct Row {
    int32_t DestX, DestY;
    bool Jumps;
  };
  const Row rows[] = {
      {1200, 300, true},                                        // 800 to the right of the centre
      {1199, 300, false}, {-400, 300, true}, {400, 900, true},  // 600 below
      {400, 899, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.DestX) + "," + std::to_string(row.DestY));
    TPlayers& other = AddPlayer(3, 900);
    StandAt(other, 400, 300);
    other.Pets[1] = std::make_unique<TFollowNpc>(-1, 0);
    TFollowNpc& pet = *other.Pets[1];
    pet.PosX = pet.DestX = 390;
    other.DestX = row.DestX;
    other.DestY = row.DestY;
    other.Idle = 0;
    other.StepX = 7;
    other.Step();
    if (row.Jumps) {
      EXPECT_EQ(other.PosX, row.DestX);
      EXPECT_EQ(other.PosY, row.DestY);
      EXPECT_EQ(other.StepX, 0);
      // Its pets land beside it: 29 right and 3 below.
      EXPECT_EQ(std::pair(pet.PosX, pet.PosY), std::pair(row.DestX + 29, row.DestY + 3));
      EXPECT_EQ(std::pair(pet.DestX, pet.DestY), std::pair(pet.PosX, pet.PosY));
    } else {
      EXPECT_EQ(other.PosX, 400);  // the step moves it in the next update
      EXPECT_EQ(pet.DestX, 390);
    }
  }
}

TEST_F(OtherPlayerStep, LeaderJumpCarriesTheRidingMember) {
  TPlayers& leader = AddPlayer(3, 900);
  StandAt(leader, 400, 300);
  leader.DestX = 2000;
  leader.DestY = 1500;
  StandAt(self_, 410, 300);
  self_.TeamRole = 2;
  self_.TeamLeaderId = 900;
  leader.Step();
  EXPECT_EQ(self_.PosX, 2000);
  EXPECT_EQ(self_.PosY, 1500);
  EXPECT_EQ(self_.DestX, 2000);
  EXPECT_EQ(self_.DestY, 1500);
  EXPECT_EQ(self_.PathCount, 2);
  EXPECT_EQ(self_.PathIndex, 2);
  EXPECT_EQ(world_.Centred, (std::vector<std::pair<int32_t, int32_t>>{{2000, 1500}}));
  EXPECT_EQ(world_.View.ViewX, 1600);
  EXPECT_EQ(world_.View.ViewY, 1200);
  EXPECT_EQ(self_.ScreenX, 400);
  EXPECT_EQ(self_.ScreenY, 300);

  // Another leader's jump leaves the member where it is.
  TPlayers& stranger = AddPlayer(4, 901);
  StandAt(stranger, 400, 300);
  stranger.DestX = 3000;
  stranger.Step();
  EXPECT_EQ(self_.PosX, 2000);
}

TEST_F(OtherPlayerStep, StandingPlayerFacesAsTheServerSaid) {
  TPlayers& other = AddPlayer(3, 900);
  StandAt(other, 400, 300);
  other.WalkFacing = 10;
  other.Step();
  EXPECT_EQ(other.FrameSet, 10);

  other.TeamRole = 1;  // in a team the trail decides
  other.FrameSet = 3;
  other.Step();
  EXPECT_EQ(other.FrameSet, 3);
}

}  // namespace

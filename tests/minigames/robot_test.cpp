// The robot-shooting game: the spawns and their limits, the shots, the
// walk and facing, the attacks and the result with its 3 s repeat.
#include <string>
#include <vector>

#include "graphics/pic_db.h"
#include "minigames/robot/sport_robot.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using robot::TRobot_role;
using robot::TSport_Robot;

// Opens game 23 for each test and leaves Start to the test, so that draws can be fixed before the
// first robot appears.
class RobotTest : public MiniGameTest {
 protected:
  RobotTest() {
    EXPECT_TRUE(Receive(B({57, 1, 23, 0, 0, 0})));
    game_ = frame_.Game<TSport_Robot>(23);
  }
  // Start also spawns robot 1. What was sent up to here is dropped, so tests count just the later
  // bodies.
  void Play() {
    start_.StartClick(1);
    net_.ClearSent();
  }
  // Updates without drawing. What is played in Draw, such as the attack, does not advance here.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step(30);
      game_->Update();
    }
  }
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }
  // Slots count from 1. The slot is dereferenced unchecked, so use this just for a robot that has
  // not been freed.
  TRobot_role& Robot(int n) { return *game_->Robots[size_t(n)]; }

  TSport_Robot* game_ = nullptr;
};

TEST_F(RobotTest, StartSpawnsTheFirstRobotAndAtMostThreeStrongOnesFollow) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 23);
  EXPECT_EQ(game_->RobotCount, 0);
  // The one value serves all the draws that follow: the kind is 6 and the positions are their base
  // plus 6.
  rng_.Set({6});
  Play();
  ASSERT_EQ(game_->RobotCount, 1);
  EXPECT_EQ(Robot(1).KindIndex, 6) << "the first robot has no limit";
  EXPECT_EQ(Robot(1).Hp, 250);
  // The first robot is strong but not counted, so three more strong ones may follow. The fifth
  // robot draws 6 as well and falls back to kind 0 with 50 HP.
  EXPECT_EQ(game_->StrongCount, 0);
  for (int i = 0; i < 4; ++i)
    game_->Spawn(false);
  std::vector<int> kinds;
  for (int n = 2; n <= 5; ++n)
    kinds.push_back(Robot(n).KindIndex);
  EXPECT_EQ(kinds, (std::vector<int>{6, 6, 6, 0}));
  EXPECT_EQ(Robot(5).Hp, 50);
  EXPECT_EQ(Robot(5).PosX, 50 + 6);
  EXPECT_EQ(Robot(5).PosY, 100 + 6);
  EXPECT_EQ(Robot(5).DestY, 50 + 6);
  // Slots are never reused: 50 spawns in all, also after deaths.
  while (game_->RobotCount < TSport_Robot::kSlots)
    game_->Spawn(false);
  // Slot 3 is now free, yet the count stays at its limit and the next spawn leaves the slot empty.
  game_->Robots[3].reset();
  game_->Spawn(false);
  EXPECT_EQ(game_->RobotCount, TSport_Robot::kSlots);
  EXPECT_FALSE(game_->Robots[3]);
}

TEST_F(RobotTest, OneShotHitsEveryRobotUnderTheMouseAndAStrongOneTakesFive) {
  rng_.Set({6});
  Play();
  game_->Spawn(false);
  game_->Spawn(false);
  // The hit test reads these flags, not the shot's coordinates, so two robots can be under the
  // mouse at once.
  Robot(1).MouseOver = 1;  // 250 HP
  Robot(2).MouseOver = 1;  // 250 HP
  Robot(3).MouseOver = 0;
  game_->MouseDown(1, 0, 10, 10);
  EXPECT_EQ(Robot(1).Hp, 250) << "not with the right button";
  for (int shot = 1; shot <= 4; ++shot)
    game_->MouseDown(0, 0, 300, 200);
  EXPECT_EQ(game_->CrossX, 300);
  game_->Update();
  // Four shots of 50 leave 250 - 200 = 50; the fifth brings the robot to 0.
  EXPECT_EQ(Robot(1).Hp, 50);
  EXPECT_EQ(Robot(1).Dying, 0);
  game_->MouseDown(0, 0, 300, 200);
  EXPECT_EQ(Robot(3).Hp, 250);
  // The death is looked for after an Update, which also does the counting by kind.
  game_->Update();
  EXPECT_EQ(Robot(1).Dying, 1);
  EXPECT_EQ(Robot(2).Dying, 1);
  EXPECT_EQ(game_->Destroyed, 2);
  EXPECT_EQ(game_->DestroyedByKind[6], 2);
  // Ten counts of five frames are 50; 60 leaves some room.
  Frames(60);
  // Reads the slot itself, because Robot(1) would dereference an empty one.
  EXPECT_FALSE(game_->Robots[1]) << "freed after ten counts of five frames";
}

TEST_F(RobotTest, ARobotWalkingHighAttacksWithinTenFrames) {
  Play();
  TRobot_role& r = Robot(1);
  r.DestY = 100;  // every re-target draws y 50 again
  // The countdown of 10 loses one each frame while the robot walks this high, so nine frames are
  // not enough and the tenth starts the attack.
  Frames(9);
  EXPECT_EQ(r.Attacking, 0);
  Frames(1);
  EXPECT_EQ(r.Attacking, 1);
  // The attack replaces the robot's own target by the fixed place 400, 500.
  EXPECT_EQ(r.DestX, 400);
  EXPECT_EQ(r.DestY, 500);
  EXPECT_EQ(game_->ShakeOn, 1);
}

TEST_F(RobotTest, AnAttackTakesOneLifeAndEndsAfterFiveCountsOfTenFrames) {
  GamePictures pictures;  // the attack is played while drawing
  Play();
  TRobot_role& r = Robot(1);
  // Puts the robot straight onto the attack's place, so that no frame is spent walking.
  r.PosX = r.DestX = 400;
  r.PosY = r.DestY = 500;
  r.Attacking = 1;
  r.Arrived = 1;
  game_->ShakeOn = 1;
  std::vector<int> lives;
  for (int frame = 1; frame <= 50; ++frame) {
    Step(30);
    game_->Update();
    game_->Draw();
    // The first sample already shows the life lost; the other four show that the same attack takes
    // no second one.
    if (frame % 10 == 0) lives.push_back(game_->Lives);
    // Frame 50 is the one that ends the attack, so it is left out of this check.
    if (frame < 50) {
      ASSERT_EQ(r.Attacking, 1) << frame;
    }
  }
  EXPECT_EQ(lives, (std::vector<int>{2, 2, 2, 2, 2}));
  EXPECT_EQ(r.Attacking, 0);
  // Both countdowns are back at their full values, ready for another attack.
  EXPECT_EQ(r.HitCountdown, 5);
  EXPECT_EQ(r.AttackCountdown, 10);
  EXPECT_EQ(game_->ShakeOn, 0);
}

TEST_F(RobotTest, TheWalkMovesTheLongerAxisByTheWholeStepAndFacesTheTarget) {
  Play();
  TRobot_role& r = Robot(1);  // kind 0: 0.1 px a ms
  struct TCase {
    int32_t X, Y, ToX, ToY;
    uint32_t Ms;
    int32_t AtX, AtY;
    uint8_t Set;
  };
  // 100 ms at 0.1 px are a step of 10. In the second row x moves 10 of its 200, so y moves 10 * 10
  // / 200 = 0.5, rounded up to 1. In the last row the step of 300 is longer than the way of 200,
  // so the robot arrives instead of passing its target.
  const TCase cases[] = {
      {100, 400, 300, 400, 100, 110, 400, 78},   // right
      {300, 400, 100, 410, 100, 290, 401, 74},   // left, nearly level: 0.5 rounds up
      {300, 400, 200, 500, 100, 290, 410, 75},   // left and down
      {300, 400, 300, 450, 250, 300, 425, 76},   // down
      {300, 400, 310, 200, 3000, 310, 300, 76},  // reached above 300: held at 300
  };
  for (const TCase& c : cases) {
    r.PosX = c.X;
    r.PosY = c.Y;
    r.DestX = c.ToX;
    r.DestY = c.ToY;
    r.Arrived = 0;
    // The step is measured from this tick, so the time walked is exactly the row's Ms.
    r.LastStepTick = GetTickCount();
    Step(c.Ms);
    r.FrameSet = 76;
    game_->MoveRobot(r, true);
    EXPECT_EQ(r.PosX, c.AtX) << c.ToX << "," << c.ToY;
    EXPECT_EQ(r.PosY, c.AtY) << c.ToX << "," << c.ToY;
    EXPECT_EQ(r.ScreenX, r.PosX);
    EXPECT_EQ(r.FrameSet, c.Set) << c.ToX << "," << c.ToY;
  }
  EXPECT_EQ(r.Arrived, 1);
  // Not just the position but the target itself has been moved down from 200 to 300.
  EXPECT_EQ(r.DestY, 300);
}

TEST_F(RobotTest, TheResultGoesOutFiftyFramesAfterTheEndThenEveryThreeSeconds) {
  // The same waiting applies to both ends; time running out is the win and no lives left the loss.
  for (const bool timeUp : {false, true}) {
    Play();
    if (timeUp)
      game_->Time = 0;
    else
      game_->Lives = 0;
    Frames(49);
    EXPECT_TRUE(Results().empty());
    Frames(1);
    const std::string body = B({57, 1, uint8_t(timeUp ? 1 : 0)});
    EXPECT_EQ(Results(), (std::vector<std::string>{body}));
    // The repeat comes after 100 frames of 30 ms, which is 3 s: 99 are not enough.
    Frames(99);
    EXPECT_EQ(Results().size(), 1u) << "not every frame";
    Frames(1);
    EXPECT_EQ(Results(), (std::vector<std::string>{body, body}));
    EXPECT_EQ(game_->Time, timeUp ? 0 : 30) << "the clock stops at the end";
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 23, 0, 0, 0})));
    game_ = frame_.Game<TSport_Robot>(23);
  }
}

TEST_F(RobotTest, StartParameter10000PicksTheSecondLook) {
  // The game looks its pictures up by name, so they must be there before it opens.
  GamePictures pictures;
  for (const char* name : {"shootrobot", "shootrobot1", "shootrobot2"})
    pictures.Add(name, 32, 32);
  for (const bool second : {false, true}) {
    frame_.EndGame();
    // The parameter is sent low byte first: 0x27 * 256 + 0x10 = 9984 + 16 = 10000.
    ASSERT_TRUE(Receive(B({57, 1, 23, second ? 0x10 : 0, second ? 0x27 : 0, 0})));
    game_ = frame_.Game<TSport_Robot>(23);
    ASSERT_NE(game_, nullptr);
    EXPECT_EQ(game_->Overlay, PicDB->IndexOfName(second ? "shootrobot1" : "shootrobot2"));
    if (second) {
      EXPECT_EQ(game_->Background, PicDB->IndexOfName("shootrobot"));
    }
  }
  // Ends the game while the local pictures still exist; the fixture is torn down after they are
  // gone.
  frame_.EndGame();
}

TEST_F(RobotTest, LeaveReportsALossAtOnce) {
  Play();
  explain_.LeaveClick();
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})}));
}

}  // namespace
}  // namespace minitest

// The ski run: the countdown, the speed, the steering by the mouse, the
// crashes and the recovery, the end texts' cases, spawning and its bound.
#include <string>
#include <vector>

#include "minigames/obstacle_race/obstacle_race.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using obstacle_race::CornersIn;
using obstacle_race::TObstacleRace_Object;
using obstacle_race::TSport_ObstacleRace;
using Race = TSport_ObstacleRace;

// Sets up a race that has been created but not started. game_ points to an object the frame holds,
// so it goes stale at frame_.EndGame() and must be fetched again after a new start message.
class RaceTest : public MiniGameTest {
 protected:
  RaceTest() {
    // The pictures are added before the message that creates the game. The skier's are 60 wide,
    // which puts its centre at x + 30: 338 + 30 is the 368 given to the mouse, so it does not
    // steer until a test moves the mouse.
    for (int n = 1; n <= 8; ++n) {
      pictures_.Add("Skiing" + std::to_string(n), 60, 80);
      pictures_.Add("Snowman1_" + std::to_string(n), 70, 90);
    }
    pictures_.Add("SkiTree1", 70, 110);
    pictures_.Add("SkiStone", 50, 40);
    pictures_.Add("Snowman2", 70, 90);
    mouse_.x = 368;  // the skier's centre
    EXPECT_TRUE(Receive(B({57, 1, 43, 0, 0, 0})));
    game_ = frame_.Game<Race>(43);
  }
  // Moves the clock first and then updates, without drawing. Tests that wait for a result call
  // Draw themselves.
  void Frame(uint32_t ms = 30) {
    Step(ms);
    game_->Update();
  }
  // Start, the three countdown seconds and the first racing frame.
  void Race_() {
    // Four frames of a second take Countdown from 3 to -1, and the race starts only on the frame
    // after that.
    start_.StartClick(1);
    for (int i = 0; i < 4; ++i)
      Frame(1000);
    Frame();
    ASSERT_EQ(game_->State, Race::kRacing);
    // Whatever the start sent is dropped, so Results sees only what the race itself reports.
    net_.ClearSent();
  }
  // Keeps the three-byte 57/1 bodies and passes over other traffic, so tests can compare the whole
  // list and notice a second report.
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }

  GamePictures pictures_;
  Race* game_ = nullptr;
};

TEST_F(RaceTest, TheCountdownShowsTwoOneGoThenRaces) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 43);
  Frame(1000);
  EXPECT_EQ(game_->Countdown, 3) << "nothing before Start";
  start_.StartClick(1);
  EXPECT_EQ(game_->State, Race::kCountdown);
  EXPECT_TRUE(explain_.Visible);
  std::vector<int32_t> shown;
  for (int i = 0; i < 4; ++i) {
    // The first frame after Start shows 2 after only 30 ms. The three after it take a second each.
    Frame(i == 0 ? 30 : 1000);
    shown.push_back(game_->Countdown);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 0, -1}));
  EXPECT_EQ(game_->State, Race::kCountdown);
  Frame();
  EXPECT_EQ(game_->State, Race::kRacing) << "the frame after Go";
}

TEST_F(RaceTest, TheSkierStepsEvery80MsTheSnowmanEvery30AndACrashShowsItsFrame) {
  Race_();
  TObstacleRace_Object& snowman = *game_->Obstacles[1];
  snowman.Setup(TObstacleRace_Object::kMovingSnowman, 200, 0);
  game_->Skier->Frame = 1;
  // Both clocks are set to the present, so each 80 ms frame is measured from a known point. The
  // snowman's 30 ms fit twice into 80, yet it advances by one: an update makes at most one step.
  game_->Skier->FrameClock = double(GetTickCount());
  snowman.FrameClock = double(GetTickCount());
  std::vector<int> skier, man;
  for (int i = 0; i < 5; ++i) {
    Frame(80);
    skier.push_back(game_->Skier->Frame);
    man.push_back(snowman.Frame);
  }
  EXPECT_EQ(skier, (std::vector<int>{2, 3, 4, 1, 2}));
  EXPECT_EQ(man, (std::vector<int>{2, 3, 4, 1, 2}));
  // From state 6 on the strip no longer cycles here: the frame shown is the state's own number.
  game_->Skier->State = 6;
  Frame(80);
  EXPECT_EQ(game_->Skier->Frame, 6);
}

TEST_F(RaceTest, TheSkierFollowsTheMouseSixOrTenPixelsAFrame) {
  Race_();
  struct TCase {
    int32_t Mouse, From, To;
  };
  // Centre = x + 30.
  const TCase cases[] = {{500, 338, 348}, {400, 338, 344}, {372, 338, 342},
                         {300, 338, 332}, {200, 338, 328}, {368, 338, 338}};
  for (const TCase& c : cases) {
    game_->SkierX = c.From;
    mouse_.x = c.Mouse;
    Frame();
    EXPECT_EQ(game_->SkierX, c.To) << c.Mouse;
  }
}

TEST_F(RaceTest, AnOffRoadCrashStopsTheSkierAndPutsItBackAtOnePointEightSeconds) {
  Race_();
  game_->Speed = 9;
  // A clock far in the future keeps the speed from rising, so the frame is judged at exactly 9.
  game_->SpeedUpClock = 1e12;  // held at 9 for this frame
  game_->SkierX = 120;
  // The mouse is on the skier's centre, 120 + 30, so steering cannot bring it back to the road.
  mouse_.x = 150;
  Frame();
  EXPECT_EQ(game_->Lives, 3) << "speed 9 cannot crash";
  // 10 is the lowest speed at which leaving the road costs a life.
  game_->Speed = 10;
  Frame();
  EXPECT_EQ(game_->Lives, 2);
  EXPECT_EQ(game_->Speed, 0);
  EXPECT_EQ(game_->Skier->State, 5);
  const int32_t x = game_->SkierX;
  mouse_.x = 600;
  Frame(1000);
  EXPECT_EQ(game_->SkierX, x) << "no steering while stopped";
  EXPECT_EQ(game_->Skier->State, 8);
  // The crash sound's 50 ms pause comes after the crash time.
  Frame(740);
  // 1000 + 740 ms and the 50 ms pause make 1.79 s, just short of the recovery.
  EXPECT_EQ(game_->SkierX, x);
  Frame(20);  // 1.81 s
  EXPECT_EQ(game_->SkierX, 338);
  EXPECT_EQ(game_->Skier->State, 1);
  Frame(200);
  EXPECT_EQ(game_->Speed, 2);
  Frame(100);
  EXPECT_EQ(game_->Speed, 4) << "then 2 more every 100 ms";
}

TEST_F(RaceTest, HittingAnObstacleCostsALifeWhereTheSkierStands) {
  Race_();
  game_->Speed = 20;
  TObstacleRace_Object& tree = *game_->Obstacles[1];
  tree.Setup(TObstacleRace_Object::kTree, 330, 420);
  game_->SkierX = 338;
  Frame();
  EXPECT_EQ(game_->Lives, 2);
  EXPECT_EQ(tree.Visible, 0);
  // State 0 frees the slot at once, while the hit effect goes on playing.
  EXPECT_EQ(tree.State, 0);
  EXPECT_EQ(tree.EffectPlaying, 1);
  Frame(1850);
  EXPECT_EQ(game_->SkierX, 338) << "on the road: it stays";
}

TEST_F(RaceTest, TheLastLifeIsGameOverAndTheTimeIsYouLoseBothReportingLosses) {
  // The first pass runs out of lives, the second out of time with lives left. Both end in kLost,
  // so the Lives check is what tells them apart.
  for (const bool lives : {true, false}) {
    Race_();
    if (lives)
      game_->Lives = 0;
    else
      game_->TimeLeft = 0;
    game_->Speed = 0;
    Frame();
    EXPECT_EQ(game_->State, Race::kLost);
    EXPECT_EQ(game_->Lives > 0, !lives);
    // Four seconds of updates and draws give the end pause time to pass, and the exact list proves
    // that the loss is sent once.
    for (int i = 0; i < 4; ++i) {
      Step(1000);
      game_->Update();
      game_->Draw();
    }
    EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})}));
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 43, 0, 0, 0})));
    game_ = frame_.Game<Race>(43);
  }
}

TEST_F(RaceTest, TheDistanceWinsAndReportsAWin) {
  Race_();
  game_->Scroll = 30 * 495;
  Frame();
  // This frame brings the marker to 55, and the win is expected on the next one.
  EXPECT_EQ(game_->Marker, 55);
  Frame();
  EXPECT_EQ(game_->State, Race::kWon);
  for (int i = 0; i < 4; ++i) {
    Step(1000);
    game_->Update();
    game_->Draw();
  }
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 1})}));
}

TEST_F(RaceTest, SpawningTakesOneFreeSlotAndGivesUpWhereNoPlaceIsFree) {
  Race_();
  // The source gives 0 for each draw, so a second spawn can only try the place already taken.
  // Without a bound on the tries it would never return.
  rng_.Set({0});  // spawn, kind 2, x at the road's left edge
  game_->Spawn();
  EXPECT_EQ(game_->Obstacles[1]->Kind, TObstacleRace_Object::kMovingSnowman);
  EXPECT_EQ(game_->Obstacles[1]->Bounds.Left, 170);
  EXPECT_EQ(game_->Obstacles[2]->State, 0) << "one slot a spawn";
  // Every further draw lands on the first one: skipped after the bound.
  game_->Spawn();
  EXPECT_EQ(game_->Obstacles[2]->State, 0);
  // Fills each slot, so the next spawn must leave all of them as they are.
  for (int i = 1; i <= Race::kObstacles; ++i)
    game_->Obstacles[size_t(i)]->Setup(TObstacleRace_Object::kStone, 100 * i, -500);
  rng_.Set({0, 99});
  game_->Spawn();
  EXPECT_EQ(game_->Obstacles[1]->Kind, TObstacleRace_Object::kStone) << "all six active";
  // A spawn of a too wide kind keeps to the road's left edge.
  EXPECT_EQ(CornersIn(TRect{0, 0, 10, 10}, TRect{2, 2, 8, 8}, 0), 15);
  // The result is a bit mask of the second box's corners that lie in the first. Here only (5, 5)
  // does, giving 1; in the next line only (8, 5) does, giving 4; above, all four give 15.
  EXPECT_EQ(CornersIn(TRect{0, 0, 10, 10}, TRect{5, 5, 20, 20}, 0), 1);
  EXPECT_EQ(CornersIn(TRect{0, 0, 10, 10}, TRect{-5, 5, 8, 20}, 0), 4);
}

}  // namespace
}  // namespace minitest

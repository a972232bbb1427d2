// The racing game: the corner test, the countdown, the steering, crashes
// and the slow restart, the ends and their one result, and spawning with
// its stone rule and its bound.
#include <string>
#include <vector>

#include "minigames/racing_car/racing_car.h"
#include "minigames/racing_car/racing_car_form.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using RacingGame = TSport_RacingCar;
using RacingItem = TSport_RacingCar_MoveItem;

TEST(RacingCorners, OnlyTheCornersOfTheSecondRectangleCount) {
  // Bits of the mask, as the rows show: 1 is the top left corner of B inside A, 4 the top right, 8
  // the bottom right, which leaves 2 for the bottom left.
  struct TCase {
    TRect A, B;
    int32_t Margin;
    uint8_t Mask;
  };
  // In the row with margin 2 both rectangles become 2..8, so just the top left corner (2, 2) is
  // inside. Shrinking A alone would give 0, and shrinking B alone 15. The row with the small A
  // gives 0 although the rectangles overlap: overlap without a corner of B inside does not count.
  const TCase cases[] = {
      {{0, 0, 10, 10}, {2, 2, 8, 8}, 0, 15},
      {{0, 0, 10, 10}, {5, 5, 20, 20}, 0, 1},
      {{0, 0, 10, 10}, {-5, 5, 8, 20}, 0, 4},
      {{0, 0, 10, 10}, {0, 0, 10, 10}, 0, 1},             // right and bottom edges are outside
      {{0, 0, 10, 10}, {0, 0, 10, 10}, 2, 1},             // both shrink by the margin
      {{4, 4, 6, 6}, {0, 0, 10, 10}, 0, 0},               // a small A between the corners
      {{170, 0, 590, 600}, {160, 488, 200, 568}, 0, 12},  // a car half off the road
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CornersInRect(c.A, c.B, c.Margin), c.Mask)
        << c.B.Left << "," << c.B.Top << " margin " << c.Margin;
}

// Opens the racing page for each test with a player's car that stands still, so a test moves just
// what it sets itself. The game belongs to the frame; game_ is a plain pointer and has to be
// fetched again after EndGame.
class RacingTest : public MiniGameTest {
 protected:
  RacingTest() {
    // The sizes matter to the numbers below: a car 40 wide has its centre at x + 20 and its right
    // edge at x + 40.
    for (int n = 1; n <= 4; ++n) {
      pictures_.Add("CarPlayer_" + std::to_string(n), 40, 80);
      pictures_.Add("CarEnemy1_" + std::to_string(n), 40, 70);
      pictures_.Add("CarEnemy2_" + std::to_string(n), 40, 70);
    }
    pictures_.Add("RacingStone", 50, 40);
    pictures_.Add("RacingCar_END", 420, 50);
    pictures_.Add("RacingCar_Road_1", 610, 200);
    // Set before the page opens, because the game reaches its window through this global.
    RacingCarForm = &form_;
    // With the car at x 338 the centre is 338 + 20 = 358, so a mouse at 358 asks for no steering.
    mouse_.x = 358;  // the car's centre
    EXPECT_TRUE(Receive(B({57, 1, 34, 0, 0, 0})));
    game_ = RunningRacingCar();
  }
  // form_ is destroyed before the base fixture, so the global must not keep pointing at it.
  ~RacingTest() override { RacingCarForm = nullptr; }
  // The clock moves first, then the game updates and draws, so both see the same new time.
  void Frame(uint32_t ms = 30) {
    Step(ms);
    game_->Update();
    game_->Draw();
  }
  // Start, the countdown and the first racing frame.
  void Race() {
    // The four long frames take the countdown from 3 through 2, 1 and 0 to -1; one more frame
    // switches to racing.
    start_.StartClick(1);
    for (int i = 0; i < 4; ++i)
      Frame(1000);
    Frame();
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_EQ(game_->State, RacingGame::kRacing);
    // Results() then sees only what the race itself sends.
    net_.ClearSent();
  }
  // Keeps the bodies of three bytes that begin with 57, 1, so other traffic does not disturb the
  // count of results.
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }

  GamePictures pictures_;
  TSport_RacingCar_Form form_;
  RacingGame* game_ = nullptr;
};

TEST_F(RacingTest, TheCountdownShowsTwoOneGoThenRacesAndTheClockRuns) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 34);
  EXPECT_EQ(game_->FinishBannerY, -50);
  Frame(1000);
  EXPECT_EQ(game_->Countdown, 3) << "nothing before Start";
  start_.StartClick(1);
  EXPECT_EQ(game_->State, RacingGame::kCountdown);
  EXPECT_TRUE(form_.Visible);
  EXPECT_FALSE(start_.Visible);
  std::vector<int32_t> shown;
  for (int i = 0; i < 4; ++i) {
    // The first step, from 3 to 2, needs no full second after Start; the later ones do.
    Frame(i == 0 ? 30 : 1000);
    shown.push_back(game_->Countdown);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 0, -1}));
  // At -1 the state is still the countdown: the word Go keeps its own second before the race
  // begins.
  EXPECT_EQ(game_->State, RacingGame::kCountdown);
  Frame();
  EXPECT_EQ(game_->State, RacingGame::kRacing) << "a second after Go";
  // The road starts at -67 and has moved by 30 after the first racing frame.
  EXPECT_EQ(game_->RoadOffset, -67 + 30);
  const int32_t progress = game_->Progress;
  Frame(30);
  EXPECT_EQ(game_->Progress, progress - 1) << "one step in 30 ms at full speed";
  Frame(1000);
  EXPECT_EQ(game_->Time, 29);
}

TEST_F(RacingTest, TheCarFollowsTheMouseSixOrTenPixelsAFrameWithoutOvershooting) {
  Race();
  struct TCase {
    int32_t Mouse, To;
  };
  // From 338; the car's centre is x + 20.
  const TCase cases[] = {{500, 348}, {370, 344}, {361, 341}, {358, 338},
                         {350, 332}, {355, 335}, {200, 328}};
  for (const TCase& c : cases) {
    // Each row starts from the same place, whatever the row before did to the car.
    game_->CarX = 338;
    mouse_.x = c.Mouse;
    Frame();
    EXPECT_EQ(game_->CarX, c.To) << c.Mouse;
  }
}

TEST_F(RacingTest, ACornerOffTheRoadCrashesAndTheRaceRestartsSlowly) {
  Race();
  struct TCase {
    int32_t X;
    bool Crash;
  };
  // The car is 40 wide: its left below 170 or its right at 590 or beyond.
  const TCase cases[] = {{169, true}, {170, false}, {549, false}, {550, true}};
  for (const TCase& c : cases) {
    // A crash in an earlier row leaves speed 0, a hidden car and a stamp, so all of them are put
    // back before the next one.
    game_->Lives = 3;
    game_->Speed = 30;
    game_->Car->Visible = true;
    game_->CrashStamp = 0;
    game_->CarX = c.X;
    // The mouse goes to the car's centre, otherwise the steering would move the car off the x
    // under test.
    mouse_.x = c.X + 20;
    Frame();
    EXPECT_EQ(game_->Lives, c.Crash ? 2 : 3) << c.X;
  }
  // The last case crashed: everything stands for 2.2 seconds.
  EXPECT_EQ(game_->Speed, 0);
  EXPECT_FALSE(game_->Car->Visible);
  EXPECT_TRUE(game_->Car->Exploding);
  // Back in the middle of the road, so that the car does not crash again as soon as it reappears.
  game_->CarX = 338;
  mouse_.x = 358;
  const int32_t progress = game_->Progress, road = game_->RoadOffset;
  Frame(2100);
  EXPECT_EQ(game_->Progress, progress);
  EXPECT_EQ(game_->RoadOffset, road);
  EXPECT_EQ(game_->Lives, 2) << "the hidden car hits nothing";
  // 2100 + 100 reaches exactly the 2200 ms: the car is back, at half speed.
  Frame(100);
  EXPECT_EQ(game_->Speed, 15);
  EXPECT_TRUE(game_->Car->Visible);
  // Another 1700 ms, and the speed is full again without a further life lost.
  Frame(1700);
  EXPECT_EQ(game_->Speed, 30);
  EXPECT_EQ(game_->Lives, 2);
}

TEST_F(RacingTest, AnObstacleTouchedIsRemovedAndCostsOneLife) {
  Race();
  for (const uint8_t kind : {RacingItem::kEnemy, RacingItem::kStone}) {
    game_->Lives = 3;
    game_->Speed = 30;
    game_->Car->Visible = true;
    game_->CrashStamp = 0;
    RacingItem& o = *game_->Obstacles[2];
    // The car covers x 338 to 378, so an obstacle with its left side at 345 meets it.
    o.Init(kind, 345, 440);
    o.Visible = true;
    // A second one in the same place: only the first is hit.
    game_->Obstacles[3]->Init(kind, 345, 440);
    Frame();
    EXPECT_EQ(game_->Lives, 2) << int(kind);
    EXPECT_FALSE(o.Active());
    EXPECT_TRUE(o.Exploding);
    // One frame costs one life at most here: the search ends at the first obstacle hit and the
    // second stays in play.
    EXPECT_TRUE(game_->Obstacles[3]->Active());
    // Taken out by hand, or it would hit the car in the next round or in the last slot's check.
    game_->Obstacles[3]->Inactive = true;
  }
  // The last slot is tested too.
  game_->Lives = 3;
  game_->Speed = 30;
  game_->Car->Visible = true;
  game_->CrashStamp = 0;
  // The slots count from 1, so kObstacles is itself a valid index, and a loop that stops before it
  // would miss this obstacle.
  RacingItem& last = *game_->Obstacles[RacingGame::kObstacles];
  last.Init(RacingItem::kEnemy, 345, 440);
  Frame();
  EXPECT_EQ(game_->Lives, 2);
  EXPECT_FALSE(last.Active());
}

TEST_F(RacingTest, TheEndsShowTheirTextAndReportOnce) {
  struct TCase {
    int32_t Progress;
    uint8_t Lives, Time;
    uint8_t State;
    std::string Result;
  };
  // Progress 50 is at the finish and 300 is not. No lives or no time left beats the finish, so
  // only the first row wins.
  const TCase cases[] = {
      {50, 2, 10, RacingGame::kWon, B({57, 1, 1})},
      {50, 0, 10, RacingGame::kLost, B({57, 1, 0})},  // the finish in the last life's frame
      {50, 2, 0, RacingGame::kLost, B({57, 1, 0})},
      {300, 2, 0, RacingGame::kLost, B({57, 1, 0})},
  };
  for (const TCase& c : cases) {
    Race();
    game_->Progress = c.Progress;
    game_->Lives = c.Lives;
    game_->Time = c.Time;
    // With speed 0 the progress stays at the value just set while the frame runs.
    game_->Speed = 0;
    Frame();
    EXPECT_EQ(game_->State, c.State) << c.Progress << " " << int(c.Lives);
    // 2400 + 99 = 2499 ms is one short of the end text's time, and the next millisecond sends the
    // result.
    Frame(2400);
    Frame(99);
    EXPECT_TRUE(Results().empty()) << "the end text shows 2.5 s first";
    Frame(1);
    EXPECT_EQ(Results(), std::vector<std::string>{c.Result});
    EXPECT_FALSE(form_.Visible);
    game_->Quit(0);
    EXPECT_EQ(Results().size(), 1u) << "leaving after the result sends nothing";
    // The next row needs a fresh game. The old pointer is no longer valid after EndGame, and the
    // result already recorded is dropped by the next Race().
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 34, 0, 0, 0})));
    game_ = RunningRacingCar();
  }
}

TEST_F(RacingTest, LeavingOnThePageOrByTheCloseButtonReportsALossAtOnce) {
  // Choice 2 on the start page leaves without playing.
  start_.StartClick(2);
  EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, 0})});
  EXPECT_FALSE(start_.Visible);
  frame_.EndGame();
  ASSERT_TRUE(Receive(B({57, 1, 34, 0, 0, 0})));
  game_ = RunningRacingCar();
  // Race() clears the loss recorded above, so the comparison below sees just the one from the
  // close button.
  Race();
  form_.CloseButton->OnLeftDown();
  EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, 0})});
  EXPECT_FALSE(form_.Visible);
}

// A chasing car closes in on the car 4 pixels a frame from either side,
// and one within a step of it lines up with the car.
TEST_F(RacingTest, AChasingCarClosesInFourPixelsAFrame) {
  Race();
  rng_.Set({99});  // no spawns
  RacingItem& chaser = *game_->Obstacles[1];
  const int32_t carLeft = game_->Car->Bounds.Left;
  // The third row is 3 pixels away, less than one step of 4, and must end exactly on the car
  // instead of 1 pixel past it.
  const struct {
    int32_t From, Then;
  } cases[] = {
      {carLeft + 100, carLeft + 96}, {carLeft - 100, carLeft - 96}, {carLeft + 3, carLeft}};
  for (const auto& c : cases) {
    chaser.Init(RacingItem::kChaser, c.From, 100);
    Frame();
    EXPECT_EQ(chaser.Bounds.Left, c.Then) << c.From - carLeft;
    // Still 1 in each round, because Init starts the count again.
    EXPECT_EQ(chaser.Swerves, 1);
  }
}

TEST_F(RacingTest, AStoneComesOnlyWhileNoStoneIsOnTheRoad) {
  Race();
  struct TCase {
    bool Stone;
    uint32_t Chance, Kind;
    uint8_t Slot, Made;
  };
  // The draws: the chance (1..100, above 60 nothing), the kind, the place.
  const TCase cases[] = {
      {false, 0, 24, 1, RacingItem::kChaser}, {false, 0, 25, 1, RacingItem::kStone},
      {false, 0, 40, 1, RacingItem::kStone},  {false, 0, 41, 1, RacingItem::kEnemy},
      {true, 0, 28, 2, RacingItem::kChaser},  {true, 0, 29, 2, RacingItem::kEnemy},
      {true, 0, 30, 2, RacingItem::kEnemy},   {false, 60, 0, 1, RacingItem::kNone},
  };
  for (const TCase& c : cases) {
    // Empties all slots, the last included, so that a stone made by one row does not count as
    // being on the road in the next.
    for (int i = 1; i <= RacingGame::kObstacles; ++i) {
      game_->Obstacles[size_t(i)]->Inactive = true;
      game_->Obstacles[size_t(i)]->Kind = RacingItem::kNone;
    }
    // The stone takes slot 1, so the new obstacle goes to slot 2, the first free one.
    if (c.Stone) game_->Obstacles[1]->Init(RacingItem::kStone, 500, 300);
    // A mark that the spawn overwrites, which shows below whether the stamp was touched.
    game_->SpawnStamp = 1;
    rng_.Set({c.Chance, c.Kind, 0});
    game_->Spawn();
    RacingItem& made = *game_->Obstacles[c.Slot];
    // A slot that is not active counts as kNone, so one comparison also covers the row without a
    // spawn.
    EXPECT_EQ(made.Active() ? made.Kind : uint8_t(RacingItem::kNone), c.Made)
        << c.Kind << " stone " << c.Stone;
    if (c.Made != RacingItem::kNone) {
      // Place 0 is the left edge of the road, and the obstacle starts wholly above the screen, its
      // bottom at 0.
      EXPECT_EQ(made.Bounds.Left, 170);
      EXPECT_EQ(made.Bounds.Top, -made.Height);
    }
    EXPECT_EQ(game_->SpawnStamp != 1, c.Made != RacingItem::kNone) << "the stamp only on a spawn";
  }
}

TEST_F(RacingTest, ASpawnWithNoFreePlaceIsSkippedWithoutTouchingTheStamp) {
  Race();
  // A wall of a car across the top of the road: every place overlaps it.
  RacingItem& wall = *game_->Obstacles[2];
  wall.Init(RacingItem::kEnemy, 170, -100);
  // Left, top, width and height: the wall reaches from 150 to 610 and from -200 to 100, beyond
  // both sides of the road from 170 to 590.
  wall.SetBounds(150, -200, 460, 300);
  game_->SpawnStamp = 1;
  rng_.Set({0, 50, 7});
  game_->Spawn();
  // Slot 1 is the first free one, so a spawn would have appeared here; the wall sits in slot 2.
  EXPECT_FALSE(game_->Obstacles[1]->Active());
  EXPECT_EQ(game_->SpawnStamp, 1);
  // Moved away: the next attempt places the car.
  wall.SetBounds(150, 400, 460, 50);
  game_->Spawn();
  EXPECT_TRUE(game_->Obstacles[1]->Active());
}

}  // namespace
}  // namespace minitest

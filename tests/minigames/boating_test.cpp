// The boating game: the speed steps and the slow restart, whirlpools that
// spin, enemy boats knocked away, the goal, the ends and their one result,
// and spawning with its whirlpool rule.
#include <string>
#include <vector>

#include "actors/human.h"
#include "actors/traffic_tool.h"
#include "minigames/boating/boating_form.h"
#include "minigames/boating/boating_game.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using BoatingGame = TSport_BoatingGame;
using BoatingItem = TSport_Boating_MoveItem;

// The constructor hangs the fixture's own form on the global BoatingForm and registers the picture
// sizes before the start message creates the game, and the destructor takes the pointer back
// because form_ dies with the fixture. Tests then call Race() and drive the game with Frame().
class BoatingTest : public MiniGameTest {
 protected:
  BoatingTest() {
    for (int n = 1; n <= 4; ++n)
      pictures_.Add("WhirlPool_" + std::to_string(n), 60, 40);
    pictures_.Add("BoatingStone", 50, 40);
    pictures_.Add("Boating_Goal", 420, 50);
    pictures_.Add("Boating_River_1", 620, 150);
    BoatingForm = &form_;
    mouse_.x = 374;  // the boat's centre
    EXPECT_TRUE(Receive(B({57, 1, 45, 0, 0, 0})));
    game_ = RunningBoating();
  }
  ~BoatingTest() override { BoatingForm = nullptr; }
  // One turn of the game loop: the clock moves first, so that Update() sees the elapsed time, and
  // Draw() follows on the updated state.
  void Frame(uint32_t ms = 30) {
    Step(ms);
    game_->Update();
    game_->Draw();
  }
  // Four seconds and one short frame carry the game from the Start click into racing. The sent
  // messages are cleared at the end, so Results() counts from here. A failing ASSERT leaves this
  // helper but not the test that called it.
  void Race() {
    start_.StartClick(1);
    for (int i = 0; i < 4; ++i)
      Frame(1000);
    Frame();
    ASSERT_EQ(game_->State, BoatingGame::kRacing);
    rng_.Set({99});  // no spawns
    net_.ClearSent();
  }
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    // The length is tested first, so the two index reads stay inside the string.
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }

  GamePictures pictures_;
  TSport_Boating_Form form_;
  BoatingGame* game_ = nullptr;
};

TEST_F(BoatingTest, TheRaceRunsAtTwentyFiveThenThirtySevenAndACrashRestartsSlowly) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 45);
  // The limit depends on the speed: 550 - 350 / 25 = 536. At speed 37 the integer division gives
  // 9, so the limit becomes 541.
  EXPECT_EQ(game_->GoalLimit, 536);
  Race();
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(game_->Speed, 25);
  Frame(2500);
  EXPECT_EQ(game_->Speed, 37);
  EXPECT_EQ(game_->GoalLimit, 550 - 350 / 37);
  // A corner off the river.
  game_->BoatX = 540;
  // The mouse goes along with the boat, 540 + 36 = 576, the same offset as 338 + 36 = 374, so
  // steering does not pull the boat back from the bank.
  mouse_.x = 576;
  Frame();
  EXPECT_EQ(game_->Lives, 2);
  EXPECT_EQ(game_->Speed, 0);
  EXPECT_FALSE(game_->Boat->Visible);
  game_->BoatX = 338;
  mouse_.x = 374;
  std::vector<int32_t> speeds;
  // The comma runs the frame before its speed is stored. Counted from the crash frame, the
  // readings fall at 1800, 1900, 3300 and 5800 ms.
  for (const uint32_t ms : {1800u, 100u, 1400u, 2500u})
    Frame(ms), speeds.push_back(game_->Speed);
  EXPECT_EQ(speeds, (std::vector<int32_t>{0, 12, 25, 37}));
  EXPECT_TRUE(game_->Boat->Visible);
  EXPECT_EQ(game_->Lives, 2);
}

TEST_F(BoatingTest, AWhirlpoolSpinsTheBoatForSixHundredMsAndCostsNoLife) {
  Race();
  BoatingItem& w = *game_->Obstacles[1];
  // Over the boat's bottom left corner once it has moved up with the river.
  w.Init(BoatingItem::kWhirlpool, 320, 102);
  Frame();
  EXPECT_EQ(game_->Lives, 3);
  EXPECT_NE(game_->SpinStamp, 0);
  EXPECT_FALSE(w.Active());
  EXPECT_TRUE(w.Exploding);
  // The first spin of a game goes right, whatever the mouse.
  mouse_.x = 200;
  // The mouse now lies to the left of the boat, so a move to the right can come only from the
  // spin. At speed 25 it is 25 / 5 = 5 pixels a frame.
  const int32_t x = game_->BoatX;
  Frame();
  EXPECT_EQ(game_->BoatX, x + game_->Speed / 5);
  Frame(600);
  EXPECT_EQ(game_->SpinStamp, 0);
  EXPECT_EQ(game_->SpinDirection, 2);
  EXPECT_LT(game_->BoatX, x) << "the mouse steers again";
}

// Both boats ride a boat that knows its rider, so it is drawn under them,
// and their poses loop whatever frame was held before.
TEST_F(BoatingTest, EveryBoatRidesItsOwnBoatInALoopingPose) {
  Race();
  BoatingItem& e = *game_->Obstacles[2];
  e.Init(BoatingItem::kEnemy, 338, 400);
  for (BoatingItem* item : {game_->Boat.get(), &e}) {
    ASSERT_TRUE(item->Figure && item->Figure->Vehicle);
    const auto* boat = dynamic_cast<const Pv_TTrafficTool*>(item->Figure->Vehicle.get());
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->Owner(), item->Figure.get());
    EXPECT_EQ(item->Figure->VehicleItemId, BoatingItem::kBoatItem);
    // A held value other than 255 is planted first; the move by 4 pixels must put the loop value
    // back.
    item->Figure->FrameLoop = 1;
    item->SetBounds(item->Bounds.Left + 4, item->Bounds.Top, 0, 0);
    EXPECT_EQ(item->Figure->FrameLoop, 255);
  }
}

TEST_F(BoatingTest, AnEnemyBoatHitIsKnockedAwayAndGoneAfterNineHundredMs) {
  Race();
  BoatingItem& e = *game_->Obstacles[2];
  // The enemy shares the boat's left edge, 338, so the next frame brings them together and takes
  // one of the three lives.
  e.Init(BoatingItem::kEnemy, 338, 90);
  Frame();
  EXPECT_EQ(game_->Lives, 2);
  EXPECT_TRUE(e.Knocked);
  EXPECT_TRUE(e.Active()) << "it flies off first";
  Frame(900);
  EXPECT_FALSE(e.Active());
  EXPECT_FALSE(e.Knocked);
}

TEST_F(BoatingTest, TheKnockPushesAwayFromTheSideHit) {
  struct TCase {
    TRect Boat;
    int32_t StepX, StepY;
  };
  // The test rectangle (100, 100)-(172, 166): cells of 24 x 22, marked
  // where a corner of the clipped boat lies; m = 24 / 4.
  const TCase cases[] = {
      {{90, 100, 110, 166}, 6, 6},     // its top left cell
      {{165, 100, 180, 166}, -6, 6},   // its top right cell
      {{120, 150, 150, 180}, 0, -12},  // the bottom row's outer cells
      {{110, 125, 160, 140}, 0, -6},   // level: upwards
  };
  for (const TCase& c : cases) {
    BoatingItem e(BoatingItem::kEnemy, 0, 0);
    // The bounds are written directly, so the case does not depend on the size Init or a picture
    // would give.
    e.Bounds = c.Boat;
    e.Knock(TRect{100, 100, 172, 166}, 24);
    EXPECT_EQ(e.KnockStepX, c.StepX) << c.Boat.Left << "," << c.Boat.Top;
    EXPECT_EQ(e.KnockStepY, c.StepY) << c.Boat.Left << "," << c.Boat.Top;
  }
}

TEST_F(BoatingTest, TheEndsReportOnceAndAWinAsTheTimeRunsOutStands) {
  struct TCase {
    int32_t Progress;
    uint8_t Lives, Time;
    uint8_t State;
    std::string Result;
  };
  const TCase cases[] = {
      {550, 2, 1, BoatingGame::kWon, B({57, 1, 1})},
      {550, 2, 0, BoatingGame::kWon, B({57, 1, 1})},
      {300, 0, 10, BoatingGame::kLost, B({57, 1, 0})},
      {300, 2, 0, BoatingGame::kLost, B({57, 1, 0})},
  };
  for (const TCase& c : cases) {
    Race();
    game_->Progress = c.Progress;
    game_->Lives = c.Lives;
    game_->Time = c.Time;
    // A limit of 600 lies above both Progress values used here, 550 and 300, so the frame is
    // judged by the fields just set.
    game_->GoalLimit = 600;
    Frame();
    EXPECT_EQ(game_->State, c.State) << c.Progress << " " << int(c.Time);
    Frame(2400);
    EXPECT_TRUE(Results().empty());
    // The result is due after 2430 ms and no later than 3430 ms from the deciding state. The
    // frames are short, so a result repeated in a later one would show up as a second entry.
    for (int i = 0; i < 5; ++i)
      Frame(200);
    EXPECT_EQ(Results(), std::vector<std::string>{c.Result});
    game_->Quit(0);
    EXPECT_EQ(Results().size(), 1u);
    // The next case needs a new game, so game_ must be fetched again; the old pointer is not used
    // after EndGame.
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 45, 0, 0, 0})));
    game_ = RunningBoating();
  }
}

TEST_F(BoatingTest, TheGoalStopsTheRiverAndTheBoatSailsDownToWin) {
  Race();
  game_->Progress = 540;
  game_->GoalBannerY = 360;
  Frame();
  EXPECT_FALSE(game_->GoalReached);
  Frame();
  EXPECT_TRUE(game_->GoalReached);
  const int32_t river = game_->RiverOffset;
  int32_t frames = 0;
  // The cap of 50 frames turns a boat that never arrives into a failed check instead of an endless
  // loop.
  while (game_->State == BoatingGame::kRacing && frames++ < 50)
    Frame();
  EXPECT_EQ(game_->State, BoatingGame::kWon);
  EXPECT_EQ(game_->RiverOffset, river) << "the river stands";
  EXPECT_GT(game_->BoatY, 350);
}

TEST_F(BoatingTest, AWhirlpoolComesOnlyWithoutOneAndNothingWhileTheBoatIsAway) {
  Race();
  struct TCase {
    bool Whirl;
    uint32_t Kind;
    uint8_t Made;
  };
  // The draws: the chance, the kind, the place (and an enemy's figure).
  const TCase cases[] = {
      {false, 44, BoatingItem::kEnemy},     {false, 45, BoatingItem::kStone},
      {false, 75, BoatingItem::kWhirlpool}, {true, 68, BoatingItem::kEnemy},
      {true, 69, BoatingItem::kStone},      {true, 99, BoatingItem::kStone},
  };
  for (const TCase& c : cases) {
    // Slots count from 1. With all of them free the new item lands in slot 1, or in slot 2 when
    // the whirlpool already holds the first.
    for (int i = 1; i <= BoatingGame::kObstacles; ++i)
      game_->Obstacles[size_t(i)]->Inactive = true;
    if (c.Whirl) game_->Obstacles[1]->Init(BoatingItem::kWhirlpool, 500, 300);
    // The 0 passes the chance draw. The kinds sit on the borders: 44 against 45 without a
    // whirlpool, 68 against 69 with one, where even 99 gives a stone.
    rng_.Set({0, c.Kind, 0});
    game_->Spawn();
    const BoatingItem& made = *game_->Obstacles[c.Whirl ? 2 : 1];
    EXPECT_TRUE(made.Active()) << c.Kind;
    EXPECT_EQ(made.Kind, c.Made) << c.Kind << " whirlpool " << c.Whirl;
    EXPECT_EQ(made.Bounds.Top, 600);
  }
  for (int i = 1; i <= BoatingGame::kObstacles; ++i)
    game_->Obstacles[size_t(i)]->Inactive = true;
  game_->Boat->Visible = false;
  // A stamp of 1 is a marker: if Spawn() returned without renewing it, the last check would still
  // find 1.
  game_->SpawnStamp = 1;
  rng_.Set({0});
  game_->Spawn();
  EXPECT_FALSE(game_->Obstacles[1]->Active());
  EXPECT_NE(game_->SpawnStamp, 1) << "the stamp renewed";
}

}  // namespace
}  // namespace minitest

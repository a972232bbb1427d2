// The solo sports games as the program builds them, headless, against the
// demo server of --demo-minigame: a word typed into the local chat starts
// a game with its rules page, Start begins it, the player plays by the
// mouse or the arrow keys, and the result (57/1) goes to the server once,
// which ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/arrow_dance/dance_form.h"
#include "minigames/arrow_dance/dance_game.h"
#include "minigames/boating/boating_form.h"
#include "minigames/boating/boating_game.h"
#include "minigames/clutch_sheep/clutch_sheep.h"
#include "minigames/clutch_sheep/clutch_sheep_form.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/racing_car/racing_car.h"
#include "minigames/racing_car/racing_car_form.h"
#include "minigames/sport_manage.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/solo_game_fixture.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

// Fixture for the solo game tests, which share one path: a typed word opens the rules page, a
// click on Start begins the game, and input scripts are run until a condition on the live game
// object holds. SportManage->GameType falling back to 0 is the sign that the server has ended the
// game, so the tests wait for it before they count the reported results, 1 for a win and 0 for a
// loss.
class E2eSoloSports : public e2e::SoloGameFixture {
 protected:
  E2eSoloSports() : SoloGameFixture({60}) {}

  // Start on the rules page, then frames until the race runs.
  TSport_RacingCar* StartRacing() {
    // Null when no racing game is running; the callers check for it, together with
    // HasFatalFailure, before they use the pointer.
    TSport_RacingCar* game = RunningRacingCar();
    if (!game) return nullptr;
    const bool shown = Run(
        "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
        [] { return !GameStartForm->Visible && RacingCarForm && RacingCarForm->Visible; }, 60);
    // EXPECT and not ASSERT, because the fatal macros return without a value and can't be used in
    // a method that returns a pointer. The game is therefore still returned when the window or the
    // race fails to show.
    EXPECT_TRUE(shown) << "the racing window";
    EXPECT_TRUE(Run(
        "1 move 358 300\n", nullptr, [game] { return game->State == TSport_RacingCar::kRacing; },
        300));
    return game;
  }
};

// The win is checked in two stages: first the state kWon with nothing sent yet, then the end of
// the game with exactly one win and no loss reported.
TEST_F(E2eSoloSports, TheCarPassesTheEnemyCarsToTheFinishAndWins) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  // Every spawn attempt brings an enemy car, down the lane at x 220 left
  // of the car.
  values_ = {50};
  // The draws are set before Open, so the game has them from its start.
  Open("racing", Scene::kRacingType);
  TSport_RacingCar* game = StartRacing();
  // An ASSERT that fails inside a helper leaves only that helper, so the test has to look for the
  // failure itself before it goes on with the game.
  if (HasFatalFailure() || !game) return;
  // The car holds the middle of the road while the obstacles pass it.
  ASSERT_TRUE(Run(
      "", nullptr,
      [game] {
        // Waits for two obstacles on the road, the second with its top past 100, so that the
        // picture holds both.
        return game->Obstacles[1]->Active() && game->Obstacles[2]->Active() &&
               game->Obstacles[2]->Bounds.Top > 100;
      },
      400));
  EXPECT_EQ(game->Lives, 3);
  // CheckGolden gives an empty text for a match; comparing with "" prints its message when the
  // picture differs.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/racing_car_road.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "", nullptr, [game] { return game->State == TSport_RacingCar::kWon; }, 700));
  EXPECT_EQ(game->Lives, 3);
  EXPECT_EQ(Reports(*demo, 1), 0u) << "the verdict shows first";
  // No input is needed from here: the verdict runs out, the result is sent, and the server's
  // answer sets GameType to 0.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 1), 1u) << "the win, once";
  EXPECT_EQ(Reports(*demo, 0), 0u);
  EXPECT_FALSE(RacingCarForm->Visible);
}

TEST_F(E2eSoloSports, SteeringOffTheRoadThreeTimesIsGameOver) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("racing", Scene::kRacingType);
  TSport_RacingCar* game = StartRacing();
  if (HasFatalFailure() || !game) return;
  // The mouse far right: the car leaves the road and crashes.
  ASSERT_TRUE(Run(
      "1 move 700 300\n", nullptr, [game] { return game->Lives == 2; }, 100));
  // The crash leaves the car off the road, its right edge at 590 or more, and brings the speed to
  // 0.
  EXPECT_GE(game->Car->Bounds.Right, 590);
  EXPECT_EQ(game->Speed, 0);
  // The script is empty, so the pointer stays at x 700: the car leaves the road again with each
  // life left, from 2 down to 0.
  ASSERT_TRUE(Run(
      "", nullptr, [game] { return game->State == TSport_RacingCar::kLost; }, 400));
  EXPECT_EQ(game->Lives, 0);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/racing_car_game_over.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u) << "the loss, once";
  EXPECT_EQ(Reports(*demo, 1), 0u);
}

TEST_F(E2eSoloSports, TheRacingCloseButtonGivesUpAtOnce) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("racing", Scene::kRacingType);
  TSport_RacingCar* game = StartRacing();
  if (HasFatalFailure() || !game) return;
  // The close button is clicked while the race runs. No verdict is awaited here, and the early
  // exit counts as a loss, so the report is a 0.
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*RacingCarForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u);
  EXPECT_FALSE(RacingCarForm->Visible);
}

// The lane whose arrows alone are in the hit zone with one not hit yet;
// -1 while the zone is empty, holds only hit arrows, or two lanes.
int32_t DanceLaneToPress(const CDance_Chack& game) {
  // Scans the four lanes for active arrows in the hit zone and remembers the one lane they are in,
  // and whether one of them is still to be hit.
  int32_t lane = -1;
  bool unhit = false;
  for (int32_t l = 0; l < 4; ++l)
    for (const arrow_dance::TTobj& a : game.Lanes[size_t(l)].Arrows) {
      // Both limits are outside the zone: an arrow at X 85 or 185 is passed over, one at 86 or 184
      // counts.
      if (!a.Active || a.X <= 85 || a.X >= 185) continue;
      // A hit arrow still occupies the zone. With a hit arrow of one lane at X 100 and a new one
      // of another lane at 180, the answer stays -1 until the first has left. Two arrows of the
      // same lane don't matter.
      if (lane >= 0 && lane != l) return -1;
      lane = l;
      unhit |= a.HitTime == 0;
    }
  // A lane whose arrows in the zone are all hit gives -1, which keeps the caller from pressing its
  // key a second time for the same arrow.
  return unhit ? lane : -1;
}

// Plays the dance by reading the lanes: wait until one lane can be pressed, press its key, check
// that the score rose, and repeat until the game leaves kPlaying.
TEST_F(E2eSoloSports, EveryArrowMetByItsKeyWinsTheDance) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  // The spawn draws of the lanes up, down, right, left and none.
  values_ = {0, 27, 10, 1, 26, 10, 10};
  Open("arrows", Scene::kDanceType);
  CDance_Chack* game = RunningDance();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [game] { return game->State == CDance_Chack::kPlaying; }, 300));
  EXPECT_TRUE(DanceForm && DanceForm->Visible);
  bool shot = false;
  int32_t presses = 0;
  // The limit of 200 presses ends the loop even if the dance doesn't.
  while (game->State == CDance_Chack::kPlaying && presses < 200) {
    // The wait also ends when the dance does; otherwise the quiet time after the last arrow would
    // run into the frame limit and fail the test.
    ASSERT_TRUE(Run(
        "", nullptr,
        [game] { return game->State != CDance_Chack::kPlaying || DanceLaneToPress(*game) >= 0; },
        400));
    // Must come before the key lookup: once the dance is over the lane may be -1, which as a
    // size_t would index far outside kLaneKeys.
    if (game->State != CDance_Chack::kPlaying) break;
    const int32_t lane = DanceLaneToPress(*game);
    const int32_t score = game->Score;
    ASSERT_TRUE(Run(
        "1 key " + std::to_string(CDance_Chack::kLaneKeys[size_t(lane)]) + "\n", nullptr,
        [] { return true; }, 5));
    ++presses;
    EXPECT_GT(game->Score, score) << "lane " << lane;
    // The picture is taken after the fourth hit, a fixed point in the run of draws.
    if (presses == 4 && !shot) {
      shot = true;
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/arrow_dance_hits.png", ShownFrame(), 800, 600),
          "");
    }
  }
  // Guards against an empty pass: a dance that ended with few or no arrows would skip the score
  // checks in the loop.
  EXPECT_GE(presses, 10);
  EXPECT_EQ(game->Lives, 3);
  // The clock has run down to 0 with all hearts left, so the dance ended by time and not by
  // misses.
  EXPECT_EQ(game->Time, 0);
  EXPECT_EQ(Reports(*demo, 1), 0u) << "the verdict shows first";
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 1), 1u) << "the win, once";
  EXPECT_EQ(Reports(*demo, 0), 0u);
}

TEST_F(E2eSoloSports, AStrayKeyCostsAHeartAndTheDanceCloseButtonGivesUp) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  values_ = {10};  // no arrows
  Open("arrows", Scene::kDanceType);
  CDance_Chack* game = RunningDance();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [game] { return game->State == CDance_Chack::kPlaying; }, 300));
  // Key 37 is the left arrow key. With no arrows in the lanes it has nothing to hit, so the press
  // takes one of the three hearts.
  ASSERT_TRUE(Run(
      "1 key 37\n", nullptr, [game] { return game->Lives == 2; }, 10));
  // The button's whole 57 by 26 area has to lie on the 800 by 600 screen for a click to reach it:
  // its corner may be at most at 743, 574.
  const TPoint at = DanceForm->CloseButton->AbsolutePos();
  EXPECT_TRUE(at.X >= 0 && at.Y >= 0 && at.X + 57 <= 800 && at.Y + 26 <= 600)
      << at.X << "," << at.Y;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*DanceForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u);
  EXPECT_FALSE(DanceForm->Visible);
}

// The boating twin of the car's win: the boat is held at x 374 while the stones go by, and no life
// may be lost on the way.
TEST_F(E2eSoloSports, TheBoatPassesTheStonesToTheGoalAndWins) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  // Every spawn attempt brings a stone, up the water at x 220 left of the
  // boat.
  values_ = {50};
  Open("boating", Scene::kBoatingType);
  TSport_BoatingGame* game = RunningBoating();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return !GameStartForm->Visible && BoatingForm && BoatingForm->Visible; }, 60));
  ASSERT_TRUE(Run(
      "1 move 374 300\n", nullptr, [game] { return game->State == TSport_BoatingGame::kRacing; },
      300));
  ASSERT_TRUE(Run(
      "", nullptr,
      [game] {
        // The stones come up the screen, so Top falls as they near. The exact speed and the bound
        // of 350 fix the moment of the picture.
        return game->Speed == 37 && game->Obstacles[1]->Active() &&
               game->Obstacles[1]->Bounds.Top < 350;
      },
      400));
  EXPECT_EQ(game->Obstacles[1]->Kind, TSport_Boating_MoveItem::kStone);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/boating_river.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "", nullptr, [game] { return game->State == TSport_BoatingGame::kWon; }, 700));
  EXPECT_EQ(game->Lives, 3);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 1), 1u) << "the win, once";
  EXPECT_EQ(Reports(*demo, 0), 0u);
}

TEST_F(E2eSoloSports, TheBoatingCloseButtonGivesUpAtOnce) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("boating", Scene::kBoatingType);
  TSport_BoatingGame* game = RunningBoating();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return !GameStartForm->Visible && BoatingForm && BoatingForm->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*BoatingForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u);
  EXPECT_FALSE(BoatingForm->Visible);
}

// Two sheep go to the pens of their own colour and a third to a wrong one, so Penned must stop at
// 2 while the third runs off.
TEST_F(E2eSoloSports, SheepDraggedIntoTheirPensAndAStrayDropRunsOff) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  values_ = {0, 0, 150, 0, 300, 0, 0, 200};
  Open("clutch", Scene::kClutchType);
  TSport_Clutchsheep* game = RunningClutchsheep();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [game] { return game->State == TSport_Clutchsheep::kPlaying; }, 300));
  EXPECT_TRUE(ClutchsheepForm && ClutchsheepForm->Visible);
  // A sheep is pressed where it stands, carried to the pen of its colour
  // (pen j from 148 j + 100) and let go; the third goes to a wrong pen.
  // Only a sheep that no other covers at its middle is taken.
  const auto alone = [] {
    // Gives the number of the first sheep free at its middle, or 0 for none; sheep are numbered
    // from 1, which leaves 0 free for that.
    for (int32_t i = 1; i <= 4; ++i) {
      const Tmaterial& m = *ClutchsheepForm->Sheep[size_t(i)];
      if (!m.Visible) continue;
      bool covered = false;
      for (int32_t j = 1; j <= 4; ++j) {
        const Tmaterial& o = *ClutchsheepForm->Sheep[size_t(j)];
        // The middle is 40, 28 from the sheep's corner, and the other sheep's area is 85 by 57. A
        // sheep at 100, 100 has its middle at 140, 128, so one at 60, 90 covers it (60 to 144, 90
        // to 146), while one at 55, 90 ends at 139 and doesn't.
        covered |= j != i && o.Visible && m.X + 40 >= o.X && m.X + 40 < o.X + 85 &&
                   m.Y + 28 >= o.Y && m.Y + 28 < o.Y + 57;
      }
      if (!covered) return i;
    }
    return 0;
  };
  int32_t stray = 0;
  for (int32_t carry = 1; carry <= 3; ++carry) {
    ASSERT_TRUE(Run(
        "", nullptr, [&alone] { return alone() != 0; }, 200));
    const int32_t top = alone();
    const Tmaterial& f = *ClutchsheepForm->Sheep[size_t(top)];
    // Copied as numbers because f refers to the live sheep, whose place changes once frames run.
    const int32_t px = f.X + 40, py = f.Y + 28;
    const int32_t colour = ClutchsheepForm->Sheep[size_t(top)]->Colour;
    // The third sheep gets the next colour's pen, wrapping round: colour 2 goes to pen 0.
    const int32_t pen = carry == 3 ? (colour + 1) % 3 : colour;
    if (carry == 3) stray = top;
    const std::string at = std::to_string(px) + " " + std::to_string(py);
    // A point 70 inside the pen's left edge: x 170, 318 or 466 for pens 0, 1 and 2.
    const std::string to = std::to_string(pen * 148 + 170) + " 480";
    // The condition holds from the start, so this step only plays the drag; whether the drop
    // worked is judged after the loop.
    ASSERT_TRUE(Run(
        "1 move " + at + "\n2 press " + at + "\n3 move " + to + "\n5 move " + to + "\n6 release " +
            to + "\n",
        nullptr, [] { return true; }, 10))
        << "sheep " << top;
  }
  EXPECT_EQ(game->Penned, 2);
  EXPECT_TRUE(ClutchsheepForm->Sheep[size_t(stray)]->Escaping) << "a wrong pen";
  // A few frames on: the stray runs along the middle of the meadow.
  int32_t frames = 0;
  // The condition counts its own calls and holds at the sixth, which lets the stray run on before
  // the picture.
  ASSERT_TRUE(Run(
      "", nullptr, [&frames] { return ++frames > 5; }, 20));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/clutch_sheep_penned.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*ClutchsheepForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u) << "leaving reports a loss once";
}

// All four sheep of the first level in their own pens: the level's mark,
// then level 2 with eight sheep on the meadow, a goal of 8 and 30 seconds.
TEST_F(E2eSoloSports, PenningTheFirstLevelsSheepBringsLevelTwoWithEight) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  values_ = {0, 0, 150, 0, 300, 0, 0, 200};
  Open("clutch", Scene::kClutchType);
  TSport_Clutchsheep* game = RunningClutchsheep();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [game] { return game->State == TSport_Clutchsheep::kPlaying; }, 300));
  const auto alone = [] {
    for (int32_t i = 1; i <= 4; ++i) {
      const Tmaterial& m = *ClutchsheepForm->Sheep[size_t(i)];
      // Penned sheep are left out here, both as the one to carry and as a cover for others, so
      // each of the four carries takes a sheep that is still out.
      if (!m.Visible || m.Penned) continue;
      bool covered = false;
      for (int32_t j = 1; j <= 4; ++j) {
        const Tmaterial& o = *ClutchsheepForm->Sheep[size_t(j)];
        covered |= j != i && o.Visible && !o.Penned && m.X + 40 >= o.X && m.X + 40 < o.X + 85 &&
                   m.Y + 28 >= o.Y && m.Y + 28 < o.Y + 57;
      }
      if (!covered) return i;
    }
    return 0;
  };
  for (int32_t carry = 1; carry <= 4; ++carry) {
    ASSERT_TRUE(Run(
        "", nullptr, [&alone] { return alone() != 0; }, 200))
        << "carry " << carry;
    // The wait above has just proved that alone() isn't 0, and no frame runs in between, so the
    // index is a real sheep.
    const Tmaterial& f = *ClutchsheepForm->Sheep[size_t(alone())];
    const std::string at = std::to_string(f.X + 40) + " " + std::to_string(f.Y + 28);
    const std::string to = std::to_string(f.Colour * 148 + 170) + " 480";
    ASSERT_TRUE(Run(
        "1 move " + at + "\n2 press " + at + "\n3 move " + to + "\n5 move " + to + "\n6 release " +
            to + "\n",
        nullptr, [] { return true; }, 10));
  }
  EXPECT_EQ(game->Penned, 4);
  // No click is made: the fourth sheep penned is enough to bring the next level.
  ASSERT_TRUE(Run(
      "", nullptr, [game] { return game->Level == 2; }, 200));
  EXPECT_EQ(game->Goal, 8);
  EXPECT_EQ(game->Time, 30);
  int32_t out = 0;
  // Goes over all the form's sheep and not just the first four, since level 2 uses more. A sheep
  // still marked as penned from level 1 would make the count fall short of 8.
  for (int32_t i = 1; i < TClutchsheepForm::kSheep; ++i) {
    const Tmaterial& m = *ClutchsheepForm->Sheep[size_t(i)];
    out += m.Visible && m.Wandering && !m.Penned ? 1 : 0;
  }
  EXPECT_EQ(out, 8);
  // The level number changes before play resumes, so the picture waits for kPlaying and then three
  // more frames.
  ASSERT_TRUE(Run(
      "", nullptr, [game] { return game->State == TSport_Clutchsheep::kPlaying; }, 300));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/clutch_sheep_level2.png", ShownFrame(), 800, 600),
      "");
  // The sum covers both results, so neither a win nor a loss may have gone out; only the close
  // button below sends one.
  EXPECT_EQ(Reports(*demo, 0) + Reports(*demo, 1), 0u) << "a level won reports nothing";
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*ClutchsheepForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u);
}

// The demo's rules by requests: the words start the games, a result ends it.
TEST(E2eSoloSportsRules, TheWordsStartTheGamesAndAResultEndsIt) {
  // A word arrives as a 2/2 chat body and is answered by 57/1 with the game's type. Comparing the
  // whole list also proves that nothing else is sent.
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("racing").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kRacingType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("arrows").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kDanceType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("boating").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kBoatingType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("clutch").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kClutchType).u16(0).u8(0).take()});
  // From the client, 57/1 carries the result instead; the answer is a bare 57/2.
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(57, 1).u8(1).take()),
            std::vector<std::string>{fixtures::BodyWriter(57, 2).take()});
}

}  // namespace

// The picture puzzle, the ski run and the robot-shooting game as the
// program builds them, headless, against the demo server of
// --demo-minigame: a word typed into the local chat starts each with its
// rules page, Start begins it, the player plays by the mouse, and the
// result (57/1) goes to the server, which ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/obstacle_race/obstacle_race.h"
#include "minigames/puzzle/sport_puzzle.h"
#include "minigames/robot/sport_robot.h"
#include "minigames/sport_manage.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

std::string At(int32_t x, int32_t y) {
  return std::to_string(x) + " " + std::to_string(y);
}

class E2eScoreGames2 : public e2e::InputClientFixture {
 protected:
  E2eScoreGames2() { platform::SetRng(&rng_); }
  ~E2eScoreGames2() override { platform::SetRng(nullptr); }

  // Logs in, types the word and waits for the game of the type.
  void Open(const std::string& word, uint8_t type) {
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SportManage && GameStartForm && GameExplain);
    ASSERT_TRUE(Run(
        "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
            "\n4 text " + word + "\n5 key 13\n",
        nullptr, [type] { return SportManage->GameType == type; }, 120));
    EXPECT_EQ(GameStartForm->PageType, type);
    EXPECT_TRUE(GameStartForm->Visible) << "the rules page";
  }
  void PressStart() {
    ASSERT_TRUE(Run(
        "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
        [] { return !GameStartForm->Visible; }, 60));
  }
  // The results the server received.
  static size_t Reports(const fixtures::FakeGameServer& demo, uint8_t result) {
    const auto& got = demo.Received();
    return size_t(
        std::count(got.begin(), got.end(), fixtures::BodyWriter(57, 1).u8(result).take()));
  }
  void LeaveByExit(const fixtures::FakeGameServer& demo) {
    ASSERT_TRUE(Run(
        "2 click " + Centre(*GameExplain->ExitButton) + "\n", nullptr,
        [] { return SportManage->GameType == 0; }, 120))
        << e2e::FirstFailure(demo);
    EXPECT_EQ(Reports(demo, 0), 1u) << "leaving reports a loss once";
  }

  platform::ScriptedRng rng_{{0}};
};

TEST_F(E2eScoreGames2, ThePuzzleIsSolvedByDraggingEveryTileToItsCell) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("puzzle", Scene::kPuzzleType);
  if (HasFatalFailure()) return;
  auto* game = SportManage->Game<puzzle::TSportPuzzle>(Scene::kPuzzleType);
  ASSERT_NE(game, nullptr);
  EXPECT_GE(game->Picture, 0) << "the sample's puzzle picture";
  PressStart();
  if (HasFatalFailure()) return;
  EXPECT_EQ(game->State, puzzle::TSportPuzzle::kPlaying);
  EXPECT_TRUE(GameExplain->Visible) << "the exit panel";
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/puzzle_trays.png", ShownFrame(), 800, 600), "");
  // Tiles 1 to 19 from the trays onto their cells; a wrong cell first
  // sends tile 1 back.
  const auto slotOf = [&](uint8_t tile) {
    for (int32_t s = 0; s < 20; ++s)
      if (game->Tray[size_t(s)].Tile == tile) return s;
    return -1;
  };
  const auto drag = [&](uint8_t tile, int32_t column, int32_t row) {
    const TRect from = game->SlotRect(slotOf(tile));
    const TRect to = game->CellRect(column, row);
    const std::string a = At(from.Left + 20, from.Top + 30), b = At(to.Left + 40, to.Top + 40);
    return Run(
        "2 move " + a + "\n3 press " + a + "\n4 move " + b + "\n5 release " + b + "\n", nullptr,
        [] { return true; }, 30);
  };
  ASSERT_TRUE(drag(1, 1, 0));
  EXPECT_EQ(game->Tray[size_t(slotOf(1))].State, puzzle::TSportPuzzle::kInTray) << "back";
  for (uint8_t t = 1; t <= 19; ++t)
    ASSERT_TRUE(drag(t, (t - 1) % 5, (t - 1) / 5)) << int(t);
  EXPECT_EQ(game->State, puzzle::TSportPuzzle::kPlaying);
  // The last tile held over its cell.
  const TRect from = game->SlotRect(slotOf(20)), to = game->CellRect(4, 3);
  const std::string a = At(from.Left + 20, from.Top + 30), b = At(to.Left + 40, to.Top + 40);
  ASSERT_TRUE(Run(
      "2 move " + a + "\n3 press " + a + "\n4 move " + b + "\n", nullptr, [] { return true; }, 30));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/puzzle_last_tile.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "2 release " + b + "\n", nullptr, [&] { return game->State == puzzle::TSportPuzzle::kOver; },
      30));
  EXPECT_EQ(game->Result, 1);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 1), 1u) << "the win, 3 s after the last tile";
  EXPECT_EQ(Reports(*demo, 0), 0u);
}

TEST_F(E2eScoreGames2, TheSkierFollowsTheMouseDownTheRoad) {
  rng_.Set({50});  // every spawn a stone
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("race", Scene::kRaceType);
  if (HasFatalFailure()) return;
  auto* game = SportManage->Game<obstacle_race::TSport_ObstacleRace>(Scene::kRaceType);
  ASSERT_NE(game, nullptr);
  EXPECT_GE(game->Background, 0) << "the slope";
  EXPECT_GT(game->RoadHeight, 0) << "the road";
  PressStart();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->State == obstacle_race::TSport_ObstacleRace::kRacing; },
      200));
  // The pointer to the left of the road's middle: the skier follows.
  ASSERT_TRUE(Run(
      "2 move " + At(250, 450) + "\n", nullptr,
      [&] { return game->SkierX <= 250 - game->Skier->Width / 2; }, 60));
  EXPECT_EQ(game->Lives, 3) << "still on the road";
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Obstacles[1]->Bounds.Top > 100; }, 200));
  EXPECT_EQ(game->Obstacles[1]->Kind, obstacle_race::TObstacleRace_Object::kStone);
  EXPECT_GT(game->Scroll, 0);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/ski_run.png", ShownFrame(), 800, 600), "");
  LeaveByExit(*demo);
}

TEST_F(E2eScoreGames2, AShotOnARobotDestroysIt) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("robots", Scene::kRobotType);
  if (HasFatalFailure()) return;
  auto* game = SportManage->Game<robot::TSport_Robot>(Scene::kRobotType);
  ASSERT_NE(game, nullptr);
  EXPECT_GE(game->Background, 0) << "the hall";
  // The first robot: kind 0 at (400, 300), walking to (400, 350). Scripted
  // only now: how many numbers the way here draws depends on the games
  // played before in this process.
  rng_.Set({0, 350, 200, 350, 300});
  PressStart();
  if (HasFatalFailure()) return;
  ASSERT_EQ(game->RobotCount, 1);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->FrameCounter >= 5; }, 60));
  const robot::TRobot_role& r = *game->Robots[1];
  const int32_t x = r.ScreenX, y = r.ScreenY - 30;
  ASSERT_TRUE(Run(
      "2 move " + At(x, y) + "\n", nullptr, [&] { return game->CrossX == x; }, 30));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/robot_aim.png", ShownFrame(), 800, 600), "");
  // Shots at the robot as it walks, until it goes down (a strong one
  // takes five).
  const int32_t hp = r.MaxHp;
  for (int shot = 1; shot <= 5 && game->Destroyed == 0; ++shot) {
    const std::string p = At(r.ScreenX, r.ScreenY - 30);
    ASSERT_TRUE(Run(
        "2 move " + p + "\n3 press " + p + "\n4 release " + p + "\n", nullptr, [] { return true; },
        30));
    if (game->Destroyed == 0) {
      EXPECT_EQ(r.Hp, hp - 50 * shot) << shot;
    }
  }
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Destroyed == 1; }, 30));
  EXPECT_EQ(game->DestroyedByKind[r.KindIndex], 1);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return !game->Robots[1]; }, 120))
      << "freed after dying";
  EXPECT_EQ(game->Score, 5);
  LeaveByExit(*demo);
}

}  // namespace

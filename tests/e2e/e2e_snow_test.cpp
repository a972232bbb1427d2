// The snowball fight as the program builds it, headless, against the demo
// server of --demo-minigame (fixtures::MiniGameAnswers): "snow" typed into
// the local chat starts it (57/1 type 31) with its rules page; Start runs
// the one-second countdown, then a press on the own figure grabs it, a drag
// moves it inside the own field while the power bar fills, and the release
// throws a snowball towards the opponents' corner. Exit gives up (57/1 0)
// and the server ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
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
#include "minigames/snow/snow_throw_game.h"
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

class E2eSnow : public e2e::InputClientFixture {
 protected:
  // The computer throwers stand still: every decision is 0.
  E2eSnow() { platform::SetRng(&rng_); }
  ~E2eSnow() override { platform::SetRng(nullptr); }
  platform::ScriptedRng rng_{{0}};
};

TEST_F(E2eSnow, APressDragAndReleaseThrowsASnowball) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && GameStartForm && GameExplain);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text snow\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kSnowType; }, 120))
      << e2e::FirstFailure(*demo);
  TSnowThrowGame* game = SportManage->Game<TSnowThrowGame>(Scene::kSnowType);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(GameStartForm->PageType, 31);
  EXPECT_GE(game->Background, 0) << "the snowfield";
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->State == TSnowThrowGame::kPlaying; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(GameExplain->Visible) << "the exit panel during play";

  THuman& me = *game->Mine().Figure;
  const int32_t x = me.ScreenX, y = me.ScreenY;
  // Grabbed 20 px above the feet and dragged 40 px left and 30 px up.
  ASSERT_TRUE(Run(
      "2 press " + At(x, y - 20) + "\n3 move " + At(x - 40, y - 50) + "\n", nullptr,
      [&] { return game->Charge >= 12; }, 120));
  EXPECT_EQ(me.ScreenX, x - 40);
  EXPECT_EQ(me.ScreenY, y - 30);
  ASSERT_TRUE(Run(
      "2 release " + At(x - 40, y - 50) + "\n", nullptr, [&] { return game->Active == 1; }, 120));
  const TSnowThrowGame::TBall& ball = game->Balls[1];
  EXPECT_EQ(ball.Side, 1);
  EXPECT_LT(ball.ToX, x - 40 - 500) << "a strong charge flies far to the left";
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return ball.X < ball.FromX - 150; }, 120))
      << ball.X << " from " << ball.FromX;
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/snow_ball.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  const auto& got = demo->Received();
  EXPECT_EQ(std::count(got.begin(), got.end(), fixtures::BodyWriter(57, 1).u8(0).take()), 1)
      << "leaving reports a loss";
}

// "snow2": the other look, a pillow fight. Its rules page (32) stands over
// the dormitory floor, its opponents and companions are the other NPCs, and
// the figure throws a pillow.
TEST_F(E2eSnow, TheOtherLookIsAPillowFightInTheDormitory) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && GameStartForm && GameExplain);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text snow2\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kSnowType; }, 120))
      << e2e::FirstFailure(*demo);
  TSnowThrowGame* game = SportManage->Game<TSnowThrowGame>(Scene::kSnowType);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->AltLook());
  EXPECT_EQ(GameStartForm->PageType, 32);
  EXPECT_GE(game->Background, 0) << "the dormitory floor";
  EXPECT_GE(game->BallPic, 0) << "the pillow";
  EXPECT_EQ(game->SideB[1].Figure->CharId, 12'057u);
  EXPECT_EQ(game->SideA[3].Figure->CharId, 12'053u);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->State == TSnowThrowGame::kPlaying; }, 120))
      << e2e::FirstFailure(*demo);
  THuman& me = *game->Mine().Figure;
  const int32_t x = me.ScreenX, y = me.ScreenY;
  ASSERT_TRUE(Run(
      "2 press " + At(x, y - 20) + "\n3 move " + At(x - 40, y - 50) + "\n", nullptr,
      [&] { return game->Charge >= 12; }, 120));
  ASSERT_TRUE(Run(
      "2 release " + At(x - 40, y - 50) + "\n", nullptr, [&] { return game->Active == 1; }, 120));
  const TSnowThrowGame::TBall& ball = game->Balls[1];
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return ball.X < ball.FromX - 150; }, 120))
      << ball.X << " from " << ball.FromX;
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/snow_pillow.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
}

}  // namespace

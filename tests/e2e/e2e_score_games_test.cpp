// The score games as the program builds them, headless, against the demo
// server of --demo-minigame (fixtures::MiniGameAnswers): a word typed into
// the local chat starts each game with its rules page, Start plays it by
// mouse and keys, and the result the game reports (57/1) makes the server
// end it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/beer/beer_game.h"
#include "minigames/brawl/brawl_game.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/hunting/hunting_game.h"
#include "minigames/sport_manage.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

namespace solo_scores {

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

std::string At(int32_t x, int32_t y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// The results the client sent, byte by byte.
std::vector<std::string> Results(const fixtures::FakeGameServer& demo) {
  std::vector<std::string> out;
  for (const std::string& r : demo.Received())
    if (r.size() >= 2 && uint8_t(r[0]) == 57 && uint8_t(r[1]) == 1) out.push_back(r);
  return out;
}

// Logs in, types the word into the local chat and waits for the game.
class ScoreGameRoad : public e2e::InputClientFixture {
 protected:
  explicit ScoreGameRoad(std::vector<uint32_t> draws) : rng_(std::move(draws)) {
    platform::SetRng(&rng_);
  }
  ~ScoreGameRoad() override { platform::SetRng(nullptr); }
  void Open(const std::string& word, uint8_t type) {
    demo_ = choice_.Demo();
    ASSERT_TRUE(demo_);
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SportManage && GameStartForm && GameExplain);
    ASSERT_TRUE(Run(
        "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
            "\n4 text " + word + "\n5 key 13\n",
        nullptr, [type] { return SportManage->GameType == type; }, 120))
        << e2e::FirstFailure(*demo_);
    EXPECT_EQ(GameStartForm->PageType, type);
    EXPECT_TRUE(GameStartForm->Visible);
  }
  void PressStart() {
    ASSERT_TRUE(Run(
        "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
        [] { return SportManage->Running() && SportManage->Running()->Started == 1; }, 120))
        << e2e::FirstFailure(*demo_);
  }

  const ServerChoice choice_{"", true, {.MiniGame = true}};
  fixtures::FakeGameServer* demo_ = nullptr;
  platform::ScriptedRng rng_;
};

}  // namespace solo_scores

using solo_scores::At;
using solo_scores::Centre;
using solo_scores::Results;

// Every animal comes at (250, 450) as a hare that stays there until it
// charges; the shot on its body kills it.
class HuntingGame : public solo_scores::ScoreGameRoad {
 protected:
  HuntingGame() : ScoreGameRoad({1050}) {}
};

TEST_F(HuntingGame, AShotKillsTheHareAndTheLostGameReportsZero) {
  Open("hunt", Scene::kHuntType);
  if (HasFatalFailure()) return;
  TSport_Hunter* game = SportManage->Game<TSport_Hunter>(Scene::kHuntType);
  ASSERT_NE(game, nullptr);
  EXPECT_GE(game->Background, 0) << "the hunting ground";
  PressStart();
  if (HasFatalFailure()) return;
  ASSERT_EQ(game->Made, 1);
  const hunting::THunter_role& hare = *game->Animals[1];
  EXPECT_EQ(hare.CharId, 17114u);
  ASSERT_TRUE(Run(
      "2 move " + At(250, 425) + "\n3 press " + At(250, 425) + " left\n4 release " + At(250, 425) +
          " left\n",
      nullptr, [&] { return game->Kills == 1; }, 60))
      << "hp " << hare.Hp << " over " << int(hare.MouseOver);
  EXPECT_EQ(game->Score(), 5);
  EXPECT_EQ(game->SightX, 250);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/hunting_shot.png", ShownFrame(), 800, 600), "");
  // The later hares charge and take the three lives; a hundred updates
  // after the last the loss goes out and the server ends the game.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 1500))
      << "lives " << game->Lives << " made " << game->Made;
  EXPECT_EQ(Results(*demo_), (std::vector<std::string>{fixtures::BodyWriter(57, 1).u8(0).take()}));
}

// Opponents (the sample's slimes) drop in at x 390 of the view, 100 px above
// the ground, and walk left towards the player.
class BrawlGame : public solo_scores::ScoreGameRoad {
 protected:
  BrawlGame() : ScoreGameRoad({300}) {}
};

TEST_F(BrawlGame, ASwingKnocksTheSlimeDownAndQGivesUp) {
  Open("brawl", Scene::kBrawlType);
  if (HasFatalFailure()) return;
  TSport_scotd* game = SportManage->Game<TSport_scotd>(Scene::kBrawlType);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Lives, 5);
  EXPECT_GE(game->Background, 0) << "the street";
  PressStart();
  if (HasFatalFailure()) return;
  const int32_t vx = CurrentViewFrame().ViewX;
  ASSERT_TRUE(Run(
      "2 key 39\n", nullptr, [&] { return game->Player->Walking == 0; }, 60));
  EXPECT_EQ(game->Player->PosX, vx + 210) << "a step of 60 px";
  // Standing again, still facing right.
  const uint8_t set = game->Player->FrameSet;
  EXPECT_TRUE(set == 6 || set == 12 || set == 13 || set == 14 || set == 39) << int(set);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Made == 1 && game->Opponents[1]->PosX <= vx + 255; }, 200));
  const brawl::TScotd_role& slime = *game->Opponents[1];
  EXPECT_EQ(slime.PosY, game->Ground()) << "landed";
  ASSERT_TRUE(Run(
      "2 key 32\n", nullptr, [&] { return game->KnockDowns == 1; }, 10))
      << "slime at " << slime.PosX - vx;
  EXPECT_EQ(slime.Down, 1);
  EXPECT_EQ(game->Lives, 5);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/brawl_knock_down.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "2 key 81\n", nullptr, [] { return SportManage->GameType == 0; }, 60))
      << e2e::FirstFailure(*demo_);
  EXPECT_EQ(Results(*demo_), (std::vector<std::string>{fixtures::BodyWriter(57, 1).u8(0).take()}));
}

// Every customer is of the first kind.
class BeerGame : public solo_scores::ScoreGameRoad {
 protected:
  BeerGame() : ScoreGameRoad({0}) {}
};

TEST_F(BeerGame, MugsSlideToTheCustomersAndTheMissedOnesLoseTheGame) {
  Open("beer", Scene::kBeerType);
  if (HasFatalFailure()) return;
  TSportBeer* game = SportManage->Game<TSportBeer>(Scene::kBeerType);
  ASSERT_NE(game, nullptr);
  EXPECT_GE(game->Background, 0) << "the bar";
  PressStart();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->State == TSportBeer::kPlaying; }, 60));
  // Space on the first counter, the down arrow and Space on the second, a
  // press and release on the third counter's pour column.
  ASSERT_TRUE(Run(
      "2 key 32\n4 key 40\n6 key 32\n8 move " + At(500, 400) + "\n9 press " + At(500, 400) +
          " left\n10 release " + At(500, 400) + " left\n",
      nullptr, [&] { return game->ActiveMugs == 3; }, 30));
  EXPECT_EQ(game->Lane, 3);
  EXPECT_EQ(game->Mugs[1].Y, 198 - 60);
  EXPECT_EQ(game->Mugs[2].Y, 315 - 60);
  EXPECT_EQ(game->Mugs[3].Y, 430 - 60);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Score == 3; }, 120))
      << "the three customers served";
  EXPECT_EQ(game->Customers[1].State, TSportBeer::kLeaving);
  EXPECT_EQ(game->Customers[4].State, TSportBeer::kComing);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/beer_served.png", ShownFrame(), 800, 600), "");
  // Nobody catches the fourth customer nor the empty mugs: the lives go, and
  // three seconds after the end the loss goes out.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 1200))
      << "lives " << int(game->Lives) << " time " << game->TimeLeft;
  EXPECT_EQ(Results(*demo_), (std::vector<std::string>{fixtures::BodyWriter(57, 1).u8(0).take()}));
}

// The demo rules by requests: each word starts its game with the bytes the
// games read, and any result ends the game.
TEST(HuntBrawlBeerDemo, TheWordsStartTheGamesAndAResultEndsThem) {
  const auto line = [](const char* word) { return fixtures::BodyWriter(2, 2).bytes(word).take(); };
  using fixtures::BodyWriter;
  EXPECT_EQ(fixtures::MiniGameAnswers(line("hunt")),
            std::vector<std::string>{BodyWriter(57, 1).u8(4).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(line("brawl")),
            std::vector<std::string>{BodyWriter(57, 1).u8(2).u16(11001).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(line("beer")),
            std::vector<std::string>{BodyWriter(57, 1).u8(38).u16(0).u8(0).take()});
  for (const uint8_t result : {0, 1})
    EXPECT_EQ(fixtures::MiniGameAnswers(BodyWriter(57, 1).u8(result).take()),
              std::vector<std::string>{BodyWriter(57, 2).take()});
}

}  // namespace

// The client as the program builds it, headless, against the demo server of
// --demo-prize-games (fixtures::PrizeGamesAnswers, fixtures::PokeDemo):
// "guess" typed into the local chat starts the card game, a click on the
// table pays a game with points, the server deals, two picks make a hit and
// a fresh table, two more a miss, and the game's end shows every card;
// "dig" starts the dig-hole game, two clicks on a hole arm and dig it and
// the prize rises out of it; "telescope" shows the sky under the cover that
// follows the mouse, and the exit panel leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_prize_games.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/dig_hole/dig_hole_form.h"
#include "minigames/dig_hole/dig_hole_game.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/poke/poke_form.h"
#include "minigames/poke/poke_game.h"
#include "minigames/sport_manage.h"
#include "minigames/telescope/telescope.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PrizeGamesScene;
using fixtures::BodyWriter;

class E2ePaidGames : public e2e::InputClientFixture {
 protected:
  E2ePaidGames() { platform::SetRng(&rng_); }
  ~E2ePaidGames() override { platform::SetRng(nullptr); }

  // Types a word into the local chat and presses Enter.
  bool Say(const std::string& word, const std::function<bool()>& done) {
    return Run("2 move " + e2e::Centre(*InputBar->TextBox) + "\n3 click " +
                   e2e::Centre(*InputBar->TextBox) + "\n4 text " + word + "\n5 key 13\n",
               nullptr, done, 120);
  }
  // Enters the demo world and starts a game by its word.
  fixtures::FakeGameServer* Begin(const ServerChoice& choice, const std::string& word,
                                  uint8_t type) {
    fixtures::FakeGameServer* demo = choice.Demo();
    if (!demo) return nullptr;
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return nullptr;
    if (!Say(word, [type] { return SportManage->GameType == type; })) {
      ADD_FAILURE() << e2e::FirstFailure(*demo);
      return nullptr;
    }
    return demo;
  }

  platform::ScriptedRng rng_{{0}};
};

// One pick by a click on the card's button: the request goes out once and
// the server's reveal has come when the flip is over.
#define PICK(card, stage)                                                                      \
  ASSERT_TRUE(Run(                                                                             \
      e2e::ClickAt(e2e::Centre(*PokeForm->CardButtons[card])), nullptr,                        \
      [] {                                                                                     \
        return PokeForm->Stage == (stage) && !PokeForm->Flipping && PokeForm->CardValue[card]; \
      },                                                                                       \
      120))                                                                                    \
      << e2e::FirstFailure(*demo)

TEST_F(E2ePaidGames, TheCardGameIsPaidAndPlayedTwiceByClicks) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = Begin(choice, "guess", Scene::kPokeType);
  ASSERT_TRUE(demo);
  ASSERT_TRUE(PokeForm && AskMsgBox && GameStartForm);
  TPoke* game = SportManage->Game<TPoke>(Scene::kPokeType);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return PokeForm->Visible && game->Points == 520; }, 120))
      << e2e::FirstFailure(*demo);

  // A click on the table asks; OK pays 10 points and the server deals.
  ASSERT_TRUE(Run(
      e2e::ClickAt("20 300"), nullptr,
      [] { return AskMsgBox->Visible && AskMsgBox->OkButton->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return game->Playing && !game->Dealing && DealtCount == 8; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 71, Scene::kPokeType),
            std::vector<std::string>{BodyWriter(71, Scene::kPokeType).u8(1).take()});

  // Cards 1 and 3 hold one value: a hit, and a fresh table after 2 s.
  PICK(1, 1);
  PICK(3, 2);
  EXPECT_TRUE(game->RevealPending);
  EXPECT_TRUE(game->Correct);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/paid_cards_hit.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return !game->RevealPending && !game->Dealing && !game->Busy; }, 200));
  // Cards 2 and 4 do not: the game is over 2 s later and every card shows.
  PICK(2, 3);
  PICK(4, 4);
  EXPECT_FALSE(game->Correct);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return PokeForm->CardValue[8] == Scene::kPokeValues[7]; }, 200))
      << e2e::FirstFailure(*demo);
  std::vector<std::string> picks;
  for (const std::string& body : e2e::Requests(*demo, 57, 9))
    picks.push_back(body);
  EXPECT_EQ(picks, (std::vector<std::string>{
                       BodyWriter(57, 9).u8(3).u8(1).take(), BodyWriter(57, 9).u8(3).u8(3).take(),
                       BodyWriter(57, 9).u8(3).u8(2).take(), BodyWriter(57, 9).u8(3).u8(4).take(),
                       BodyWriter(57, 9).u8(4).take()}));
  EXPECT_FALSE(game->Playing);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 80));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/paid_cards_over.png", ShownFrame(), 800, 600),
            "");

  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*PokeForm->CloseButton)), nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(PokeForm->Visible);
  EXPECT_EQ(e2e::Requests(*demo, 57, 9).back(), BodyWriter(57, 9).u8(2).take());
}

TEST_F(E2ePaidGames, AHoleIsArmedDugAndItsPrizeRisesByClicks) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = Begin(choice, "dig", Scene::kDigType);
  ASSERT_TRUE(demo);
  ASSERT_TRUE(DigHoleForm && TimedMsgBox2 && GameStartForm);
  TDigHole* game = SportManage->Game<TDigHole>(Scene::kDigType);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return DigHoleForm->Visible && game->Points == 520; }, 120))
      << e2e::FirstFailure(*demo);
  // Row 2, column 3.
  const std::string hole = e2e::PointText(2 * 83 + 115 + 38, 83 + 26 + 38);
  ASSERT_TRUE(Run(
      e2e::ClickAt(hole), nullptr, [&] { return game->Playing; }, 60));
  EXPECT_TRUE(e2e::Requests(*demo, 71, Scene::kDigType).empty()) << "the first click only arms";
  ASSERT_TRUE(Run(
      "2 move " + hole + "\n3 press " + hole + " left\n4 release " + hole + " left\n", nullptr,
      [&] { return game->PrizeShown && game->DigStep >= 45; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 71, Scene::kDigType),
            std::vector<std::string>{BodyWriter(71, Scene::kDigType).u8(1).u8(0).take()});
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/paid_dig_prize.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return !game->Digging && TimedMsgBox2->Visible; }, 60));
  EXPECT_NE(TimedMsgBox2->Text.find("Obtain 1 pcs Lucky Clover"), std::string::npos)
      << TimedMsgBox2->Text;
  EXPECT_TRUE(game->Dug[size_t(TDigHole::HoleIndex(2, 3))]);
  EXPECT_TRUE(game->Playing) << "the next dig is paid at once";

  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*DigHoleForm->CloseButton)), nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(DigHoleForm->Visible);
}

TEST_F(E2ePaidGames, TheTelescopesCoverFollowsTheMouseAndTheExitPanelLeaves) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = Begin(choice, "telescope", Scene::kTelescopeType);
  ASSERT_TRUE(demo);
  ASSERT_TRUE(GameExplain && GameStartForm);
  THv_Telescope* view = SportManage->Game<THv_Telescope>(Scene::kTelescopeType);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(GameStartForm->Visible);
  ASSERT_TRUE(Run(
      "2 move 300 250\n", nullptr, [] { return GameExplain->Visible; }, 60));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/paid_telescope.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*GameExplain->ExitButton)), nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  size_t results = 0;
  for (const std::string& body : e2e::Requests(*demo, 57, 1))
    results += body == BodyWriter(57, 1).u8(0).take();
  EXPECT_EQ(results, 1u);
  EXPECT_FALSE(GameExplain->Visible);
}

// The demo server's rules for the card and dig-hole games, played by
// requests written straight to the connection (the clicks are the tests
// above): picks are numbered 1 to 4 within a game, a new play starts the
// count again, and a dig finds the demo's prize.
TEST_F(E2ePaidGames, TheDemoServerAnswersTheCardAndDigRequests) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && PokeForm && FConnect);
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(2, 2).bytes("guess").take()));
  ASSERT_TRUE(Pump([] { return SportManage->GameType == Scene::kPokeType; }))
      << e2e::FirstFailure(*demo);
  TPoke* game = SportManage->Game<TPoke>(Scene::kPokeType);
  ASSERT_NE(game, nullptr);
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play);
    game->PayKind = 1;
    FConnect->Send(71, Scene::kPokeType, 0);
    ASSERT_TRUE(Pump([&] { return game->Dealing; })) << e2e::FirstFailure(*demo);
    ASSERT_TRUE(Pump([&] { return game->Playing && !game->Dealing; })) << e2e::FirstFailure(*demo);
    game->ChosenCard = 6;
    FConnect->Send(57, 9, 3);
    ASSERT_TRUE(Pump([] { return PokeForm->CardValue[6] == Scene::kPokeValues[5]; }))
        << e2e::FirstFailure(*demo);
    EXPECT_EQ(PokeForm->Stage, 1) << "each play counts its picks from 1";
  }
  FConnect->Send(57, 9, 4);
  ASSERT_TRUE(Pump([] { return PokeForm->CardValue[1] == Scene::kPokeValues[0]; }))
      << e2e::FirstFailure(*demo);
  game->Quit(0);
  ASSERT_TRUE(Pump([] { return SportManage->GameType == 0; })) << e2e::FirstFailure(*demo);

  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(2, 2).bytes("dig").take()));
  ASSERT_TRUE(Pump([] { return SportManage->GameType == Scene::kDigType; }))
      << e2e::FirstFailure(*demo);
  TDigHole* dig = SportManage->Game<TDigHole>(Scene::kDigType);
  ASSERT_NE(dig, nullptr);
  dig->PayKind = 1;
  FConnect->Send(71, Scene::kDigType, 0);
  ASSERT_TRUE(Pump([&] { return dig->PrizeItemId == Scene::kDigPrize; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(dig->PrizeCount, Scene::kDigCount);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

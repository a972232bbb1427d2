// The memory game as the program builds it, headless, against the demo
// server of --demo-minigame: "memory" typed into the local chat starts it
// with its rules page, Start shows the board, the player clicks the covers
// by the mouse, and the result (57/1) goes to the server, which ends the
// game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/memory/memory_game.h"
#include "minigames/memory/memory_game_form.h"
#include "minigames/sport_manage.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

std::string MemoryCentre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

class E2eMemoryGame : public e2e::InputClientFixture {
 protected:
  E2eMemoryGame() { platform::SetRng(&rng_); }
  ~E2eMemoryGame() override { platform::SetRng(nullptr); }

  TSport_MemoryGame* Open() {
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return nullptr;
    EXPECT_TRUE(Run(
        "2 move " + MemoryCentre(*InputBar->TextBox) + "\n3 click " +
            MemoryCentre(*InputBar->TextBox) + "\n4 text memory\n5 key 13\n",
        nullptr, [] { return SportManage->GameType == Scene::kMemoryType; }, 120));
    EXPECT_TRUE(GameStartForm && GameStartForm->Visible) << "the rules page";
    return RunningMemoryGame();
  }
  // Until the numbers of a turn are covered.
  bool UntilCovered(TSport_MemoryGame& game) {
    return Run(
        "", nullptr,
        [&] { return game.Phase == TSport_MemoryGame::kPlaying && !game.NumbersShown; }, 400);
  }
  bool ClickCell(TSport_MemoryGame& game, int32_t slot) {
    const TSport_UnitMemoryGame& c = game.Cells[size_t(slot)];
    const std::string at = std::to_string(c.X + 19) + " " + std::to_string(c.Y + 18);
    return Run(
        "2 move " + at + "\n3 click " + at + "\n", nullptr, [] { return true; }, 10);
  }
  static size_t Reports(const fixtures::FakeGameServer& demo, uint8_t result) {
    const auto& got = demo.Received();
    return size_t(
        std::count(got.begin(), got.end(), fixtures::BodyWriter(57, 1).u8(result).take()));
  }

  // A fixed source: the same numbers and places every run.
  platform::ScriptedRng rng_{{2, 5, 1, 50, 30, 200, 150, 100, 220}};
};

TEST_F(E2eMemoryGame, ATurnIsWonByClickingTheCoversInOrderAndAMissCostsAHeart) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  TSport_MemoryGame* game = Open();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + MemoryCentre(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return !GameStartForm->Visible && MemoryGameForm && MemoryGameForm->Visible; }, 60));
  ASSERT_TRUE(UntilCovered(*game));
  EXPECT_EQ(game->CellsPlaced, 4) << "three numbers on the first turn";
  EXPECT_LT(game->Cells[1].Number, game->Cells[2].Number);
  EXPECT_LT(game->Cells[2].Number, game->Cells[3].Number);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/memory_turn.png", ShownFrame(), 800, 600), "");
  // The smallest first: every cover opens and the turn is won.
  for (int32_t s = 1; s <= 3; ++s)
    ASSERT_TRUE(ClickCell(*game, s));
  EXPECT_EQ(game->Turns, 1);
  EXPECT_EQ(game->Lives, 3);
  EXPECT_TRUE(game->TurnComplete);
  // The next turn: a cover out of order is a miss.
  ASSERT_TRUE(UntilCovered(*game));
  EXPECT_EQ(game->Turns, 1);
  ASSERT_TRUE(ClickCell(*game, 2));
  EXPECT_EQ(game->Lives, 2);
  EXPECT_TRUE(game->Miss);
  EXPECT_EQ(Reports(*demo, 0), 0u);
  // Close gives up: one loss reported and the server ends the game.
  ASSERT_TRUE(Run(
      "2 click " + MemoryCentre(*MemoryGameForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u);
  EXPECT_FALSE(MemoryGameForm->Visible);
}

// The demo's rules by requests: the word starts the game, a result ends it.
TEST(E2eMemoryGameRules, TheWordStartsTheGameAndAResultEndsIt) {
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("memory").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kMemoryType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(57, 1).u8(1).take()),
            std::vector<std::string>{fixtures::BodyWriter(57, 2).take()});
}

}  // namespace

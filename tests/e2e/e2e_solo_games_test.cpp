// The solo score games as the program builds them, headless, against the
// demo server of --demo-minigame: a word typed into the local chat starts
// a game with its rules page, Start begins it, the player plays by the
// mouse, and the result (57/1) goes to the server, which ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/boxing/boxing_form.h"
#include "minigames/boxing/boxing_game2.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/memory/memory_game.h"
#include "minigames/memory/memory_game_form.h"
#include "minigames/sheep_dream/sheep_dream.h"
#include "minigames/sport_manage.h"
#include "minigames/water_man/water_man.h"
#include "minigames/water_man/water_man_form.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/solo_game_fixture.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

class E2eSoloGames : public e2e::SoloGameFixture {
 protected:
  E2eSoloGames() : SoloGameFixture({2, 5, 1, 50, 30, 200, 150, 100, 220}) {}

  // Until the numbers of a turn are covered.
  bool UntilCovered(TSport_MemoryGame& game) {
    // Needs both conditions, since NumbersShown can be false outside of play too. Returns Run's
    // result, so callers wrap it in ASSERT_TRUE and a turn that never gets covered stops the test.
    return Run(
        "", nullptr,
        [&] { return game.Phase == TSport_MemoryGame::kPlaying && !game.NumbersShown; }, 400);
  }
  // Clicks a point inside the cell: one at 100, 200 is clicked at 119, 218. The condition is true
  // at once, so success says nothing about the effect of the click; callers check Turns, Lives or
  // Miss. The slot is not checked against the range of Cells.
  bool ClickCell(TSport_MemoryGame& game, int32_t slot) {
    const TSport_UnitMemoryGame& c = game.Cells[size_t(slot)];
    const std::string at = std::to_string(c.X + 19) + " " + std::to_string(c.Y + 18);
    return Run(
        "2 move " + at + "\n3 click " + at + "\n", nullptr, [] { return true; }, 10);
  }

  // A fixed source: the same numbers and places every run.
};

TEST_F(E2eSoloGames, ATurnIsWonByClickingTheCoversInOrderAndAMissCostsAHeart) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("memory", Scene::kMemoryType);
  TSport_MemoryGame* game = RunningMemoryGame();
  if (HasFatalFailure() || !game) return;
  // MemoryGameForm is tested for null before Visible, as the wait may look at it before the form
  // has been made.
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return !GameStartForm->Visible && MemoryGameForm && MemoryGameForm->Visible; }, 60));
  ASSERT_TRUE(UntilCovered(*game));
  // Slots are used from 1, so three covers in slots 1 to 3 leave the count at 4.
  EXPECT_EQ(game->CellsPlaced, 4) << "three numbers on the first turn";
  // Numbers rising with the slot are what lets the loop below click slots 1, 2, 3 and call it the
  // right order.
  EXPECT_LT(game->Cells[1].Number, game->Cells[2].Number);
  EXPECT_LT(game->Cells[2].Number, game->Cells[3].Number);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/memory_turn.png", ShownFrame(), 800, 600), "");
  // The smallest first: every cover opens and the turn is won.
  for (int32_t s = 1; s <= 3; ++s)
    ASSERT_TRUE(ClickCell(*game, s));
  // Checked before the next wait, because the game then goes on to a new turn and TurnComplete
  // belongs to the one just won.
  EXPECT_EQ(game->Turns, 1);
  EXPECT_EQ(game->Lives, 3);
  EXPECT_TRUE(game->TurnComplete);
  // The next turn: a cover out of order is a miss.
  ASSERT_TRUE(UntilCovered(*game));
  // Still 1: the second turn is under way but not yet won.
  EXPECT_EQ(game->Turns, 1);
  // Slot 2 goes first while slot 1 is still covered, which breaks the order and takes Lives from 3
  // to 2.
  ASSERT_TRUE(ClickCell(*game, 2));
  EXPECT_EQ(game->Lives, 2);
  EXPECT_TRUE(game->Miss);
  // A miss with hearts left does not end the game, so no result may have gone out yet.
  EXPECT_EQ(Reports(*demo, 0), 0u);
  // Close gives up: one loss reported and the server ends the game.
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*MemoryGameForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u);
  EXPECT_FALSE(MemoryGameForm->Visible);
}

TEST_F(E2eSoloGames, TheSheepDreamsFigureIsStruckByAClickAndExitGivesUp) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("sheep", Scene::kSheepType);
  Tsport_SheepDream* game = RunningSheepDream();
  if (HasFatalFailure() || !game) return;
  // The word "sheep" is answered with a last byte of 1 and "pig" with 2, so this shows that the
  // byte reached the game.
  EXPECT_EQ(game->Variant, 1);
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return !GameStartForm->Visible && GameExplain->Visible; }, 60));
  // Until a figure to be struck stands risen, then a click over it.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return Tsport_SheepDream::ToStrike(game->Kind) && game->Rise == 0; },
      400));
  // Taken now and not assumed to be the starting count, because the wait above may have let other
  // figures come and go.
  const int32_t lives = game->Lives;
  // The last move takes the pointer away from the figure after the click, so it does not rest over
  // the strike in the picture.
  ASSERT_TRUE(Run(
      "2 move 360 280\n3 click 360 280\n4 move 700 100\n", nullptr, [&] { return game->Struck; },
      10));
  EXPECT_EQ(game->Score, 1);
  EXPECT_EQ(game->Lives, lives);
  // Struck is set before the hammer has reached this frame; waiting for it gives the picture a
  // fixed moment.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->HammerFrame == 2; }, 20));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/sheep_dream_strike.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u) << "leaving reports a loss once";
}

// The one game here that is won by punches and closes by itself: no exit is clicked, and the
// report expected at the end is a win.
TEST_F(E2eSoloGames, ThreeTopPunchesKnockTheBoxingMonsterOut) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("boxing", Scene::kBoxing2Type);
  TSportBoxing2* game = RunningBoxing2();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return !GameStartForm->Visible && BoxingForm2 && BoxingForm2->Visible; }, 60));
  // Neither a win nor a loss may be out before the first punch, or the count at the end would
  // prove nothing.
  EXPECT_TRUE(Reports(*demo, 1) == 0 && Reports(*demo, 0) == 0);
  const std::string boxer = e2e::CentreOf(*BoxingForm2->BoxerButton);
  // The pointer has to be over the boxer first, so that the clicks in the loop need no move of
  // their own and can follow the bar at once.
  ASSERT_TRUE(Run(
      "1 move " + boxer + "\n", nullptr, [&] { return game->Hover == 1; }, 10));
  // Counts from 1 so that punch equals the game's own count after the click: the first pass waits
  // for Punches == 1, the third for 3. Waiting for Punching to clear keeps a click from falling
  // into the punch before.
  for (int32_t punch = 1; punch <= 3; ++punch) {
    // The bar at its top, then at once a click on the boxer.
    ASSERT_TRUE(Run(
        "", nullptr, [&] { return game->BarSteps == 10 && !game->Punching; }, 200));
    ASSERT_TRUE(Run(
        "1 click " + boxer + "\n", nullptr, [&] { return game->Punches == punch; }, 200))
        << "punch " << punch;
  }
  // Three punches at the top of the bar use up all that remained; a weaker one would leave
  // something here.
  EXPECT_EQ(game->Grade.Remaining, 0);
  // Lets the ending run a few counts, so the picture shows the knock-out, yet is taken before the
  // game closes.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->EndCount >= 5; }, 200));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/boxing_knock_out.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 1), 1u) << "the win, once";
}

TEST_F(E2eSoloGames, PipesLaidFromTheTapToTheDrainWin) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  // Has to come before Open, since the pieces are drawn from these values. With crossings
  // everywhere, any piece fits both the straight runs and the corner.
  values_ = {0};  // every piece a crossing
  Open("pipes", Scene::kWaterManType);
  TSportWaterMan* game = RunningWaterMan();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->State == TSportWaterMan::kPlaying; }, 300));
  // Down the right edge, then along the bottom to the drain.
  std::vector<std::pair<int32_t, int32_t>> cells;
  // Row first, then column: eight cells from (0, 7) to (7, 7). The second loop starts at column 6
  // so the corner is not listed twice and adds seven, for fifteen in all.
  for (int32_t r = 0; r <= 7; ++r)
    cells.emplace_back(r, 7);
  for (int32_t c = 6; c >= 0; --c)
    cells.emplace_back(7, c);
  // Leaves out the last cell, so fourteen pieces are laid and the path is one short of the drain.
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    // The click goes 22 pixels in from the cell's top left: a cell at 100, 200 is clicked at 122,
    // 222.
    const TRect at = game->CellRect(cells[i].first, cells[i].second);
    const std::string p = std::to_string(at.Left + 22) + " " + std::to_string(at.Top + 22);
    ASSERT_TRUE(Run(
        "1 move " + p + "\n2 click " + p + "\n", nullptr, [] { return true; }, 5));
  }
  // The gap at (7, 0) must hold back the win; only then does the next click prove that the last
  // piece decides it.
  EXPECT_EQ(game->State, TSportWaterMan::kPlaying);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/pipes_laid.png", ShownFrame(), 800, 600), "");
  const TRect last = game->CellRect(7, 0);
  const std::string p = std::to_string(last.Left + 22) + " " + std::to_string(last.Top + 22);
  ASSERT_TRUE(Run(
      "1 click " + p + "\n", nullptr, [&] { return game->State == TSportWaterMan::kWon; }, 10));
  // The win is seen first and the close is awaited apart from it, since the game stays open until
  // the server has answered the result.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 300))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 1), 1u);
}

// The demo's rules by requests: the words start the games, a result ends it.
TEST(E2eSoloGamesRules, TheWordsStartTheGamesAndAResultEndsIt) {
  // The request is a chat message, 2/2, holding just the word; the answer opens the game by its
  // type.
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("memory").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kMemoryType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("sheep").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kSheepType).u16(0).u8(1).take()});
  // Same type as "sheep"; the last byte alone, 2 in place of 1, tells the two apart.
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("pig").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kSheepType).u16(0).u8(2).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("boxing").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kBoxing2Type).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("pipes").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kWaterManType).u16(0).u8(0).take()});
  // A result sent by the player is answered with a bare 57/2, which carries nothing after its two
  // leading bytes.
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(57, 1).u8(1).take()),
            std::vector<std::string>{fixtures::BodyWriter(57, 2).take()});
}

}  // namespace

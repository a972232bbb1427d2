// Five in a row as the program builds it, headless, against the demo server
// of --demo-minigame (fixtures::MiniGameAnswers): "five" typed into the
// local chat starts the game; Start on the rules page enters the hall, where
// Ben waits at table 2; a press on table 1's sit button opens the stake
// window, a typed stake and OK take the seat, Ben moves over and the start
// question's OK makes the server begin. Presses on the board put the black
// stones along row 8, the server answers each one row lower, and the fifth
// closes the row: it blinks, "You Win" shows, and five seconds after the end
// the client is back in the hall. Close leaves the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/gobang/gobang_form.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/sport_manage.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

std::string Five(std::initializer_list<int> fields) {
  fixtures::BodyWriter b(57, 11);
  for (int f : fields)
    b.u8(uint8_t(f));
  return b.take();
}

size_t Count(const fixtures::FakeGameServer& server, const std::string& body) {
  const auto& got = server.Received();
  return size_t(std::count(got.begin(), got.end(), body));
}

// The screen point in the middle of a board cell.
std::string Cell(int column, int row) {
  return std::to_string(TGobang::kCellsLeft + TGobang::kCell * (column - 1) + 12) + " " +
         std::to_string(TGobang::kCellsTop + TGobang::kCell * (row - 1) + 12);
}

using E2eFive = e2e::InputClientFixture;

TEST_F(E2eFive, AStakedGameIsWonByClicksAndTheHallComesBack) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && GameStartForm && GobangForm && GobangForm->Ante && AskMsgBox);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text five\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kFiveType; }, 120))
      << e2e::FirstFailure(*demo);
  TGobang* game = RunningGobang();
  ASSERT_NE(game, nullptr);

  // --- The hall: Ben waits at table 2. ---
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] {
        return GobangForm->Visible && game->Tables[2].Place1 == int32_t(Scene::kFiveOpponentId);
      },
      120))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(game->InHall(Scene::kFiveOpponentId));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return GobangForm->TableFields[2].Stake->Visible; }, 30));
  EXPECT_EQ(GobangForm->TableFields[2].Stake->Text, "100");

  // --- Table 1 with a typed stake of 50. ---
  gobang::TAnteForm& ante = *GobangForm->Ante;
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GobangForm->TableFields[1].Sit) + "\n", nullptr,
      [&] { return ante.Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*ante.Amount) + "\n3 key 8\n4 text 50\n", nullptr,
      [&] { return StakeNumber(ante.Amount->Text) == 50; }, 60))
      << "'" << ante.Amount->Text << "'";
  ASSERT_TRUE(Run(
      "2 click " + Centre(*ante.OkButton) + "\n", nullptr,
      [] { return AskMsgBox->Visible && AskMsgBox->OkButton->Visible; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, Five({3, Scene::kFiveTable, 1})), 1u) << "table 1, stake code 1";
  EXPECT_FALSE(ante.Visible);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return game->TableView == 1; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, Five({4})), 1u);
  EXPECT_EQ(game->Tables[1].Colour, 1) << "the opener plays black";

  // --- Five stones along row 8; the server answers each one row lower. ---
  for (int column = 1; column <= 5; ++column) {
    const int cell = (column - 1) * 15 + Scene::kFiveRow - 1;
    ASSERT_TRUE(Run(
        "2 move " + Cell(column, Scene::kFiveRow) + "\n3 click " + Cell(column, Scene::kFiveRow) +
            "\n",
        nullptr, [&] { return column == 5 ? game->Ended == 1 : game->Tables[1].Waiting == 0; },
        120))
        << column << " " << e2e::FirstFailure(*demo);
    EXPECT_EQ(Count(*demo, Five({5, cell})), 1u) << column;
    EXPECT_EQ(game->Board[size_t(column)][size_t(Scene::kFiveRow)], 1);
  }
  EXPECT_EQ(game->ResultText, "You Win ");

  // The row blinks: hidden between 0.5 and 1 s after the end.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Board[1][Scene::kFiveRow] == 4; }, 60));
  EXPECT_EQ(game->Board[5][Scene::kFiveRow], 4);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Board[1][Scene::kFiveRow] == 1; }, 60));
  // After three seconds the row stays and the result is written over the
  // board.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->SoundPending == 0; }, 200));
  Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/five_win.png", ShownFrame(), 800, 600), "");

  // Five seconds after the end the client leaves the table on its own.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->TableView == 0 && Count(*demo, Five({6})) == 1; }, 200))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return GobangForm->TableFields[1].Sit->Visible; }, 60));
  EXPECT_EQ(game->Tables[1].Place1, 0) << "the server freed the table";
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GobangForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, fixtures::BodyWriter(57, 1).u8(0).take()), 1u);
  // The leave follows the result in the send queue.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return Count(*demo, Five({2})) == 1; }, 30));
  EXPECT_FALSE(GobangForm->Visible);
}

// The demo rules answer the game's requests as a script would.
TEST(FiveDemo, TheRulesAnswerTheGamesRequests) {
  const auto answers = [](const std::string& body) { return fixtures::MiniGameAnswers(body); };
  const auto hall = answers(Five({1}));
  ASSERT_EQ(hall.size(), 3u);
  EXPECT_EQ(hall[0], fixtures::BodyWriter(57, 11)
                         .u8(1)
                         .u16(2)
                         .u32(Scene::kFiveOwnId)
                         .u32(Scene::kFiveOpponentId)
                         .take());
  EXPECT_EQ(hall[1], Five({2, Scene::kFiveOpponentTable, Scene::kFiveOpponentStake}));
  const auto seat = answers(Five({3, 5, 2}));
  ASSERT_EQ(seat.size(), 4u) << "the stake, the seat, Ben leaving his table and sitting beside";
  EXPECT_EQ(seat[0], Five({2, 5, 2}));
  EXPECT_EQ(seat[1], fixtures::BodyWriter(57, 11).u8(3).u8(5).u8(1).u32(Scene::kFiveOwnId).take());
  EXPECT_EQ(answers(Five({4})), std::vector<std::string>{Five({5, Scene::kFiveTable})});
  EXPECT_EQ(answers(Five({5, 14})),
            (std::vector<std::string>{Five({6, 1, 1, 14}), Five({6, 1, 2, 13})}))
      << "a stone on a row's last column is answered one column back";
  const auto won = answers(Five({5, Scene::kFiveWinningCell}));
  ASSERT_EQ(won.size(), 2u);
  EXPECT_EQ(won[1].substr(0, 5), Five({6, 2, 1}));
  EXPECT_EQ(won[1].size(), 10u) << "the five cells of the row";
  EXPECT_EQ(answers(Five({6})).size(), 2u) << "both places emptied";
  EXPECT_TRUE(answers(Five({3, 5})).empty()) << "a cut seat";
  EXPECT_TRUE(answers(Five({5})).empty()) << "a cut move";
  EXPECT_TRUE(answers(Five({9})).empty());
}

}  // namespace

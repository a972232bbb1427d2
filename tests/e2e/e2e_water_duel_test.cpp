// The water duel as the program builds it, headless, against the demo
// server of --demo-minigame (fixtures::WaterDuelAnswers): "water" typed in
// the local chat starts it (57/1 type 41); Start enters the hall (106/11/1),
// a seat click opens the stake window, 50 and OK sit down with that stake
// (106/11/3), the opponent sits beside and the first player is asked "Start
// the game?"; OK starts the match (106/11/4). After the countdown, clicks
// on the board lay pieces (106/11/5), each taken and wet; the piece over
// the outlet wins. Three seconds later the hall is back; Close leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/stake_hall.h"
#include "minigames/sport_manage.h"
#include "minigames/water/water_form.h"
#include "minigames/water/water_main.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

std::string CellCentre(const TWaterMain& game, int32_t row, int32_t col) {
  const TRect r = game.CellRect(row, col);
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

size_t Count(const fixtures::FakeGameServer& server, const std::string& body) {
  const auto& got = server.Received();
  return size_t(std::count(got.begin(), got.end(), body));
}

std::string Place(uint32_t row, uint32_t col) {
  return fixtures::BodyWriter(106, 11).u8(5).u32(row).u32(col).take();
}

class E2eWaterDuel : public e2e::InputClientFixture {};

TEST_F(E2eWaterDuel, TheHallSeatsStakesAndStartsAndTheBoardIsWonByClicks) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && WaterForm && water::AnteForm && AskMsgBox && LocalPlayer);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text water\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kWaterType; }, 120))
      << e2e::FirstFailure(*demo);
  TWaterMain* game = RunningWater();
  ASSERT_NE(game, nullptr);

  // The hall: Start enters it and the server lists its players.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return WaterForm->Visible && game->Hall.Contains(Scene::kWaterOpponent); }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, fixtures::BodyWriter(106, 11).u8(1).take()), 1u);

  // A seat of an empty table opens the stake window; a second click closes it.
  const std::string seat = Centre(*WaterForm->SeatButtons[1]);
  ASSERT_TRUE(Run(
      "2 click " + seat + "\n", nullptr, [] { return water::AnteForm->Visible; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + seat + "\n", nullptr, [] { return !water::AnteForm->Visible; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + seat + "\n", nullptr, [] { return water::AnteForm->Visible; }, 30));
  LocalPlayer->Gold = 120;
  // 200 is more than the 120 gold held: the amount stays.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*water::AnteForm->AmountButtons[3]) + "\n", nullptr,
      [] { return TimedMsgBox->Visible; }, 30));
  EXPECT_EQ(water::AnteForm->AmountField->Text, "     0");
  ASSERT_TRUE(Run(
      "2 click " + Centre(*water::AnteForm->AmountButtons[1]) + "\n", nullptr,
      [] { return water::AnteForm->AmountField->Text == "    50"; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*water::AnteForm->OkButton) + "\n", nullptr,
      [&] { return AskMsgBox->Visible && game->Figure(1, 2).CharId == Scene::kWaterOpponent; },
      120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, fixtures::BodyWriter(106, 11).u8(3).u8(1).u8(1).take()), 1u)
      << "table 1 with stake code 1 (50 gold)";
  EXPECT_EQ(AskMsgBox->Text, "Start the game?");
  EXPECT_EQ(game->Figure(1, 1).CharId, Scene::kWaterOwnId);
  EXPECT_EQ(WaterForm->StakeLabels[1]->Text, "50");
  EXPECT_FALSE(water::AnteForm->Visible);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_FALSE(WaterForm->SeatButtons[1]->Visible) << "both seats are taken";
  EXPECT_EQ(WaterForm->Seat2Labels[1]->Visible, true);
  // Both figures at the table with the stake under them, and the question.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/water_duel_hall.png", ShownFrame(), 800, 600),
            "");

  // OK starts the match; the countdown runs five seconds.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return game->InMatch == 1 && game->Queue[4].Kind != 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, fixtures::BodyWriter(106, 11).u8(4).take()), 1u);
  // A click during the countdown sends nothing.
  Play("2 click " + CellCentre(*game, 0, 5) + "\n");
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Phase == TWaterMain::kPlaying; }, 400));
  EXPECT_EQ(Count(*demo, Place(0, 5)), 0u);
  EXPECT_TRUE(WaterForm->ReturnButton->Visible);
  EXPECT_FALSE(WaterForm->CloseButton->Visible);

  // Two pieces down the outlet's column; the lower one wins.
  ASSERT_TRUE(Run(
      "2 click " + CellCentre(*game, 0, 5) + "\n", nullptr,
      [&] { return game->Board[0][5].Wet != 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, Place(0, 5)), 1u);
  EXPECT_EQ(game->Board[0][5].Wet, 256) << "read from the column's last byte on";
  EXPECT_EQ(game->Board[0][5].Kind, int32_t(Scene::kWaterQueue[4]));
  ASSERT_TRUE(Run(
      "2 click " + CellCentre(*game, 7, 5) + "\n", nullptr, [&] { return game->ResultByte == 1; },
      120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, Place(7, 5)), 1u);
  EXPECT_EQ(game->CounterA, 2);
  Play("2 move " + CellCentre(*game, 3, 2) + "\n");
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/water_duel_won.png", ShownFrame(), 800, 600),
            "");

  // Three seconds after the result the hall is back; Close leaves the game.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->InMatch == 0; }, 200));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_TRUE(WaterForm->CloseButton->Visible);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*WaterForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(Run(
      "", nullptr, [&] { return Count(*demo, fixtures::BodyWriter(106, 11).u8(2).take()) == 1; },
      60))
      << "leaving the hall";
  EXPECT_FALSE(WaterForm->Visible);
}

// The demo rules answer the duel's requests as a script would.
TEST(WaterDuelDemo, TheRulesAnswerTheDuelsRequests) {
  fixtures::WaterDemoState state;
  const auto answers = [&](std::string body) { return fixtures::WaterDuelAnswers(state, body); };
  using fixtures::BodyWriter;
  EXPECT_EQ(answers(BodyWriter(106, 11).u8(1).take()),
            std::vector<std::string>{BodyWriter(106, 11)
                                         .u8(1)
                                         .u16(2)
                                         .u32(Scene::kWaterOwnId)
                                         .u32(Scene::kWaterOpponent)
                                         .take()});
  const auto seat = answers(BodyWriter(106, 11).u8(3).u8(4).u8(2).take());
  ASSERT_EQ(seat.size(), 3u);
  EXPECT_EQ(seat[1], BodyWriter(106, 11).u8(2).u8(4).u8(2).take());
  EXPECT_EQ(state.Table, 4);
  const auto start = answers(BodyWriter(106, 11).u8(4).take());
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0], BodyWriter(106, 11).u8(5).u8(4).take());
  EXPECT_EQ(answers(Place(2, 2)).size(), 3u) << "taken, wet and counted";
  EXPECT_EQ(answers(Place(7, Scene::kWaterOutlet)).back(),
            BodyWriter(106, 11).u8(13).u8(3).u8(0).take());
  EXPECT_TRUE(answers(BodyWriter(106, 11).take()).empty());
}

}  // namespace

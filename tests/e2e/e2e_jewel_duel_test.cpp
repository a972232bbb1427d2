// The jewel duel as the program builds it, headless, against the demo
// server of --demo-minigame (fixtures::JewelDuelAnswers): "jewel" typed in
// the local chat starts it (57/1 type 44); Start enters the hall (106/10/1),
// a seat opens the stake window, 100 and OK sit down (106/10/3), the
// opponent sits beside and "Start the game?" OK starts the match
// (106/10/4). After the countdown the player picks a jewel of row 7 and its
// right-hand neighbour with the mouse (106/10/5); the swap lines up three
// 6s, which vanish, and the jewels above fall in with the refill. The
// settled board (106/10/7) wins; three seconds later the hall is back.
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
#include "minigames/ice_cream/ice_cream_form.h"
#include "minigames/ice_cream/ice_cream_game.h"
#include "minigames/sport_manage.h"
#include "minigames/touch/touch_form.h"
#include "minigames/touch/touch_main.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;
using fixtures::BodyWriter;

std::string CellCentre(const TTouchMain& game, int32_t row, int32_t col) {
  const TRect r = game.CellRect(row, col);
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

// A click from frame F on: the pointer there, press, release.
std::string ClickFrom(int F, const std::string& P) {
  return std::to_string(F) + " move " + P + "\n" + std::to_string(F + 1) + " press " + P +
         " left\n" + std::to_string(F + 2) + " release " + P + " left\n";
}

size_t Count(const fixtures::FakeGameServer& server, const std::string& body) {
  const auto& got = server.Received();
  return size_t(std::count(got.begin(), got.end(), body));
}

std::string Swap(uint32_t r1, uint32_t c1, uint32_t r2, uint32_t c2) {
  return BodyWriter(106, 10).u8(5).u32(r1).u32(c1).u32(r2).u32(c2).take();
}

class E2eJewelDuel : public e2e::InputClientFixture {};

TEST_F(E2eJewelDuel, TheHallStartsTheMatchAndAMouseSwapRemovesAndFalls) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && TouchForm && TouchAnte && AskMsgBox && LocalPlayer);
  ASSERT_TRUE(Run(
      "2 move " + e2e::Centre(*InputBar->TextBox) + "\n3 click " + e2e::Centre(*InputBar->TextBox) +
          "\n4 text jewel\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kJewelType; }, 120))
      << e2e::FirstFailure(*demo);
  TTouchMain* game = RunningTouch();
  ASSERT_NE(game, nullptr);

  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*GameStartForm->StartButton)), nullptr,
      [&] { return TouchForm->Visible && game->Hall.Contains(Scene::kWaterOpponent); }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, BodyWriter(106, 10).u8(1).take()), 1u);

  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*TouchForm->SeatButtons[1])), nullptr,
      [] { return TouchAnte->Visible; }, 30));
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*TouchAnte->AmountButtons[2])), nullptr,
      [] { return TouchAnte->AmountField->Text == "   100"; }, 30));
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*TouchAnte->OkButton)), nullptr,
      [&] { return AskMsgBox->Visible && game->Figure(1, 2).CharId == Scene::kWaterOpponent; },
      120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, BodyWriter(106, 10).u8(3).u8(1).u8(2).take()), 1u)
      << "table 1 with stake code 2 (100 gold)";
  EXPECT_EQ(AskMsgBox->Text, "Start the game?");
  for (int i = 0; i < 3; ++i)
    Frame();

  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return game->InMatch == 1 && game->Board[7][7].Kind == 1; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, BodyWriter(106, 10).u8(4).take()), 1u);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Phase == TTouchMain::kPlaying; }, 400));
  EXPECT_TRUE(TouchForm->ReturnButton->Visible);
  EXPECT_FALSE(TouchForm->CloseButton->Visible);

  // A swap the server refuses leaves the board and allows a new pick.
  ASSERT_TRUE(Run(
      ClickFrom(2, CellCentre(*game, 1, 1)) + ClickFrom(6, CellCentre(*game, 1, 2)), nullptr,
      [&] { return Count(*demo, Swap(1, 1, 1, 2)) == 1 && game->ClickCount == 0; }, 120))
      << e2e::FirstFailure(*demo);
  game->Board[1][1].Mark = -1;

  // The jewel of row 7, column 3, then its right-hand neighbour: three 6s
  // line up in row 7 and go.
  ASSERT_TRUE(Run(
      ClickFrom(2, CellCentre(*game, 7, 3)) + ClickFrom(6, CellCentre(*game, 7, 4)), nullptr,
      [&] { return game->CurrentStage == TTouchMain::kFall; }, 200))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, Swap(7, 3, 7, 4)), 1u) << "the swap goes out byte for byte";
  Frame();
  // The removed row 7 empty under the combo flash, the jewels above about
  // to fall.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/jewel_duel_fall.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->ResultByte == 1; }, 300))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(game->Board[1][1].Kind, int32_t(Scene::kJewelRefill[0])) << "the refill came in";
  EXPECT_EQ(game->Board[7][1].Kind, 1 + (5 + 0) % 6) << "row 6's jewel fell into row 7";
  EXPECT_EQ(Count(*demo, BodyWriter(106, 10).u8(7).take()), 1u) << "settled once";
  EXPECT_EQ(game->CounterA, 3);

  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->InMatch == 0; }, 300));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(game->Tables[1].InPlay, 0) << "both players left the table after the result";
  EXPECT_EQ(game->Tables[1].Seat1, 0u);
  EXPECT_EQ(game->Tables[1].Seat2, 0u);
  EXPECT_TRUE(TouchForm->CloseButton->Visible);
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*TouchForm->CloseButton)), nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(TouchForm->Visible);
}

// The ice-cream counter of the same demo: "icecream" starts it (57/1 type
// 22), Start shows the counter; with every draw 0 the first customer comes
// from the right to the first place and orders a cone with two red scoops.
// Clicks on the cone and twice on the red tray build it; the cone picked up
// and let go over the customer serves it for the ingredients' price.
TEST_F(E2eJewelDuel, TheIceCreamCounterServesOneCustomerByClicks) {
  platform::ScriptedRng zeros({0});
  platform::SetRng(&zeros);
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return platform::SetRng(nullptr);
  ASSERT_TRUE(Run(
      "2 move " + e2e::Centre(*InputBar->TextBox) + "\n3 click " + e2e::Centre(*InputBar->TextBox) +
          "\n4 text icecream\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kIceCreamType; }, 120))
      << e2e::FirstFailure(*demo);
  TIceCreamGame* game = RunningIceCream();
  ASSERT_TRUE(game && IceCreamGameForm);
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*GameStartForm->StartButton)), nullptr,
      [] { return IceCreamGameForm->Visible; }, 120));
  const ice_cream::TNPC& customer = game->Customers.NPCs[1];
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return customer.Servable && customer.Query.Shown; }, 800));
  EXPECT_EQ(customer.X, 119);
  EXPECT_EQ(customer.Query.Order.V, (std::array<int32_t, 10>{1, 1, 0, 0, 1, 0, 0, 0, 0, 0}));
  const auto tray = [&](int32_t kind) {
    const ice_cream::TMaterial& m = game->Materials[size_t(kind)];
    return std::to_string(m.X + m.W / 2) + " " + std::to_string(m.Y + m.H / 2);
  };
  const std::string at = std::to_string(customer.X + 40) + " " + std::to_string(customer.Y + 80);
  ASSERT_TRUE(Run(
      ClickFrom(2, tray(ice_cream::kCone)) + ClickFrom(6, tray(ice_cream::kRed)) +
          ClickFrom(10, tray(ice_cream::kRed)) + "14 move 400 560\n15 press 400 560 left\n" +
          "17 move 300 400\n19 move " + at + "\n",
      nullptr, [&] { return game->Model.Held; }, 60));
  EXPECT_EQ(game->Model.Total, 12 + 15 + 15);
  // The cone with its two scoops under the pointer, over the customer.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/ice_cream_held.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "2 release " + at + " left\n", nullptr, [&] { return customer.State == ice_cream::kHappy; },
      30));
  EXPECT_EQ(game->Score, 42);
  EXPECT_FALSE(game->Model.Held);
  EXPECT_EQ(game->Model.Values.Cone(), 0);
  platform::SetRng(nullptr);
}

// The demo rules answer the duel's requests as a script would.
TEST(JewelDuelDemo, TheRulesAnswerTheDuelsRequests) {
  fixtures::JewelDemoState state;
  const auto answers = [&](std::string body) { return fixtures::JewelDuelAnswers(state, body); };
  const auto jewel = [](uint8_t sub) { return BodyWriter(106, 10).u8(sub); };
  EXPECT_EQ(answers(jewel(1).take()),
            std::vector<std::string>{
                jewel(1).u16(2).u32(Scene::kWaterOwnId).u32(Scene::kWaterOpponent).take()});
  const auto seat = answers(jewel(3).u8(4).u8(2).take());
  ASSERT_EQ(seat.size(), 3u);
  EXPECT_EQ(seat[1], jewel(2).u8(4).u8(2).take());
  const auto start = answers(jewel(4).take());
  ASSERT_EQ(start.size(), 3u);
  EXPECT_EQ(start[0], jewel(5).u8(4).take());
  ASSERT_EQ(start[1].size(), 3u + 49 * 4);
  EXPECT_EQ(uint8_t(start[1][3 + 4 * 42]), 6) << "row 7 opens with 6 6 5 6";
  EXPECT_EQ(answers(Swap(1, 1, 1, 2)), std::vector<std::string>{jewel(10).take()});
  EXPECT_EQ(answers(Swap(7, 3, 7, 9)), std::vector<std::string>{jewel(10).take()});
  const auto swapped = answers(Swap(7, 3, 7, 4));
  ASSERT_EQ(swapped.size(), 2u);
  EXPECT_EQ(swapped[0], jewel(6).u8(7).u8(3).u8(6).u8(7).u8(4).u8(5).take());
  std::string marks(49, char(1));
  marks[42] = marks[43] = marks[44] = 0;
  EXPECT_EQ(swapped[1], jewel(7).u8(3).bytes(marks).take());
  // The result, then both seats of the table are left.
  const std::vector<std::string> leave{jewel(4).u8(4).u8(1).take(), jewel(4).u8(4).u8(2).take()};
  const auto settled = answers(jewel(7).take());
  ASSERT_EQ(settled.size(), 5u);
  EXPECT_EQ(settled[2], jewel(11).u8(3).take());
  EXPECT_EQ(std::vector<std::string>(settled.begin() + 3, settled.end()), leave);
  EXPECT_EQ(answers(jewel(8).take()),
            (std::vector<std::string>{jewel(11).u8(2).take(), leave[0], leave[1]}));
  EXPECT_TRUE(answers(BodyWriter(106, 10).take()).empty());
}

}  // namespace

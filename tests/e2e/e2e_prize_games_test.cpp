// The client as the program builds it, headless, against the demo server of
// --demo-prize-games (fixtures::PrizeGamesAnswers): "cards" typed into the
// local chat starts the turn-card game (57/1 type 30), whose card backs lie
// behind the rules page; Start there opens play, the server deals the
// twenty cards (57/14 kind 1) with their prize rows and frames; the
// window's Start pays a turn with points (71/30), the server passes the
// space check and names the winning card, the lamp runs round the ring and
// stops on it, and the prize is told once; the exit button leaves.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
#include "minigames/boxing/boxing_form.h"
#include "minigames/boxing/boxing_game.h"
#include "minigames/cat_dog/cat_dog_form.h"
#include "minigames/cat_dog/cat_dog_game.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/prize_board/prize_board_form.h"
#include "minigames/prize_board/prize_board_game.h"
#include "minigames/sport_manage.h"
#include "minigames/turn_card/turn_game_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PrizeGamesScene;

std::string LocalLine(const std::string& word) {
  return fixtures::BodyWriter(2, 2).bytes(word).take();
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

size_t Count(const fixtures::FakeGameServer& server, const std::string& body) {
  size_t n = 0;
  for (const std::string& got : server.Received())
    n += got == body;
  return n;
}

class E2ePrizeGames : public e2e::InputClientFixture {
 protected:
  E2ePrizeGames() { platform::SetRng(&rng_); }
  ~E2ePrizeGames() override { platform::SetRng(nullptr); }

  // Types a word into the local chat and presses Enter.
  bool Say(const std::string& word, const std::function<bool()>& done) {
    return Run("2 move " + e2e::Centre(*InputBar->TextBox) + "\n3 click " +
                   e2e::Centre(*InputBar->TextBox) + "\n4 text " + word + "\n5 key 13\n",
               nullptr, done, 120);
  }

  // The lamp starts on card 1.
  platform::ScriptedRng rng_{{0}};
};

TEST_F(E2ePrizeGames, TheTurnCardLampStopsOnTheServersCard) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && TurnGameForm && GameStartForm && TimedMsgBox);

  ASSERT_TRUE(Say("cards", [] { return SportManage->GameType == Scene::kTurnCardType; }))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(GameStartForm->Visible);
  EXPECT_TRUE(TurnGameForm->Visible);
  EXPECT_EQ(TurnGameForm->State, TTurnGameForm::kOpened);
  EXPECT_FALSE(TurnGameForm->StartButton->Visible) << "no play behind the rules page";

  // The rules page's Start opens play: the balance and the deal come.
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [] {
        return TurnGameForm->State == TTurnGameForm::kDealt &&
               LocalPlayer->MallPoints == int32_t(Scene::kPointsA + Scene::kPointsB);
      },
      120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(GameStartForm->Visible);
  EXPECT_EQ(Count(*demo, fixtures::BodyWriter(57, 14).u8(3).take()), 1u);
  for (int32_t row = 1; row <= TTurnGameForm::kRows; ++row)
    EXPECT_EQ(TurnGameForm->PrizeCards[size_t(row)].CardNo, row) << "prize row " << row;
  // The balance stays told for 10 s; the golden shows the board alone.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible; }, 400));
  for (int i = 0; i < 12; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/prize_turn_card_deal.png", ShownFrame(), 800, 600),
      "");

  // Start pays a turn with points; the lamp runs from card 1 to the
  // server's card.
  const std::string turn = fixtures::BodyWriter(71, Scene::kTurnCardType).u8(1).take();
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*TurnGameForm->StartButton) + "\n", nullptr,
      [] { return TurnGameForm->State == TTurnGameForm::kSpinning; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, turn), 1u);
  EXPECT_FALSE(TurnGameForm->StartButton->Visible) << "the space check hid the buttons";
  // 3 - 1 + 60 steps; the first goes in the frame the result came.
  EXPECT_EQ(TurnGameForm->StepsLeft, 61);
  const size_t toldBefore = Occurrences(TimedMsgBox->Text, "You won ");
  ASSERT_TRUE(Run(
      "", nullptr, [] { return TurnGameForm->State == TTurnGameForm::kDealt; }, 400));
  EXPECT_EQ(TurnGameForm->Lamp, Scene::kWinningCard);
  EXPECT_EQ(LocalPlayer->MallPoints, int32_t(Scene::kPointsA + Scene::kPointsB - Scene::kTurnPrice))
      << "the server took the turn's price";
  EXPECT_TRUE(TurnGameForm->StartButton->Visible);
  EXPECT_EQ(TurnGameForm->PrizeCursor, 3) << "the card's prize row blinks";
  for (int i = 0; i < 30; ++i)
    Frame();
  const std::string told = "You won 1 pcs [" + TurnGameForm->Cards[Scene::kWinningCard].Name + "]";
  EXPECT_EQ(Occurrences(TimedMsgBox->Text, "You won ") - toldBefore, 1u) << TimedMsgBox->Text;
  EXPECT_NE(TimedMsgBox->Text.find(told), std::string::npos) << TimedMsgBox->Text;

  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*TurnGameForm->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(TurnGameForm->Visible);
}

// The boxing machine against the demo server, by clicks: "box" starts it,
// Start shows its window, a click on the boxer asks for payment, OK pays
// with points, three clicks on the boxer punch, the request reports the
// outcome once and the prize is told with the play-again question; Cancel
// and Close leave.
TEST_F(E2ePrizeGames, TheBoxingMachineIsPaidAndPunchedByClicks) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && BoxingForm && AskMsgBox && TimedMsgBox2);
  ASSERT_TRUE(Say("box", [] { return SportManage->GameType == Scene::kBoxingType; }))
      << e2e::FirstFailure(*demo);
  TSportBoxing* machine = SportManage->Game<TSportBoxing>(Scene::kBoxingType);
  ASSERT_NE(machine, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return BoxingForm->Visible && machine->Points == 520; }, 120))
      << e2e::FirstFailure(*demo);
  const std::string boxer = e2e::Centre(*BoxingForm->BoxerButton);
  ASSERT_TRUE(Run(
      e2e::ClickAt(boxer), nullptr,
      [] { return AskMsgBox->Visible && AskMsgBox->OkButton->Visible; }, 60));
  EXPECT_EQ(machine->Playing, 0) << "no play before paying";
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return machine->Playing == 1 && !AskMsgBox->Visible; }, 60));
  for (int punch = 1; punch <= 3; ++punch) {
    SCOPED_TRACE(punch);
    ASSERT_TRUE(Run(
        "2 move " + boxer + "\n5 click " + boxer + "\n", nullptr,
        [&] { return machine->Punches == punch && !machine->Punching; }, 120));
  }
  const std::string play = fixtures::BodyWriter(71, Scene::kBoxingType).u8(1).take();
  ASSERT_TRUE(Run(
      "", nullptr,
      [&] {
        return machine->Playing == 0 && AskMsgBox->Visible && AskMsgBox->CancelButton->Visible;
      },
      300))
      << e2e::FirstFailure(*demo);
  size_t plays = 0;
  for (const std::string& body : e2e::Requests(*demo, 71, Scene::kBoxingType))
    plays += body.size() == 4 && body.compare(0, 3, play) == 0;
  EXPECT_EQ(plays, 1u) << "one play request, with the outcome";
  EXPECT_EQ(machine->Points, int32_t(520 - Scene::kBoxingPrice)) << "the play was charged";
  EXPECT_EQ(machine->Grade.Remaining,
            800 - machine->Grade.First - machine->Grade.Second - machine->Grade.Third);
  EXPECT_TRUE(TimedMsgBox2->Visible);
  EXPECT_NE(TimedMsgBox2->Text.find("Reward : Lucky Clover"), std::string::npos)
      << TimedMsgBox2->Text;
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/prize_boxing_result.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox->CancelButton) + "\n", nullptr,
      [] { return !AskMsgBox->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*BoxingForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(BoxingForm->Visible);
}

// The first reel board against the demo server, by clicks: "reels" starts
// it, Start shows its window, its Start pays a play with points and spins
// it, the reels stop one after another on the server's positions and the
// prize is told with the play-again question; Cancel and Close leave.
TEST_F(E2ePrizeGames, TheReelBoardStopsOnTheServersPositions) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && PrizeBoardForm && AskMsgBox && TimedMsgBox2);
  ASSERT_TRUE(Say("reels", [] { return SportManage->GameType == Scene::kReelsType; }))
      << e2e::FirstFailure(*demo);
  TSportPrizeBoard* board = SportManage->Game<TSportPrizeBoard>(Scene::kReelsType);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return PrizeBoardForm->Visible && board->Points == 520; }, 120))
      << e2e::FirstFailure(*demo);
  const std::string start = e2e::Centre(*PrizeBoardForm->StartButton);
  ASSERT_TRUE(Run(
      "2 click " + start + "\n", nullptr,
      [] { return AskMsgBox->Visible && AskMsgBox->OkButton->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return board->Playing == 1 && !AskMsgBox->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + start + "\n", nullptr, [&] { return board->Spinning == 1; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 71, Scene::kReelsType).size(), 1u);
  ASSERT_TRUE(Run(
      "", nullptr,
      [&] { return board->Stage >= 42 && AskMsgBox->Visible && AskMsgBox->CancelButton->Visible; },
      600))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(board->Points, int32_t(520 - Scene::kReelsPrice)) << "the spin was charged";
  EXPECT_EQ(board->Reel1.Frame, 4);
  EXPECT_EQ(board->Reel2.Frame, 12);
  EXPECT_EQ(board->Reel3.Frame, 8);
  EXPECT_NE(TimedMsgBox2->Text.find("Redeem : [ " + board->PrizeName[Scene::kReelsSlot] + " ]"),
            std::string::npos)
      << TimedMsgBox2->Text;
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/prize_reel_board.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox->CancelButton) + "\n", nullptr,
      [] { return !AskMsgBox->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*PrizeBoardForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(PrizeBoardForm->Visible);
}

// The cat-and-dog duel against the demo server, by input: "catdog" starts
// it, Start enters the hall and the server's list seats Ben at table 1; a
// click on that table's button and OK take the seat, Ben asks to start and
// OK starts the match. After the intro a held press charges to full power,
// which throws once by itself (one [4][100] until the server's throw); the
// ball flies in the wind onto the dog, the knock-out shows and the hall
// comes back; the exit button leaves.
TEST_F(E2ePrizeGames, TheCatAndDogDuelIsWonByAFullPowerThrow) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && Sport_CatAndDogForm && AskMsgBox2 && GameExplain);
  ASSERT_TRUE(Say("catdog", [] { return SportManage->GameType == Scene::kCatDogType; }))
      << e2e::FirstFailure(*demo);
  TSport_CatAndDog* duel = RunningCatAndDog();
  ASSERT_NE(duel, nullptr);
  TSport_CatAndDogForm& hall = *Sport_CatAndDogForm;
  const auto duelBody = [](std::initializer_list<uint8_t> payload) {
    fixtures::BodyWriter b(94, 15);
    for (const uint8_t v : payload)
      b.u8(v);
    return b.take();
  };

  // 104/11 fills the hall: Ben waits in seat 2 of table 1.
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] {
        return hall.Visible && hall.Tables[Scene::kCatDogTable].Seat2 == Scene::kCatDogOpponent;
      },
      120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, duelBody({1})), 1u);
  for (int i = 0; i < 6; ++i)
    Frame();
  EXPECT_TRUE(hall.TableButtons[Scene::kCatDogTable]->Visible);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/prize_cat_dog_hall.png", ShownFrame(), 800, 600), "");

  // A click on the table's button, OK: seated; Ben asks, OK: the match.
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*hall.TableButtons[Scene::kCatDogTable]) + "\n", nullptr,
      [] { return AskMsgBox2->Visible && AskMsgBox2->Opened && AskMsgBox2->OkButton->Visible; },
      60));
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox2->OkButton) + "\n", nullptr,
      [] {
        return AskMsgBox2->Visible && AskMsgBox2->Opened &&
               AskMsgBox2->Text.find("Start the game?") != std::string::npos;
      },
      120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, duelBody({2, Scene::kCatDogTable})), 1u);
  EXPECT_EQ(hall.Tables[Scene::kCatDogTable].Seat1, Scene::kCatDogOwnId);
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*AskMsgBox2->OkButton) + "\n", nullptr,
      [&] { return duel->InMatch == 1; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(duel->MySide(), 1);
  EXPECT_EQ(duel->Wind, Scene::kCatDogWind);
  EXPECT_FALSE(hall.TableButtons[Scene::kCatDogTable]->Visible);
  // The first-attacker roll ends on the cat: the own name "attacks first".
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return duel->FirstPicture != 0; }, 400));
  EXPECT_EQ(duel->FirstPicture, 2) << "cat first, the draw 0";
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/prize_cat_dog_first.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return duel->Phase == TSport_CatAndDog::kTurn; }, 400));

  // The held press: one charge, one full-power throw until the server's
  // throw takes the turn away; then the release.
  ASSERT_TRUE(Run(
      "2 move 400 420\n3 press 400 420 left\n", nullptr,
      [&] { return duel->Phase == TSport_CatAndDog::kThrowShown; }, 300))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("2 release 400 420 left\n", nullptr, [] { return true; }));
  EXPECT_EQ(Count(*demo, duelBody({3})), 1u);
  EXPECT_EQ(Count(*demo, duelBody({4, 100})), 1u);
  size_t throws = 0;
  for (const std::string& body : e2e::Requests(*demo, 94, 15))
    throws += body.size() >= 3 && body[2] == 4;
  EXPECT_EQ(throws, 1u) << "no throw after the server's";
  // The frame in which the ball meets the dog: its light, the dog hurt.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return duel->HitRegistered == 1; }, 200));
  EXPECT_EQ(duel->Sides[2].Pose, 5);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/prize_cat_dog_hit.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return duel->Winner == 1 && duel->GameOver == 1; }, 300))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(duel->HitRegistered, 1) << "the ball met the dog";
  EXPECT_EQ(duel->Sides[2].ShownHp, 0);
  EXPECT_EQ(Count(*demo, duelBody({5})), 1u);
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/prize_cat_dog_ko.png", ShownFrame(), 800, 600),
            "");

  // The knock-out returns to the hall; the exit button leaves the duel.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return duel->InMatch == 0; }, 200));
  EXPECT_TRUE(hall.Visible);
  EXPECT_TRUE(hall.TableButtons[Scene::kCatDogTable]->Visible);
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, duelBody({255})), 1u);
  EXPECT_FALSE(hall.Visible);
}

// The demo server's rules of --demo-prize-games, played by requests written
// straight to the connection (the clicks are the first test's).
TEST_F(E2ePrizeGames, TheDemoServerAnswersTheTurnCardRequests) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && TurnGameForm && FConnect);

  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("cards")));
  ASSERT_TRUE(Pump([] { return SportManage->GameType == Scene::kTurnCardType; }))
      << e2e::FirstFailure(*demo);
  TurnGameForm->Show();
  ASSERT_TRUE(Pump([] { return TurnGameForm->State == TTurnGameForm::kDealt; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(TurnGameForm->PrizeCards[1].ItemId, 25180);
  FConnect->Send(57, 14, 1);
  ASSERT_TRUE(Pump([] { return TurnGameForm->PrizeCards[4].CardNo == 2; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(TurnGameForm->PrizeCards[5].CardNo, 11);
  EXPECT_EQ(TurnGameForm->PrizeCards[1].CardNo, 0) << "the fresh deal has no first prize";
  TurnGameForm->PayMode = 1;
  FConnect->Send(57, 14, 2);
  ASSERT_TRUE(Pump([] { return TurnGameForm->Double == 1; })) << e2e::FirstFailure(*demo);
  FConnect->Send(71, 30, 0);
  ASSERT_TRUE(Pump([] { return TurnGameForm->State == TTurnGameForm::kSpinning; }))
      << e2e::FirstFailure(*demo);
  // The double turn costs twice the price, and the balance follows.
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->MallPoints ==
           int32_t(Scene::kPointsA + Scene::kPointsB - 2 * Scene::kTurnPrice);
  })) << LocalPlayer->MallPoints;
  SportManage->ReportResult(0);
  ASSERT_TRUE(Pump([] { return SportManage->GameType == 0; })) << e2e::FirstFailure(*demo);
  EXPECT_FALSE(TurnGameForm->Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The cat-and-dog rules of the demo server, played by requests: the hall,
// the seat, the start, a weak throw that leaves the dog standing and gives
// the cat the next turn, a full-power one that knocks him out, the leave.
TEST_F(E2ePrizeGames, TheDemoServerAnswersTheCatAndDogRequests) {
  const ServerChoice choice("", true, {.PrizeGames = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && Sport_CatAndDogForm);
  const auto send = [](std::initializer_list<uint8_t> payload) {
    fixtures::BodyWriter b(94, 15);
    for (const uint8_t v : payload)
      b.u8(v);
    return net::Wk_AddSedQueue(b.take());
  };
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("catdog")));
  ASSERT_TRUE(Pump([] { return SportManage->GameType == Scene::kCatDogType; }))
      << e2e::FirstFailure(*demo);
  TSport_CatAndDog* duel = RunningCatAndDog();
  ASSERT_NE(duel, nullptr);
  TSport_CatAndDogForm& hall = *Sport_CatAndDogForm;
  ASSERT_TRUE(send({1}));
  ASSERT_TRUE(Pump([&] { return hall.Tables[1].Seat2 == Scene::kCatDogOpponent; }));
  ASSERT_TRUE(send({2, Scene::kCatDogTable}));
  ASSERT_TRUE(Pump([&] { return hall.Tables[1].Seat1 == Scene::kCatDogOwnId; }));
  ASSERT_TRUE(send({6}));
  ASSERT_TRUE(Pump([&] { return duel->InMatch == 1 && duel->FirstSide == 1; }));
  ASSERT_TRUE(send({4, 20}));
  ASSERT_TRUE(Pump([&] { return duel->Sides[2].ServerHp == Scene::kCatDogDogHp; }));
  ASSERT_TRUE(send({5}));
  ASSERT_TRUE(
      Pump([&] { return duel->TurnSide == 1 && duel->Phase != TSport_CatAndDog::kThrowShown; }));
  ASSERT_TRUE(send({4, 100}));
  ASSERT_TRUE(Pump([&] { return duel->Sides[2].ServerHp == 0; }));
  ASSERT_TRUE(send({5}));
  ASSERT_TRUE(Pump([&] { return duel->Winner == 1; }));
  ASSERT_TRUE(send({255}));
  ASSERT_TRUE(Pump([] { return SportManage->GameType == 0; })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server charges each paid play once, as a real server does: a
// play the balance cannot pay is refused (status 2) and charges nothing,
// and plays paid with tokens take no points.
TEST(PrizeGamesRules, PaidPlaysAreChargedUntilTheBalanceRunsOut) {
  using fixtures::BodyWriter;
  fixtures::PrizeGamesStage stage;
  const std::string reels = BodyWriter(71, Scene::kReelsType).take();
  const std::string boxingTokens = BodyWriter(71, Scene::kBoxingType).u8(2).u8(1).take();
  EXPECT_EQ(fixtures::PrizeGamesPrice(boxingTokens, false), 0u);
  EXPECT_EQ(fixtures::PrizeGamesPrice(BodyWriter(71, Scene::kPokeType).u8(1).take(), false),
            Scene::kPokePrice);
  EXPECT_EQ(fixtures::PrizeGamesPrice(BodyWriter(71, Scene::kPokeType).u8(2).take(), false), 0u);
  EXPECT_EQ(fixtures::PrizeGamesPrice(BodyWriter(71, Scene::kDigType).u8(1).u8(0).take(), false),
            Scene::kDigPrice);
  EXPECT_EQ(fixtures::PrizeGamesPrice(BodyWriter(71, Scene::kDigType).u8(2).u8(0).take(), false),
            0u);
  EXPECT_EQ(fixtures::PrizeGamesPrice(BodyWriter(71, Scene::kTurnCardType).u8(2).take(), true), 0u);
  const uint32_t total = Scene::kPointsA + Scene::kPointsB;
  uint32_t left = total;
  while (left >= Scene::kReelsPrice) {
    const std::vector<std::string> got = fixtures::PrizeGamesAnswers(reels, stage);
    ASSERT_EQ(got.size(), 2u);
    left -= Scene::kReelsPrice;
    net::Reader balance(std::string_view(got[1]).substr(1));
    EXPECT_EQ(balance.u32() + balance.u32(), left);
  }
  EXPECT_EQ(stage.Spent, total - left);
  const std::vector<std::string> refused = fixtures::PrizeGamesAnswers(reels, stage);
  EXPECT_EQ(refused, std::vector<std::string>{BodyWriter(71, Scene::kReelsType).u8(2).take()});
  EXPECT_EQ(stage.Spent, total - left) << "a refusal charges nothing";
  EXPECT_EQ(fixtures::PrizeGamesAnswers(boxingTokens, stage).size(), 1u) << "no balance to tell";
}

}  // namespace

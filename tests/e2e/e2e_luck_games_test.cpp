// The lucky game, the pumpkin game and the second claw machine as the
// program builds them, headless, against the demo server of --demo-minigame
// (fixtures::MiniGameAnswers): "lucky", "pumpkin" and "claw2" typed into the
// local chat start them (57/1 types 13, 17 and 36) with their rules pages;
// Start runs the countdown and the games are played to their verdicts by
// the mouse. Three seconds after the end the result goes to the server, once,
// and the server ends the game; a scripted server that never ends it gets
// the result again every 3000 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw2/catch_doll2_form.h"
#include "minigames/claw2/catch_doll2_game.h"
#include "minigames/claw2/doll_manage2.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/lucky/luckey_form.h"
#include "minigames/lucky/luckey_game.h"
#include "minigames/lucky/obj_manage.h"
#include "minigames/pumpkin/ghost_manage.h"
#include "minigames/pumpkin/pumpkin_form.h"
#include "minigames/pumpkin/pumpkin_game.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;
using e2e::Centre;
using e2e::PointText;

std::string Result(uint8_t r) {
  return fixtures::BodyWriter(57, 1).u8(r).take();
}

class E2eLuckGames : public e2e::InputClientFixture {
 protected:
  // Every draw is 0: the lucky game drops a good object whenever the
  // spacing lets it, the pumpkin game wakes ghost 1 only, and the sixteen
  // dolls are of kind 1 (10 points), lying at x 336.
  E2eLuckGames() { platform::SetRng(&rng_); }
  ~E2eLuckGames() override { platform::SetRng(nullptr); }

  // Logs into the demo world and types the word; true once the game runs.
  bool StartByWord(const std::string& word, uint8_t type) {
    choice_ = std::make_unique<ServerChoice>("", true, DemoPlay{.MiniGame = true});
    demo_ = choice_->Demo();
    if (!demo_) return false;
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return false;
    return Run(
        "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
            "\n4 text " + word + "\n5 key 13\n",
        nullptr, [type] { return SportManage->GameType == type; }, 120);
  }

  // Frames (by `step`, which plays input) until the round has ended, then
  // until the server has ended the game; the result must go out once and
  // not before 3000 ms of frames after the end.
  void PlayToResult(const TScoreRound& round, uint8_t want, const std::function<void()>& step,
                    const std::string& golden, const std::function<void()>& atEnd = {}) {
    for (int i = 0; i < 4000 && round.State != TScoreRound::kEnded; ++i)
      step();
    ASSERT_EQ(round.State, TScoreRound::kEnded);
    if (atEnd) atEnd();
    // The verdict stands; nothing has gone out yet.
    Frame();
    Frame();
    EXPECT_TRUE(e2e::Requests(*demo_, 57, 1).empty());
    EXPECT_EQ(fixtures::CheckGolden(golden, ShownFrame(), 800, 600), "");
    // The tick of the end, and the ticks after it at which the result had
    // left (the server holds it by then).
    const double end = round.EndTime;
    uint32_t firstSeen = 0;
    ASSERT_TRUE(Run(
        "",
        [&] {
          if (firstSeen == 0 && !e2e::Requests(*demo_, 57, 1).empty()) firstSeen = TicksSince(end);
        },
        [] { return SportManage->GameType == 0; }, 400))
        << e2e::FirstFailure(*demo_);
    EXPECT_GE(firstSeen, TScoreRound::kReportMs) << "three seconds of the verdict first";
    EXPECT_EQ(e2e::Requests(*demo_, 57, 1), std::vector<std::string>{Result(want)});
  }

  platform::ScriptedRng rng_{{0}};
  std::unique_ptr<ServerChoice> choice_;
  fixtures::FakeGameServer* demo_ = nullptr;
};

// The mouse keeps the player under the lowest object in the air: thirty
// catches in thirty seconds win.
TEST_F(E2eLuckGames, TheLuckyGameIsWonByFollowingTheObjectsWithTheMouse) {
  ASSERT_TRUE(StartByWord("lucky", Scene::kLuckyType)) << e2e::FirstFailure(*demo_);
  TLuckey* game = SportManage->Game<TLuckey>(Scene::kLuckyType);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(GameStartForm->PageType, Scene::kLuckyType);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->Round.State == TScoreRound::kPlaying; }, 200));
  EXPECT_TRUE(LuckeyForm->Visible) << "the exit window during play";
  const TLuckey& g = *game;
  PlayToResult(
      game->Round, 1,
      [&] {
        int32_t x = 400, lowest = -1;
        for (const TTobj& o : g.Objects->Objects)
          if (o.Active && o.Y > lowest && o.Y < g.PlayerSpot.Y + 20) lowest = o.Y, x = o.X;
        Play("2 move " + PointText(x, 560) + "\n");
      },
      "tests/e2e/golden/luck_lucky_won.png",
      [&] {
        EXPECT_GE(g.Score, TLuckey::kWinScore);
        EXPECT_EQ(g.Lives, 3);
      });
}

// Presses anywhere fire the bomb along the sweeping arrow; the one ghost
// that wakes carries its prize home and costs a life: the time runs out
// with no score, and the game is lost.
TEST_F(E2eLuckGames, ThePumpkinGameFiresOnPressesAndIsLostWithoutHits) {
  ASSERT_TRUE(StartByWord("pumpkin", Scene::kPumpkinType)) << e2e::FirstFailure(*demo_);
  TPumpkin* game = SportManage->Game<TPumpkin>(Scene::kPumpkinType);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->Round.State == TScoreRound::kPlaying; }, 200));
  pumpkin::TBomb& bomb = game->Objects->Bomb();
  pumpkin::TGhost& ghost = game->Objects->Ghost(1);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return ghost.Active && ghost.PosY < 560; }, 200));
  // The press lands on the scene (the exit window lets it through).
  ASSERT_TRUE(Run(
      "2 click 600 200\n", nullptr, [&] { return bomb.Active == 1; }, 20));
  const int32_t x = bomb.PosX, y = bomb.PosY;
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return std::abs(bomb.PosX - x) + std::abs(bomb.PosY - y) > 30; }, 10));
  EXPECT_EQ(bomb.Active, 1) << "still in flight";
  // The arrow's angle hangs on how many frames were drawn, so the shot is
  // checked on pixels: the red arrow under the figure, the bomb where it is.
  Frame();
  const std::vector<uint16_t> shown = ShownFrame();
  const auto count = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         const std::function<bool(uint16_t)>& is) {
    int32_t n = 0;
    for (int32_t y = std::max(y0, 0); y < std::min(y1, 600); ++y)
      for (int32_t x = std::max(x0, 0); x < std::min(x1, 800); ++x)
        n += is(shown[size_t(y) * 800 + size_t(x)]);
    return n;
  };
  EXPECT_GT(count(340, 300, 460, 370, [](uint16_t c) { return c == 0xF800; }), 200)
      << "the arrow, 10 pixels wide";
  // Darker than the brown ground: red below 8 of 31.
  const auto dark = [](uint16_t c) { return (c >> 11) < 8 && ((c >> 5) & 63) < 16; };
  if (bomb.Active) {
    EXPECT_GT(count(bomb.PosX - 12, bomb.PosY - 12, bomb.PosX + 12, bomb.PosY + 12, dark), 100)
        << "the bomb, centred on its place";
  }
  // Close gives up at once, and the server ends the game.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*PumpkinForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 200))
      << e2e::FirstFailure(*demo_);
  EXPECT_EQ(e2e::Requests(*demo_, 57, 1), std::vector<std::string>{Result(0)});
}

TEST_F(E2eLuckGames, ThePumpkinGameRunsOutOfTimeAndIsLost) {
  ASSERT_TRUE(StartByWord("pumpkin", Scene::kPumpkinType)) << e2e::FirstFailure(*demo_);
  TPumpkin* game = SportManage->Game<TPumpkin>(Scene::kPumpkinType);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->Round.State == TScoreRound::kPlaying; }, 200));
  PlayToResult(
      game->Round, 0, [&] { Frame(); }, "tests/e2e/golden/luck_pumpkin_lost.png");
}

// Right held carries the claw over the dolls, Grab takes one firmly into
// the chute: two kind-1 dolls make 20 points, and the machine is won.
TEST_F(E2eLuckGames, TheSecondClawMachineIsWonWithTwoDolls) {
  ASSERT_TRUE(StartByWord("claw2", Scene::kClaw2Type)) << e2e::FirstFailure(*demo_);
  TSportCatchDoll2* game = SportManage->Game<TSportCatchDoll2>(Scene::kClaw2Type);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->Round.State == TScoreRound::kPlaying && CatchDollForm2->Visible; }, 200));
  const std::string right = Centre(*CatchDollForm2->RightButton);
  const std::string grab = Centre(*CatchDollForm2->GrabButton);
  for (int32_t won = 1; won <= 2; ++won) {
    SCOPED_TRACE(won);
    ASSERT_TRUE(Run(
        "2 press " + right + "\n", nullptr, [] { return Catcher->X >= 258; }, 120));
    ASSERT_TRUE(Run(
        "2 release " + right + "\n", nullptr, [] { return Catcher->State == TCatcher::kIdle; },
        10));
    ASSERT_TRUE(Run(
        "2 click " + grab + "\n", nullptr, [&] { return game->Score == 10 * won; }, 600));
  }
  PlayToResult(
      game->Round, 1, [&] { Frame(); }, "tests/e2e/golden/luck_claw2_won.png");
  EXPECT_EQ(Catcher, nullptr) << "the claw goes with the machine";
}

// A server that never ends the game: the lost machine's result goes out at
// 3000 ms after the end and again every 3000 ms, not every frame.
TEST_F(E2eLuckGames, TheResultRepeatsEvery3000MsUntilTheServerEndsTheGame) {
  fixtures::DemoWorld world;
  world.MiniGame = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  const std::string line = fixtures::BodyWriter(2, 2).bytes("claw2").take();
  server.ExpectBody(line).Hold();
  for (const std::string& b : fixtures::MiniGameAnswers(line))
    server.Send(b);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  bool answered = false;
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text claw2\n5 key 13\n",
      AnswerWhenLeft(
          server, [&] { return !e2e::Requests(server, 2, 2).empty(); }, answered),
      [&] { return answered && SportManage->GameType == Scene::kClaw2Type; }, 120))
      << e2e::FirstFailure(server);
  TSportCatchDoll2* game = SportManage->Game<TSportCatchDoll2>(Scene::kClaw2Type);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->Round.State == TScoreRound::kEnded; }, 2000));
  const double end = game->Round.EndTime;
  // Results as they reach the server, with the ticks since the end.
  std::vector<uint32_t> at;
  ASSERT_TRUE(Run(
      "",
      [&] {
        while (at.size() < e2e::Requests(server, 57, 1).size())
          at.push_back(TicksSince(end));
      },
      [&] { return TicksSince(end) >= 7000; }, 400));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(e2e::Requests(server, 57, 1), std::vector<std::string>(2, Result(0)));
  ASSERT_EQ(at.size(), 2u);
  EXPECT_GE(at[0], TScoreRound::kReportMs);
  EXPECT_GE(at[1] - at[0], 2900u) << "the second a full period later";
  EXPECT_EQ(SportManage->GameType, Scene::kClaw2Type) << "the game waits for the server's end";
}

}  // namespace

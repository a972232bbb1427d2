// The client as the program builds it, headless, against the scripted
// server, as the demo server of --demo-minigame plays it
// (fixtures::MiniGameAnswers): "mice" typed into the local chat starts the
// hit-mouse game (57/1 type 3), whose rules page shows with the HUD hidden;
// Start, the countdown and clicks on the mice that rise play it to its
// result (57/1), which the server answers with the end (57/2): the HUD, the
// map and the scene's music come back. "egg" starts the turn-egg machine
// (57/1 type 6): Start asks for the balance (34/1, 35/4), the handle pays a
// turn with points (71/6), the prize comes (71/6 codes 1 and 3) and is
// announced when the egg has rolled, beside the twelve prizes' names; the
// exit button leaves (57/1 0, 57/2). "chess", "dice" and "lotto" bring the
// table games' replies, of which only the texts show.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/travel/map_frame.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_egg_prizes.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "minigames/claw/catch_doll_form.h"
#include "minigames/claw/catch_doll_game.h"
#include "minigames/claw/catcher.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/hit_mouse/hit_mouse_game.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/sport_manage.h"
#include "minigames/table_games/table_game_windows.h"
#include "minigames/throw/throw_game.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"

namespace {

using Scene = fixtures::MiniGameScene;
using Mice = Pv_THitMouseGame;

std::string LocalLine(const std::string& word) {
  return fixtures::BodyWriter(2, 2).bytes(word).take();
}

std::string Body(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes)
    out.push_back(char(uint8_t(b)));
  return out;
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// The timed box keeps the texts it shows together: the last one given.
bool TimedLast(const std::string& text) {
  const std::string& shown = TimedMsgBox->Text;
  return shown.size() >= text.size() &&
         shown.compare(shown.size() - text.size(), text.size(), text) == 0;
}

size_t Count(const fixtures::FakeGameServer& server, const std::string& body) {
  const auto& got = server.Received();
  return size_t(std::count(got.begin(), got.end(), body));
}

class E2eMiniGame : public e2e::InputClientFixture {
 protected:
  E2eMiniGame() { platform::SetRng(&rng_); }
  ~E2eMiniGame() override { platform::SetRng(nullptr); }

  // Types the word into the local chat and presses Enter; the server holds
  // until the line has left, then answers.
  bool Say(fixtures::FakeGameServer& server, const std::string& word,
           const std::function<bool()>& done) {
    const size_t before = Count(server, LocalLine(word));
    bool answered = false;
    return Run(
        "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
            "\n4 text " + word + "\n5 key 13\n",
        AnswerWhenLeft(
            server, [&] { return Count(server, LocalLine(word)) == before + 1; }, answered),
        [&] { return answered && done(); }, 60);
  }

  // Clicks every mouse that has risen out of its hole until play ends.
  void HitMice(Mice& game) {
    for (int i = 0; i < 2500 && game.State == Mice::kPlaying; ++i) {
      int32_t hole = 0;
      for (int32_t h = 1; h <= Mice::kHoles && hole == 0; ++h) {
        const Mice::THole& t = game.Holes[size_t(h)];
        if (t.State >= Mice::kRising && t.State <= Mice::kUp && t.Frame >= 1 && t.Kind == 1)
          hole = h;
      }
      if (hole == 0 || game.Swing != 0) {
        Frame();
        continue;
      }
      // Inside the box of every frame of a rising mouse.
      const Mice::THole& t = game.Holes[size_t(hole)];
      Play("2 click " + std::to_string(t.X + 50) + " " + std::to_string(t.Y + 35) + "\n");
    }
  }

  // The chat log's lines that hold the words.
  static std::vector<std::string> ChatLines(const std::string& words) {
    std::vector<std::string> lines;
    for (const Tfq_MsgData& m : TalkMsgForm->ChatList->Store)
      if (m.Text.find(words) != std::string::npos) lines.push_back(m.Text);
    return lines;
  }

  // Whether the map's name shows on the line above the main button bar.
  bool MapNameShown() const {
    return !HumManage->MapName.empty() && e2e::TextShown(ShownFrame(), TRect{440, 510, 800, 540},
                                                         HumManage->MapName, 0xFFFFFF, 2, 0);
  }

  // The HUD and the map frame as drawn.
  std::vector<std::vector<uint16_t>> Interface() const {
    return {PixelsOf(*MainStatus), PixelsOf(*HotKeyForm), PixelsOf(*MainBtnForm),
            PixelsOf(*MainMapFrame)};
  }

  // Every pick finds hole 1 and every rise is a mouse.
  platform::ScriptedRng rng_{{0}};
};

TEST_F(E2eMiniGame, TheServerStartsTheGamesAndEndsThemOnTheirResults) {
  fixtures::DemoWorld world;
  world.MiniGame = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  const std::vector<std::string> mice = fixtures::MiniGameAnswers(LocalLine("mice"));
  const std::vector<std::string> egg = fixtures::MiniGameAnswers(LocalLine("egg"));
  const std::string balance = fixtures::MiniGameAnswers(Body({34, 1, 0}))[0];
  const std::vector<std::string> prize = fixtures::MiniGameAnswers(Body({71, 6, 1}));
  server.ExpectBody(LocalLine("mice")).Hold();
  for (const std::string& b : mice)
    server.Send(b);
  server.ExpectBody(Body({57, 1, 1}));
  server.Send(Body({57, 2}));
  // A reported result marks the running event done, which the event manager
  // then tells (20/6).
  server.ExpectBody(Body({20, 6}));
  server.ExpectBody(LocalLine("egg")).Hold();
  for (const std::string& b : egg)
    server.Send(b);
  server.ExpectBody(Body({34, 1, 0}));
  server.Send(balance);
  server.ExpectBody(Body({71, 6, 1}));
  for (const std::string& b : prize)
    server.Send(b);
  server.ExpectBody(Body({34, 1, 0}));
  server.Send(balance);
  server.ExpectBody(Body({57, 1, 0}));
  server.Send(Body({57, 2}));
  for (const char* word : {"chess", "dice", "lotto"}) {
    server.ExpectBody(LocalLine(word)).Hold();
    for (const std::string& b : fixtures::MiniGameAnswers(LocalLine(word)))
      server.Send(b);
  }
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && GameStartForm && GameExplain && TrunEggForm && MainMapFrame);
  e2e::StartSessionClock(session_.Clock());
  for (int i = 0; i < 30; ++i)
    Frame();
  const std::vector<std::vector<uint16_t>> shown = Interface();
  const std::string music = LastMusicFile;
  EXPECT_TRUE(MapNameShown()) << "the world shows the map's name";

  // --- The hit-mouse game: its rules page over the hidden HUD. ---
  ASSERT_TRUE(Say(server, "mice", [] { return SportManage->GameType == 3; }))
      << e2e::FirstFailure(server);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_TRUE(GameStartForm->Visible);
  EXPECT_EQ(GameStartForm->PageType, 3);
  EXPECT_FALSE(MainStatus->Visible);
  EXPECT_FALSE(MainMapFrame->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/minigame_rules.png", ShownFrame(), 800, 600),
            "");
  Mice* game = SportManage->Game<Mice>(3);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return !GameStartForm->Visible; }, 60));
  // Four seconds of countdown, "Go", then the mice.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->State == Mice::kPlaying; }, 300));
  EXPECT_TRUE(GameExplain->Visible) << "the exit button shows during play";
  HitMice(*game);
  EXPECT_GE(game->Score, Mice::kWinScore);
  // Three seconds after time is up the win goes out once; the end follows.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return SportManage->GameType == 0; }, 300))
      << e2e::FirstFailure(server);
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(Count(server, Body({57, 1, 1})), 1u);
  EXPECT_EQ(Count(server, Body({57, 1, 0})), 0u);
  EXPECT_TRUE(MainStatus->Visible && MainMapFrame->Visible && InputBar->Visible);
  EXPECT_EQ(Interface(), shown) << "the HUD and the map are drawn as before";
  EXPECT_EQ(LastMusicFile, music) << "the scene's music plays again";

  // --- The turn-egg machine: paid with points, the prize announced. ---
  ASSERT_TRUE(Say(server, "egg", [] { return SportManage->GameType == 6; }))
      << e2e::FirstFailure(server);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [] { return LocalPlayer->MallPoints == int32_t(Scene::kPointsA + Scene::kPointsB); }, 120))
      << e2e::FirstFailure(server);
  auto* machine = SportManage->Game<TTrunEggGame>(6);
  ASSERT_NE(machine, nullptr);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return TrunEggForm->Visible; }, 30));
  EXPECT_FALSE(MapNameShown()) << "the map's name does not stand over the game";
  ASSERT_TRUE(Run(
      "2 click " + Centre(*TrunEggForm->PlayButton) + "\n", nullptr,
      [&] { return machine->Turning; }, 120))
      << e2e::FirstFailure(server);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return machine->Announced && !machine->Rolling; }, 200));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(machine->PrizeId, TTrunEggGame::PrizeItem(6, Scene::kEggPrize));
  EXPECT_FALSE(machine->AwaitingAck);
  EXPECT_NE(TimedMsgBox->Text.find("[Red Scarf]1 pcs"), std::string::npos) << TimedMsgBox->Text;
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/minigame_egg_prize.png", ShownFrame(), 800, 600), "");
  // The sample's item table names every prize beside its frame, which the
  // box covered in part.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible; }, 600));
  for (int i = 0; i < 3; ++i)
    Frame();
  for (int32_t slot = 1; slot <= TTrunEggGame::kPrizes; ++slot) {
    const fixtures::EggPrize& prize = fixtures::SampleEggPrizes(6)[size_t(slot - 1)];
    ASSERT_EQ(prize.Id, TTrunEggGame::PrizeItem(6, slot));
    const TRect beside{TTrunEggGame::SlotX(slot) + 40, TTrunEggGame::SlotY(slot),
                       TTrunEggGame::SlotX(slot) + 200, TTrunEggGame::SlotY(slot) + 40};
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), beside, prize.Name, 0xFFFFFF, 2, 0)) << prize.Name;
  }
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(server);
  EXPECT_FALSE(TrunEggForm->Visible);
  EXPECT_EQ(ChatLines("Obtain "), std::vector<std::string>{"(System):Obtain 5divided"})
      << "the bonus the turn earned came with the balance";

  // --- The table games: only the board's status, the lottery's answers and
  // the refusal show; their windows stay hidden. ---
  ASSERT_TRUE(Say(server, "chess", [] { return TimedLast("Reg. success"); }))
      << e2e::FirstFailure(server);
  ASSERT_TRUE(Say(server, "dice", [] { return TimedLast("Player currently busy"); }))
      << e2e::FirstFailure(server);
  ASSERT_TRUE(Say(server, "lotto", [] { return TimedLast("Reissue tomorrow"); }))
      << e2e::FirstFailure(server);
  // The pointer off the chat line, whose hint would cover the log.
  Play("2 move 600 330\n");
  for (int i = 0; i < 20; ++i)
    Frame();
  EXPECT_EQ(ChatLines("Lottery"), std::vector<std::string>{"(System):Lottery has been drawn!"});
  for (const TTableGameWindow* w : std::vector<const TTableGameWindow*>{
           GY_BackGround, ShiBaDoMain, GY_KxChessBackGrd, LottoMain}) {
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Visible) << w->ClassTag;
  }
  const TFq_CharMsg& log = *TalkMsgForm->ChatList;
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), log.AbsoluteRect(), "Lottery has been drawn!",
                             log.KindColours[0], log.StyledText ? 2 : 0, log.ShadowColor));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/minigame_table_texts.png", ShownFrame(), 800, 600),
      "");
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
}

// The demo server of --demo-minigame, played by requests written straight to
// the connection (the typed lines and clicks are the first test's).
TEST_F(E2eMiniGame, TheDemoServerAnswersTheGamesRequests) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && FConnect);

  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("mice")));
  ASSERT_TRUE(Pump([] { return SportManage->GameType == 3; })) << e2e::FirstFailure(*demo);
  // The rules page, which closes the feature windows every frame, left
  // alone: no window saves its settings again and again.
  ASSERT_TRUE(GameStartForm && GameStartForm->Visible);
  ExpectSteadyFrames();
  SportManage->ReportResult(1);
  ASSERT_TRUE(Pump([] { return SportManage->GameType == 0; })) << e2e::FirstFailure(*demo);

  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("egg")));
  ASSERT_TRUE(Pump([] { return SportManage->GameType == 6; })) << e2e::FirstFailure(*demo);
  FConnect->Send(34, 1, 0);
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->MallPoints == int32_t(Scene::kPointsA + Scene::kPointsB);
  })) << e2e::FirstFailure(*demo);
  auto* machine = SportManage->Game<TTrunEggGame>(6);
  ASSERT_NE(machine, nullptr);
  machine->Play();
  ASSERT_TRUE(Pump([&] { return machine->PrizePending && !machine->AwaitingAck; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(machine->PrizeId, TTrunEggGame::PrizeItem(6, Scene::kEggPrize));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->MallPoints == int32_t(Scene::kPointsA + Scene::kPointsB - 20);
  })) << "the turn took its 20 points";
  SportManage->ReportResult(0);
  ASSERT_TRUE(Pump([] { return SportManage->GameType == 0; })) << e2e::FirstFailure(*demo);

  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("chess")));
  ASSERT_TRUE(Pump([] { return TimedLast("Reg. success"); })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("dice")));
  ASSERT_TRUE(Pump([] { return TimedLast("Player currently busy"); })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("lotto")));
  ASSERT_TRUE(Pump([] { return TimedLast("Reissue tomorrow"); })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(ChatLines("Lottery"), std::vector<std::string>{"(System):Lottery has been drawn!"});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The claw machine against the demo server, by clicks: "claw" starts it,
// Start shows its window, the first press asks for payment, OK pays with
// points, Right held carries the claw over the dolls, Grab sends one play
// request and the prize is told when the doll has dropped; Cancel and Close
// leave.
TEST_F(E2eMiniGame, TheClawMachineIsPaidSteeredAndGrabbedByClicks) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && CatchDollForm && AskMsgBox && TimedMsgBox2);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text claw\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kClawType; }, 120))
      << e2e::FirstFailure(*demo);
  TSportCatchDoll* machine = SportManage->Game<TSportCatchDoll>(Scene::kClawType);
  ASSERT_NE(machine, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return CatchDollForm->Visible && machine->Points == 520; }, 120))
      << e2e::FirstFailure(*demo);
  const std::string right = Centre(*CatchDollForm->RightButton);
  ASSERT_TRUE(Run(
      "2 click " + right + "\n", nullptr,
      [] { return AskMsgBox->Visible && AskMsgBox->OkButton->Visible; }, 60));
  EXPECT_EQ(Catcher->State, TCatcher::kIdle) << "no steering before paying";
  ASSERT_TRUE(Run(
      "2 click " + Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return machine->Playing == 1 && !AskMsgBox->Visible; }, 60));
  // Every draw of the scripted source is 0: the ten dolls lie at x 336, and
  // a claw at 258 has them under its centre.
  ASSERT_TRUE(Run(
      "2 press " + right + "\n", nullptr, [] { return Catcher->X >= 258; }, 120));
  ASSERT_TRUE(Run(
      "2 release " + right + "\n", nullptr, [] { return Catcher->State == TCatcher::kIdle; }, 10));
  EXPECT_EQ(Catcher->X, 262) << "the frame of the release moves it once more";
  const std::string grab = fixtures::BodyWriter(71, Scene::kClawType).u8(1).u8(1).take();
  ASSERT_TRUE(Run(
      "2 click " + Centre(*CatchDollForm->GrabButton) + "\n", nullptr,
      [&] { return machine->Playing == 0; }, 900))
      << e2e::FirstFailure(*demo);
  for (int i = 0; i < 20; ++i)
    Frame();
  EXPECT_EQ(Count(*demo, grab), 1u) << "one play request, for a firm take of kind 1";
  EXPECT_EQ(machine->PrizeText, "Redeem : [ Lucky Egg ]");
  EXPECT_TRUE(TimedMsgBox2->Visible);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return AskMsgBox->CancelButton->Visible; }, 60));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/minigame_claw_prize.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "2 click " + Centre(*AskMsgBox->CancelButton) + "\n", nullptr,
      [] { return !AskMsgBox->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*CatchDollForm->CloseButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Catcher, nullptr) << "the claw goes with the machine";
}

// The first slot machine against the demo server, by clicks: "slots"
// starts it, Start asks for the balance, Play sends one play request, the
// reels stop on the server's symbols and the prize is told and lit; Exit
// leaves.
TEST_F(E2eMiniGame, TheSlotMachineSpinsOntoTheServersSymbols) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && TrunEggForm && GameExplain);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text slots\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kSlotsType; }, 120))
      << e2e::FirstFailure(*demo);
  TSlotmachGame* machine = SportManage->Game<TSlotmachGame>(Scene::kSlotsType);
  ASSERT_NE(machine, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return TrunEggForm->Visible && machine->Points == 520; }, 120))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*TrunEggForm->PlayButton) + "\n", nullptr,
      [&] { return machine->Spinning; }, 120))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return !machine->Spinning; }, 300));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(Count(*demo, Body({71, Scene::kSlotsType, 1, 0})), 1u);
  EXPECT_EQ(machine->ReelPos, (std::array<int32_t, 3>{Scene::kSlotsStops[0], Scene::kSlotsStops[1],
                                                      Scene::kSlotsStops[2]}));
  EXPECT_TRUE(machine->Highlighting);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/minigame_slots_prize.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(TrunEggForm->Visible);
}

// The third slot machine against the demo server: "slots3" starts it, the
// mouse over a prize icon shows the prize's description, PLAY asks to pay
// 10 points first, OK and PLAY again spin the reels onto the server's
// symbols, and the play took its price from the balance.
TEST_F(E2eMiniGame, TheThirdSlotMachineTellsItsPrizesAndAsksForItsPrice) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && TrunEggForm && AskMsgBox);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text slots3\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kSlots3Type; }, 120))
      << e2e::FirstFailure(*demo);
  TSlotmachGame* machine = SportManage->Game<TSlotmachGame>(Scene::kSlots3Type);
  ASSERT_NE(machine, nullptr);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return TrunEggForm->Visible && machine->Points == 520; }, 120))
      << e2e::FirstFailure(*demo);
  const TFq_GrBasic& icon = *TrunEggForm->PrizeIcons[1];
  Play("2 move " + Centre(icon) + "\n");
  for (int i = 0; i < 40; ++i)
    Frame();
  const TPoint at = icon.AbsolutePos();
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X - 10, at.Y - 40, at.X + 40, at.Y},
                             "A crown that shines like noon.", 0xFFFFFF, 2, 0))
      << "the icon's hint tells the prize";
  ASSERT_TRUE(Run(
      "2 click " + Centre(*TrunEggForm->PlayButton) + "\n", nullptr,
      [] { return AskMsgBox->Visible && AskMsgBox->OkButton->Visible; }, 60));
  EXPECT_EQ(AskMsgBox->Text, "Points:520\rPoints required: 1 10 pts\rWant to play?");
  ASSERT_TRUE(Run(
      "2 click " + Centre(*AskMsgBox->OkButton) + "\n", nullptr,
      [&] { return machine->PayConfirmed && !AskMsgBox->Visible; }, 60));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*TrunEggForm->PlayButton) + "\n", nullptr,
      [&] { return machine->Spinning; }, 120))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return !machine->Spinning && machine->Points == 510; }, 300))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(machine->ReelPos, (std::array<int32_t, 3>{Scene::kSlotsStops[0], Scene::kSlotsStops[1],
                                                      Scene::kSlotsStops[2]}));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
}

// The throw game against the demo server, by the mouse: "throw" starts it
// on stage 1, Start lets it run, a press on the player's figure charges a
// throw and the release throws the ball towards the opponents; Exit leaves
// with a loss.
TEST_F(E2eMiniGame, TheThrowGameChargesAndThrowsByTheMouse) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SportManage && GameExplain);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text throw\n5 key 13\n",
      nullptr, [] { return SportManage->GameType == Scene::kThrowType; }, 120))
      << e2e::FirstFailure(*demo);
  Pv_TThrowGame* game = SportManage->Game<Pv_TThrowGame>(Scene::kThrowType);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->NpcId, Scene::kThrowFoes);
  EXPECT_GE(game->Layer[3], 0) << "the stage's far layer";
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->Started == 1 && GameExplain->Visible; }, 120))
      << e2e::FirstFailure(*demo);
  THuman& me = *game->Mine().Figure;
  const std::string on = std::to_string(me.ScreenX) + " " + std::to_string(me.ScreenY - 10);
  ASSERT_TRUE(Run(
      "2 press " + on + "\n", nullptr, [&] { return game->Power >= 12; }, 120));
  ASSERT_TRUE(Run(
      "2 release " + on + "\n", nullptr, [&] { return game->InFlight == 1; }, 120));
  const Pv_TThrowGame::TBall& ball = game->Balls[1];
  EXPECT_EQ(ball.Side, 1);
  EXPECT_LT(ball.TargetX, 200) << "a full charge carries to the opponents' side";
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return ball.Height > 40; }, 120));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/minigame_throw_ball.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "2 click " + Centre(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Count(*demo, Body({57, 1, 0})), 1u) << "leaving reports a loss";
}

}  // namespace

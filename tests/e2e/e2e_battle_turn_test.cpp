// The client as the program builds it, headless, against the scripted
// server, through a battle's first rounds: the scripted battle opens (Ann,
// the elder and Ben on the sample meadow); the server names Ann's side as
// the acting one (53/13) and starts round 1 (52/1). Ann's fighter is
// commanded and the command bar fans out around her (golden: the bar, the
// round counter and the countdown). The countdown ticks at 9..0 seconds
// left and then ends the phase, with no request sent. The round's results
// (50/1: the elder strikes Ann) queue the strike on the elder's action
// slot, which plays to its end; the next round commands Ann again. Over
// the whole run each tick and the phase end happen once, and no request
// goes out twice. The demo server plays the same rounds
// (fixtures/demo_rules.h, --demo-battle-turn).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "battle/field/command_phase.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "battle/ui/battle_main_form.h"
#include "fixtures/demo_round_clock.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/round_message_writers.h"
#include "gui/widgets/fixed_button.h"
#include "net/queues.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "tests/e2e/battle_session.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::BattleStartScene;
using Turn = fixtures::BattleTurnScene;
using Npc = fixtures::NpcTalkScene;

// The countdown's tick as the field names it.
std::string TickFile() {
  return ExeDir + "sound\\wav0145.wav";
}

uint32_t TicksStarted() {
  return SoundPlayer ? SoundPlayer->EffectStarts(TickFile()) : 0;
}

// The own fighter is commanded, its countdown runs, and the bar shows it
// with the commands offered.
::testing::AssertionResult OwnFighterCommanded() {
  const TFightField* field = FightField();
  const int32_t own = LocalPlayer ? e2e::SlotOf(LocalPlayer->Id) : 0;
  if (!field || own == 0) return ::testing::AssertionFailure() << "no field or no own fighter";
  if (field->CommandedSlot != own || field->CommandCountdown < 0)
    return ::testing::AssertionFailure()
           << "slot " << field->CommandedSlot << " commanded, countdown "
           << int(field->CommandCountdown) << ", round " << field->RoundNumber << ", acting side "
           << field->AttackerSide << ", own slot " << own;
  if (!BattleMainForm || !BattleMainForm->Visible || BattleMainForm->FShownFighter != own ||
      !BattleMainForm->FButtons[1]->Visible)
    return ::testing::AssertionFailure() << "the bar does not offer the commands for slot " << own;
  return ::testing::AssertionSuccess();
}

// The request bodies that the server met more than once, but the keep-alive.
std::vector<std::string> RepeatedRequests(const fixtures::FakeGameServer& server) {
  std::map<std::string, int> seen;
  std::vector<std::string> repeated;
  for (const std::string& body : server.Received()) {
    if (!body.empty() && uint8_t(body[0]) == 201) continue;
    if (++seen[body] == 2) repeated.push_back(body);
  }
  return repeated;
}

// The requests after the first `from`, but the keep-alive, as major/minor.
std::vector<std::string> RequestsSince(const fixtures::FakeGameServer& server, size_t from) {
  const std::vector<std::string> all = server.Received();
  std::vector<std::string> since;
  for (size_t i = from; i < all.size(); ++i) {
    if (all[i].empty() || uint8_t(all[i][0]) == 201) continue;
    since.push_back(std::to_string(uint8_t(all[i][0])) + "/" +
                    (all[i].size() > 1 ? std::to_string(uint8_t(all[i][1])) : "-"));
  }
  return since;
}

class E2eBattleTurn : public e2e::BattleSessionFixture {
 protected:
  // Every phase end passes the bar's clearing, which the program wired at
  // its start; from here on it is counted on the way through.
  void CountPhaseEnds() {
    TCommandPhaseLinks& phase = CommandPhaseLinks();
    clearBar_ = phase.ClearBar;
    phase.ClearBar = [this] {
      ++phaseEnds_;
      if (clearBar_) clearBar_();
    };
    counting_ = true;
  }
  void TearDown() override {
    if (counting_) CommandPhaseLinks().ClearBar = clearBar_;
  }

  // Frames until done() holds. Before each frame the headless sound device
  // plays the last frame's 30 ms, as a real one would, so a finished tick
  // frees its stream; each tick started is noted with the seconds left.
  bool TurnFramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return Run(
        "",
        [this] {
          if (auto* device = dynamic_cast<platform::NullAudioDevice*>(SoundDevice))
            device->Advance(e2e::SessionClient::kFrameMs);
          for (uint32_t n = TicksStarted(); ticksSeen_ < n; ++ticksSeen_)
            tickAt_.push_back(FightField() ? FightField()->CommandCountdown : -99);
        },
        done, maxFrames);
  }

  void TurnFrames(int n) {
    int left = n;
    TurnFramesUntil([&left] { return left-- <= 0; }, n + 1);
  }

  std::function<void()> clearBar_;
  bool counting_ = false;
  int phaseEnds_ = 0;
  uint32_t ticksSeen_ = 0;
  std::vector<int32_t> tickAt_;
};

TEST_F(E2eBattleTurn, TheOwnFighterIsCommandedTheCountdownEndsThePhaseAndTheElderStrikes) {
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(240);
  fixtures::FakeGameServer server(options);
  // The keep-alive the client sent on entering the world is answered with
  // the battle, so the countdown's long minute keeps the connection.
  const std::string keepAliveAnswer(1, char(201));
  EnterBattleWorld(server,
                   {{fixtures::DemoBattleStartBody(world_), keepAliveAnswer},
                    fixtures::BattleTurnRoundBodies(Turn::kFirstCounter),
                    {fixtures::ElderStrikeBody()},
                    fixtures::BattleTurnRoundBodies(Turn::kFirstCounter + Turn::kCounterStep)});
  if (HasFatalFailure()) return;
  CountPhaseEnds();

  // The battle opens; the own fighter waits on its cell.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  ASSERT_TRUE(CameraOnOwnFighter());
  RestartFighterAnimations();
  ASSERT_TRUE(TurnFramesUntil(e2e::ActionsAtRest));
  const int32_t own = e2e::SlotOf(LocalPlayer->Id);
  const int32_t elder = e2e::SlotOf(Npc::kNpcId);
  ASSERT_NE(own, 0);
  ASSERT_NE(elder, 0);
  EXPECT_EQ(FightField()->CommandCountdown, -1);
  e2e::TakeInMessages();
  const size_t requestsBefore = server.Received().size();
  const int endsBefore = phaseEnds_;

  // Round 1: Ann is commanded and the bar fans out around her.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(TurnFramesUntil([] { return bool(OwnFighterCommanded()); }, 30))
      << OwnFighterCommanded().message();
  EXPECT_EQ(FightField()->RoundNumber, 1);
  EXPECT_EQ(FightField()->AttackerSide, 1);
  const int8_t seconds = FightField()->CommandCountdown;
  EXPECT_GE(seconds, 40);
  // The buttons fan out from the ring's start (button 1's place) to their
  // own places: button 6 ends 152 pixels left of button 1.
  const TFq_FixedButton& one = *BattleMainForm->FButtons[1];
  const TFq_FixedButton& six = *BattleMainForm->FButtons[6];
  EXPECT_EQ(BattleMainForm->FAnimState, 1);
  EXPECT_GT(six.Left, one.Left - 152);
  ASSERT_TRUE(TurnFramesUntil([] { return BattleMainForm->FAnimState == 3; }, 30));
  EXPECT_EQ(six.Left, one.Left - 152);
  EXPECT_EQ(six.Top, one.Top);
  for (int i = 0; i < 5; ++i)
    Frame();
  ASSERT_TRUE(OwnFighterCommanded());
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/battle_turn_bar.png", ShownFrame(), 800, 600),
            "");

  // The countdown runs out: ten ticks, then the phase ends by itself.
  ASSERT_TRUE(TurnFramesUntil([] { return FightField()->CommandCountdown == -1; },
                              (seconds + 2) * 1000 / int(e2e::SessionClient::kFrameMs)));
  EXPECT_EQ(tickAt_, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(phaseEnds_, endsBefore + 1);
  EXPECT_EQ(FightField()->CommandedSlot, 0);
  EXPECT_EQ(BattleMainForm->FShownFighter, 0);
  EXPECT_FALSE(BattleMainForm->FButtons[1]->Visible);
  // Nothing was asked of the server: the timed-out fighter sends nothing.
  TurnFrames(10);
  e2e::TakeInMessages();
  EXPECT_EQ(RequestsSince(server, requestsBefore), std::vector<std::string>{});

  // The round's results: the elder's strike on Ann is queued on his slot
  // and plays to its end.
  bool queued = false;
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(TurnFramesUntil([&] {
    const TAttack* slot = FightField()->Attacks[size_t(elder)].get();
    if (slot && slot->ActionKind == 1 && slot->Player && slot->Player->SkillId == Turn::kStrike &&
        int32_t(slot->Player->TargetSlot) == own)
      queued = true;
    return queued && e2e::ActionsAtRest();
  })) << "queued "
      << queued << ", playing " << int(FightField()->ActionsPlaying) << ", skill "
      << FightField()->Fighter(elder)->FSkillId << "; " << e2e::FirstFailure(server);
  EXPECT_TRUE(queued);
  const TFightHum& striker = *FightField()->Fighter(elder);
  EXPECT_EQ(striker.FStoredHitX, Scene::kOwnCell.X);
  EXPECT_EQ(striker.FStoredHitY, Scene::kOwnCell.Y);
  EXPECT_EQ(FightField()->ActionsPlaying, 1);
  EXPECT_EQ(FightField()->CommandCountdown, -1);

  // Round 2 commands Ann again.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(TurnFramesUntil([] { return bool(OwnFighterCommanded()); }, 30))
      << OwnFighterCommanded().message();
  EXPECT_EQ(FightField()->RoundNumber, 2);
  EXPECT_EQ(FightField()->CommandCountdown, seconds);
  EXPECT_EQ(FightField()->ActionsPlaying, 0);
  TurnFrames(20);
  ASSERT_TRUE(OwnFighterCommanded());

  // Over the whole run: each tick once, one phase end, no request twice.
  EXPECT_EQ(TicksStarted(), 10u);
  EXPECT_EQ(phaseEnds_, endsBefore + 1);
  e2e::TakeInMessages();
  EXPECT_EQ(RequestsSince(server, requestsBefore), std::vector<std::string>{});
  EXPECT_TRUE(RepeatedRequests(server).empty()) << RepeatedRequests(server).size();
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-battle-turn, played by clicks and typing: the
// fight with the elder opens the
// battle with round 1 and Ann commanded; the line "attack" brings the
// elder's strike, the line "next" round 2, which commands her again.
TEST_F(E2eBattleTurn, TheDemoServerRunsTheRounds) {
  const ServerChoice choice("", true, {.BattleTurn = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterDemoBattleWorld(*demo);
  if (HasFatalFailure()) return;

  // Played by hand: the elder's menu and Fight, then typed lines.
  ASSERT_TRUE(AskFightByHand()) << "no Fight button under the elder's menu";
  ASSERT_TRUE(Pump([] {
    return FightField() && FightField()->RoundNumber == 1 && bool(OwnFighterCommanded());
  })) << OwnFighterCommanded().message()
      << "; " << e2e::FirstFailure(*demo);

  ASSERT_TRUE(SayByHand("attack"));
  ASSERT_TRUE(Pump([] {
    const TFightHum* elder = e2e::FighterById(Npc::kNpcId);
    return elder && elder->FSkillId == Turn::kStrike && FightField()->ActionsPlaying == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(FightField()->RoundNumber, 1);

  ASSERT_TRUE(SayByHand("next"));
  ASSERT_TRUE(Pump([] { return FightField()->RoundNumber == 2 && bool(OwnFighterCommanded()); }))
      << OwnFighterCommanded().message() << "; " << e2e::FirstFailure(*demo);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// A player who only waits: the client's countdown ends the phase with no
// command sent, and the demo server, its command time up, resolves the
// round without one (the elder strikes her), then opens the next round,
// which commands her again.
TEST_F(E2eBattleTurn, TheDemoServerResolvesARoundLeftWithoutACommand) {
  const ServerChoice choice("", true, {.BattleTurn = true, .RoundCommandMs = 1'500});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterDemoBattleWorld(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AskFightByHand()) << "no Fight button under the elder's menu";
  ASSERT_TRUE(Pump([] {
    return FightField() && FightField()->RoundNumber == 1 && bool(OwnFighterCommanded());
  })) << OwnFighterCommanded().message()
      << "; " << e2e::FirstFailure(*demo);
  const size_t from = demo->Received().size();

  const auto waited = [this](const std::function<bool()>& done) {
    return session_.Pump(done, 1'000'000, std::chrono::seconds(60));
  };
  ASSERT_TRUE(waited([] {
    const TFightHum* elder = e2e::FighterById(Npc::kNpcId);
    return elder && elder->FSkillId == Turn::kStrike && FightField()->ActionsPlaying == 1;
  })) << "the round was never resolved; "
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(FightField()->RoundNumber, 1);
  EXPECT_EQ(FightField()->CommandCountdown, -1) << "her countdown had not ended";
  ASSERT_TRUE(waited([] { return FightField()->RoundNumber == 2 && bool(OwnFighterCommanded()); }))
      << OwnFighterCommanded().message() << "; " << e2e::FirstFailure(*demo);
  for (const std::string& request : RequestsSince(*demo, from))
    EXPECT_NE(request.substr(0, 3), "50/") << "a command went out: " << request;
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The clock's own steps: nothing before the command time, the results at
// it, the next round once they have played (and its time runs again); a
// command stops it.
TEST(DemoRoundClock, ResolvesARoundLeftWithoutACommandThenOpensTheNext) {
  using std::chrono::milliseconds;
  int nextRounds = 0;
  fixtures::DemoRoundClock clock([] { return fixtures::DemoRoundClock::Answers{"results"}; },
                                 [&nextRounds] {
                                   ++nextRounds;
                                   return fixtures::DemoRoundClock::Answers{"round"};
                                 },
                                 milliseconds(1000), milliseconds(300));
  const auto t0 = fixtures::DemoRoundClock::Clock::time_point{} + std::chrono::hours(1);
  using Answers = fixtures::DemoRoundClock::Answers;
  EXPECT_EQ(clock.Tick(t0), Answers{}) << "a clock never opened sends nothing";
  clock.Opened(t0);
  EXPECT_EQ(clock.Tick(t0 + milliseconds(999)), Answers{});
  EXPECT_EQ(clock.Tick(t0 + milliseconds(1000)), Answers{"results"});
  EXPECT_EQ(clock.Tick(t0 + milliseconds(1299)), Answers{});
  EXPECT_EQ(clock.Tick(t0 + milliseconds(1300)), Answers{"round"});
  EXPECT_EQ(clock.Tick(t0 + milliseconds(2299)), Answers{});
  EXPECT_EQ(clock.Tick(t0 + milliseconds(2300)), Answers{"results"}) << "the next round is timed";
  clock.Stop();
  EXPECT_EQ(clock.Tick(t0 + milliseconds(9000)), Answers{}) << "a stopped clock sends nothing";
  EXPECT_EQ(nextRounds, 1);
}

}  // namespace

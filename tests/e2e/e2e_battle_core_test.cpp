// The client as the program builds it, headless, against the scripted
// server, asking for a battle: Ann enters the elder's map within reach of
// him; a right click on the elder opens the actor menu, whose Fight button
// sets the fight click mode and asks for the fight. While she fishes the
// request is refused with "Fishing now" and nothing leaves; then exactly one
// 11/2 (kind 3, the elder's NPC id and map slot) reaches the server. The
// server answers with the auto heal pills, announced (11/9), which show
// "Auto heal pill: 3 uses" for two seconds, and a battle sound (11/23), which
// plays Sound\wav0152.wav on an effect stream of the null audio device
// (golden: the meadow with the text box open under the top bar). The demo
// server plays the same answer (fixtures/demo_rules.h, --demo-battle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "battle/flow/fight_manage.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/queues.h"
#include "panels/player_rb_form.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::NpcTalkScene;
constexpr uint8_t kFightButton = 8;  // the map NPC menu's only button

std::string FightRequest() {
  return fixtures::BodyWriter(11, 2).u8(3).u32(Scene::kNpcId).u16(Scene::kRole).take();
}

int64_t FightRequests(const fixtures::FakeGameServer& server) {
  const std::vector<std::string> received = server.Received();
  return std::count_if(received.begin(), received.end(),
                       [](const std::string& b) { return b.size() >= 2 && uint8_t(b[0]) == 11; });
}

bool TimedTextShown(const std::string& text) {
  return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text == text;
}

// The effect streams that play the file.
bool EffectPlays(const std::string& file) {
  if (!SoundPlayer) return false;
  for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
    const auto& s = SoundPlayer->Streams[size_t(i)];
    if (s && s->Playing() && s->FileName() == file) return true;
  }
  return false;
}

std::string Centre(const TFq_GrBasic& control) {
  const TRect r = control.AbsoluteRect();
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

class E2eBattleCore : public e2e::InputClientFixture {
 protected:
  // A right click on the elder, then a click on the menu's Fight button;
  // sync runs every frame.
  bool AskToFight(const e2e::ScreenPoint& onElder, const std::function<void()>& sync,
                  const std::function<bool()>& done) {
    if (!Run(
            "2 rclick " + std::to_string(onElder.X) + " " + std::to_string(onElder.Y) + "\n",
            nullptr, [] { return PlayerRBForm->Visible; }, 10))
      return false;
    EXPECT_EQ(PlayerRBForm->MenuKind, 5);
    TFq_FixedButton* fight = PlayerRBForm->Buttons[kFightButton];
    if (!fight || !fight->Visible) return false;
    return Run("2 click " + Centre(*fight) + "\n", sync, done, 120);
  }
};

TEST_F(E2eBattleCore, TheElderIsAskedForAFightOnceAndTheAnswersShowAndSound) {
  const fixtures::DemoWorld world = fixtures::BattleWorld();
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold().ExpectBody(FightRequest()).Hold();
  for (const std::string& body : fixtures::BattleAnswerBodies())
    server.Send(body);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SceneMap && LocalPlayer && HumManage && PlayerRBForm && TimedMsgBox);
  e2e::StartSessionClock(session_.Clock());

  // The scene comes in once the world entry's requests have left.
  ASSERT_TRUE(RunUntilReleased(server, [&] { return MapNpcs[Scene::kRole] != nullptr; }));
  ASSERT_TRUE(WaitForViewAtRest());
  TMapNpc& elder = *MapNpcs[Scene::kRole];
  ASSERT_EQ(elder.NpcId(), Scene::kNpcId);
  ASSERT_LE(std::abs(elder.X - LocalPlayer->PosX), 170);
  ASSERT_LE(std::abs(elder.Y - LocalPlayer->PosY), 170);
  const std::optional<e2e::ScreenPoint> onElder = PointOver(
      elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
      [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
  ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";

  // While fishing: the refusal, and nothing leaves.
  LocalPlayer->Fishing = 1;
  ASSERT_TRUE(AskToFight(*onElder, nullptr, [] { return TimedTextShown("Fishing now"); }));
  LocalPlayer->Fishing = 0;
  EXPECT_EQ(TimedMsgBox->DurationMs, 2000);
  // Gone after its two seconds, and nothing asked meanwhile.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox->Visible; }, 90));
  EXPECT_EQ(FightRequests(server), 0);
  EXPECT_TRUE(server.Failures().empty()) << e2e::FirstFailure(server);

  // The fight: one 11/2, answered by the pills and the sound.
  bool answered = false;
  ASSERT_TRUE(AskToFight(
      *onElder,
      AnswerWhenLeft(
          server, [] { return FightManage && FightManage->FRequestKind == 3; }, answered),
      [&] { return answered && TimedTextShown("Auto heal pill: 3 uses"); }))
      << e2e::FirstFailure(server) << "; shown: " << TimedMsgBox->Text << "; asked "
      << FightRequests(server) << "; popup " << PlayerRBForm->Visible << " answered " << answered;
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(FightRequests(server), 1);
  EXPECT_EQ(LocalPlayer->AutoHealPills, fixtures::kBattlePills);
  EXPECT_EQ(TimedMsgBox->DurationMs, 2000);
  EXPECT_TRUE(EffectPlays(ExeDir + "Sound\\wav0152.wav"));
  // The box has opened: the frame with the text.
  int32_t frames = 0;
  for (; frames < 10; ++frames)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/battle_core_frame.png", ShownFrame(), 800, 600),
            "");

  // It stays for two seconds (67 frames of 30 ms), then goes.
  ASSERT_TRUE(Run(
      "", nullptr,
      [&] {
        ++frames;
        return !TimedMsgBox->Visible;
      },
      120));
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 72);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-battle: the character enters the elder's map
// within his reach, and a fight request for him is answered.
TEST_F(E2eBattleCore, TheDemoServerAnswersAFightWithTheElder) {
  const fixtures::DemoWorld world = fixtures::BattleWorld();
  const ServerChoice choice("", true, {.Battle = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return MapNpcs[Scene::kRole] != nullptr; })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->SceneNumber, Scene::kMap);
  EXPECT_EQ(LocalPlayer->PosX, world.X);
  EXPECT_EQ(LocalPlayer->PosY, world.Y);
  EXPECT_TRUE(NpcWithinReach(*MapNpcs[Scene::kRole]));

  // Requests written straight to the connection (the clicks are the
  // scripted test's): a fight with another NPC is not answered, the elder's
  // is.
  const std::string other =
      fixtures::BodyWriter(11, 2).u8(3).u32(Scene::kNpcId + 1).u16(Scene::kRole).take();
  ASSERT_TRUE(net::Wk_AddSedQueue(other));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(LocalPlayer->AutoHealPills, 0);
  ASSERT_TRUE(net::Wk_AddSedQueue(FightRequest()));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->AutoHealPills == fixtures::kBattlePills &&
           TimedTextShown("Auto heal pill: 3 uses");
  })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

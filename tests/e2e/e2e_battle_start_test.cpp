// The client as the program builds it, headless, against the scripted
// server, through a battle from its start to its end: Ann enters the elder's
// map beside him; the server opens a battle (11/250) with her, the elder and
// Ben (the other character, in view) on the sample meadow. The client enters
// it: Ann's battle role, scene mode 2, the world hidden, the kind's battle
// music on the music stream, and each fighter on its cell and side (golden:
// the meadow's battle ground with the camera the start put on Ann). Her pet joins (11/5) on its
// cell. The leave message (11/0) names players: for the elder it changes nothing, Ben's plays his
// leave and takes him off the field. Ann's own 11/0 slides the bars out; her fighter's leave (which
// the round's results will start; the session starts it itself) ends the battle: after the
// transition the field is gone, her role is 0, the map is drawn again (golden) and the messages
// after it are still dispatched. A watcher's battle lasts until the leave
// message, whose transition gives the map back. The demo server plays the
// same battle (fixtures/demo_rules.h, --demo-battle-start).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "hud/main_status.h"
#include "net/queues.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "tests/e2e/battle_session.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::BattleStartScene;
using Npc = fixtures::NpcTalkScene;

// The battle's own music, as the field names it.
std::string SceneMusic() {
  return BattleMusicFile(Scene::kMusic);
}

// What the client shows of the battle, for a failed wait.
std::string BattleState() {
  std::string s = "field " + std::string(FightField() ? "yes" : "no");
  s += ", role " + std::to_string(LocalPlayer ? int(LocalPlayer->BattleRole) : -1);
  s += ", transition " + std::to_string(Form1 ? int(Form1->TransKind) : -1);
  s += ", music: " + std::string(e2e::MusicPlays(SceneMusic()).message());
  return s;
}

class E2eBattleStart : public e2e::BattleSessionFixture {};

TEST_F(E2eBattleStart, ABattleOpensWithBothSidesTakesAJoinerLosesBenAndEnds) {
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  const std::vector<std::string> pills = fixtures::BattleAnswerBodies();
  EnterBattleWorld(server, {{fixtures::DemoBattleStartBody(world_)},
                            {fixtures::DemoFighterJoinBody(world_)},
                            {fixtures::ElderLeavesBody(), fixtures::OtherLeavesBattleBody(world_)},
                            {fixtures::OwnLeaveBattleBody(world_)},
                            {pills[0]}});
  if (HasFatalFailure()) return;
  ASSERT_EQ(FightField(), nullptr);
  ASSERT_EQ(LocalPlayer->BattleRole, 0);

  // The battle opens.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << BattleState() << "; " << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->BattleRole, Scene::kRole);
  EXPECT_TRUE(e2e::MusicPlays(SceneMusic()));
  EXPECT_EQ(FCtrl->SceneMode, 2);
  EXPECT_NE(FCtrl->WorldHidden, 0);
  ASSERT_TRUE(MainStatus);
  EXPECT_EQ(MainStatus->BattleMode, 1);
  EXPECT_TRUE(e2e::FighterOnCell(LocalPlayer->Id, Scene::kOwnCell));
  EXPECT_TRUE(e2e::FighterOnCell(Npc::kNpcId, Scene::kElderCell));
  EXPECT_TRUE(e2e::FighterOnCell(world_.OtherId, Scene::kOtherCell));
  for (const auto& [id, side] :
       {std::pair<uint32_t, uint8_t>{LocalPlayer->Id, 1}, {Npc::kNpcId, 2}, {world_.OtherId, 2}}) {
    const TFightHum* f = e2e::FighterById(id);
    ASSERT_TRUE(f) << id;
    EXPECT_EQ(f->FSide, side) << id;
  }
  // Once the entry actions have played: both sides on the ground.
  ASSERT_TRUE(CameraOnOwnFighter());
  RestartFighterAnimations();
  ASSERT_TRUE(FramesUntil(e2e::ActionsAtRest));
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/battle_start_field.png", ShownFrame(), 800, 600), "");

  // The pet joins on its cell.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return bool(e2e::FighterOnCell(Scene::kPetId, Scene::kPetCell)); }))
      << e2e::FighterOnCell(Scene::kPetId, Scene::kPetCell).message();
  EXPECT_EQ(e2e::FighterById(Scene::kPetId)->FSide, 1);

  // Ben leaves the field; the elder, whom the message cannot name, stays.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([&] { return e2e::FighterById(world_.OtherId) == nullptr; }));
  EXPECT_EQ(FightField()->CellAt(Scene::kOtherCell.X, Scene::kOtherCell.Y)->FighterSlot, 0);
  EXPECT_TRUE(e2e::FighterOnCell(Npc::kNpcId, Scene::kElderCell));
  EXPECT_TRUE(e2e::FighterOnCell(LocalPlayer->Id, Scene::kOwnCell));
  EXPECT_TRUE(e2e::FighterOnCell(Scene::kPetId, Scene::kPetCell));

  // Ann's leave message: she fights, so the battle waits for her fighter's
  // leave; once it has played, the transition gives the map back.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return MainStatus->BattleMode == 0; }, 10));
  EXPECT_EQ(LocalPlayer->BattleRole, Scene::kRole);
  ASSERT_NE(FightField(), nullptr);
  ASSERT_TRUE(StartOwnLeaveAction());
  ASSERT_TRUE(RunUntilBattleLeft()) << BattleState();
  EXPECT_EQ(FightField(), nullptr);
  EXPECT_EQ(LocalPlayer->BattleRole, 0);
  EXPECT_EQ(FCtrl->SceneMode, 0);
  EXPECT_EQ(FCtrl->WorldHidden, 0);
  EXPECT_EQ(FCtrl->DispatchPause, 0);
  ASSERT_TRUE(WaitForViewAtRest());
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/battle_start_map_again.png", ShownFrame(), 800, 600),
      "");

  // What the server sends next is still handled.
  ASSERT_TRUE(SendHeld(server));
  EXPECT_TRUE(FramesUntil([] { return LocalPlayer->AutoHealPills == fixtures::kBattlePills; }, 30));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// A watcher (join code 4, not placed) sees the battle until the leave
// message, which starts the leave transition itself (kind 2 unless 11/15
// said otherwise); after it the field is gone and the role is 0.
TEST_F(E2eBattleStart, AWatchersBattleLastsUntilItsLeaveMessage) {
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  std::vector<fixtures::BattleFighterRecord> records = fixtures::BattleStartRecords(world_);
  records[0].JoinCode = 4;
  records[0].CellX = records[0].CellY = 255;
  fixtures::BattleStartHead head;
  head.GroundNumber = Scene::kGround;
  EnterBattleWorld(
      server, {{fixtures::BattleStartBody(head, records)}, {fixtures::OwnLeaveBattleBody(world_)}});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return FightField() && !Form1->TransitionRunning(); }));
  for (int i = 0; i < 30; ++i)
    Frame();
  ASSERT_NE(FightField(), nullptr);
  EXPECT_EQ(LocalPlayer->BattleRole, 4);
  EXPECT_EQ(e2e::FighterById(LocalPlayer->Id), nullptr);
  EXPECT_TRUE(e2e::FighterOnCell(world_.OtherId, Scene::kOtherCell));

  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return Form1->TransKind == 2; }, 10));
  EXPECT_EQ(FCtrl->SceneMode, 3);
  ASSERT_TRUE(RunUntilBattleLeft()) << BattleState();
  EXPECT_EQ(FCtrl->SceneMode, 0);
  EXPECT_EQ(FCtrl->DispatchPause, 0);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
}

// The demo server of --demo-battle-start, played by clicks and typing: a
// fight with the elder opens the
// battle, and the character's local lines bring the pet in, send the other
// character off and send her own leave; her fighter's leave then ends the
// battle.
TEST_F(E2eBattleStart, TheDemoServerOpensTheBattleAndLinesSteerIt) {
  const ServerChoice choice("", true, {.BattleStart = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterDemoBattleWorld(*demo);
  if (HasFatalFailure()) return;

  // A fight with another NPC (none stands on the map, so it is written
  // straight to the connection) is not answered.
  ASSERT_TRUE(net::Wk_AddSedQueue(
      fixtures::BodyWriter(11, 2).u8(3).u32(Npc::kNpcId + 1).u16(Npc::kRole).take()));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(FightField(), nullptr);

  // Then by hand: the elder's menu and Fight, and typed lines.
  ASSERT_TRUE(AskFightByHand()) << "no Fight button under the elder's menu";
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->BattleRole == Scene::kRole &&
           e2e::FighterOnCell(LocalPlayer->Id, Scene::kOwnCell) &&
           e2e::FighterOnCell(Npc::kNpcId, Scene::kElderCell) &&
           e2e::FighterOnCell(fixtures::BattleWorld().OtherId, Scene::kOtherCell);
  })) << BattleState()
      << "; " << e2e::FirstFailure(*demo);
  struct Step {
    const char* Line;
    std::function<bool()> Done;
  } steps[] = {
      {"join", [] { return bool(e2e::FighterOnCell(Scene::kPetId, Scene::kPetCell)); }},
      {"bye",
       [] { return FightField() && e2e::FighterById(fixtures::BattleWorld().OtherId) == nullptr; }},
      // A fighter's own leave message slides the bars out; the battle waits
      // for the fighter's leave.
      {"leave",
       [] {
         return MainStatus && MainStatus->BattleMode == 0 && FightField() &&
                LocalPlayer->BattleRole == Scene::kRole;
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Line);
    ASSERT_TRUE(SayByHand(step.Line));
    ASSERT_TRUE(Pump(step.Done)) << BattleState() << "; " << e2e::FirstFailure(*demo);
  }
  // A line the demo does not know changes nothing.
  ASSERT_TRUE(SayByHand("hello"));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_NE(FightField(), nullptr);
  EXPECT_TRUE(e2e::FighterOnCell(Scene::kPetId, Scene::kPetCell));
  // Her fighter's leave ends the battle.
  ASSERT_TRUE(StartOwnLeaveAction());
  ASSERT_TRUE(RunUntilBattleLeft()) << BattleState();
  EXPECT_EQ(FCtrl->DispatchPause, 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

// The client as the program builds it, headless, against the scripted
// server, playing a whole battle (Ann and her pet Lulu against the elder
// and Ben on the sample meadow) from its start to the reward on the map.
// Round 1: Ann's strike on the elder leaves byte for byte and the server's
// results play: his HP drops by the sent amount and its number flies off him
// (golden). Round 2: a second strike takes his last HP and he lies fallen
// (golden); the server's fall message counts him and carries him off. The server then raises Ann's
// EXP, sends her own leave and her escape: her departure ends the battle, the map comes back
// without a field, her battle role is 0 and the timed box says what the battle brought (golden).
// The demo server plays the same battle (fixtures/demo_rules.h, --demo-whole-battle).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/main_status.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/battle_session.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::BattleStartScene;
using Turn = fixtures::BattleTurnScene;
using Npc = fixtures::NpcTalkScene;
using Command = fixtures::BattleCommandScene;
using Round = fixtures::BattleRoundScene;
using Whole = fixtures::WholeBattleScene;

constexpr uint32_t kRandomValue = e2e::kBattleRandomValue;
constexpr int32_t kHp = 25;
constexpr int32_t kExp = 36;
// The animation states of a felled fighter and of one the server reports
// down.
constexpr uint8_t kFallen = 8;
constexpr uint8_t kCarriedOff = 7;

// Ann's strike on the elder as the command sends it, with its two filler
// bytes (drawn from the generator; the scripted one answers every draw with
// kRandomValue).
std::string StrikeRequest(uint8_t filler = uint8_t(kRandomValue)) {
  return fixtures::BodyWriter(50, 1)
      .u8(Command::kOwnCell.X)
      .u8(Command::kOwnCell.Y)
      .u8(Scene::kElderCell.X)
      .u8(Scene::kElderCell.Y)
      .u16(Turn::kStrike)
      .u8(filler)
      .u8(filler)
      .u8(0)
      .take();
}

// The slot's running action plays the strike on the target.
bool Strikes(int32_t slot, int32_t target) {
  const TAttack* a = FightField() ? FightField()->Attacks[size_t(slot)].get() : nullptr;
  return a && a->ActionKind == 1 && a->Player && a->Player->SkillId == Turn::kStrike &&
         int32_t(a->Player->TargetSlot) == target;
}

// The fighter's damage number of the first hit holds the amount and has
// been placed where the hit landed, for the number step to fly it off.
bool HitNumberPlaced(const TFightHum& f, int32_t amount) {
  return f.FHitApplied[1] != 0 && f.FHitHpNumbers[1] == amount;
}

std::string RewardText() {
  return LocalPlayer->Name + " EXP gained: " + std::to_string(Whole::kExpGain);
}

bool RewardShown() {
  return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text == RewardText();
}

class E2eBattle : public e2e::ScriptedBattleFixture {
 protected:
  // Ann commanded, the strike chosen as the bar's skill buttons choose it and
  // the elder clicked: the requests that left.
  std::vector<std::string> StrikeTheElder(fixtures::FakeGameServer& server) {
    e2e::TakeInMessages();
    const size_t before = server.Received().size();
    const e2e::ScreenPoint atElder = e2e::CellOnScreen(Scene::kElderCell);
    if (!Script(e2e::MoveLine(2, atElder), 2)) return {"no frames"};
    FightField()->SelectSkill(Turn::kStrike, 0, 0);
    if (!Script(e2e::ClickLine(2, atElder), 10)) return {"no frames"};
    e2e::TakeInMessages();
    return e2e::RequestsSince(server, before);
  }
};

TEST_F(E2eBattle, TwoStrikesFellTheElderAndTheMapShowsTheReward) {
  fixtures::FakeGameServer server(LongScript());
  const std::vector<std::string> secondRound =
      fixtures::BattleTurnRoundBodies(Turn::kFirstCounter + Turn::kCounterStep);
  EnterBattleWorld(server, {BattleOpening(fixtures::WholeBattleAttributesBody()),
                            fixtures::BattleTurnRoundBodies(Turn::kFirstCounter),
                            {fixtures::BattleRoundHitBody()},
                            secondRound,
                            {fixtures::BattleRoundKillBody()},
                            {fixtures::ElderDownBody()},
                            fixtures::WholeBattleEndBodies(world_)});
  if (HasFatalFailure()) return;

  // 11/250 with the attributes before it, and the pet joining.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  RestartFighterAnimations();
  ASSERT_TRUE(FramesUntil([] { return e2e::ActionsAtRest() && e2e::FighterById(Scene::kPetId); }));
  const int32_t ann = e2e::SlotOf(LocalPlayer->Id);
  const int32_t elder = e2e::SlotOf(Npc::kNpcId);
  ASSERT_NE(ann, 0);
  ASSERT_NE(elder, 0);
  const auto own = [ann]() -> TFightHum& { return *FightField()->Fighter(ann); };
  const auto npc = [elder]() -> TFightHum& { return *FightField()->Fighter(elder); };
  const int32_t ownHp = own().GetAttribute(kHp);
  ASSERT_EQ(npc().GetAttribute(kHp), int32_t(Round::kElderHp));
  ASSERT_EQ(LocalPlayer->GetUnsignedAttribute(kExp), Whole::kStartExp);

  // Round 1 (52/1): Ann strikes the elder.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(e2e::OwnFighterCommanded, 30));
  EXPECT_EQ(StrikeTheElder(server), std::vector<std::string>{StrikeRequest()});

  // The results: his HP drops by the amount sent and the number flies off
  // him; the golden frame is taken a fixed number of frames after the drop.
  constexpr int32_t kFramesAfterHit = 8;
  int32_t sinceHit = -1;
  bool numberShown = false;
  std::string golden = "no frame after the hit";
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (sinceHit < 0 && npc().GetAttribute(kHp) != int32_t(Round::kElderHp)) sinceHit = 0;
        if (sinceHit < 0) return false;
        numberShown = numberShown || HitNumberPlaced(npc(), int32_t(Round::kFirstDamage));
        if (sinceHit++ == kFramesAfterHit)
          golden = fixtures::CheckGolden("tests/e2e/golden/battle_hit.png", ShownFrame(), 800, 600);
        return sinceHit > kFramesAfterHit && e2e::ActionsAtRest();
      },
      400));
  EXPECT_EQ(golden, "");
  EXPECT_TRUE(numberShown) << "the hit number over the elder";
  EXPECT_EQ(npc().GetAttribute(kHp), int32_t(Round::kElderHp - Round::kFirstDamage));
  EXPECT_EQ(own().GetAttribute(kHp), ownHp) << "his strike missed";

  // Round 2: the second strike leaves alike and takes his last HP.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(e2e::OwnFighterCommanded, 30));
  EXPECT_EQ(StrikeTheElder(server), std::vector<std::string>{StrikeRequest()});
  bool struck = false;
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(
      [&] {
        struck = struck || Strikes(ann, elder);
        return struck && e2e::ActionsAtRest();
      },
      400));
  // His death light plays out; he lies fallen.
  ASSERT_TRUE(FramesUntil([&] { return !npc().FHitLightOn; }, 120));
  ASSERT_TRUE(Script("", 30));
  EXPECT_EQ(npc().GetAttribute(kHp), 0);
  EXPECT_EQ(npc().FAnimState, kFallen);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/battle_fallen.png", ShownFrame(), 800, 600),
            "");

  // 53/3: one enemy down, his marks taken off, and he is carried off the
  // field (he rises and leaves the battle).
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([&] { return npc().FAnimState == kCarriedOff; }, 10));
  EXPECT_EQ(npc().FRemovedMark, 1);
  EXPECT_EQ(FightField()->DefeatedEnemies, 1);
  ASSERT_TRUE(FramesUntil([] { return e2e::FighterById(Npc::kNpcId) == nullptr; }, 60));
  EXPECT_EQ(FightField()->CellAt(Scene::kElderCell.X, Scene::kElderCell.Y)->FighterSlot, 0);

  // The end: the EXP rises (8/5), Ann's leave message takes the battle bars
  // off, and her escape's departure ends the battle.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return MainStatus->BattleMode == 0; }, 10));
  EXPECT_EQ(LocalPlayer->GetUnsignedAttribute(kExp), Whole::kStartExp + Whole::kExpGain);
  ASSERT_TRUE(RunUntilBattleLeft()) << "role " << int(LocalPlayer->BattleRole);
  EXPECT_EQ(FightField(), nullptr);
  EXPECT_EQ(LocalPlayer->BattleRole, 0);
  ASSERT_TRUE(FramesUntil(RewardShown, 30))
      << (TimedMsgBox ? TimedMsgBox->Text : std::string("no box"));
  EXPECT_EQ(TimedMsgBox->DurationMs, 6000);
  ASSERT_TRUE(WaitForViewAtRest());
  ASSERT_TRUE(RewardShown());
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/battle_reward.png", ShownFrame(), 800, 600),
            "");
  // Once the status bar has slid in it shows the EXP risen by the reward,
  // within level 10, and the HP maximum of her character list line.
  ASSERT_TRUE(FramesUntil([this] { return !e2e::ShownStatusBar(ShownFrame()).Exp.empty(); }, 120));
  const e2e::StatusBarFigures bar = e2e::ShownStatusBar(ShownFrame());
  EXPECT_EQ(bar.Exp, std::to_string(fixtures::ListFigures::Exp + int32_t(Whole::kExpGain)));
  EXPECT_EQ(bar.MaxHp, std::to_string(fixtures::ListFigures::MaxHp));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-whole-battle, played by clicks and typing: the
// fight with the elder (his menu's Fight) opens
// the battle with Lulu and round 1; the first strike is answered by the
// round's results, "next" by round 2, the second strike by the felling
// blow, and "next" after it by his fall and the battle's end, after which
// the map shows the reward.
TEST_F(E2eBattle, TheDemoServerPlaysTheBattleToItsReward) {
  const ServerChoice choice("", true, {.WholeBattle = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  OpenDemoBattle(*demo);
  if (HasFatalFailure()) return;
  const int32_t elder = e2e::SlotOf(Npc::kNpcId);
  ASSERT_NE(elder, 0);
  const auto elderHp = [elder] { return FightField()->Fighter(elder)->GetAttribute(kHp); };

  ASSERT_TRUE(ClickFighterByHand(elder));
  ASSERT_TRUE(Pump([&] {
    return elderHp() == int32_t(Round::kElderHp - Round::kFirstDamage) && e2e::ActionsAtRest();
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(SayByHand("next"));
  ASSERT_TRUE(Pump([] { return FightField()->RoundNumber == 2 && e2e::OwnFighterCommanded(); }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(ClickFighterByHand(elder));
  ASSERT_TRUE(Pump([&] { return elderHp() == 0 && e2e::ActionsAtRest(); }))
      << e2e::FirstFailure(*demo);

  ASSERT_TRUE(SayByHand("next"));
  ASSERT_TRUE(Pump([] { return !FightField() && LocalPlayer->BattleRole == 0 && RewardShown(); }))
      << e2e::FirstFailure(*demo) << (TimedMsgBox ? TimedMsgBox->Text : std::string());
  EXPECT_EQ(LocalPlayer->GetUnsignedAttribute(kExp), Whole::kStartExp + Whole::kExpGain);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

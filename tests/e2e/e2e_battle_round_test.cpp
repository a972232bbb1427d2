// The client as the program builds it, headless, against the scripted
// server, playing a round of the scripted battle (Ann, her pet Lulu, the
// elder and Ben on the sample meadow). Ann strikes the elder as in the
// battle-command session; the server's results hold her strike landing on
// him and his strike on her missing: Ann goes out to him and comes back,
// the strike's effect sound opens on a stream, his HP drops by the sent
// amount at the strike's hit frame (not before), "Miss" rises over Ann and
// the action slots end (golden: mid-action, Ann beside the elder, a light
// drawn). A second strike fells him: his death light plays with its sound
// once. The demo server plays the same rules (fixtures/demo_rules.h,
// --demo-battle-round).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
#include "battle/rules/battle_grid.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/e2e/battle_session.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::BattleStartScene;
using Turn = fixtures::BattleTurnScene;
using Npc = fixtures::NpcTalkScene;
using Command = fixtures::BattleCommandScene;
using Round = fixtures::BattleRoundScene;

constexpr uint32_t kRandomValue = e2e::kBattleRandomValue;
// The strike's hit frame and its effect sound in the sample motion file.
constexpr int32_t kHitFrame = 3;
constexpr char kEffectSound[] = "seb0105.wav";

int32_t SlotOf(uint32_t id) {
  const TFightHum* f = e2e::FighterById(id);
  return f ? f->FSlot : 0;
}

std::vector<std::string> KindsSince(const fixtures::FakeGameServer& server, size_t from) {
  const std::vector<std::string> all = server.Received();
  std::vector<std::string> kinds;
  for (size_t i = from; i < all.size(); ++i)
    if (all[i].size() >= 2 && uint8_t(all[i][0]) != 201)
      kinds.push_back(std::to_string(uint8_t(all[i][0])) + "/" +
                      std::to_string(uint8_t(all[i][1])));
  return kinds;
}

e2e::ScreenPoint CellPoint(e2e::BattleCell cell) {
  const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
  const TFightField& field = *FightField();
  return {at.X + 50 - field.CameraX, at.Y + 25 - field.CameraY};
}

std::string Moved(int frame, e2e::ScreenPoint p) {
  return std::to_string(frame) + " move " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
}

std::string Clicked(int frame, e2e::ScreenPoint p) {
  return std::to_string(frame) + " click " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
}

bool AnnCommanded() {
  const TFightField* field = FightField();
  const TFightHum* ann = LocalPlayer ? e2e::FighterById(LocalPlayer->Id) : nullptr;
  return field && ann && field->CommandedSlot == ann->FSlot && field->CommandCountdown >= 0;
}

// The skill player of the slot's running action, when it plays the strike
// on the target.
const TGY_Skill* StrikeOf(int32_t slot, int32_t target) {
  const TAttack* a = FightField() ? FightField()->Attacks[size_t(slot)].get() : nullptr;
  if (!a || a->ActionKind != 1 || !a->Player || a->Player->SkillId != Turn::kStrike) return nullptr;
  return int32_t(a->Player->TargetSlot) == target ? a->Player.get() : nullptr;
}

// A sound stream holds the file (its name ends so, in any case).
bool StreamOpened(const std::string& ending) {
  if (!SoundPlayer) return false;
  for (const auto& s : SoundPlayer->Streams) {
    if (!s) continue;
    std::string name = s->FileName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      return true;
  }
  return false;
}

bool MissRisesFrom(const TFightHum& attacker) {
  for (const auto& n : attacker.FNumbers)
    if (n && n->FText == "Miss" && n->FEndY < n->FStartY) return true;
  return false;
}

std::string DeathSound() {
  return ExeDir + "sound\\Seb0052.wav";
}

uint32_t DeathSounds() {
  return SoundPlayer ? SoundPlayer->EffectStarts(DeathSound()) : 0;
}

class E2eBattleRound : public e2e::ScriptedBattleFixture {};

TEST_F(E2eBattleRound, TheStrikeLandsAtItsHitFrameTheElderMissesAndTheSecondFellsHim) {
  fixtures::FakeGameServer server(LongScript());
  EnterBattleWorld(server, {BattleOpening(fixtures::BattleCommandAttributesBody()),
                            fixtures::BattleTurnRoundBodies(Turn::kFirstCounter),
                            {fixtures::BattleRoundHitBody()},
                            {fixtures::BattleRoundKillBody()}});
  if (HasFatalFailure()) return;

  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  RestartFighterAnimations();
  ASSERT_TRUE(FramesUntil([] { return e2e::ActionsAtRest() && e2e::FighterById(Scene::kPetId); }));
  const int32_t ann = SlotOf(LocalPlayer->Id);
  const int32_t elder = SlotOf(Npc::kNpcId);
  ASSERT_NE(ann, 0);
  ASSERT_NE(elder, 0);
  // Looked up each time: a slot's fighter can be replaced.
  const auto own = [ann]() -> TFightHum& { return *FightField()->Fighter(ann); };
  const auto npc = [elder]() -> TFightHum& { return *FightField()->Fighter(elder); };
  const int32_t homeX = own().ScreenX;
  const int32_t homeY = own().ScreenY;
  const int32_t ownHp = own().GetAttribute(25);
  ASSERT_EQ(npc().GetAttribute(25), int32_t(Round::kElderHp));

  // Round 1: Ann is commanded; a click on the elder strikes him.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(AnnCommanded, 30));
  e2e::TakeInMessages();
  const size_t before = server.Received().size();
  const e2e::ScreenPoint atElder = CellPoint(Scene::kElderCell);
  ASSERT_TRUE(Script(Moved(2, atElder), 2));
  // The strike chosen, as the bar's skill buttons choose it.
  FightField()->SelectSkill(Turn::kStrike, 0, 0);
  ASSERT_TRUE(Script(Clicked(2, atElder), 10));
  e2e::TakeInMessages();
  ASSERT_EQ(KindsSince(server, before), std::vector<std::string>{"50/1"});

  // The round's results: both actions play, watched frame by frame.
  bool annActed = false;
  bool elderActed = false;
  int32_t farthest = 0;
  int32_t hpFrame = -1;  // Ann's action frame when the elder's HP changed
  bool missShown = false;
  bool effectSound = false;
  std::string golden = "no frame at the hit";
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(
      [&] {
        const TGY_Skill* strike = StrikeOf(ann, elder);
        annActed = annActed || strike;
        elderActed = elderActed || StrikeOf(elder, ann);
        farthest =
            std::max(farthest, std::abs(own().ScreenX - homeX) + std::abs(own().ScreenY - homeY));
        const int32_t frame = strike ? own().Channel(0).Motion.FStep : 1000;
        if (hpFrame < 0 && npc().GetAttribute(25) != int32_t(Round::kElderHp)) hpFrame = frame;
        missShown = missShown || MissRisesFrom(npc());
        effectSound = effectSound || StreamOpened(kEffectSound);
        if (strike && frame == kHitFrame && golden == "no frame at the hit")
          golden = fixtures::CheckGolden("tests/e2e/golden/battle_round_hit.png", ShownFrame(), 800,
                                         600);
        return annActed && elderActed && e2e::ActionsAtRest();
      },
      400))
      << "Ann acted " << annActed << ", the elder acted " << elderActed;
  EXPECT_GE(farthest, 30) << "Ann goes out to the elder";
  EXPECT_EQ(own().ScreenX, homeX) << "and comes back";
  EXPECT_EQ(own().ScreenY, homeY);
  EXPECT_TRUE(effectSound) << "the strike's effect sound on a stream";
  EXPECT_EQ(npc().GetAttribute(25), int32_t(Round::kElderHp - Round::kFirstDamage));
  EXPECT_EQ(hpFrame, kHitFrame) << "the HP drops at the hit frame, not before";
  EXPECT_TRUE(missShown) << "\"Miss\" rises over Ann";
  EXPECT_EQ(own().GetAttribute(25), ownHp) << "the miss leaves Ann's HP";
  EXPECT_EQ(golden, "");
  EXPECT_TRUE(e2e::ActionsAtRest());

  // The second strike fells the elder: his death light and its sound, once.
  const uint32_t deathSounds = DeathSounds();
  bool struckAgain = false;
  bool deathLight = false;
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(
      [&] {
        struckAgain = struckAgain || StrikeOf(ann, elder);
        deathLight = deathLight || npc().FHitLightOn;
        return struckAgain && e2e::ActionsAtRest();
      },
      400));
  // The death light plays out and the field takes its mark off again.
  ASSERT_TRUE(FramesUntil([&] { return !npc().FHitLightOn; }, 120));
  ASSERT_TRUE(Script("", 30));
  EXPECT_EQ(npc().GetAttribute(25), 0);
  EXPECT_TRUE(deathLight) << "the death light";
  EXPECT_EQ(DeathSounds(), deathSounds + 1);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-battle-round, played by clicks and typing: the
// fight with the elder opens
// the battle with Lulu and round 1, Ann commanded; her first strike is
// answered by the round's results (her strike on the elder, his on her),
// the line "next" by round 2, her second strike by her strike felling him.
TEST_F(E2eBattleRound, TheDemoServerAnswersTheStrikesWithTheRoundsResults) {
  const ServerChoice choice("", true, {.BattleRound = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  OpenDemoBattle(*demo);
  if (HasFatalFailure()) return;
  const int32_t ann = SlotOf(LocalPlayer->Id);
  const int32_t elder = SlotOf(Npc::kNpcId);
  ASSERT_NE(ann, 0);
  ASSERT_NE(elder, 0);

  // Strikes by clicks on the elder's body, as a person strikes.
  const auto strike = [&] { return ClickFighterByHand(elder); };
  bool annActed = false;
  bool elderActed = false;
  ASSERT_TRUE(strike());
  ASSERT_TRUE(Pump([&] {
    annActed = annActed || StrikeOf(ann, elder);
    elderActed = elderActed || StrikeOf(elder, ann);
    return annActed && elderActed && e2e::ActionsAtRest();
  })) << "Ann acted "
      << annActed << ", the elder acted " << elderActed << "; " << e2e::FirstFailure(*demo);

  ASSERT_TRUE(SayByHand("next"));
  ASSERT_TRUE(Pump([] { return FightField()->RoundNumber == 2 && AnnCommanded(); }))
      << e2e::FirstFailure(*demo);
  bool again = false;
  ASSERT_TRUE(strike());
  ASSERT_TRUE(Pump([&] {
    again = again || StrikeOf(ann, elder);
    return again && e2e::ActionsAtRest();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(FightField()->Fighter(elder)->GetAttribute(25), 0) << "the elder fell";
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

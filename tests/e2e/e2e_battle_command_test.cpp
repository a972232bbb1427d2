// The client as the program builds it, headless, against the scripted
// server, commanding its fighter in the scripted battle (Ann, her pet Lulu,
// the elder and Ben on the sample meadow). Round 1: the pointer goes over
// the elder's body (over the empty cells behind him) and a click strikes
// him: one 50/1 with both cells, the basic
// strike, the two filler bytes of the random source and no glaze, and the
// command's sound once; a click on Lulu with the strike chosen is refused
// with its text and sends nothing. Round 2: a click on an empty cell opens
// the move pick (golden: the range and the preview on the hovered cell), a
// click on a reachable cell sends one 50/3, and nothing follows. The demo
// server plays the same rules (fixtures/demo_rules.h, --demo-battle-command).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/queues.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "tests/e2e/battle_session.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::BattleStartScene;
using Turn = fixtures::BattleTurnScene;
using Npc = fixtures::NpcTalkScene;
using Command = fixtures::BattleCommandScene;

// The random source answers this one value to every draw, so the filler
// bytes do not depend on how many draws the frames took before.
constexpr uint32_t kRandomValue = e2e::kBattleRandomValue;

std::string CommandSound() {
  return ExeDir + "sound\\wav0151.wav";
}

uint32_t CommandSounds() {
  return SoundPlayer ? SoundPlayer->EffectStarts(CommandSound()) : 0;
}

std::vector<std::string> Kinds(const std::vector<std::string>& bodies) {
  std::vector<std::string> kinds;
  for (const std::string& b : bodies)
    kinds.push_back(std::to_string(uint8_t(b[0])) + "/" +
                    (b.size() > 1 ? std::to_string(uint8_t(b[1])) : "-"));
  return kinds;
}

// The screen point in the middle of a battle cell under the field's camera.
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

// The own character is the commanded fighter, not yet acted or moved.
::testing::AssertionResult AnnCommanded() {
  const TFightField* field = FightField();
  const TFightHum* ann = LocalPlayer ? e2e::FighterById(LocalPlayer->Id) : nullptr;
  if (!field || !ann) return ::testing::AssertionFailure() << "no field or no own fighter";
  if (field->CommandedSlot != ann->FSlot || field->CommandCountdown < 0)
    return ::testing::AssertionFailure()
           << "slot " << field->CommandedSlot << " commanded, not " << int(ann->FSlot)
           << "; countdown " << int(field->CommandCountdown);
  return ::testing::AssertionSuccess();
}

bool TimedTextShown(const std::string& text) {
  return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text == text;
}

class E2eBattleCommand : public e2e::ScriptedBattleFixture {
 protected:
};

TEST_F(E2eBattleCommand, TheClickStrikesTheElderRefusesLuluAndPicksTheMove) {
  fixtures::FakeGameServer server(LongScript());
  EnterBattleWorld(server,
                   {BattleOpening(fixtures::BattleCommandAttributesBody()),
                    fixtures::BattleTurnRoundBodies(Turn::kFirstCounter),
                    fixtures::BattleTurnRoundBodies(Turn::kFirstCounter + Turn::kCounterStep)});
  if (HasFatalFailure()) return;

  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  ASSERT_TRUE(CameraOnOwnFighter());
  RestartFighterAnimations();
  ASSERT_TRUE(FramesUntil([] { return e2e::ActionsAtRest() && e2e::FighterById(Scene::kPetId); }));
  const int32_t ann = e2e::SlotOf(LocalPlayer->Id);
  const int32_t elder = e2e::SlotOf(Npc::kNpcId);
  ASSERT_NE(ann, 0);
  ASSERT_NE(elder, 0);
  e2e::TakeInMessages();
  const size_t before = server.Received().size();
  const uint32_t soundsBefore = CommandSounds();

  // Round 1: Ann is commanded.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return bool(AnnCommanded()); }, 30)) << AnnCommanded().message();

  // With the strike chosen (as the bar's skill buttons choose it), a click
  // on Lulu is refused: she is on Ann's side.
  FightField()->SelectSkill(Turn::kStrike, 0, 0);
  ASSERT_EQ(FightField()->Fighter(ann)->FSkillId, Turn::kStrike);
  const e2e::BattleCell lulu = Command::kPetCell;
  ASSERT_TRUE(Script(Moved(2, CellPoint(lulu)) + Clicked(4, CellPoint(lulu)), 4));
  EXPECT_TRUE(TimedTextShown("Can't attack this"))
      << (TimedMsgBox ? TimedMsgBox->Text : std::string("no box"));
  e2e::TakeInMessages();
  EXPECT_EQ(Kinds(e2e::RequestsSince(server, before)), std::vector<std::string>{});
  EXPECT_TRUE(AnnCommanded());
  FightField()->SelectSkill(0, 0, 0);
  // The refusal is timed.
  EXPECT_TRUE(Script("", 1) && FramesUntil([] { return !TimedMsgBox->Visible; }, 90));

  // The pointer on the elder's body, above his ground cell: the cell under
  // it is empty, the figure drawn there is his, and a click strikes him.
  const std::optional<e2e::ScreenPoint> atElder = BodyPoint(elder);
  ASSERT_TRUE(atElder) << "no point on the elder's body over an empty cell";
  ASSERT_TRUE(Script(Clicked(2, *atElder), 10));
  e2e::TakeInMessages();
  const std::vector<std::string> struck = e2e::RequestsSince(server, before);
  ASSERT_EQ(Kinds(struck), std::vector<std::string>{"50/1"});
  const net::TConnectionState& link = net::Connection();
  const bool same = link.ServerAddress == link.LocalAddress;
  // The bound is low + value % (high - low + 1) over the setting in force.
  const uint32_t bound = same ? 200 + kRandomValue % 56 : kRandomValue % 220;
  const std::string strike = fixtures::BodyWriter(50, 1)
                                 .u8(Command::kOwnCell.X)
                                 .u8(Command::kOwnCell.Y)
                                 .u8(Scene::kElderCell.X)
                                 .u8(Scene::kElderCell.Y)
                                 .u16(Turn::kStrike)
                                 .u8(uint8_t(kRandomValue % bound))
                                 .u8(uint8_t(kRandomValue))
                                 .u8(0)
                                 .take();
  EXPECT_EQ(struck[0], strike);
  EXPECT_LT(uint8_t(struck[0][8]), bound);
  EXPECT_EQ(CommandSounds(), soundsBefore + 1);
  EXPECT_EQ(FightField()->Fighter(ann)->FCommandIssued, 1);

  // Round 2: a click on an empty cell beside Ann opens the move pick.
  const size_t beforeMove = server.Received().size();
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(
      FramesUntil([] { return FightField()->RoundNumber == 2 && bool(AnnCommanded()); }, 30))
      << AnnCommanded().message();
  const e2e::BattleCell empty{Command::kOwnCell.X, uint8_t(Command::kOwnCell.Y - 1)};
  ASSERT_EQ(FightField()->FighterAt(empty.X, empty.Y), 0);
  ASSERT_TRUE(Script(Moved(2, CellPoint(empty)) + Clicked(4, CellPoint(empty)), 4));
  ASSERT_EQ(FightManage->MoveRangeActive, 1);
  TFightHum& own = *FightField()->Fighter(ann);
  EXPECT_EQ(own.FMoveForAction, 1);
  // The pointer goes on to a reachable cell left of Ann, which the preview
  // keeps.
  const e2e::BattleCell target{uint8_t(Command::kOwnCell.X - 1), Command::kOwnCell.Y};
  ASSERT_TRUE(own.CanMoveTo(target.X, target.Y));
  ASSERT_TRUE(Script(Moved(2, CellPoint(target)), 6));
  EXPECT_EQ(BattleMovePickX, target.X);
  EXPECT_EQ(BattleMovePickY, target.Y);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/battle_command_move_pick.png", ShownFrame(),
                                  800, 600),
            "");
  ASSERT_TRUE(Script(Clicked(2, CellPoint(target)), 4));
  e2e::TakeInMessages();
  const std::vector<std::string> moved = e2e::RequestsSince(server, beforeMove);
  ASSERT_EQ(Kinds(moved), std::vector<std::string>{"50/3"});
  EXPECT_EQ(moved[0], fixtures::BodyWriter(50, 3)
                          .u8(Command::kOwnCell.X)
                          .u8(Command::kOwnCell.Y)
                          .u8(target.X)
                          .u8(target.Y)
                          .take());
  EXPECT_EQ(own.FHasMoved, 1);

  // A hundred frames more ask nothing.
  ASSERT_TRUE(Script("", 100));
  e2e::TakeInMessages();
  EXPECT_EQ(Kinds(e2e::RequestsSince(server, beforeMove)), std::vector<std::string>{"50/3"});
  EXPECT_EQ(CommandSounds(), soundsBefore + 2);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-battle-command, played as a person plays it:
// a right click on the elder and Fight open the battle with Lulu in it and
// round 1, Ann commanded; a click on the elder's body strikes him and is
// answered by round 2; a click on an empty cell and one on a reachable cell
// move Ann, answered by nothing; the typed line "next" brings round 3.
TEST_F(E2eBattleCommand, TheDemoServerAnswersTheCommands) {
  const ServerChoice choice("", true, {.BattleCommand = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterDemoBattleWorld(*demo);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(AskFightByHand()) << "no Fight button under the elder's menu";
  ASSERT_TRUE(Pump([] {
    return FightField() && FightField()->RoundNumber == 1 && e2e::FighterById(Scene::kPetId) &&
           bool(AnnCommanded());
  })) << AnnCommanded().message()
      << "; " << e2e::FirstFailure(*demo);
  ASSERT_TRUE(FramesUntil([] { return e2e::ActionsAtRest(); }));
  ASSERT_TRUE(ClickFighterByHand(e2e::SlotOf(Npc::kNpcId)))
      << "no point on the elder's body over an empty cell";
  ASSERT_TRUE(Pump([] { return FightField()->RoundNumber == 2 && bool(AnnCommanded()); }))
      << AnnCommanded().message() << "; " << e2e::FirstFailure(*demo) << "; requests "
      << ::testing::PrintToString(Kinds(e2e::RequestsSince(*demo, 0)));

  const size_t before = demo->Received().size();
  const int32_t ann = e2e::SlotOf(LocalPlayer->Id);
  const TFightHum& own = *FightField()->Fighter(ann);
  const e2e::BattleCell empty{own.FCellX, uint8_t(own.FCellY - 1)};
  const e2e::BattleCell target{uint8_t(own.FCellX - 1), own.FCellY};
  ASSERT_EQ(FightField()->FighterAt(empty.X, empty.Y), 0);
  ASSERT_TRUE(Script(Moved(2, CellPoint(empty)) + Clicked(4, CellPoint(empty)), 4));
  ASSERT_TRUE(Script(Moved(2, CellPoint(target)) + Clicked(6, CellPoint(target)), 6));
  ASSERT_TRUE(Pump([&] { return e2e::RequestsSince(*demo, before).size() == 1; }));
  EXPECT_EQ(Kinds(e2e::RequestsSince(*demo, before)), std::vector<std::string>{"50/3"});
  ASSERT_TRUE(SayByHand("next"));
  ASSERT_TRUE(Pump([] { return FightField()->RoundNumber == 3; })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

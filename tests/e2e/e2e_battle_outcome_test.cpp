// The client as the program builds it, headless, against the scripted
// server, playing a battle with a mission (fixtures/battle_outcome_demo.h):
// Ann, her team mate Ben and her partner Mira against the elder and a slime
// on the sample meadow. The server names Ann the mission's owner and sends
// a win and a lose condition before round 1 (golden: the condition window,
// the status panel, Ben's team head and the target marker over the elder);
// the elder's talk shows in the story box and holds the round until Ann
// clicks it closed; an apple lands on a cell; Ann's strike fells the elder,
// the slime turns to her and the mission's result shows the result window
// (golden). Once it is gone, Ann uses her victory medal from the hot-key
// bar; its question's OK sends 23/106 once, and the server lets her leave.
// The demo server plays the same rules (--demo-battle-outcome).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_judge_forms.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/partner_panel.h"
#include "battle/ui/team_head.h"
#include "fixtures/battle_outcome_demo.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/partner_writers.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "hud/hotkey_bar.h"
#include "items/thing_manage.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/battle_session.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::BattleOutcomeScene;
using Npc = fixtures::NpcTalkScene;
using Turn = fixtures::BattleTurnScene;

constexpr int32_t kHp = 25;
constexpr char kMedalQuestion[] = "Want to use #RVictory Medal/#R to win?";

size_t CountOf(const std::vector<std::string>& requests, const std::string& body) {
  return size_t(std::count(requests.begin(), requests.end(), body));
}

e2e::ScreenPoint Centre(const TFq_GrBasic& control) {
  const TRect r = control.AbsoluteRect();
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Ann's strike on the elder as the command sends it (the fillers are the
// scripted generator's value).
std::string StrikeRequest() {
  const auto filler = uint8_t(e2e::kBattleRandomValue);
  return fixtures::BodyWriter(50, 1)
      .u8(Scene::kOwnCell.X)
      .u8(Scene::kOwnCell.Y)
      .u8(Scene::kElderCell.X)
      .u8(Scene::kElderCell.Y)
      .u16(Turn::kStrike)
      .u8(filler)
      .u8(filler)
      .u8(0)
      .take();
}

// The pixels of the apple's icon colour around the cell's middle on the
// shown frame.
int32_t ApplePixelsAt(const std::vector<uint16_t>& frame, e2e::ScreenPoint at) {
  constexpr uint16_t kApple = (190 >> 3) << 11 | (40 >> 2) << 5 | (40 >> 3);
  int32_t n = 0;
  for (int32_t y = std::max(0, at.Y - 60); y < std::min(600, at.Y + 40); ++y)
    for (int32_t x = std::max(0, at.X - 50); x < std::min(800, at.X + 50); ++x)
      n += frame[size_t(y * 800 + x)] == kApple;
  return n;
}

bool MedalQuestionShown() {
  return MsgBox && MsgBox->Visible && MsgBox->Text == kMedalQuestion;
}

class E2eBattleOutcome : public e2e::ScriptedBattleFixture {
 protected:
  std::vector<std::string> Opening() const {
    std::vector<std::string> bodies = fixtures::BattleOutcomeEntryBodies();
    bodies.push_back(fixtures::BattleOutcomeAttributesBody());
    bodies.push_back(fixtures::BattleOutcomeStartBody(world_));
    bodies.push_back(std::string(1, char(201)));  // the keep-alive's answer
    return bodies;
  }
  std::vector<std::string> MissionAndRound() const {
    std::vector<std::string> bodies = fixtures::BattleOutcomeMissionBodies(world_);
    for (std::string& body : fixtures::BattleTurnRoundBodies(Turn::kFirstCounter))
      bodies.push_back(std::move(body));
    return bodies;
  }
};

TEST_F(E2eBattleOutcome, TheMissionIsShownTalkedWonAndItsOutcomeAnsweredOnce) {
  fixtures::FakeGameServer server(LongScript());
  EnterBattleWorld(
      server, {Opening(),
               MissionAndRound(),
               {fixtures::BattleOutcomeTalkBody()},
               {fixtures::BattleOutcomeItemBody()},
               {fixtures::BattleOutcomeKillBody()},
               {fixtures::BattleOutcomeResultBodies()[0], fixtures::BattleOutcomeResultBodies()[1]},
               {fixtures::BattleOutcomeResultBodies()[2]},
               fixtures::BattleOutcomeEndBodies(world_)});
  if (HasFatalFailure()) return;

  // The battle opens: Ann, Ben and Mira on side 1, the elder and the slime
  // on 2.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  RestartFighterAnimations();
  ASSERT_TRUE(FramesUntil(e2e::ActionsAtRest));
  EXPECT_TRUE(e2e::FighterOnCell(LocalPlayer->Id, Scene::kOwnCell));
  EXPECT_TRUE(e2e::FighterOnCell(world_.OtherId, Scene::kMateCell));
  EXPECT_TRUE(e2e::FighterOnCell(fixtures::PartnerScene::kFollowerId, Scene::kPartnerCell));
  EXPECT_TRUE(e2e::FighterOnCell(Npc::kNpcId, Scene::kElderCell));
  EXPECT_TRUE(e2e::FighterOnCell(Scene::kSlimeId, Scene::kSlimeCell));
  const int32_t elder = e2e::SlotOf(Npc::kNpcId);
  ASSERT_NE(elder, 0);
  ASSERT_EQ(FightField()->Fighter(elder)->GetAttribute(kHp), int32_t(Scene::kElderHp));

  // The mission before round 1: Ann owns it; one win and one lose line.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(e2e::OwnFighterCommanded, 30));
  EXPECT_EQ(FightField()->ConditionCount, 2);
  EXPECT_TRUE(FightField()->ConditionsReceived);
  EXPECT_TRUE(FightField()->HasConditionTexts());
  // The condition window slides in at the round's start and rests: the
  // golden frame a fixed number of frames after the round opened.
  ASSERT_TRUE(Script("", 40));
  ASSERT_TRUE(BattleJudgeCdnForm && BattleJudgeCdnForm->Visible);
  EXPECT_EQ(BattleJudgeCdnForm->FSlideOffset, 0) << "slid in";
  EXPECT_TRUE(BattleMainForm->FPartnerPanels[1]->Visible);  // Mira, pet slot 1
  EXPECT_TRUE(BattleMainForm->FTeamHeads[1]->Visible);
  EXPECT_EQ(int32_t(BattleMainForm->FTeamHeads[1]->FFighterSlot), e2e::SlotOf(world_.OtherId));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/battle_outcome_conditions.png", ShownFrame(),
                                  800, 600),
            "");

  // The elder's talk (86/1) shows in the story box and holds the round: the
  // server waits for Ann to click it closed.
  const size_t beforeTalk = server.Received().size();
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(Script("", 10));
  ASSERT_TRUE(StoryMsgBox && StoryMsgBox->Visible);
  {
    // It has no time-out: it waits for the click, which closes it.
    ASSERT_TRUE(Script("", 60));
    EXPECT_TRUE(StoryMsgBox->Visible);
    EXPECT_EQ(e2e::RequestsSince(server, beforeTalk), std::vector<std::string>{});
    ASSERT_TRUE(Run(
        e2e::ClickLine(2, Centre(*StoryMsgBox)), nullptr, [] { return !StoryMsgBox->Visible; },
        120));
  }
  ASSERT_TRUE(Script("", 10));
  e2e::TakeInMessages();
  // Closed by the mission's owner: the server hears of it once.
  EXPECT_EQ(e2e::RequestsSince(server, beforeTalk),
            std::vector<std::string>{fixtures::TalkClosedRequest()});

  // An apple lands on a cell (11/13): its icon lies there among the
  // fighters.
  EXPECT_EQ(ApplePixelsAt(ShownFrame(), e2e::CellOnScreen(Scene::kItemCell)), 0);
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(Script("", 10));
  ASSERT_TRUE(FightField()->FieldItems);
  EXPECT_NE(FightField()->FieldItems->FindItem(Scene::kItemCell.X, Scene::kItemCell.Y), -1);
  EXPECT_GE(ApplePixelsAt(ShownFrame(), e2e::CellOnScreen(Scene::kItemCell)), 400);

  // Ann strikes the elder: the strike leaves byte for byte, and the server's
  // killing blow takes his last HP.
  e2e::TakeInMessages();
  const size_t beforeStrike = server.Received().size();
  const e2e::ScreenPoint atElder = e2e::CellOnScreen(Scene::kElderCell);
  ASSERT_TRUE(Script(e2e::MoveLine(2, atElder), 2));
  FightField()->SelectSkill(Turn::kStrike, 0, 0);  // as the bar's skill buttons choose it
  ASSERT_TRUE(Script(e2e::ClickLine(2, atElder), 10));
  e2e::TakeInMessages();
  EXPECT_EQ(e2e::RequestsSince(server, beforeStrike), std::vector<std::string>{StrikeRequest()});
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(
      [&] { return FightField()->Fighter(elder)->GetAttribute(kHp) == 0 && e2e::ActionsAtRest(); },
      400));

  // He falls and is carried off; the slime turns to Ann (86/4).
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return e2e::FighterById(Npc::kNpcId) == nullptr; }, 120));
  EXPECT_EQ(e2e::FighterById(Scene::kSlimeId)->FacingDir, DirectionToFacing(Scene::kSlimeTurn));

  // The mission's result (11/248, code 1) shows the result window over the
  // darkened field until its countdown ends.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(Script("", 2));
  ASSERT_TRUE(FramesUntil(
      [] { return FightField()->ResultShowing && FightField()->ResultCountdown == 2; }, 200));
  EXPECT_TRUE(BattleResultForm && BattleResultForm->Visible);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/battle_outcome_result.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(FramesUntil([] { return !FightField()->ResultShowing; }, 600));

  // The result window gone, Ann uses the victory medal from the hot-key bar:
  // the outcome panel asks, and OK sends the win with the medal's slot once.
  const size_t beforeMedal = server.Received().size();
  ASSERT_TRUE(HotKeyForm && HotKeyForm->Visible) << "the hot-key bar is back";
  ASSERT_TRUE(Run(e2e::ClickLine(2, Centre(*HotKeyForm->Slots[Scene::kMedalKey])), nullptr,
                  MedalQuestionShown, 30))
      << (MsgBox ? MsgBox->Text : std::string("no box"));
  ASSERT_TRUE(FramesUntil([] { return MsgBox->OkButton->Visible; }, 30));
  ASSERT_TRUE(Run(
      e2e::ClickLine(2, Centre(*MsgBox->OkButton)), nullptr, [] { return !MsgBox->Visible; }, 30));
  ASSERT_TRUE(Script("", 10));
  e2e::TakeInMessages();
  EXPECT_EQ(e2e::RequestsSince(server, beforeMedal),
            std::vector<std::string>{fixtures::VictoryMedalRequest()});

  // The server takes the medal and lets Ann leave: her escape ends the
  // battle.
  ASSERT_EQ(ThingManage->ItemIdOfSlot(Scene::kMedalSlot), Scene::kMedal);
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleLeft()) << "role " << int(LocalPlayer->BattleRole);
  EXPECT_EQ(ThingManage->ItemIdOfSlot(Scene::kMedalSlot), 0);
  EXPECT_EQ(CountOf(e2e::RequestsSince(server, 0), fixtures::VictoryMedalRequest()), 1u);
  // Back on the map the status bar shows the figures of her character list
  // line, level 10's EXP among them, once it has slid in.
  ASSERT_TRUE(FramesUntil([this] { return !e2e::ShownStatusBar(ShownFrame()).Exp.empty(); }, 120));
  const e2e::StatusBarFigures bar = e2e::ShownStatusBar(ShownFrame());
  EXPECT_EQ(bar.MaxHp, std::to_string(fixtures::ListFigures::MaxHp));
  EXPECT_EQ(bar.Exp, std::to_string(fixtures::ListFigures::Exp));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
}

// The demo server of --demo-battle-outcome, played by requests written
// straight to the connection (the clicks are the scripted test's): the
// fight opens the mission's battle and round 1 with its banners; "next"
// brings the talk, whose close request lands the apple (once: the line "next" after it brings no
// second one); the strike fells the elder, and "next" then brings the
// mission's result; an answer for another slot is not taken, the medal's
// lets Ann leave.
TEST_F(E2eBattleOutcome, TheDemoServerPlaysTheMissionToItsOutcome) {
  const ServerChoice choice("", true, {.BattleOutcome = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  OpenDemoBattle(*demo, fixtures::PartnerScene::kFollowerId);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(e2e::FighterOnCell(fixtures::BattleWorld().OtherId, Scene::kMateCell));
  EXPECT_TRUE(e2e::FighterOnCell(fixtures::PartnerScene::kFollowerId, Scene::kPartnerCell));
  EXPECT_TRUE(e2e::FighterOnCell(Scene::kSlimeId, Scene::kSlimeCell));
  // The world entry brought the medal onto the hot-key bar.
  ASSERT_TRUE(HotKeyForm);
  EXPECT_EQ(HotKeyForm->Assignments[1][Scene::kMedalKey].Id, Scene::kMedal);
  // The banners show the mission; "next" then brings the elder's talk.
  EXPECT_TRUE(FightField()->HasConditionTexts());
  EXPECT_TRUE(Pump([] { return BattleJudgeCdnForm && BattleJudgeCdnForm->Visible; }));
  ASSERT_TRUE(StoryMsgBox);
  EXPECT_FALSE(StoryMsgBox->Visible);
  ASSERT_TRUE(SayByHand(Scene::kNextWord));
  ASSERT_TRUE(Pump([] { return StoryMsgBox->Visible; }));

  // The talk box holds the chat bar too: it is clicked closed, which asks
  // for the round to go on.
  ASSERT_TRUE(Run(
      e2e::ClickLine(2, Centre(*StoryMsgBox)), nullptr, [] { return !StoryMsgBox->Visible; }, 120));
  ASSERT_TRUE(SayByHand(Scene::kNextWord));  // already landed: nothing more
  ASSERT_TRUE(Script("", 30));
  ASSERT_TRUE(FightField()->FieldItems);
  EXPECT_NE(FightField()->FieldItems->FindItem(Scene::kItemCell.X, Scene::kItemCell.Y), -1);
  const auto& items = FightField()->FieldItems->Items;
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& i) { return i.ItemId != 0; }),
            1)
      << "the apple lands once";

  const int32_t elder = e2e::SlotOf(Npc::kNpcId);
  ASSERT_NE(elder, 0);
  ASSERT_TRUE(net::Wk_AddSedQueue(StrikeRequest()));
  ASSERT_TRUE(Pump([] { return e2e::FighterById(Npc::kNpcId) == nullptr; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(SayByHand(Scene::kNextWord));
  EXPECT_TRUE(Pump([] { return FightField()->ResultShowing != 0; })) << "the result shows";
  ASSERT_TRUE(Pump([] { return !FightField()->ResultShowing; }));

  // An answer for another bag slot is not the medal's: the battle goes on.
  ASSERT_TRUE(net::Wk_AddSedQueue(
      fixtures::BodyWriter(23, 106).u8(Scene::kWin).u8(Scene::kMedalSlot + 1).take()));
  ASSERT_TRUE(Script("", 20));
  ASSERT_NE(FightField(), nullptr);
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::VictoryMedalRequest()));
  ASSERT_TRUE(RunUntilBattleLeft()) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->BattleRole, 0);
  EXPECT_EQ(ThingManage->ItemIdOfSlot(Scene::kMedalSlot), 0) << "the medal used up";
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

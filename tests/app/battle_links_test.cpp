// The program's wiring of the battle field into what the actor drawing, the
// head texts, the looks and the world list ask of the battle, and of the
// field's own services in the main window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/battle_view.h"
#include "actors/equip_looks.h"
#include "actors/head_text.h"
#include "actors/light.h"
#include "actors/role_draw.h"
#include "app/links.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/battle_start.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/fight_form1.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/battle_message_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/hotkey_links.h"
#include "hud/main_status.h"
#include "items/equip_manage.h"
#include "items/item_window_links.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player/player_links.h"
#include "shell/frame/frame_owners.h"
#include "shell/input/battle_input.h"
#include "shell/input/input_links.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "shell/world/world_entry.h"
#include "tests/support/fight_field_builder.h"
#include "world/player_state_messages.h"
#include "world/scene_element_placed.h"
#include "world/world_players.h"

namespace {

// What the next in-game frame does first: the switch is taken out and run.
void RunNextFrameSwitch() {
  auto run = std::move(Form1->DeferredSceneSwitch);
  Form1->DeferredSceneSwitch = nullptr;
  run();
}

class BattleLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireActorsLinks();
    shell::ResetWorldEntry();
    WireWorldLinks();
    WireBattleLinks();
    LocalPlayer = &player_;
    player_.BattleRole = 1;
  }
  void TearDown() override {
    CloseFightField();
    LocalPlayer = nullptr;
    ResetBattleViewLinks();
    ResetRoleDrawLinks();
    HeadTextLinks() = {};
    EquipLookLinks() = {};
    WorldListLinks() = {};
    ResetFightFieldLinks();
    Form1 = nullptr;
    shell::ResetWorldEntry();
  }
  TPlayer player_;
};

TEST_F(BattleLinks, TheActorDrawingSeesTheRunningField) {
  EXPECT_FALSE(FightFieldShown());
  EXPECT_FALSE(RoleDrawLinks().BattleField().Exists);
  EXPECT_FALSE(HeadTextLinks().Battle().Exists);
  EXPECT_EQ(EquipLookLinks().FighterById(42), nullptr);

  fixtures::FightFieldBuilder b;
  TFightField& f = b.FixedView(1).BattleKind(5).Open();
  TFightHum& own = b.Place({.Slot = 1, .Id = 42, .Kind = 1, .Side = 1, .X = 5, .Y = 5});
  TFightHum& pet =
      b.Place({.Slot = 2, .Id = 30001, .Kind = 4, .Side = 1, .X = 6, .Y = 5, .Owner = 42});
  f.RoundNumber = 3;
  f.QuickMode = 1;
  f.TurnCounter = 2;
  f.TurnValues[1] = 1;
  own.FRobotId = 60;

  EXPECT_TRUE(FightFieldShown());
  EXPECT_EQ(FightFieldModeFlag(), 1) << "the fixed view";
  EXPECT_EQ(FightFieldQuickMode(), 1);
  EXPECT_TRUE(IsFighterTurnReady(1));
  EXPECT_FALSE(IsFighterTurnReady(2));
  EXPECT_TRUE(IsBattleFighter(own));
  EXPECT_TRUE(BattleFighterRobotFlag(own));
  EXPECT_EQ(BattleFighterRobotKey(own), 60);
  EXPECT_FALSE(BattleFighterRobotFlag(pet));
  TFightHum stray(1);  // a fighter object that is not the field's
  EXPECT_FALSE(IsBattleFighter(stray));
  EXPECT_FALSE(IsBattleFighter(player_));

  const TRoleDrawLinks::TBattleField field = RoleDrawLinks().BattleField();
  EXPECT_TRUE(field.Exists);
  EXPECT_TRUE(field.HoverFlag);
  EXPECT_EQ(field.Round, 3);
  EXPECT_FALSE(field.ChoosingTarget);
  EXPECT_FALSE(field.MoveCommandOpen);

  const THeadBattleView head = HeadTextLinks().Battle();
  EXPECT_TRUE(head.Exists);
  EXPECT_TRUE(head.CityBattle);
  EXPECT_FALSE(head.Watching);
  EXPECT_EQ(HeadTextLinks().FighterSide(2), 1);
  EXPECT_EQ(HeadTextLinks().FighterSide(200), 0);

  EXPECT_EQ(EquipLookLinks().FighterById(42), &own);
  EXPECT_EQ(EquipLookLinks().FighterById(30001), nullptr) << "pets by their owner only";
  EXPECT_EQ(EquipLookLinks().PetFighter(30001, 42), &pet);
  EXPECT_EQ(EquipLookLinks().PetFighter(30001, 41), nullptr);
  EXPECT_EQ(WorldListLinks().FighterById(42), &own);
  player_.BattleRole = 0;
  EXPECT_EQ(WorldListLinks().FighterById(42), nullptr) << "only while the player fights";
}

// A struck building waits out the hit motion of the skill the striker's
// action plays (its second motion), not of the skill the fighter has chosen
// since; while the action's player is being made, it plays the chosen one.
TEST_F(BattleLinks, AStruckBuildingWaitsOutTheStrikersHitMotion) {
  namespace sf = tables::skill_field;
  fixtures::TableFileWriter writer(tables::kSkillLayout);
  writer.Add().U16(sf::Id, 21001).U16(sf::Motion2, 501);
  writer.Add().U16(sf::Id, 21002).U16(sf::Motion2, 502);
  tables::ListNoticeSink notices;
  TFSkill skills;
  skills.LoadFromBytes(writer.Write(), {}, notices);
  Pv_TMotionSkill motions;
  Pv_TMotionInfo_RunTime played;
  played.ElementSize = 400;
  motions.AddMotion(501, played);
  Pv_TMotionInfo_RunTime chosen;
  chosen.ElementSize = 900;
  motions.AddMotion(502, chosen);
  SkillTable = &skills;
  MotionSkill = &motions;

  const auto& hitMotionMs = SceElementLinks().HitMotionMs;
  EXPECT_EQ(hitMotionMs(3), -1) << "no field";
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& striker = b.Place({.Slot = 3, .Id = 42, .Kind = 1, .Side = 1, .X = 5, .Y = 5});
  striker.FSkillId = 21002;
  EXPECT_EQ(hitMotionMs(3), -1) << "no action";
  f.Attacks[3] = std::make_unique<TAttack>(3);
  EXPECT_EQ(hitMotionMs(3), -1) << "an idle action slot";
  f.Attacks[3]->ActionKind = 1;
  EXPECT_EQ(hitMotionMs(3), 900)
      << "the action's player still in the making plays the chosen skill";
  f.Attacks[3]->Player = std::make_unique<TGY_Skill>(3, 0, 21001);
  EXPECT_EQ(hitMotionMs(3), 400);
  EXPECT_EQ(hitMotionMs(101), -1) << "beyond the fighters";

  MotionSkill = nullptr;
  SkillTable = nullptr;
}

TEST_F(BattleLinks, TheArrowKeysAndTheRightDragMoveTheCamera) {
  TMouseInfo mouse;
  TfMouse press;
  MouseInfo = &mouse;
  fMouse = &press;
  NewBattleGround(nullptr)->FMode = 2;  // a picture of 2000 x 1500
  BattleGround->FNearWidth = 2000;
  BattleGround->FNearHeight = 1500;
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  uint16_t up = 38;
  shell::input::FightKeyDown(up);
  EXPECT_EQ(f.ScrollDirection, 1);
  BattleGroundLinks().InputScroll();  // the ground's frame
  EXPECT_EQ(f.CameraY, -40);
  shell::input::FightKeyUp(up);
  EXPECT_EQ(f.ScrollDirection, 0);

  // The right press at (400, 300), then the mouse to (350, 280).
  press.PressX = 400;
  press.PressY = 300;
  shell::input::RememberCamera();
  mouse.Shift = 16;
  mouse.ButtonDown = true;
  shell::input::FightFieldMouseMove(350, 280);
  EXPECT_EQ(f.CameraX, 50);
  EXPECT_EQ(f.CameraY, -20);

  MouseInfo = nullptr;
  fMouse = nullptr;
  FreeBattleGround();
}

TEST_F(BattleLinks, TheBattleArrowReadsCellHeightsAndTheCamera) {
  int32_t x = 0;
  int32_t y = 0;
  shell::input::BattleCamera(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(0, 0)) << "no field";
  EXPECT_EQ(shell::input::BattleCellHeight(3, 4), 0) << "no field";
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  f.CellAt(3, 4)->Height = -2;
  f.CameraX = -200;
  f.CameraY = 35;
  EXPECT_EQ(shell::input::BattleCellHeight(3, 4), -2);
  EXPECT_EQ(shell::input::BattleCellHeight(51, 4), 0);
  shell::input::BattleCamera(x, y);
  EXPECT_EQ(x, -200);
  EXPECT_EQ(y, 35);
}

TEST_F(BattleLinks, TheFieldStartsTheMainWindowsTransition) {
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  fixtures::FightFieldBuilder b;
  b.Open();
  EXPECT_NE(Form1->TransKind, 0) << "the transition into the battle runs";
  EXPECT_TRUE(static_cast<bool>(Form1->OnTransitionDone));
  CloseFightField();
  EXPECT_FALSE(static_cast<bool>(Form1->OnTransitionDone)) << "the handler goes with the field";
}

// A leaving fighter's transition leaves the battle scene at the start of the
// frame after it is over, never inside the step that ended it.
TEST_F(BattleLinks, ALeavingFighterLeavesTheSceneAfterItsTransition) {
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  TFightManage manage;
  FightManage = &manage;
  fixtures::FightFieldBuilder b;
  b.Open();
  Form1->TransKind = 0;  // the way into the battle is over
  Form1->OnTransitionDone = nullptr;
  FightHumLinks().StartTransition(2);
  FightHumLinks().DeferLeaveBattleScene();
  EXPECT_EQ(Form1->TransKind, 2);
  ASSERT_TRUE(static_cast<bool>(Form1->OnTransitionDone));
  Form1->OnTransitionDone();
  EXPECT_NE(FightField(), nullptr) << "the leave waits for the next frame";
  ASSERT_TRUE(static_cast<bool>(Form1->DeferredSceneSwitch));
  RunNextFrameSwitch();
  EXPECT_EQ(FightField(), nullptr);
  EXPECT_FALSE(manage.LeaveUnderway());
  FightManage = nullptr;
}

// However many paths ask for the leave (a watcher's 11/0 twice, the frame's
// end of the battle, a leaving fighter, a transition that replaces the
// leave's), one transition starts and the scene is left once.
TEST_F(BattleLinks, TheBattleSceneIsLeftExactlyOnce) {
  struct Case {
    const char* name;
    bool replaced;  // another transition cuts the leave's short
  };
  for (const Case c : {Case{"to its end", false}, Case{"replaced", true}}) {
    SCOPED_TRACE(c.name);
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    TFightManage manage;
    FightManage = &manage;
    int leaves = 0;
    BattleStartLinks().ResetMainView = [&leaves] { ++leaves; };
    fixtures::FightFieldBuilder b;
    b.Open();
    Form1->TransKind = 0;
    Form1->OnTransitionDone = nullptr;
    player_.Id = 7;
    player_.BattleRole = 4;
    manage.FLeaveTransition = 5;
    const std::string leave = fixtures::LeaveBattleBody(7).substr(1);
    const uint32_t starts = Form1->TransitionStarts;
    manage.RecvLeaveBattle(leave);
    manage.RecvLeaveBattle(leave);
    manage.StartLeaveTransition(manage.FLeaveTransition);  // the frame's end of the battle
    FightHumLinks().StartTransition(2);
    FightHumLinks().DeferLeaveBattleScene();
    EXPECT_TRUE(manage.LeaveUnderway());
    EXPECT_EQ(Form1->TransitionStarts, starts + 1);
    EXPECT_EQ(Form1->TransKind, 5);
    if (c.replaced) {
      Form1->StartTransition(1);
    } else {
      for (int step = 0; step < 200 && Form1->TransKind != 0; ++step)
        Form1->Transition();
    }
    manage.QueueLeaveBattleScene();  // a late done-handler
    EXPECT_EQ(leaves, 0);
    ASSERT_TRUE(static_cast<bool>(Form1->DeferredSceneSwitch));
    RunNextFrameSwitch();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(FightField(), nullptr);
    EXPECT_FALSE(manage.LeaveUnderway());
    EXPECT_FALSE(static_cast<bool>(Form1->DeferredSceneSwitch));
    if (Form1->OnTransitionDone) Form1->OnTransitionDone();
    EXPECT_EQ(leaves, 1);
    FightManage = nullptr;
    Form1 = nullptr;
  }
  WireBattleLinks();
}

// Lights follow the running field's shake.
TEST_F(BattleLinks, LightsFollowTheRunningFieldsShake) {
  TLightPoint shake{7, 7};
  EXPECT_FALSE(LightLinks().BattleShake(shake));
  EXPECT_NO_THROW(shell::frame::DrawBattleOverlays());

  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();

  f.ShakeOffsetX = 3;
  f.ShakeOffsetY = -4;
  ASSERT_TRUE(LightLinks().BattleShake(shake));
  EXPECT_EQ(std::pair(shake.X, shake.Y), std::pair(0, 0)) << "a finished shake moves nothing";
  f.ShakeActive = 1;
  ASSERT_TRUE(LightLinks().BattleShake(shake));
  EXPECT_EQ(std::pair(shake.X, shake.Y), std::pair(3, -4));
  EXPECT_NO_THROW(shell::frame::DrawBattleOverlays());
}

// A building's blast light waits 600 ms after the building fell, then
// marks the explosion started and plays.
TEST_F(BattleLinks, ABlastLightWaitsForItsBuildingsFall) {
  bool destroyed = true, exploding = true;
  EXPECT_FALSE(LightLinks().BattleElement(1, destroyed, exploding)) << "no field";
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  ASSERT_TRUE(LightLinks().BattleElement(1, destroyed, exploding));
  EXPECT_EQ(std::pair(destroyed, exploding), std::pair(false, false));
  for (const int32_t outside : {0, 201, -3})
    EXPECT_FALSE(LightLinks().BattleElement(outside, destroyed, exploding)) << outside;
  EXPECT_NO_THROW(LightLinks().StartElementExplosion(201));

  f.Elements[4]->Destroyed = 1;
  FrameTime = 1000;
  TExplodeLight light;
  light.DrawOnBattleElement(100, 100, 4);
  EXPECT_EQ(f.Elements[4]->ExplosionStarted, 0) << "within 600 ms of the fall";
  FrameTime = 1601;
  light.DrawOnBattleElement(100, 100, 4);
  EXPECT_EQ(f.Elements[4]->ExplosionStarted, 1);
  ASSERT_TRUE(LightLinks().BattleElement(4, destroyed, exploding));
  EXPECT_EQ(std::pair(destroyed, exploding), std::pair(true, true));
  FrameTime = 0;
}

// The bag and the hot-key bar reach the field's item choice and its
// commanded fighter; 32/1 reaches the field; a right release ends the
// command choice and brings the camera back to the commanded fighter, or,
// with none, to the local player's.
TEST_F(BattleLinks, ItemsEmoticonsAndTheEndOfACommandChoiceReachTheField) {
  EXPECT_EQ(ItemWindowLinks().CommandedFighterId(), 0u) << "no field";
  EXPECT_FALSE(ItemWindowLinks().CommandedFighterHasStatus(182)) << "no field";
  EXPECT_FALSE(HotKeyLinks().CommandedFighter().Found);
  EXPECT_NO_THROW(shell::input::EndBattleCommand());

  TMouseInfo mouse;
  MouseInfo = &mouse;
  TGY_BattleMainForm bar;
  BattleMainForm = &bar;
  player_.Id = 42;
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& own = b.Place({.Slot = 1, .Id = 42, .Kind = 1, .Side = 1, .X = 5, .Y = 5});
  TFightHum& pet =
      b.Place({.Slot = 2, .Id = 30001, .Kind = 4, .Side = 1, .X = 6, .Y = 5, .Owner = 42});
  f.CommandedSlot = 2;
  pet.FStatus[3].Class = 178;
  pet.FSkillId = 12345;
  EXPECT_EQ(ItemWindowLinks().CommandedFighterId(), 30001u);
  // Either of its two status bytes carries the code the bag asks about.
  EXPECT_TRUE(ItemWindowLinks().CommandedFighterHasStatus(178));
  EXPECT_FALSE(ItemWindowLinks().CommandedFighterHasStatus(182));
  own.FStatus[4].Class = 182;
  EXPECT_FALSE(ItemWindowLinks().CommandedFighterHasStatus(182)) << "not the commanded one";
  pet.FStatus[4].Class = 182;
  EXPECT_TRUE(ItemWindowLinks().CommandedFighterHasStatus(182));
  EXPECT_FALSE(ItemWindowLinks().CommandedFighterHasStatus(0));
  pet.FStatus[4].Class = 0;
  const THotKeyFighter seen = HotKeyLinks().CommandedFighter();
  EXPECT_TRUE(seen.Found);
  EXPECT_EQ(seen.State1, 178);
  EXPECT_EQ(seen.ChosenSkill, 12345);
  EXPECT_FALSE(seen.ItemUsed);

  ItemWindowLinks().ChooseBattleItem(0, 1);  // nothing to choose: no change
  EXPECT_EQ(pet.FSkillId, 12345);

  PlayerStateLinks().FightEmoticon(fixtures::BodyWriter(32, 1).u32(42).u8(3).take().substr(1));
  EXPECT_EQ(own.EmoticonNumber, 3);

  mouse.NormalKind = 7;
  bar.SetButtonsEnabled(false);
  NewBattleGround(nullptr);  // the camera follows only over a ground
  TFightManage manage;
  manage.FPickingTownTarget = 1;
  manage.FPickingMoveTarget = 1;
  FightManage = &manage;
  shell::input::EndBattleCommand();
  EXPECT_EQ(manage.FPickingTownTarget, 0) << "the town target pick ends too";
  EXPECT_EQ(manage.FPickingMoveTarget, 0) << "and the lock pick";
  EXPECT_EQ(mouse.NormalKind, 0);
  EXPECT_TRUE(bar.FButtons[1]->Visible) << "the commands are offered again";
  EXPECT_EQ(f.LastFollowed, 2);
  f.CommandedSlot = 0;
  shell::input::EndBattleCommand();
  EXPECT_EQ(f.LastFollowed, 1) << "the local player's fighter";
  FightManage = nullptr;
  FreeBattleGround();
  BattleMainForm = nullptr;
  MouseInfo = nullptr;
}

}  // namespace

// The command bar as the status bar, the mouse and the local player reach it.
// The bar's frame rule asks whether a fighter acts: only the end of the
// command phase (its countdown at -1) takes the commanded fighter away.
TEST_F(BattleLinks, TheCommandBarKeepsItsFighterWhileTheCommandPhaseRuns) {
  fixtures::FightFieldBuilder builder;
  TFightField& field = builder.Open();
  field.PlayerSide = 1;
  field.AttackerSide = 1;
  field.CommandSeconds = 40;
  player_.Id = 900;
  builder.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  TGY_BattleMainForm bar;
  BattleMainForm = &bar;
  bar.Show();
  field.StartRound();
  ASSERT_EQ(field.CommandedSlot, 1);
  for (int frame = 0; frame < 3; ++frame)
    bar.FrameLogic();
  EXPECT_EQ(field.CommandedSlot, 1);
  EXPECT_EQ(bar.FShownFighter, 1);
  EXPECT_TRUE(bar.FButtons[1]->Visible);

  field.CommandCountdown = -1;
  bar.FrameLogic();
  EXPECT_EQ(field.CommandedSlot, 0);
  EXPECT_FALSE(bar.FButtons[1]->Visible);
  BattleMainForm = nullptr;
}

TEST_F(BattleLinks, TheCommandBarSlidesDragsAndTakesThePlayersMembers) {
  TGY_BattleMainForm bar;
  BattleMainForm = &bar;
  MainStatusLinks().SlideBattleBar(1);
  EXPECT_TRUE(bar.Visible);
  EXPECT_EQ(bar.FBarMode, 1);
  EXPECT_TRUE(MainStatusLinks().BattleBarVisible());

  bar.ApplyLayout(2, 0);
  EXPECT_EQ(FightFieldLinks().CommandBarLayout(), 2);
  bar.ButtonRightDown(5);
  shell::input::BattleFormMouseMove(119, 213);
  EXPECT_EQ(bar.FButtonPos[5], (TPoint{100, 200}));

  player_.RefreshBattleButtons();
  EXPECT_EQ(bar.Members.FMembers[1].AutoMode, 3);
  BattleMainForm = nullptr;
}

namespace {

// A skill used from the hot-key bar in battle becomes the commanded
// fighter's choice; the owner skill answers only where the owner fights.
TEST_F(BattleLinks, HotKeySkillsReachTheCommandedFighter) {
  EXPECT_FALSE(HotKeyLinks().UseOnOwner(21087)) << "no field";
  EXPECT_NO_THROW(HotKeyLinks().SelectSkill(10001));

  TMouseInfo mouse;
  MouseInfo = &mouse;
  player_.Id = 42;
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  b.Place({.Slot = 1, .Id = 42, .Kind = 1, .Side = 1, .X = 5, .Y = 5});
  TFightHum& pet =
      b.Place({.Slot = 2, .Id = 30001, .Kind = 4, .Side = 1, .X = 6, .Y = 5, .Owner = 42});
  f.CommandedSlot = 2;
  pet.FItemId = 33001;
  HotKeyLinks().SelectSkill(10001);
  EXPECT_EQ(pet.FItemId, 0) << "a skill chosen in place of the item";
  EXPECT_TRUE(HotKeyLinks().UseOnOwner(21087)) << "the owner fights: the field answers";
  pet.FOwnerId = 77;
  EXPECT_FALSE(HotKeyLinks().UseOnOwner(21087)) << "no fighter is the owner";
  MouseInfo = nullptr;
}

// The Victory Medal's question is the battle panel's: it keeps the slot
// while the player answers.
TEST_F(BattleLinks, TheVictoryMedalQuestionIsTheBattlePanels) {
  EXPECT_NO_THROW(HotKeyLinks().AskVictoryMedal(23)) << "no panel yet";
  TFightForm1 panel;
  FightForm1 = &panel;
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  HotKeyLinks().AskVictoryMedal(23);
  EXPECT_EQ(box.Text, "Want to use #RVictory Medal/#R to win?");
  EXPECT_EQ(panel.FPendingItemSlot, 23);
  box.CancelClick();
  EXPECT_EQ(panel.FPendingItemSlot, 0);
  EXPECT_EQ(panel.EndChoice, 0);
  HotKeyLinks().AskVictoryMedal(24);
  box.OkClick();
  EXPECT_EQ(panel.EndChoice, 1) << "a win";
  EXPECT_EQ(panel.FPendingItemSlot, 24);
  MsgBox = nullptr;
  FightForm1 = nullptr;
}

// A fighter whose turn went on a battle item, or whose partner was
// withdrawn, hands the command to the next own fighter.
TEST_F(BattleLinks, TheActingFighterPassesItsTurn) {
  EXPECT_FALSE(PlayerPetLinks().ActingFighterIsPet());
  EXPECT_NO_THROW(PlayerPetLinks().SelectNextOwnFighter());
  player_.Id = 42;
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  f.PlayerSide = 1;
  TFightHum& own = b.Place({.Slot = 1, .Id = 42, .Kind = 1, .Side = 1, .X = 5, .Y = 5});
  b.Place({.Slot = 2, .Id = 30001, .Kind = 4, .Side = 1, .X = 6, .Y = 5, .Owner = 42});
  f.CommandedSlot = 1;
  EXPECT_FALSE(PlayerPetLinks().ActingFighterIsPet());
  PlayerPetLinks().SelectNextOwnFighter();
  EXPECT_EQ(own.FCommandIssued, 1);
  EXPECT_EQ(f.CommandedSlot, 2);
  EXPECT_TRUE(PlayerPetLinks().ActingFighterIsPet());
}

// Changing equipment in battle reads the commanded fighter's flags and then
// uses up its command: the next own fighter is commanded.
TEST_F(BattleLinks, AnEquipmentChangeInBattleUsesUpTheCommand) {
  EXPECT_FALSE(EquipRuleLinks().CommandedFighter().Found);
  EXPECT_NO_THROW(EquipRuleLinks().CommitCommand());
  player_.Id = 42;
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  f.PlayerSide = 1;
  TFightHum& own = b.Place({.Slot = 1, .Id = 42, .Kind = 1, .Side = 1, .X = 5, .Y = 5});
  b.Place({.Slot = 2, .Id = 30001, .Kind = 4, .Side = 1, .X = 6, .Y = 5, .Owner = 42});
  f.CommandedSlot = 1;
  const auto flags = [] {
    const TCommandedFighter c = EquipRuleLinks().CommandedFighter();
    return std::vector<bool>{c.Found, c.Done, c.Commanded, c.Moved, c.Clone};
  };
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false}));
  // Each flag of the fighter on its own: joined during the round (done for
  // this round), command given, moved, a clone.
  const std::vector<std::pair<std::function<void(TFightHum&)>, std::vector<bool>>> cases = {
      {[](TFightHum& h) { h.FJoinPending = 1; }, {true, true, false, false, false}},
      {[](TFightHum& h) { h.FCommandIssued = 1; }, {true, false, true, false, false}},
      {[](TFightHum& h) { h.FHasMoved = 1; }, {true, false, false, true, false}},
      {[](TFightHum& h) { h.Kind = 32; }, {true, false, false, false, true}},
  };
  for (const auto& [set, want] : cases) {
    own.FJoinPending = own.FCommandIssued = own.FHasMoved = 0;
    own.Kind = 1;
    set(own);
    EXPECT_EQ(flags(), want);
  }
  own.FJoinPending = own.FCommandIssued = own.FHasMoved = 0;
  own.Kind = 1;
  EquipRuleLinks().CommitCommand();
  EXPECT_EQ(own.FCommandIssued, 1);
  EXPECT_EQ(f.CommandedSlot, 2);
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false})) << "the pet's turn";
}

}  // namespace

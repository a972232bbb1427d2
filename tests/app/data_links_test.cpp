// The tables' and rules' reads of the local player, the mini-game and the
// colour-change window, as the program wires them.
#include <gtest/gtest.h>

#include "actors/battle_view.h"
#include "actors/follow_npc.h"
#include "app/links.h"
#include "battle/rules/motion_skill.h"
#include "data/calculator.h"
#include "data/form_rules.h"
#include "data/formula_table.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "login/change_color_form.h"
#include "minigames/sport_manage.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

// Wires the data links anew for each test. The tests point the globals at objects on their own
// stacks, so TearDown clears those pointers along with the link tables and the quick-battle
// switch.
class DataLinks : public ::testing::Test {
 protected:
  void SetUp() override { WireDataLinks(); }
  void TearDown() override {
    SportManage = nullptr;
    LocalPlayer = nullptr;
    ChangeColorForm = nullptr;
    CalculatorLinks() = {};
    ItemTableLinks() = {};
    MapRulesLinks() = {};
    FormRulesLinks() = {};
    MotionSkill = nullptr;
    ResetBattleViewLinks();
    FormRuleSwitches().QuickBattleSwitch = 0;
  }
};

TEST_F(DataLinks, FlightStateComesFromTheMiniGameAndLocalPlayer) {
  EXPECT_TRUE(IsFlyingOnMap(60016, true, true)) << "nothing running, nobody in a battle";
  EXPECT_FALSE(IsFlyingOnMap(60016, false, false)) << "no robot style yet";
  TSportManage sport;
  TPlayer player;
  SportManage = &sport;
  LocalPlayer = &player;
  player.BattleRole = 4;
  EXPECT_EQ(CurrentFlightState().BattleRole, 4);
  EXPECT_FALSE(IsFlyingOnMap(60016, false, true));
  EXPECT_TRUE(IsFlyingOnMap(60016, true, true));
  // The same call was true one line earlier with both arguments true; a running game of type 3 is
  // enough to turn the answer to false.
  sport.GameType = 3;
  EXPECT_FALSE(IsFlyingOnMap(60016, true, true));
}

TEST_F(DataLinks, LocalPlayerReadsAnswerNeutrallyWithoutOne) {
  const TItemTableLinks& items = ItemTableLinks();
  const auto figure = [](uint8_t slot) { return CalculatorLinks().LocalFigure(slot); };
  EXPECT_EQ(figure(0), nullptr);
  EXPECT_EQ(items.LocalJob(), 0);
  // Without a player the body type is -1, not 0, because 0 is a valid body type. Job and skill
  // grade have no such clash and fall back to 0.
  EXPECT_EQ(items.LocalBodyType(), -1);
  EXPECT_EQ(items.LocalSkillGrade(7), 0);

  TPlayer player;
  player.SetAttribute(31, 9);
  player.BodyType = 0;
  player.SkillGrades[7] = 3;
  LocalPlayer = &player;
  EXPECT_EQ(figure(0), &player);
  // Slot 0 is the player and slot 3 is the pet at the same index in Pets. Slot 11 has no figure
  // and answers null even though a player exists.
  EXPECT_EQ(figure(3), player.Pets[3].get());
  EXPECT_EQ(figure(11), nullptr);
  EXPECT_EQ(items.LocalJob(), 9);
  EXPECT_EQ(items.LocalBodyType(), 0);  // a body type of 0 is still a player
  EXPECT_EQ(items.LocalSkillGrade(7), 3);
  EXPECT_EQ(items.LocalSkillGrade(501), 0);
}

TEST_F(DataLinks, ThePreviewsReadThePlayersSkillsPetTableAndPets) {
  const TCalculatorLinks& calc = CalculatorLinks();
  const TItemTableLinks& items = ItemTableLinks();
  EXPECT_EQ(items.LocalSkillGrade(7), 0);
  EXPECT_EQ(calc.PetTableValue(12004, 2), 0);
  // Here 0 means that no pet has this id. Further down the same id is found and the answer is its
  // index in Pets, 4.
  EXPECT_EQ(calc.PetSlotById(12345), 0);

  TPlayer player;
  LocalPlayer = &player;
  player.SkillGrades[7] = 4;
  player.PartnerTable[2][1] = 70;  // companion 12004, type 2
  player.Pets[4]->LookReady = 1;
  player.Pets[4]->CharId = 12345;
  EXPECT_EQ(items.LocalSkillGrade(7), 4);
  EXPECT_EQ(calc.PetTableValue(12004, 2), 70);
  EXPECT_EQ(calc.PetTableValue(12004, 13), 0);
  EXPECT_EQ(calc.PetTableValue(40000, 2), 0) << "not a companion";
  EXPECT_EQ(calc.PetSlotById(12345), 4);
}

TEST_F(DataLinks, LevelValuesReadTheLocalPlayersEffectiveLevelAndThePetsLevel) {
  const TFormula formula;
  const TCalculator calc(&formula);
  TPlayer player;
  LocalPlayer = &player;
  // Jobs 7 to 10 add 120 to the player's level: 195 and 196 on each side of the step.
  player.SetAttribute(35, 75);
  player.SetAttribute(31, 7);
  EXPECT_EQ(calc.LevelValue(0), 421);
  player.SetAttribute(35, 76);
  // Moves to the other end of the job range together with the level: job 7 at 75 counts as 195 and
  // gives 421, job 10 at 76 counts as 196 and gives 422.
  player.SetAttribute(31, 10);
  EXPECT_EQ(calc.LevelValue(0), 422);
  // Slot 3 takes its level from the pet in that slot, so the player's 76 plays no part: 104 gives
  // 32.
  player.Pets[3]->SetAttribute(35, 104);
  EXPECT_EQ(calc.LevelValue(3), 32);
}

TEST_F(DataLinks, SwitchItemsReachTheColourWindowWhenItExists) {
  ItemTableLinks().SwitchItemChosen(2, 1);  // no window: nothing to set
  TZi_ChangeColorForm form;
  ChangeColorForm = &form;
  // The first argument lands in ColourPart and the second in PetMode. The values differ from the
  // call made without a window, so a 3 shows that this call arrived.
  ItemTableLinks().SwitchItemChosen(3, 1);
  EXPECT_EQ(form.ColourPart, 3);
  EXPECT_EQ(form.PetMode, 1);
}

TEST_F(DataLinks, SkillRulesReadTheMotionTableAndTheBattleField) {
  EXPECT_FALSE(HasWeaponMotion(1, 1)) << "no motion table";
  Pv_TMotionSkill motions;
  Pv_TMotionInfo_RunTime sword;
  // The list is indexed by weapon kind: only entry 1 is set, so kind 1 has the motion and kind 0
  // does not.
  sword.WeaponAllowed = {0, 1, 0, 0, 0, 0};
  ASSERT_TRUE(motions.AddMotion(300, sword));
  MotionSkill = &motions;
  // HasWeaponMotion wants a motion slot, not a skill number, so skill 300 goes through
  // MotionOfSkill first.
  EXPECT_TRUE(HasWeaponMotion(1, motions.MotionOfSkill(300)));
  EXPECT_FALSE(HasWeaponMotion(0, motions.MotionOfSkill(300)));
  EXPECT_FALSE(HasWeaponMotion(1, 0)) << "slot 0 has no pose";

  // The switch alone does not hide the skill: 10001 stays listed until the battle view also
  // reports quick mode.
  FormRuleSwitches().QuickBattleSwitch = 1;
  EXPECT_TRUE(IsListedBasicSkill(10001)) << "no battle field";
  BattleViewLinks().QuickMode = [] { return uint8_t(1); };
  EXPECT_FALSE(IsListedBasicSkill(10001));
}

}  // namespace

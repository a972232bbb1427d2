#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "data/skill_layout.h"
#include "fixtures/auto_battle_writers.h"
#include "player/auto_play_records.h"
#include "tests/battle/command_fixture.h"

namespace auto_battle_cases {

namespace sf = tables::skill_field;
using Strings = std::vector<std::string>;

// The own character in slot 1 plays automatically (automatic play with its
// battle option, the bar's member in mode 5); its skills: the plain attack
// (reach 1), a far skill that reaches 2..3 cells only, an own-side heal, a
// second heal for SP, the revive and the fallback 60021 (own cell).
class AutoBattleTest : public CommandTest {
 protected:
  static constexpr uint16_t kFar = 11003;
  static constexpr uint16_t kHeal = 12001;
  static constexpr uint16_t kSpHeal = 12002;
  static constexpr uint16_t kReviveSkill = 14001;

  void SetUp() override {
    CommandTest::SetUp();
    fixtures::TableFileWriter w(tables::kSkillLayout);
    const auto skill = [&w](uint16_t id, uint8_t kind, uint8_t side, uint8_t low, uint8_t high,
                            uint16_t key) -> fixtures::TableRecord& {
      return w.Add()
          .U16(sf::Id, id)
          .U8(sf::ActionKind, kind)
          .U8(sf::TargetSide, side)
          .U8(sf::ShortReach, low)
          .U8(sf::LongReach, high)
          .U8(sf::MaxGrade, high)
          .U8(sf::WeaponClass, key != 0 ? 1 : 0)
          .U16(sf::Key, key);
    };
    skill(10001, 1, 0, 1, 1, 0);
    skill(kFar, 1, 0, 2, 3, 3).U8(sf::AreaShape, 11);
    skill(kHeal, 0, 1, 3, 3, 4);
    skill(kSpHeal, 0, 1, 3, 3, 6);
    skill(kReviveSkill, 8, 1, 3, 3, 5);
    skill(60021, 0, 2, 1, 1, 0);
    UseSkills(w);
    player_.SkillGrades[3] = 3;  // the far skill at its full reach
    BattleMainForm = &bar_;
    CommandPhaseLinks().AutoModeOfFighter = [this](int32_t slot) {
      return slot == 1 ? mode_ : uint8_t(0);
    };
    FightFieldLinks().RequestMove = [this](int32_t x, int32_t y) {
      ++moves_;
      return manage_.RequestMove(true, x, y);
    };
    FightFieldLinks().SavedShortcut = [this](uint8_t, uint32_t, int32_t position) {
      return position == 1 ? shortcut_ : uint16_t(0);
    };
    player_.AutoPlayRunning = 1;
    player_.AutoPlayOptions[1] = 1;
  }
  void TearDown() override {
    ResetFightFieldLinks();
    BattleMainForm = nullptr;
    CommandTest::TearDown();
  }

  TFightHum& Me(int32_t hp = 100, int32_t sp = 100) {
    TFightHum& me = Player();
    me.StoreAttribute(205, 100);
    me.StoreAttribute(206, 100);
    me.StoreAttribute(25, hp);
    me.StoreAttribute(26, sp);
    return me;
  }
  // The request as the composer writes it (zero filler and glaze bytes).
  static std::string SkillRequest(TBattleCell from, TBattleCell to, uint16_t skill) {
    return fixtures::AutoSkillRequestBody(uint8_t(from.X), uint8_t(from.Y), uint8_t(to.X),
                                          uint8_t(to.Y), skill);
  }

  TGY_BattleMainForm bar_;
  uint16_t shortcut_ = 0;
  uint8_t mode_ = 5;  // the character's automatic mode on the bar
  int32_t moves_ = 0;
};

TEST_F(AutoBattleTest, ProfileRulesChooseInTheirOrder) {
  struct Case {
    std::string Name;
    std::array<uint8_t, 7> Options;
    int32_t Hp, Sp;
    bool Fallen;  // an ally lies fallen in slot 4
    uint16_t Skill;
    int32_t Target;
  };
  //                      1  2  3  4  5  6  7
  const std::vector<Case> cases = {
      {"revive first", {1, 0, 1, 1, 1, 0, 0}, 40, 40, true, kReviveSkill, 4},
      {"nobody fallen: HP", {1, 0, 1, 1, 1, 0, 0}, 40, 40, false, kHeal, 1},
      {"HP above its limit: SP", {1, 0, 1, 1, 1, 0, 0}, 60, 40, false, kSpHeal, 1},
      {"full HP counts as none", {1, 0, 1, 1, 0, 0, 0}, 100, 80, false, kFar, 0},
      {"fallen HP counts as none", {0, 0, 0, 1, 0, 0, 0}, 0, 40, false, 0, 0},
      {"healthy: the sequence", {1, 0, 1, 1, 1, 0, 0}, 90, 90, false, kFar, 0},
      {"no sequence: the default skills", {1, 0, 0, 1, 1, 0, 0}, 90, 90, false, 10001, 0},
      {"nothing switched on", {0, 0, 0, 0, 0, 0, 0}, 40, 40, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFightHum& me = Me(c.Hp, c.Sp);
    if (c.Fallen)
      b_.Place({.Slot = 4, .Id = 4004, .Kind = 2, .Side = 1, .X = 14, .Y = 40, .Hp = 0});
    TAutoBattleRecord r{};
    r.Options = c.Options;
    r.DefaultSkills = {0, 10001};
    r.SequenceSkills = {kFar, 0, 0};
    r.SequenceTargets = {1, 0, 0};
    r.Thresholds = {50, 50, 0};
    r.HealKinds = {2, 2, 2};
    r.HealIds = {kHeal, kSpHeal, kReviveSkill};
    const bool chosen = FightField()->AutoPlanByProfile(r, 0);
    EXPECT_EQ(chosen, c.Skill != 0);
    EXPECT_EQ(me.FSkillId, c.Skill);
    EXPECT_EQ(me.FAutoTargetSlot, c.Target);
    CloseFightField();
  }
}

TEST_F(AutoBattleTest, ProfileItemsComeFromTheBagAndAimAtTheActor) {
  TFightHum& me = Me(30);
  TAutoBattleRecord r{};
  r.Options[3] = 1;
  r.Thresholds = {50, 0, 0};
  r.HealKinds = {1, 0, 0};
  r.HealIds = {kItem, 0, 0};
  // None carried: the rule chooses nothing.
  EXPECT_FALSE(FightField()->AutoPlanByProfile(r, 0));
  EXPECT_EQ(me.FItemId, 0);
  player_.Inventory[6] = TThing(6);
  player_.Inventory[6].ItemId = kItem;  // used up
  player_.Inventory[9] = TThing(9);
  player_.Inventory[9].ItemId = kItem;
  player_.Inventory[9].Count = 2;
  EXPECT_TRUE(FightField()->AutoPlanByProfile(r, 0));
  EXPECT_EQ(me.FItemId, kItem);
  EXPECT_EQ(me.FItemSlot, 9);
  EXPECT_EQ(me.FAutoTargetSlot, 1);

  // Without the player's automatic battle no rule applies.
  me.FItemId = 0;
  player_.AutoPlayOptions[1] = 0;
  EXPECT_FALSE(FightField()->AutoPlanByProfile(r, 0));
  EXPECT_EQ(me.FItemId, 0);
}

TEST_F(AutoBattleTest, TheSequenceAdvancesOncePerRoundAndEndsAfterItsThirdStep) {
  TFightHum& me = Me();
  TFightField& field = *FightField();
  TAutoBattleRecord r{};
  r.Options[2] = 1;
  r.SequenceSkills = {kFar, 0, kHeal};
  r.SequenceTargets = {1, 0, 2};
  struct Round {
    int32_t Plans;  // plans made in the round
    uint16_t Skill;
    int32_t Target;
    int32_t Step;
  };
  const std::vector<Round> rounds = {
      {2, kFar, 0, 1},   // a second plan in the round keeps step 1
      {1, 0, 0, 2},      // the empty entry: nothing, the step kept
      {1, kHeal, 1, 3},  // aimed at the player's character
      {1, 0, 0, 4},      // over until the next battle
      {1, 0, 0, 5},
  };
  for (size_t i = 0; i < rounds.size(); ++i) {
    SCOPED_TRACE(i + 1);
    field.AutoSequenceAdvanced.fill(0);
    for (int32_t p = 0; p < rounds[i].Plans; ++p) {
      me.FSkillId = 0;
      me.FAutoTargetSlot = 0;
      EXPECT_EQ(field.AutoPlanByProfile(r, 1), rounds[i].Skill != 0);
    }
    EXPECT_EQ(me.FSkillId, rounds[i].Skill);
    EXPECT_EQ(me.FAutoTargetSlot, rounds[i].Target);
    EXPECT_EQ(field.AutoSequenceSteps[0], rounds[i].Step);
  }
}

TEST_F(AutoBattleTest, OneRequestPerRoundWithoutInputAndNothingMore) {
  TFightHum& me = Me();
  const TBattleCell foe = Away(1);
  Enemy(2, foe);
  TFightField& field = *FightField();
  field.AutoCommandStep();
  EXPECT_EQ(Sent(), Strings{SkillRequest(kHome, foe, 10001)});
  EXPECT_EQ(me.FCommandIssued, 1);
  for (int32_t frame = 0; frame < 100; ++frame)
    field.AutoCommandStep();
  EXPECT_EQ(Sent().size(), 1u);

  // The next round commands again, once.
  net_->ClearSent();
  field.StartRound();
  field.CommandedSlot = 1;
  for (int32_t frame = 0; frame < 100; ++frame)
    field.AutoCommandStep();
  EXPECT_EQ(Sent(), Strings{SkillRequest(kHome, foe, 10001)});
}

TEST_F(AutoBattleTest, NothingIsSentByHandOrOutsideTheFight) {
  struct Case {
    std::string Name;
    uint8_t Mode, Role;
    bool Acted;
  };
  const std::vector<Case> cases = {
      {"commanded by hand", 0, 1, false},
      {"watching", 5, 4, false},
      {"already acted", 5, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFightHum& me = Me();
    Enemy(2, Away(1));
    mode_ = c.Mode;
    player_.BattleRole = c.Role;
    me.FCommandIssued = c.Acted ? 1 : 0;
    FightField()->AutoCommandStep();
    EXPECT_TRUE(Sent().empty());
    CloseFightField();
  }
}

TEST_F(AutoBattleTest, FallbacksWhenTheSkillCannotReach) {
  struct Case {
    std::string Name;
    uint16_t Shortcut;
    int32_t FoeSteps;  // 0: no foe at all
    bool Walled;       // no cell can be walked
    uint16_t Sent;     // the skill of the request
    bool ToFoe;        // aimed at the foe, else at the own cell
  };
  const std::vector<Case> cases = {
      {"the saved skill reaches", kFar, 3, false, kFar, true},
      {"too near for it and walled in: the plain attack", kFar, 1, true, 10001, true},
      {"out of every reach and walled in: 60021", kFar, 12, true, 60021, false},
      {"no foe: 60021", kFar, 0, false, 60021, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    moves_ = 0;
    TFightHum& me = Me();
    if (c.Walled) FightField()->PassMap.fill(255);
    shortcut_ = c.Shortcut;
    if (c.FoeSteps) Enemy(2, Away(c.FoeSteps));
    FightField()->AutoCommandStep();
    const TBattleCell to = c.ToFoe ? Away(c.FoeSteps) : kHome;
    EXPECT_EQ(Sent(), Strings{SkillRequest(kHome, to, c.Sent)});
    EXPECT_EQ(me.FCommandIssued, 1);
    EXPECT_EQ(moves_, 0);
    net_->ClearSent();
    CloseFightField();
  }
}

TEST_F(AutoBattleTest, AFarTargetTakesOneMoveThenWaits) {
  TFightHum& me = Me();
  shortcut_ = 10001;
  Enemy(2, Away(3));
  TFightField& field = *FightField();
  for (int32_t frame = 0; frame < 50; ++frame)
    field.AutoCommandStep();
  // One move request (50/3) toward the foe, and no skill until it arrived.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].substr(0, 2), Body({50, 3}));
  EXPECT_EQ(me.FHasMoved, 1);
  EXPECT_EQ(me.FCommandIssued, 0);
  EXPECT_EQ(moves_, 1);
}

TEST_F(AutoBattleTest, MoveRulesHoldThePetAndTheStandingCharacterOnce) {
  struct Case {
    std::string Name;
    uint8_t Kind, Mode;
    bool Holds;
  };
  const std::vector<Case> cases = {
      {"a pet that stays", 4, 3, true},         {"a pet that approaches", 4, 2, false},
      {"the character that stays", 1, 2, true}, {"the character that approaches", 1, 1, false},
      {"an enemy kind", 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFightField& field = b_.Open();
    TFightHum& f = b_.Place(
        {.Slot = 5, .Id = 3100, .Kind = c.Kind, .Side = 1, .X = 12, .Y = 40, .Owner = kPlayerId});
    field.CommandedSlot = 5;
    f.FAutoMoveMode = c.Mode;
    const bool held = field.AutoHoldPet(5) || field.AutoHoldPlayer(5);
    EXPECT_EQ(held, c.Holds);
    EXPECT_EQ(f.FHasMoved + f.FHasMoved2, c.Holds ? 2 : 0);
    // The move is spent: the next frame goes on to the skill.
    EXPECT_FALSE(field.AutoHoldPet(5) || field.AutoHoldPlayer(5));
    CloseFightField();
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(AutoBattleTest, TheStandStillModeSpendsTheMoveAndTheBarTellsIt) {
  TFightHum& me = Me();
  const TBattleCell foe = Away(1);
  Enemy(2, foe);
  // The record hands its position mode to the bar; the bar's member stands
  // still.
  player_.AutoBattleRecords[0].Options[1] = 1;
  bar_.Members.FMembers[1].AutoMode = 5;
  bar_.Members.FMembers[1].StandMode = 2;
  TFightField& field = *FightField();
  field.AutoCommandStep();
  EXPECT_EQ(me.FAutoMoveMode, 2);
  EXPECT_EQ(me.FHasMoved + me.FHasMoved2, 2);
  EXPECT_TRUE(Sent().empty()) << "the move is spent, the skill waits a frame";
  field.AutoCommandStep();
  EXPECT_EQ(Sent(), Strings{SkillRequest(kHome, foe, 10001)});

  // Commanded by the bar alone, the button's hint names the mode.
  player_.AutoPlayRunning = 0;
  EXPECT_STREQ(bar_.AutoButtonHint(), "Stand still");
  me.FAutoMoveMode = 1;
  EXPECT_STREQ(bar_.AutoButtonHint(), "Normal auto");
}

TEST_F(AutoBattleTest, RoutesToTheFixedTarget) {
  TFightHum& me = Me();
  TFightField& field = *FightField();
  Enemy(2, Away(1));
  Enemy(3, Away(5));
  // Nothing can be walked: a neighbour is reached by the plain attack from
  // here (the far skill does not reach so near), a foe five cells off by
  // nothing.
  const auto walkable = field.PassMap;
  field.PassMap.fill(255);
  EXPECT_TRUE(field.AutoCheckFighterRoute(1, kFar, 2));
  EXPECT_EQ(me.FAutoRouteState, 1);
  EXPECT_FALSE(field.AutoCheckFighterRoute(1, kFar, 3));
  EXPECT_FALSE(field.AutoCheckFighterRoute(1, kFar, 0));
  // Walkable cells make one move a route to it (the search walks toward
  // the fighter's target, as the target choice left it).
  field.PassMap = walkable;
  me.FAutoTargetSlot = 3;
  EXPECT_TRUE(field.AutoCheckFighterRoute(1, kFar, 3));
  field.PassMap.fill(255);

  // Elements: reached from here, or not at all.
  const auto element = [&](TBattleCell at) {
    const int32_t i = ++field.ElementCount;
    field.Elements[size_t(i)] = std::make_unique<TFieldElement>();
    TFieldElement& e = *field.Elements[size_t(i)];
    e.Shown = 1;
    e.Side = 2;
    e.CellCount = 1;
    e.Cells[0] = {int16_t(at.X), int16_t(at.Y)};
    return i;
  };
  const int32_t nearElement = element(StepCell(kHome, 2, GridLT));
  const int32_t farElement = element(StepCell(kHome, 9, GridLT));
  // The test from here aims at the fighter's element target.
  me.FAutoTargetElement = nearElement;
  EXPECT_TRUE(field.AutoCheckElementRoute(1, kFar, nearElement));
  me.FAutoTargetElement = farElement;
  EXPECT_FALSE(field.AutoCheckElementRoute(1, kFar, farElement));
  EXPECT_FALSE(field.AutoCheckElementRoute(1, kFar, 0));
  EXPECT_FALSE(field.AutoCheckElementRoute(1, kFar, 250));
}

TEST_F(AutoBattleTest, FlankedTargetNeedsTheRoundsAreaSkill) {
  b_.SideMode(1);
  Me();
  TFightField& field = *FightField();
  const TBattleCell at = Away(4);
  Enemy(2, at);
  Enemy(3, StepCell(at, 1, GridRT));
  Enemy(4, StepCell(at, 1, GridLB));
  Enemy(5, Away(8));
  const std::vector<int32_t> list = {5, 3, 2};
  // Skill kFar with an area byte makes the round's saved skills count.
  fixtures::TableFileWriter w(tables::kSkillLayout);
  w.Add().U16(sf::Id, kFar).U8(sf::TargetMode, 3).U8(sf::AreaShape, 11);
  UseSkills(w);
  EXPECT_EQ(field.PickFlankedTarget(list), 0) << "no skills saved yet";
  field.AutoItemsDone = 1;
  EXPECT_EQ(field.PickFlankedTarget(list), 0) << "no area skill saved";
  field.SavedAutoSkill[3] = int16_t(kFar);
  EXPECT_EQ(field.PickFlankedTarget(list), 2);
  EXPECT_EQ(field.PickFlankedTarget({5, 3}), 0);
  player_.AutoPlayOptions[1] = 0;
  EXPECT_EQ(field.PickFlankedTarget(list), 0) << "automatic battle off";
}

TEST_F(AutoBattleTest, RoundStartForgetsTheAutomaticChoices) {
  TFightHum& me = Me();
  me.FAutoTargetSlot = 7;
  me.FAutoTargetElement = 2;
  me.FAutoRouteState = 2;
  me.FAutoMoveMode = 3;
  me.FAutoHold = 1;
  FightField()->AutoSequenceAdvanced.fill(1);
  FightField()->AutoSequenceSteps[0] = 2;
  FightField()->StartRound();
  EXPECT_EQ(me.FAutoTargetSlot + me.FAutoTargetElement + me.FAutoRouteState + me.FAutoMoveMode +
                me.FAutoHold,
            0);
  EXPECT_EQ(FightField()->AutoSequenceAdvanced[0], 0);
  EXPECT_EQ(FightField()->AutoSequenceSteps[0], 2) << "the step lasts the battle";
}

}  // namespace auto_battle_cases

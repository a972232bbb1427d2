/*
 * Checks how a fighter under automatic control picks its skill, its enemy, its element target and
 * the cell to aim at, calling the field's choice functions one at a time. The fixture opens a
 * field with a tiny skill table; the cases place fighters and elements at measured distances from
 * kHome and read the outcome from the chooser's FAutoTargetSlot and FAutoTargetElement. Cases that
 * loop close the field and open a new one, so field_ and the chooser are taken anew each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "platform/random.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"

namespace {

namespace sf = tables::skill_field;

constexpr TBattleCell kHome{20, 40};
constexpr uint16_t kSkill = 11000;  // reaches 1..3 cells

// The chooser in slot 1 (side 1) at kHome; foes and elements placed by
// the cases.
class AutoChoiceTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // All four ids get the same row, so only order and refusals can tell them apart in the
    // shortcut test. The 12345 used there is left out on purpose.
    for (uint16_t id : {uint16_t(10001), kSkill, uint16_t(11001), uint16_t(11002)})
      sw.Add()
          .U16(sf::Id, id)
          .U8(sf::ActionKind, 1)
          .U8(sf::MaxGrade, 3)
          .U8(sf::ShortReach, 3)
          .U8(sf::LongReach, 3);
    UseSkills(sw);
    field_ = &b_.Open();
    for (TFightCell& c : field_->Cells)
      c.Kind = 1;
  }
  // The links, the random source and BattleMainForm are globals that the cases point at locals of
  // their own bodies. Those locals are gone by now, so the globals are cleared before the base
  // fixture closes down.
  void TearDown() override {
    ResetFightFieldLinks();
    platform::SetRng(nullptr);
    BattleMainForm = nullptr;
    BattleFieldTest::TearDown();
  }

  // Kind 1 is passed where the command bar or the player's record has a say; the other cases keep
  // kind 3. Id 901 is the one the shortcut link expects.
  TFightHum& Chooser(uint8_t kind = 3) {
    return b_.Place({.Slot = 1, .Id = 901, .Kind = kind, .Side = 1, .X = kHome.X, .Y = kHome.Y});
  }
  // The screen height is set apart from the cell, so a case can rank two foes by height without
  // moving them. Side 1 makes the fighter an ally of the chooser.
  TFightHum& Foe(int32_t slot, TBattleCell at, int32_t screenY, uint8_t side = 2) {
    TFightHum& f = b_.Place(
        {.Slot = slot, .Id = uint32_t(900 + slot), .Kind = 3, .Side = side, .X = at.X, .Y = at.Y});
    f.ScreenY = screenY;
    return f;
  }
  TFieldElement& AddElement(TBattleCell at, uint8_t side) {
    // The count is raised before use, so elements are numbered from 1 and a target of 0 means
    // none.
    const int32_t i = ++field_->ElementCount;
    field_->Elements[size_t(i)] = std::make_unique<TFieldElement>();
    TFieldElement& e = *field_->Elements[size_t(i)];
    e.Shown = 1;
    e.Side = side;
    e.CellCount = 1;
    e.Cells[0] = {int16_t(at.X), int16_t(at.Y)};
    // A map built earlier would not hold the new element, so it is marked as not built.
    field_->ElementMapBuilt = 0;
    return e;
  }

  TFightField* field_ = nullptr;
};

// A refused or empty position passes the search on, but a usable id missing from the table ends
// it: with {12345, kSkill} the answer is 10001, not kSkill.
TEST_F(AutoChoiceTest, PickAutoSkillTakesTheFirstUsableShortcut) {
  struct Case {
    std::string Name;
    std::vector<uint16_t> Shortcuts;  // positions 1..5
    std::set<uint16_t> Refused;
    uint16_t Expected;
  };
  const std::vector<Case> cases = {
      {"no shortcuts", {0, 0, 0, 0, 0}, {}, 10001},
      {"first usable after a refusal", {0, kSkill, 11001, 11002, 0}, {kSkill}, 11001},
      {"all five refused", {kSkill, 11001, 11002, kSkill, 11001}, {kSkill, 11001, 11002}, 10001},
      {"usable but not in the table", {12345, kSkill, 0, 0, 0}, {}, 10001},
  };
  Chooser();
  for (const Case& c : cases) {
    FightFieldLinks().SavedShortcut = [&](uint8_t, uint32_t id, int32_t position) {
      EXPECT_EQ(id, 901u);
      return c.Shortcuts[size_t(position - 1)];
    };
    // The link returns a refusal code, so 0 means the skill can be used, the reverse of what its
    // name suggests.
    FightFieldLinks().CanUseSkill = [&](const THuman&, uint16_t& id, uint8_t, bool) {
      return uint8_t(c.Refused.count(id) ? 1 : 0);
    };
    EXPECT_EQ(field_->PickAutoSkill(1), c.Expected) << c.Name;
  }
  // Neither slot holds the chooser; the answer is still a skill id, the plain 10001.
  EXPECT_EQ(field_->PickAutoSkill(0), 10001);
  EXPECT_EQ(field_->PickAutoSkill(101), 10001);
}

TEST_F(AutoChoiceTest, EnemyTargetsAreLivingReadyVisibleFoes) {
  Chooser();
  Foe(2, {30, 30}, 0);
  Foe(3, {30, 32}, 0, 1);
  Foe(4, {30, 34}, 0).StoreAttribute(25, 0);
  Foe(5, {30, 36}, 0).FJoinPending = 1;
  Foe(6, {30, 38}, 0).FStatus2.Class[7] = 53;
  EXPECT_TRUE(field_->IsEnemyTarget(1, 2, true));
  // Slots 3 to 6 each fail by a single property: side, zero HP, pending join, status. Slot 7 is
  // empty, 0 and 101 are no fighters.
  for (int32_t j : {0, 3, 4, 5, 6, 7, 101})
    EXPECT_FALSE(field_->IsEnemyTarget(1, j, true)) << j;

  AddElement({5, 5}, 2);
  AddElement({5, 7}, 1);
  AddElement({5, 9}, 2).Destroyed = 1;
  AddElement({5, 11}, 2).Sunk = 1;
  // With the last argument false the number means an element, so 1 is the first one added. Number
  // 2 is on the own side, 3 destroyed, 4 sunk, and 5 was never added.
  EXPECT_TRUE(field_->IsEnemyTarget(1, 1, false));
  for (int32_t i : {0, 2, 3, 4, 5, 201})
    EXPECT_FALSE(field_->IsEnemyTarget(1, i, false)) << i;
}

TEST_F(AutoChoiceTest, PickAutoTargetPrefersNearThenHigherUp) {
  // This local type hides the fixture's Foe method, hence the class name in the call that places
  // the foes.
  struct Foe {
    int32_t Slot;
    TBattleCell At;
    int32_t ScreenY;
  };
  struct Case {
    std::string Name;
    std::vector<Foe> Foes;
    uint8_t SideMode;
    int32_t Kept;  // the target already held
    int32_t Expected;
  };
  // kSkill reaches 3 cells, so d3 and d1 are in reach and d6 is not. That decides the kept-target
  // cases: slot 5 held at d3 stays although slot 6 stands at d1, but held at d6 it gives way to
  // slot 6 at d3.
  const TBattleCell d6 = StepCell(kHome, 6, GridRB), d3 = StepCell(kHome, 3, GridLB);
  const TBattleCell d4a = StepCell(kHome, 4, GridRB), d4b = StepCell(kHome, 4, GridLT);
  const TBattleCell d1 = StepCell(kHome, 1, GridRT);
  const std::vector<Case> cases = {
      {"nearest", {{5, d6, 100}, {6, d3, 200}}, 0, 0, 6},
      {"equal distance: higher on the screen", {{5, d4a, 300}, {6, d4b, 200}}, 0, 0, 6},
      {"equal distance and height: lower slot", {{5, d4a, 200}, {6, d4b, 200}}, 0, 0, 5},
      {"side mode: first on the screen", {{5, d6, 100}, {6, d3, 200}}, 1, 0, 5},
      {"a kept target in reach stays", {{5, d3, 100}, {6, d1, 200}}, 0, 5, 5},
      {"a kept target out of reach goes", {{5, d6, 100}, {6, d3, 200}}, 0, 5, 6},
      {"no foes", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CloseFightField();
    field_ = &b_.Open();
    field_->SideMode = c.SideMode;
    TFightHum& f = Chooser();
    for (const Foe& e : c.Foes)
      AutoChoiceTest::Foe(e.Slot, e.At, e.ScreenY);
    // PickAutoTarget both reads this field and overwrites it, so the held target must be in place
    // before the call.
    f.FAutoTargetSlot = c.Kept;
    field_->PickAutoTarget(1, kSkill);
    EXPECT_EQ(f.FAutoTargetSlot, c.Expected) << c.Name;
  }
}

TEST_F(AutoChoiceTest, FixedTargetOfTheCommandBar) {
  TGY_BattleMainForm bar;
  BattleMainForm = &bar;
  TFightHum& f = Chooser(1);
  Foe(5, StepCell(kHome, 6, GridRB), 100);
  Foe(6, StepCell(kHome, 3, GridLB), 200, 1);  // an ally
  // The bar's members are indexed by fighter slot, so entry 1 belongs to the chooser.
  TBattleMember& m = bar.Members.FMembers[1];
  m.AutoMode = 1;
  m.Locked = 1;
  m.LockKind = 1;
  m.LockTarget = 6;

  // Handled this round already: nothing changes.
  f.FAutoFixedDone = 1;
  // The 9 is a marker: it survives only if the call leaves the state alone. The later choice sets
  // it to 0.
  f.FAutoRouteState = 9;
  field_->PickAutoTarget(1, kSkill);
  EXPECT_EQ(f.FAutoTargetSlot, 0);
  EXPECT_EQ(f.FAutoRouteState, 9);

  // A fixed target that is no foe fails; the choice goes on as usual.
  f.FAutoFixedDone = 0;
  EXPECT_FALSE(field_->TryFixedAutoTarget(1, kSkill));
  field_->PickAutoTarget(1, kSkill);
  EXPECT_EQ(f.FAutoRouteState, 0);
  EXPECT_EQ(f.FAutoFixedDone, 0);
  // Slot 5 stands six cells off, beyond the skill's reach of 3: a new target need not be in reach
  // to be chosen.
  EXPECT_EQ(f.FAutoTargetSlot, 5);

  // Without the bar's switch there is no fixed target.
  m.AutoMode = 0;
  // Slot 5 is a real foe, so the switch alone explains the failure.
  m.LockTarget = 5;
  EXPECT_FALSE(field_->TryFixedAutoTarget(1, kSkill));
}

TEST_F(AutoChoiceTest, SpreadOptionLeavesTheOthersTargetsAlone) {
  // Automatic play with its battle option, and the record's option 6.
  player_.AutoPlayRunning = 1;
  player_.AutoPlayOptions[1] = 1;
  player_.AutoBattleRecords[0].Options[5] = 1;
  TFightHum& f = Chooser(1);
  Foe(5, StepCell(kHome, 3, GridLB), 100);
  Foe(6, StepCell(kHome, 6, GridRB), 200);
  // A pet already aims at the first and nearest foe: the other is taken.
  player_.PetRoundTargets[3] = 5;
  field_->PickAutoTarget(1, kSkill);
  EXPECT_EQ(f.FAutoTargetSlot, 6);
  EXPECT_EQ(player_.RoundTarget, 6);

  // Every foe taken: the first skipped one is the fallback.
  player_.PetRoundTargets[4] = 6;
  // Cleared so that the earlier choice cannot count as a target already held.
  f.FAutoTargetSlot = 0;
  field_->PickAutoTarget(1, kSkill);
  EXPECT_EQ(f.FAutoTargetSlot, 5);
  EXPECT_EQ(player_.RoundTarget, 5);

  // Without the record's switch the nearest is taken, shared or not.
  player_.AutoBattleRecords[0].Options[5] = 0;
  // Only the nearest foe is now claimed by a pet. With the switch on the choice would be 6, so
  // getting 5 shows that the claim is ignored.
  player_.PetRoundTargets[3] = 0;
  player_.PetRoundTargets[4] = 5;
  f.FAutoTargetSlot = 0;
  field_->PickAutoTarget(1, kSkill);
  EXPECT_EQ(f.FAutoTargetSlot, 5);
}

TEST_F(AutoChoiceTest, ElementTargetIsTheNearestUntilANeutralOne) {
  struct Case {
    std::string Name;
    std::vector<std::pair<TBattleCell, uint8_t>> Elements;  // cell, side
    uint32_t Draw;                                          // the tie's draw
    int32_t Expected;
  };
  // In the case of the later neutral element, far is taken first at 8 cells, then the neutral one
  // ends the search. nearB at 4 cells is never weighed, and element 1 stays.
  const TBattleCell far = StepCell(kHome, 8, GridRB), nearA = StepCell(kHome, 4, GridRT),
                    nearB = StepCell(kHome, 4, GridLB);
  const std::vector<Case> cases = {
      {"nearest", {{far, 2}, {nearA, 2}}, 0, 2},
      {"own side ignored", {{far, 2}, {nearA, 1}}, 0, 1},
      {"neutral first stops everything", {{far, 0}, {nearA, 2}}, 0, 0},
      {"neutral later keeps the earlier", {{far, 2}, {nearA, 0}, {nearB, 2}}, 0, 1},
      {"tie, draw above half", {{nearA, 2}, {nearB, 2}}, 50, 2},
      {"tie, draw below half", {{nearA, 2}, {nearB, 2}}, 49, 1},
  };
  platform::ScriptedRng rng;
  platform::SetRng(&rng);
  for (const Case& c : cases) {
    CloseFightField();
    field_ = &b_.Open();
    for (TFightCell& cell : field_->Cells)
      cell.Kind = 1;
    TFightHum& f = Chooser();
    for (const auto& [at, side] : c.Elements)
      AddElement(at, side);
    // Only the two tie cases depend on the draw: 50 moves the choice to the later element, 49
    // keeps the earlier.
    rng.Set({c.Draw});
    field_->PickAutoElementTarget(1, kSkill);
    EXPECT_EQ(f.FAutoTargetElement, c.Expected) << c.Name;
  }
}

TEST_F(AutoChoiceTest, SkillFromACellAimsAtTheFootprintItReaches) {
  TFightHum& f = Chooser();
  const TBattleCell bigAt = StepCell(kHome, 4, GridRB);
  b_.Place({.Slot = 7, .Id = 907, .Kind = 3, .Side = 2, .X = bigAt.X, .Y = bigAt.Y, .Reach = 3});
  // The filler {9, 9} must be overwritten either way: by the aimed cell on success, by {0, 0} on
  // failure.
  TBattleCell aimed{9, 9};
  // The centre is 4 away; the footprint's nearest row, 3.
  EXPECT_TRUE(field_->CanUseSkillFrom(1, kHome.X, kHome.Y, 7, true, kSkill, aimed));
  EXPECT_EQ(aimed, StepCell(kHome, 3, GridRB));

  const TBattleCell farAt = StepCell(kHome, 9, GridRB);
  Foe(8, farAt, 0);
  EXPECT_FALSE(field_->CanUseSkillFrom(1, kHome.X, kHome.Y, 8, true, kSkill, aimed));
  EXPECT_EQ(aimed, (TBattleCell{0, 0}));

  // No target given or held.
  EXPECT_FALSE(field_->CanUseSkillFrom(1, kHome.X, kHome.Y, 0, true, kSkill, aimed));
  // The held automatic target serves without a given one.
  f.FAutoTargetSlot = 7;
  EXPECT_TRUE(field_->CanUseSkillFrom(1, kHome.X, kHome.Y, 0, false, kSkill, aimed));
  // An element target is aimed at by its cells.
  f.FAutoTargetSlot = 0;
  // The number is worked out before the element exists: AddElement will raise the count by one and
  // use that.
  f.FAutoTargetElement = field_->ElementCount + 1;
  AddElement(StepCell(kHome, 2, GridLT), 2);
  EXPECT_TRUE(field_->CanUseSkillFrom(1, kHome.X, kHome.Y, 0, false, kSkill, aimed));
  EXPECT_EQ(aimed, StepCell(kHome, 2, GridLT));
}

}  // namespace

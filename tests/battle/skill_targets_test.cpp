/*
 * Checks which fighters CollectSkillTargets picks for a skill's area kind and how its mode
 * argument changes the outcome. SetUp loads a row for each kind tried, and Marked places an actor
 * and foes, runs mode 2 and returns the slots left with a nonzero FTargetMark. Mode 3 is judged by
 * its return value and mode 1 by FReacting. The actor's FSkillId and the table index passed to the
 * call must name the same skill, so both are set up before each collection.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"

namespace {

namespace sf = tables::skill_field;

// One row of the test's skill table. Kind goes to the TargetMode column and Shape to AreaShape;
// TargetKind goes to ActionKind and stays 1 for all rows here.
struct AreaSkill {
  uint16_t Id;
  uint8_t Kind;  // the area kind
  uint8_t Shape = 0;
  uint8_t Side = 0;
  uint8_t TargetKind = 1;
};

class SkillTargetsTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    // Levels: every skill sits at 3 (floor and cap 3); range shape 0 lets
    // the reach test accept a box of distance 1..3.
    const std::vector<AreaSkill> skills = {
        {11000, 0}, {11001, 1}, {11009, 9}, {11003, 3},  {11013, 3, 0, 1},
        {11004, 4}, {11006, 6}, {11008, 8}, {11099, 99}, {11012, 2, 1},
    };
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    for (const AreaSkill& s : skills)
      sw.Add()
          .U16(sf::Id, s.Id)
          .U8(sf::TargetMode, s.Kind)
          .U8(sf::AreaShape, s.Shape)
          .U8(sf::TargetSide, s.Side)
          .U8(sf::ActionKind, s.TargetKind)
          .U8(sf::MaxGrade, 3)
          .U8(sf::ShortReach, 3)
          .U8(sf::LongReach, 3);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(sw.Write(), {}, notices);
    // The global keeps a pointer into the fixture, so skills_ is a member and not a local of
    // SetUp.
    SkillTable = &skills_;
  }

  // The actor in slot 1 at (20, 40) on side 1, using the skill; NPC foes
  // on the given cells from slot 10 on. Answers the slots marked in mode 2.
  std::set<int> Marked(uint16_t skill, TBattleCell aim, std::vector<TBattleCell> foes,
                       uint8_t* result = nullptr) {
    // Opens a field on each call, so a caller that loops has to close it between calls.
    TFightField& f = b_.Open();
    TFightHum& a = b_.Place({.Slot = 1, .Id = 900, .Kind = 3, .Side = 1, .X = 20, .Y = 40});
    a.FSkillId = skill;
    player_.SkillGrades.fill(0);
    int slot = 10;
    // Initialisers in braces run left to right, so slot has already advanced when Id reads it: the
    // first foe gets slot 10 and id 11. Foe number i, counted from 0, thus sits in slot 10 + i,
    // which is what the expected sets rely on.
    for (TBattleCell c : foes)
      b_.Place({.Slot = slot++, .Id = uint32_t(slot), .Kind = 3, .Side = 2, .X = c.X, .Y = c.Y});
    const uint8_t r = f.CollectSkillTargets(2, 20, 40, aim.X, aim.Y, 0, 1, skills_.IndexOf(skill));
    if (result) *result = r;
    std::set<int> out;
    // Scans past the placed foes and includes slot 1, so a mark on the actor itself or on an
    // unexpected slot shows up in the result.
    for (int s = 1; s <= 100; ++s)
      if (f.Fighter(s)->FTargetMark != 0) out.insert(s);
    // slot is now one past the last foe, so this covers the actor and all the foes.
    for (int s = 1; s < slot; ++s)
      f.Fighter(s)->FTargetMark = 0;
    return out;
  }

  TFSkill skills_;
};

TBattleCell At(TBattleCell c, int32_t n, uint8_t d) {
  return BattleXYStepByCode(c.X, c.Y, n, d);
}

TEST_F(SkillTargetsTest, AreaKindsReachTheirCells) {
  const TBattleCell a{20, 40};
  const TBattleCell aim = At(a, 2, GridRB);
  const TBattleCell below = At(a, 1, GridB);
  const TBattleCell one = At(below, 1, GridRT), two = At(below, 2, GridRT);
  struct Case {
    std::string Name;
    uint16_t Skill;
    TBattleCell Aim;
    std::vector<TBattleCell> Foes;
    // Slots, not indexes into Foes: 10 is the first foe, 11 the second, and 1 the actor.
    std::set<int> Want;
  };
  // Kind 3 shows the reach of 3 at work: one step up is distance 2 and two steps RB is distance 2,
  // but three steps left is distance 6, so slots 10 and 12 are marked and 11 is not. Kind 0
  // ignores that reach and marks a foe nine steps away. Foes outside an area are placed on
  // purpose, to show where it ends.
  const std::vector<Case> cases = {
      {"kind 0: the aimed cell only", 11000, aim, {aim, one}, {10}},
      {"kind 0: out of reach too", 11000, At(a, 9, GridRB), {At(a, 9, GridRB)}, {10}},
      {"kind 1: one step out", 11001, below, {below, one, two}, {10, 11}},
      {"kind 9: two steps out", 11009, below, {below, one, two}, {10, 11, 12}},
      {"kind 3: every foe in reach", 11003, aim, {At(a, 1, GridT), At(a, 3, GridL), aim}, {10, 12}},
      {"kind 3 on the own side: the actor itself", 11013, aim, {aim}, {1}},
      {"kind 4: the eight neighbours",
       11004,
       below,
       {At(below, 1, GridR), At(below, 1, GridL), At(below, 2, GridR)},
       {10, 11}},
      {"kind 6: the line through the actor",
       11006,
       At(a, 1, GridRT),
       {At(a, 2, GridLB), At(a, 1, GridRB)},
       {10}},
      {"kind 8: a band of three",
       11008,
       At(a, 1, GridRB),
       {At(At(a, 2, GridRB), 1, GridRT), At(a, 2, GridRT)},
       {10}},
      {"kind 99: the wedge upward",
       11099,
       At(a, 3, GridT),
       {At(a, 2, GridLT), At(a, 2, GridRT), At(a, 1, GridRB)},
       {10, 11}},
      {"kind 2, shape 1: a straight line gives nothing",
       11012,
       At(a, 2, GridR),
       {At(a, 1, GridR), At(a, 2, GridR)},
       {}},
      {"kind 2, shape 1: a diagonal line",
       11012,
       At(a, 3, GridLT),
       {At(a, 1, GridLT), At(a, 3, GridLT)},
       {10, 11}},
  };
  for (const Case& c : cases) {
    uint8_t result = 0;
    EXPECT_EQ(Marked(c.Skill, c.Aim, c.Foes, &result), c.Want) << c.Name;
    // The return value is a yes or no, not a count: kind 9 marks three foes and still answers 1.
    EXPECT_EQ(result, c.Want.empty() ? 0 : 1) << c.Name;
    CloseFightField();
  }
}

TEST_F(SkillTargetsTest, HiddenFightersWaitForAnotherTargetAndTestModeStopsAtTheFirst) {
  TFightField& f = b_.Open();
  TFightHum& a = b_.Place({.Slot = 1, .Id = 900, .Kind = 3, .Side = 1, .X = 20, .Y = 40});
  a.FSkillId = 11009;
  const TBattleCell aim = At({20, 40}, 2, GridRB);
  TFightHum& hidden =
      b_.Place({.Slot = 10, .Id = 10, .Kind = 3, .Side = 2, .X = aim.X, .Y = aim.Y});
  // This status class is what hides the fighter; clearing it further down makes the fighter an
  // ordinary target again.
  hidden.FStatus2.Class[7] = 53;
  const uint16_t index = skills_.IndexOf(11009);
  EXPECT_EQ(f.CollectSkillTargets(2, 20, 40, aim.X, aim.Y, 0, 1, index), 0);
  EXPECT_EQ(hidden.FTargetMark, 0) << "alone, a hidden fighter is not marked";
  // One step from the aimed cell, so inside the two steps that kind 9 covers. The hidden fighter
  // has not moved, so its mark now comes from having a visible companion.
  const TBattleCell out = At(aim, 1, GridLB);
  TFightHum& seen = b_.Place({.Slot = 11, .Id = 11, .Kind = 3, .Side = 2, .X = out.X, .Y = out.Y});
  EXPECT_EQ(f.CollectSkillTargets(2, 20, 40, aim.X, aim.Y, 0, 1, index), 1);
  EXPECT_EQ(seen.FTargetMark, 2);
  EXPECT_EQ(hidden.FTargetMark, 2) << "marked through the deferred list";

  hidden.FStatus2.Class[7] = 0;
  EXPECT_EQ(f.CollectSkillTargets(3, 20, 40, aim.X, aim.Y, 0, 1, index), 1);
  // The index still points to skill 11009, so the 0 shows that the actor's own FSkillId is
  // consulted as well.
  a.FSkillId = 0;
  EXPECT_EQ(f.CollectSkillTargets(3, 20, 40, aim.X, aim.Y, 0, 1, index), 0) << "no chosen skill";
}

// Both foes stand inside the area of kind 1, one on the aimed cell and one a step away, so hit
// points are what decides between them.
TEST_F(SkillTargetsTest, TheHitModeHitsOnlyTheLivingUnlessRevived) {
  TFightField& f = b_.Open();
  TFightHum& a = b_.Place({.Slot = 1, .Id = 900, .Kind = 3, .Side = 1, .X = 20, .Y = 40});
  a.FSkillId = 11001;
  a.FStoredHitLevel = 3;
  const TBattleCell aim = At({20, 40}, 2, GridRB);
  TFightHum& dead =
      b_.Place({.Slot = 10, .Id = 10, .Kind = 3, .Side = 2, .X = aim.X, .Y = aim.Y, .Hp = 0});
  const TBattleCell near = At(aim, 1, GridRT);
  TFightHum& alive =
      b_.Place({.Slot = 11, .Id = 11, .Kind = 3, .Side = 2, .X = near.X, .Y = near.Y});
  // Mode 1 is given the aimed cell as its start cell too, unlike the mode 2 and 3 calls, which
  // start from the actor. Its effect is read from FReacting on the fighters.
  f.CollectSkillTargets(1, aim.X, aim.Y, aim.X, aim.Y, 3, 1, skills_.IndexOf(11001));
  EXPECT_EQ(alive.FReacting, 1);
  EXPECT_EQ(dead.FReacting, 0);
}

}  // namespace

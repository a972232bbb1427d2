/*
 * Checks whether a skill may be aimed at a cell, first from the skill's shape alone and then with
 * a battle field open. SetUp loads a small table whose rows differ in a few bytes, and the tests
 * hand IsSkillTargetValid a body size, the actor's cell, a target cell, a skill id and a range. No
 * fighter is passed, so traps, status, items, move maps and buildings reach the answer through the
 * open field. The field tests change that state step by step and set refusals beside calls that
 * pass. The last test needs neither table nor field.
 */
#include "battle/field/skill_target_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"

namespace {

namespace sf = tables::skill_field;

// One row of the test's skill table. The defaults are zero, so a row spells out the bytes up to
// the last one it needs; Minimum is written to the ShortReach column and SpWord to the 16-bit
// SpCost column.
struct SkillShape {
  uint16_t Id;
  uint8_t Area;
  uint8_t Mode = 0;
  uint8_t Side = 0;
  uint8_t Minimum = 0;
  uint16_t SpWord = 0;
};

class SkillTargetRulesTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    // Shapes 0..12 as skills 1000 + shape, and a few with other bytes set.
    std::vector<SkillShape> shapes;
    for (uint8_t a = 0; a <= 12; ++a)
      shapes.push_back({uint16_t(1000 + a), a});
    shapes.push_back({2000, 11, 0, 0, 2});    // band 2..range
    shapes.push_back({2001, 0, 0, 1});        // may aim at its own cell
    shapes.push_back({2002, 0, 3});           // mode 3: own cell always
    shapes.push_back({2003, 0, 0, 1, 0, 5});  // costs SP
    fixtures::TableFileWriter writer(tables::kSkillLayout);
    for (const SkillShape& s : shapes) {
      auto& r = writer.Add();
      r.U16(sf::Id, s.Id).U8(sf::AreaShape, s.Area).U8(sf::TargetMode, s.Mode);
      r.U8(sf::TargetSide, s.Side).U8(sf::ShortReach, s.Minimum).U16(sf::SpCost, s.SpWord);
    }
    UseSkills(writer);
    // Kept because a test below replaces this global link with a lambda that refers to its own
    // local variable; left in place, the link would dangle once that test returns.
    savedRecord_ = ActorContextLinks().LocalRecord;
  }
  void TearDown() override {
    ActorContextLinks().LocalRecord = savedRecord_;
    BattleFieldTest::TearDown();
  }

  std::function<TLocalRecord()> savedRecord_;
};

constexpr int32_t X = 20, Y = 40;  // the actor's cell (even row)

// Walks n steps from the actor's cell, so each target is named by direction and count instead of
// by coordinates that depend on the row's parity.
TBattleCell At(uint8_t code, int32_t n) {
  return BattleXYStepByCode(X, Y, n, code);
}

TEST_F(SkillTargetRulesTest, EachShapeAnswersByItsTest) {
  // Body 1 is the normal size and 2 the large one. Range is handed to the call directly, so one
  // table row can be tried with several ranges.
  struct Case {
    std::string Name;
    uint16_t Skill;
    uint8_t Body;
    int32_t Range;
    TBattleCell Target;
    bool Valid;
  };
  // Distance counts a row as 1 and a whole column as 2. From (20, 40), one step up is (20, 38) at
  // distance 2, two steps right is (22, 40) at distance 4, and two steps RT is (21, 38) at
  // distance 2. Range 2 therefore takes the first and third but not the second.
  const std::vector<Case> cases = {
      {"box: one step up", 1000, 1, 2, At(GridT, 1), true},
      {"box: two columns right is distance 4", 1000, 1, 2, At(GridR, 2), false},
      {"box: own cell only through its side byte", 1000, 1, 2, {X, Y}, false},
      {"cross: three steps LT", 1001, 1, 3, At(GridLT, 3), true},
      {"cross: one step up", 1001, 1, 3, At(GridT, 1), false},
      {"cross, large: two steps RT", 1001, 2, 1, At(GridRT, 2), true},
      {"cross, large: a middle cell of the side", 1001, 2, 1,
       BattleOneStep(At(GridRT, 2).X, At(GridRT, 2).Y, GridRB), true},
      {"cross, large: one step RT", 1001, 2, 1, At(GridRT, 1), false},
      {"cross, large: the ring's corner", 1001, 2, 1, At(GridT, 2), false},
      {"rings: a neighbour", 1002, 1, 1, At(GridL, 1), true},
      {"band: distance 3", 1003, 1, 1, At(GridRT, 3), true},
      {"band: distance 2", 1003, 1, 1, At(GridRT, 2), false},
      {"band: distance 4", 1003, 1, 1, At(GridRT, 4), false},
      {"rings from 2: no neighbour", 1004, 1, 1, At(GridT, 1), false},
      {"six rays: never right", 1005, 1, 3, At(GridR, 1), false},
      {"six rays: down", 1005, 1, 3, At(GridB, 2), true},
      {"lattice: straight right", 1006, 1, 2, At(GridR, 2), true},
      {"triples from 2", 1007, 1, 1, At(GridRB, 2), true},
      {"triples", 1008, 1, 1, At(GridRB, 1), true},
      {"side line", 1009, 1, 0, At(GridR, 4), true},
      {"rhombi: the centre", 1010, 1, 1, {X, Y}, true},
      {"band 11: distance 2", 2000, 1, 4, At(GridLB, 2), true},
      {"band 11: distance 4", 2000, 1, 4, At(GridLB, 4), true},
      {"band 11: distance 1", 2000, 1, 4, At(GridLB, 1), false},
      {"shape 12: never", 1012, 1, 5, At(GridT, 1), false},
      {"side byte 1: own cell", 2001, 1, 2, {X, Y}, true},
      {"mode 3: own cell", 2002, 1, 2, {X, Y}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSkillTargetValid(c.Body, X, Y, c.Target.X, c.Target.Y, c.Skill, c.Range), c.Valid)
        << c.Name;
  // SetUp loads no row for these ids, so the answers do not depend on the table built here.
  EXPECT_TRUE(IsNoTargetSkill(60021));
  EXPECT_TRUE(IsNoTargetSkill(60041));
  EXPECT_FALSE(IsNoTargetSkill(60001));
}

// Each refusal has a passing counterpart that differs in one condition, which ties the refusal to
// that condition and not to shape or range.
TEST_F(SkillTargetRulesTest, TrapsStatusAndMovedItemsRefuse) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& a = b.Place({.Slot = 1, .Id = 5, .Side = 1, .X = X, .Y = Y});
  const TBattleCell up = At(GridT, 1);
  f.TrapMap[BattleCellIndex(up.X, up.Y)] = 1;
  // The cell is at distance 2, inside range 3. Skill 2002 is included because mode 3 opens the
  // actor's own cell, which does not help on a trapped neighbour.
  for (uint16_t skill : {1000, 1002, 2002})
    EXPECT_FALSE(IsSkillTargetValid(1, X, Y, up.X, up.Y, skill, 3)) << "a trap: " << skill;
  f.TrapMap[BattleCellIndex(up.X, up.Y)] = 0;

  // This status class bars skills that cost SP. Skills 2003 and 2001 have the same shape, mode and
  // side byte and differ in SpCost, 5 against 0, so only the first is refused.
  a.FStatus[4].Class = 181;
  EXPECT_FALSE(IsSkillTargetValid(1, X, Y, X, Y, 2003, 2)) << "barred even on its own cell";
  EXPECT_TRUE(IsSkillTargetValid(1, X, Y, X, Y, 2001, 2)) << "a skill without SP cost";
  a.FStatus[4].Class = 0;
  EXPECT_TRUE(IsSkillTargetValid(1, X, Y, X, Y, 2003, 2));

  // Skill 2001 costs no SP and passed a moment ago, so its refusal now comes from the item
  // together with the finished move.
  a.FItemId = 20001;
  a.FHasMoved = 1;
  EXPECT_FALSE(IsSkillTargetValid(1, X, Y, X, Y, 2001, 2)) << "an item after the move";
  EXPECT_TRUE(IsSkillTargetValid(1, X, Y, X, Y, 2002, 2)) << "mode 3 still allows it";
}

TEST_F(SkillTargetRulesTest, TownHallAndGateBattlesKeepAttackersToTheirReach) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.BattleKind(17).Open();
  TFightHum& attacker = b.Place({.Slot = 1, .Id = 5, .Side = 1, .X = X, .Y = Y});
  TFightHum& defender = b.Place({.Slot = 2, .Id = 6, .Side = 2, .X = X + 4, .Y = Y});
  // Both cells are at distance 2 and fit the box of range 2. What separates them is the move map:
  // near gets a nonzero entry below, while far gets none.
  const TBattleCell far = At(GridRT, 2);
  const TBattleCell near = At(GridT, 1);
  attacker.FMoveMap[BattleCellIndex(near.X, near.Y)] = 3;
  TFieldElement& hall = *f.Elements[7];
  hall.BuildingId = 130;
  hall.Shown = 1;
  hall.Level = 1;  // the level-4 value of an unknown building is 1
  EXPECT_FALSE(IsSkillTargetValid(1, X, Y, far.X, far.Y, 1000, 2));
  EXPECT_TRUE(IsSkillTargetValid(1, X, Y, near.X, near.Y, 1000, 2));
  // Actor and target both shift by four whole columns, so the step is the same one that side 1 was
  // just refused.
  EXPECT_TRUE(IsSkillTargetValid(1, X + 4, Y, far.X + 4, far.Y, 1000, 2)) << "side 2 is free";
  (void)defender;
  hall.Destroyed = 1;
  EXPECT_TRUE(IsSkillTargetValid(1, X, Y, far.X, far.Y, 1000, 2)) << "a fallen hall";

  // Leaves the hall rule behind: from here the refusal depends on the map number and a named gate
  // element.
  f.BattleKind = 1;
  uint16_t map = 10066;
  // The lambda captures map by reference, so assigning map later changes the reported map without
  // installing the link again.
  ActorContextLinks().LocalRecord = [&] {
    TLocalRecord r;
    r.MapNo = map;
    return r;
  };
  TFieldElement& gate = *f.Elements[9];
  gate.Shown = 1;
  gate.Name = "21010";
  EXPECT_FALSE(IsSkillTargetValid(1, X, Y, far.X, far.Y, 1000, 2)) << "a standing gate";
  gate.Sunk = 1;
  EXPECT_TRUE(IsSkillTargetValid(1, X, Y, far.X, far.Y, 1000, 2)) << "an open gate";
  // The gate has to stand again, otherwise the last check would pass because of the open gate and
  // prove nothing about the map number.
  gate.Sunk = 0;
  map = 10065;
  EXPECT_TRUE(IsSkillTargetValid(1, X, Y, far.X, far.Y, 1000, 2)) << "not this map's gate";
}

TEST(SkillTargetShapes, StepAndDistanceHelpers) {
  const TBattleCell a{10, 20};
  EXPECT_TRUE(IsCellAtStep(GridRT, 2, a, {11, 18}));
  EXPECT_TRUE(IsCellAtStep(0, 5, a, a)) << "a code outside 1..8 compares the start";
  EXPECT_TRUE(IsCellAtStep(9, 5, a, a));
  // The flag decides whether the centre itself counts: the same cell is accepted with true and
  // refused with false.
  EXPECT_TRUE(IsOnDiagonalCross(1, a, true, 2, a));
  EXPECT_FALSE(IsOnDiagonalCross(1, a, false, 2, a));
  EXPECT_FALSE(IsOnDiagonalCross(2, a, true, 0, BattleXYStepByCode(10, 20, 2, GridRT)))
      << "no ring below range 1";
  // From row 20 to row 24 is distance 4, so this also shows that the upper bound is inclusive.
  EXPECT_TRUE(IsDistanceBetween(a, {10, 24}, 2, 4));
  EXPECT_FALSE(IsDistanceInBand(a, {10, 24}, 1)) << "two steps down is distance 4";
}

}  // namespace

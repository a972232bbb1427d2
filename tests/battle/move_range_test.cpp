// A fighter's movement budget, its flooded reach, the move-target test, the
// exit of a leaving fighter and the path it builds.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/battle/move_grid_field.h"

namespace fightertest {
namespace {

using Grid = MoveGridField;

// Puts fighters on the grid field, lets them flood their reach and checks the map, the cells they
// may move to, the exit and the path. MovePoints limits the cost and MoveRadius the number of
// rings; BuildMoveRange fills FMoveMap within both, and CanMoveTo and BuildPath read it
// afterwards, so it has to be built first. Entries are 1 plus the cost, with 0 for unreached and
// 255 for blocked.
class MoveRangeTest : public MoveGridTest {
 protected:
  uint8_t Entry(const TFightHum& f, int32_t x, int32_t y) const {
    return f.FMoveMap[Grid::At(x, y)];
  }
};

TEST_F(MoveRangeTest, BudgetAddsSpeedStatusServerAndEquipmentBonuses) {
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t speed;
    bool floating;
    std::vector<std::pair<size_t, uint8_t>> speedStatus;  // slot, level
    uint8_t serverBonus;
    uint16_t wornItem;
    uint8_t wear;
    int32_t points, radius;
  };
  // The points are twice the sum of base 3 and the bonuses: speed 32 gives (3 + 2) * 2 = 10.
  // Floating takes 1 off before the doubling, (3 - 1) * 2 = 4, and leaves the radius at 6. Levels
  // in two status slots are not added: slot 7 with level 5 replaces slot 2 with level 10, giving 8
  // points and not 14.
  const Case cases[] = {
      {"speed 0 gives the base 3", 1, 0, false, {}, 0, 0, 0, 6, 6},
      {"speed 32 rounds 32^0.22 to 2", 1, 32, false, {}, 0, 0, 0, 10, 10},
      {"floating costs a point", 1, 0, true, {}, 0, 0, 0, 4, 6},
      {"status level 5 adds 1", 1, 0, false, {{1, 5}}, 0, 0, 0, 8, 8},
      {"status level 6 adds 2", 1, 0, false, {{1, 6}}, 0, 0, 0, 10, 10},
      {"status level 10 adds 3", 1, 0, false, {{1, 10}}, 0, 0, 0, 12, 12},
      {"the last status slot wins", 1, 0, false, {{2, 10}, {7, 5}}, 0, 0, 0, 8, 8},
      {"a pet takes the server's bonus", 4, 0, false, {}, 2, 0, 0, 10, 10},
      {"the own character ignores it", 1, 0, false, {}, 2, 0, 0, 6, 6},
      {"pet 12061 with an intact 25210", 4, 0, false, {}, 0, 25210, 0, 8, 8},
      {"a worn-out 25210 adds nothing", 4, 0, false, {}, 0, 25210, 250, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightHum f(3);
    f.Kind = c.kind;
    f.CharId = c.wornItem ? 12061 : 77;
    f.StoreAttribute(45, c.speed);
    f.FFloating = c.floating;
    for (const auto& [slot, level] : c.speedStatus) {
      f.FStatus2.SkillId[slot] = 13703;
      f.FStatus2.Level[slot] = level;
    }
    f.FServerMoveBonus = c.serverBonus;
    f.CostumeLooks[4].ItemId = c.wornItem;
    f.CostumeLooks[4].Wear = c.wear;
    EXPECT_EQ(f.MovePoints(), c.points);
    EXPECT_EQ(f.MoveRadius(), c.radius);
  }
}

TEST_F(MoveRangeTest, TheOwnCharactersMasteredSpeedSkillsAddToTheBudget) {
  // Grades are stored by key, not by id: 14020 is looked up at SkillGrades[10] and counts once it
  // stands at its maximum, 5. A mastered skill adds 1 before the doubling, so two give (3 + 2) * 2
  // = 10.
  UseSkills({{14020, 10, 5}, {14025, 11, 3}, {14030, 0, 1}});
  struct Case {
    const char* what;
    uint8_t kind;
    uint8_t grade14020, grade14025;
    int32_t points;
  };
  const Case cases[] = {
      {"neither mastered", 1, 4, 2, 6},
      {"one mastered", 1, 5, 2, 8},
      {"both mastered", 1, 5, 3, 10},
      {"a pet takes only the server's word", 4, 5, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    local_.SkillGrades[10] = c.grade14020;
    local_.SkillGrades[11] = c.grade14025;
    TFightHum f(3);
    f.Kind = c.kind;
    EXPECT_EQ(f.MovePoints(), c.points);
  }
}

TEST_F(MoveRangeTest, FloodCostsCellsWithinTheBudget) {
  TFightHum& f = Walker();  // budget 6, six rings
  // A target is in reach when its entry less 1 is within the points: (13, 14) holds 7 and 7 - 1 =
  // 6 fits, (13, 13) holds 8 and does not. A non-zero entry alone does not mean reachable.
  f.BuildMoveRange(false, 0, 0, false);
  EXPECT_EQ(Entry(f, 10, 20), 1);
  EXPECT_EQ(Entry(f, 10, 19), 2);  // one step up-right
  EXPECT_EQ(Entry(f, 9, 21), 2);   // one step down-left
  EXPECT_EQ(Entry(f, 13, 14), 7);  // six steps up-right: the whole budget
  EXPECT_EQ(Entry(f, 13, 13), 8);  // offered from the edge, beyond the budget
  EXPECT_EQ(Entry(f, 14, 12), 0);  // never offered
  EXPECT_EQ(f.FWalkFromX, 10);
  EXPECT_EQ(f.FWalkFromY, 20);
  EXPECT_TRUE(f.CanMoveTo(13, 14));
  EXPECT_FALSE(f.CanMoveTo(13, 13));
  EXPECT_FALSE(f.CanMoveTo(10, 20));  // its own cell
}

TEST_F(MoveRangeTest, LateCheaperWaysStillSpread) {
  // Entering (10, 19) costs 5, so (11, 18) behind it is cheaper around it
  // (four steps) than through it, though the sweep offers it through it first.
  grid_->Cost[Grid::At(10, 19)] = 5;
  TFightHum& f = Walker();
  f.BuildMoveRange(false, 0, 0, false);
  EXPECT_EQ(Entry(f, 10, 19), 6);
  EXPECT_EQ(Entry(f, 11, 18), 5);
}

TEST_F(MoveRangeTest, RoughGroundFloodsAsAFullSweepDoes) {
  // Cells that made their offers are passed over until their entry falls;
  // the result must be that of every reached cell offering on every ring.
  uint32_t seed = 7;
  // The fixed seed gives the same ground on each run. The low eight bits are dropped because they
  // repeat quickly in this kind of generator.
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (size_t i = 0; i < grid_->Cost.size(); ++i) {
    grid_->Cost[i] = uint8_t(1 + next(3));
    grid_->Height[i] = uint8_t(next(3));
    grid_->CellKinds[i] = next(9) == 0 ? 8 : 1;
  }
  // The walker is a pet, for which the bonus counts: 0 gives 6 points and 12 gives (3 + 12) * 2 =
  // 30, a small and a wide flood over the same ground.
  for (uint8_t bonus : {0, 12}) {
    SCOPED_TRACE(int(bonus));
    TFightHum& f = Walker(3, 4, 25, 50);
    f.FServerMoveBonus = bonus;
    // The random ground may have put a no-walking cell under the fighter, so its cell is opened
    // before the flood.
    grid_->CellKinds[Grid::At(25, 50)] = 1;
    f.BuildMoveRange(false, 0, 0, false);

    TFightHum::TCellMap full{};
    grid_->BuildPassMap(f, full);
    // Set after BuildPassMap, which rewrites the map. The plain reference then sweeps, for ring r,
    // the whole box r steps out, clipped to the grid, and lets the cells reached within the points
    // offer again.
    full[Grid::At(25, 50)] = 1;
    grid_->RelaxMoveCost(full, 25, 50, grid_->Height[Grid::At(25, 50)], f);
    for (int32_t r = 1; r <= f.MoveRadius(); ++r) {
      const TBattleCell lt = BattleXYStepLT(25, 50, r);
      const TBattleCell rb = AdvanceGridCursor(25, 50, r);
      for (int32_t x = std::max(lt.X, 0); x <= std::min(rb.X, 50); ++x)
        for (int32_t y = std::max(lt.Y, 0); y <= std::min(rb.Y, 100); ++y) {
          const uint8_t e = full[Grid::At(x, y)];
          if (e != 0 && e != 255 && e - 1 <= f.MovePoints())
            grid_->RelaxMoveCost(full, x, y, grid_->Height[Grid::At(x, y)], f);
        }
    }
    EXPECT_TRUE(f.FMoveMap == full);
  }
}

TEST_F(MoveRangeTest, HeightsCostALevelAndTwoAreNeverClimbed) {
  // One level up adds 1 to the step, so the entry is 1 + 1 + 1 = 3. The cell at height 2 has
  // neighbours at height 0 alone, so no way leads up to it by single levels.
  grid_->Height[Grid::At(10, 19)] = 1;
  grid_->Height[Grid::At(9, 19)] = 2;
  TFightHum& f = Walker();
  f.BuildMoveRange(false, 0, 0, false);
  EXPECT_EQ(Entry(f, 10, 19), 3);
  EXPECT_EQ(Entry(f, 9, 19), 0);
  EXPECT_FALSE(f.CanMoveTo(9, 19));
}

TEST_F(MoveRangeTest, AnOccupiedTargetIsReachedOnlyByForceAndNeverAMoveTarget) {
  TFightHum& foe = Place(8, 500, 2, 10, 19);
  foe.FSide = 2;
  TFightHum& f = Walker();
  f.BuildMoveRange(false, 0, 0, false);
  EXPECT_EQ(Entry(f, 10, 19), 255);
  // Forcing lifts the block from the target, which gets 1 + 1 = 2, but CanMoveTo still refuses it
  // because the foe stands there.
  f.BuildMoveRange(true, 10, 19, true);
  EXPECT_EQ(Entry(f, 10, 19), 2);
  EXPECT_EQ(f.FMoveForAction, 1);
  EXPECT_FALSE(f.CanMoveTo(10, 19));
}

TEST_F(MoveRangeTest, MoveTargetRefusals) {
  TFightHum& f = Walker();
  grid_->CellKinds[Grid::At(9, 19)] = 8;
  // The flood runs between the changes so that the map and the ground disagree: (9, 19) is blocked
  // in the map but open on the ground, (10, 19) the other way round. That tells the two refusals
  // apart.
  f.BuildMoveRange(false, 0, 0, false);
  grid_->CellKinds[Grid::At(9, 19)] = 1;  // walkable again, still blocked in the map
  grid_->Covered[Grid::At(10, 21)] = true;
  grid_->CellKinds[Grid::At(10, 19)] = 8;  // after the flood: the cell test refuses it
  Place(9, 600, 2, 9, 21);                 // an ally standing in reach
  struct Case {
    const char* what;
    uint8_t x, y;
  };
  for (const Case& c : {Case{"off the grid", 51, 20}, Case{"covered by an element", 10, 21},
                        Case{"a no-walking cell", 10, 19}, Case{"blocked in the map", 9, 19},
                        Case{"another fighter on it", 9, 21}, Case{"never reached", 40, 90}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(f.CanMoveTo(c.x, c.y));
  }
  EXPECT_TRUE(f.CanMoveTo(10, 18));
}

TEST_F(MoveRangeTest, ALeavingFighterChoosesItsExit) {
  struct Case {
    const char* what;
    uint8_t targetX, targetY;
    int32_t exitX, exitY;
  };
  // Six rings from (10, 20) end in a box from (7, 14) to (13, 26). Target (40, 90) lies beyond its
  // lower right corner and yields (13, 26); (0, 0) yields the upper left one.
  const Case cases[] = {
      {"a reached target is the exit", 10, 19, 10, 19},
      {"else the nearest touched cell of the last box", 40, 90, 13, 26},
      {"else the box's corner", 0, 0, 7, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightHum& f = Walker();
    f.FLeaving = 1;
    f.BuildMoveRange(true, c.targetX, c.targetY, true);
    EXPECT_EQ(f.FExitCellX, c.exitX);
    EXPECT_EQ(f.FExitCellY, c.exitY);
  }
}

TEST_F(MoveRangeTest, PathRunsFromTargetBackToTheStartAndTouchesItsCells) {
  TFightHum& f = Walker();
  f.BuildMoveRange(false, 0, 0, false);
  f.BuildPath(11, 17);  // three steps up-right
  // Three steps make four entries, since target and start both count. FPath is filled from index 1
  // with the target first, so the start stands at FPath[FPathCount].
  ASSERT_EQ(f.FPathCount, 4);
  EXPECT_EQ(f.FPathLength, 4);
  EXPECT_EQ(f.FWalking, 1);
  const std::pair<int32_t, int32_t> expected[] = {{11, 17}, {11, 18}, {10, 19}, {10, 20}};
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(f.FPath[size_t(i)].X, expected[i - 1].first) << i;
    EXPECT_EQ(f.FPath[size_t(i)].Y, expected[i - 1].second) << i;
  }
  ASSERT_EQ(grid_->Touched.size(), 4u);
  EXPECT_EQ(grid_->Touched[0].X, 11);
  EXPECT_EQ(grid_->Touched[3].Y, 20);
}

TEST_F(MoveRangeTest, APathToAnUnreachedCellHoldsOnlyTheTarget) {
  TFightHum& f = Walker();
  f.BuildMoveRange(false, 0, 0, false);
  f.BuildPath(40, 90);
  // The target is entered even without a way to it, so a count of 1 does not show that the cell
  // was reached.
  EXPECT_EQ(f.FPathCount, 1);
  EXPECT_EQ(f.FPathLength, 1);
}

TEST_F(MoveRangeTest, ResetBlocksEveryCellAndClearsThePath) {
  TFightHum& f = Walker();
  f.BuildMoveRange(false, 0, 0, true);
  f.BuildPath(10, 19);
  f.FStepsWalked = 3;
  f.ResetMoveRange();
  EXPECT_EQ(f.FPathCount, 0);
  EXPECT_EQ(f.FPathLength, 0);
  EXPECT_EQ(f.FStepsWalked, 0);
  EXPECT_EQ(f.FMoveForAction, 0);
  // Even the fighter's own cell, which held 1, is blocked now, so BuildMoveRange must run again
  // before a cell can be a target.
  EXPECT_EQ(Entry(f, 10, 20), 255);
  EXPECT_EQ(f.FPath[1].X, 0);
}

TEST_F(MoveRangeTest, SecondMapCountsMarkedCellsReachedAndLeavesTheFirst) {
  grid_->MarkedCells = {{12, 20}};
  TFightHum& f = Walker();
  f.BuildMoveRange(false, 0, 0, false);
  const TFightHum::TCellMap before = f.FMoveMap;
  f.BuildBuildingRange(false, 0, 0, false);
  // The 255 call has to come first because it rebuilds the map; the 1 then makes the marked cell
  // (12, 20) count as reached.
  EXPECT_EQ(grid_->Marks, (std::vector<uint8_t>{255, 1}));
  EXPECT_EQ(f.FAltMoveMap[Grid::At(12, 20)], 1);
  EXPECT_EQ(f.FAltMoveMap[Grid::At(10, 19)], 2);
  // 255 rings and a limit of 255: the far side of the open grid is reached.
  EXPECT_NE(f.FAltMoveMap[Grid::At(40, 90)], 0);
  EXPECT_TRUE(f.FMoveMap == before);
}

TEST_F(MoveRangeTest, NoFieldOrAnOffGridFighterBuildsNothing) {
  TFightHum& f = Walker(3, 1, 255, 255);
  f.BuildMoveRange(false, 0, 0, false);
  EXPECT_EQ(grid_->Relaxations, 0);
  SetFighterField(nullptr);
  TFightHum lone(4);
  // This fighter stands on a valid cell, so the missing field is what stops it. Its map is left
  // blocked at 255, not at the 0 of a fresh one.
  lone.FCellX = 10;
  lone.FCellY = 20;
  lone.BuildMoveRange(false, 0, 0, false);
  EXPECT_EQ(lone.FMoveMap[Grid::At(10, 20)], 255);
  EXPECT_FALSE(lone.CanMoveTo(10, 19));
  SetFighterField(field_.get());
}

// A fresh fighter's reach maps hold no memory and read as zeros; the first
// write makes the one map written, whole and zero elsewhere.
TEST(ReachMapTest, AnUnwrittenMapReadsZeroAndTheFirstWriteMakesIt) {
  TFightHum f(5);
  // The reads below go through this const reference; the later write through f is what makes the
  // map.
  const TFightHum& seen = f;
  EXPECT_EQ(seen.FMoveMap[Grid::At(10, 20)], 0);
  EXPECT_TRUE(seen.FAltMoveMap == TFightHum::TCellMap{});
  const TFightHum::TCellMap& viewed = seen.FMoveMap;
  EXPECT_EQ(viewed[Grid::At(50, 100)], 0);
  EXPECT_FALSE(f.FMoveMap.IsMade()) << "reading makes nothing";

  f.FMoveMap[Grid::At(10, 20)] = 7;
  ASSERT_TRUE(f.FMoveMap.IsMade());
  EXPECT_FALSE(f.FAltMoveMap.IsMade());
  EXPECT_EQ(seen.FMoveMap[Grid::At(10, 20)], 7);
  EXPECT_EQ(seen.FMoveMap[Grid::At(10, 21)], 0);
  // Once made, the map has to stay in one place, or a reference taken earlier would no longer see
  // later writes.
  TFightHum::TCellMap& made = f.FMoveMap;
  EXPECT_EQ(&made[0], f.FMoveMap.data()) << "the same map each time";
}

}  // namespace
}  // namespace fightertest

/*
 * Checks the range shapes first as free walks over the battle grid, by cell counts, distance
 * measures and exact cell sets, and then through the field's own methods, which must agree with
 * those walks. Cells are compared as offsets in half cells, which makes one expected set fit
 * centres on even and odd rows alike. The last part loads a list of entry cells and asks the field
 * about traps and entry cells. That list sits in the fixture while a global points to it, so it
 * has to be loaded before the questions and unhooked before the fixture goes.
 */
#include "battle/field/range_shapes.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/fight_scene_tables.h"
#include "data/table_file.h"
#include "fixtures/fight_scene_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "platform/arith_errors.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"

namespace {

using namespace range_shapes;
using Offsets = std::set<std::pair<int32_t, int32_t>>;

// Half-cell offsets (du, dv) from the centre: u = 2x + row parity, v = y.
std::pair<int32_t, int32_t> OffsetOf(TBattleCell c, TBattleCell p) {
  // Odd rows sit half a cell to the right, and doubling X keeps that half a whole number. From
  // (10, 20), the cell (11, 20) is (2, 0) away and (10, 21) is (1, 1) away.
  const auto u = [](TBattleCell q) { return 2 * q.X + (IsOddRow(q.Y) ? 1 : 0); };
  return {u(p) - u(c), p.Y - c.Y};
}

// Runs a walk to its end and gathers the cells as offsets. The result is a set, so a cell visited
// twice counts once.
template <class W>
Offsets Collect(TBattleCell c, W&& walk) {
  Offsets out;
  walk(c, [&](TBattleCell p) {
    out.insert(OffsetOf(c, p));
    // Answering false keeps the walk going; true would end it at this cell.
    return false;
  });
  return out;
}

int32_t Abs(int32_t v) {
  return v < 0 ? -v : v;
}

// The walk of each range shape of radius n, as the field runs it.
Offsets ShapeCells(int shape, TBattleCell c, int32_t n) {
  switch (shape) {
    case 0:
      return Collect(c, [n](TBattleCell cc, auto v) { return WalkBox(cc, n, v); });
    case 1:
      return Collect(c, [n](TBattleCell cc, auto v) { return WalkDiagonals(cc, n, v); });
    case 2:
      return Collect(c, [n](TBattleCell cc, auto v) { return WalkRings(cc, 1, n, v); });
    case 3:
      return Collect(c, [n](TBattleCell cc, auto v) { return WalkSquareRings(cc, n, v); });
    case 4:
      // Radius n means the n rings from 2 to n + 1. The test of n comes first, so a zero or
      // negative radius visits no cell.
      return Collect(c,
                     [n](TBattleCell cc, auto v) { return n > 0 && WalkRings(cc, 2, n + 1, v); });
    case 5:
      return Collect(c, [n](TBattleCell cc, auto v) { return WalkSixRays(cc, n, v); });
    case 6:
      return Collect(c, [n](TBattleCell cc, auto v) { return WalkLattice(cc, n, v); });
    case 7:
      // Starts at ring 2 because the triples of ring 1 are the eight neighbours.
      return Collect(c,
                     [n](TBattleCell cc, auto v) { return n > 0 && WalkTriples(cc, 2, n + 1, v); });
    case 8:
      return Collect(c, [n](TBattleCell cc, auto v) { return WalkTriples(cc, 1, n, v); });
    default: {  // 10, drawn: the centre is left out
      Offsets o = Collect(c, [n](TBattleCell cc, auto v) { return WalkRhombi(cc, n, v); });
      // The rhombus walk reports its centre as well, which would make each count one too high.
      o.erase({0, 0});
      return o;
    }
  }
}

TEST(RangeShapes, CountsOfEveryShapeForRadiiOneToThree) {
  // The columns are radii 1, 2 and 3. For shape 2, ring r has 8r cells, so the sums are 8, 8 + 16
  // = 24 and 24 + 24 = 48. Shape 4 begins one ring further out: 16, 16 + 24 = 40 and 40 + 32 = 72.
  const std::vector<std::pair<int, std::array<size_t, 3>>> counts = {
      {0, {4, 12, 24}}, {1, {4, 8, 12}},  {2, {8, 24, 48}},  {3, {12, 28, 48}}, {4, {16, 40, 72}},
      {5, {6, 12, 18}}, {6, {4, 12, 24}}, {7, {12, 24, 36}}, {8, {8, 20, 32}},  {10, {6, 16, 30}},
  };
  // The column of a diagonal neighbour depends on the row's parity, so both kinds of centre are
  // tried.
  for (TBattleCell centre : {TBattleCell{25, 50}, TBattleCell{25, 51}}) {
    for (const auto& [shape, want] : counts) {
      for (int32_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(ShapeCells(shape, centre, n).size(), want[size_t(n - 1)])
            << "shape " << shape << " n " << n << " row " << centre.Y;
      }
      EXPECT_TRUE(ShapeCells(shape, centre, 0).empty()) << "shape " << shape;
      EXPECT_TRUE(ShapeCells(shape, centre, -2).empty()) << "shape " << shape;
    }
  }
}

TEST(RangeShapes, SetsMatchTheirMeasures) {
  // r = step ring, b = box distance over half-cell offsets.
  const auto r = [](std::pair<int32_t, int32_t> o) { return (Abs(o.first) + Abs(o.second)) / 2; };
  const auto b = [](std::pair<int32_t, int32_t> o) {
    return std::max(Abs(o.first), Abs(o.second));
  };
  const TBattleCell c{25, 51};
  for (int32_t n = 1; n <= 3; ++n) {
    // The cell straight to the right is two half cells away, so it lies at box distance 2. A box
    // of radius 1 therefore holds just the four diagonal neighbours.
    for (const auto& o : ShapeCells(0, c, n))
      EXPECT_TRUE(b(o) >= 1 && b(o) <= n);
    for (const auto& o : ShapeCells(2, c, n))
      EXPECT_TRUE(r(o) >= 1 && r(o) <= n);
    for (const auto& o : ShapeCells(3, c, n))
      EXPECT_TRUE(b(o) >= 3 && b(o) <= n + 2) << "nothing nearer than box distance 3";
    for (const auto& o : ShapeCells(4, c, n))
      EXPECT_TRUE(r(o) >= 2 && r(o) <= n + 1) << "no neighbour";
    for (const auto& o : ShapeCells(5, c, n))
      EXPECT_NE(o.second, 0) << "never straight left or right";
    for (const auto& o : ShapeCells(6, c, n)) {
      // A negative odd number leaves -1 in C++, which still differs from 0. The parity comparison
      // at the end needs Abs, because there -1 and 1 would count as different.
      EXPECT_EQ(o.first % 2, 0);
      EXPECT_EQ(o.second % 2, 0) << "the centre's row parity only";
    }
  }
  // Every cell's offsets share a parity, which is what makes them cells.
  for (int shape : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})
    for (const auto& o : ShapeCells(shape, c, 3))
      EXPECT_EQ(Abs(o.first) % 2, Abs(o.second) % 2) << shape;
}

TEST(RangeShapes, TriplesOfRingOneAreTheNeighboursAndRingTwoTheDiagonalTriples) {
  const TBattleCell c{10, 20};
  const Offsets neighbours = {{0, -2}, {1, -1}, {2, 0}, {1, 1}, {0, 2}, {-1, 1}, {-2, 0}, {-1, -1}};
  EXPECT_EQ(Collect(c, [](TBattleCell cc, auto v) { return WalkTriples(cc, 1, 1, v); }),
            neighbours);
  // Ring 2 has 16 cells. The triples leave out its four tips, (4, 0), (-4, 0), (0, 4) and (0, -4),
  // and keep the other twelve.
  const Offsets ring2 = {{2, -2}, {1, -3}, {3, -1}, {2, 2},   {1, 3},   {3, 1},
                         {-2, 2}, {-1, 3}, {-3, 1}, {-2, -2}, {-1, -3}, {-3, -1}};
  EXPECT_EQ(Collect(c, [](TBattleCell cc, auto v) { return WalkTriples(cc, 2, 2, v); }), ring2);
}

TEST(RangeShapes, AWalkStopsAtTheFirstCellThatAnswersTrue) {
  int seen = 0;
  const TBattleCell target = BattleXYStepByCode(10, 20, 1, GridLB);
  // The visitor's true must come back as the result of the whole walk.
  EXPECT_TRUE(WalkBox({10, 20}, 3, [&](TBattleCell p) {
    ++seen;
    return p == target;
  }));
  // A box of radius 3 has 24 cells, so a count of 2 proves that the walk broke off.
  EXPECT_EQ(seen, 2) << "RT first, then LB";
}

class FieldShapesTest : public BattleFieldTest {
 protected:
  void TearDown() override {
    // The global points into this fixture, so it is cleared before the base class takes the battle
    // down.
    FightEnterTable = nullptr;
    BattleFieldTest::TearDown();
  }

  // Loads entry records with these listed cells as records 1.. and makes the
  // battle's entry the first.
  void ListCells(TFightField& f, int32_t battleCode, std::vector<TEnterPoint> points) {
    fixtures::EnterFileRecord r;
    r.Key = battleCode;
    r.SceneNumber = 20001;
    r.Points = std::move(points);
    tables::ListNoticeSink notices;
    enter_.LoadFromBytes(fixtures::MakeEnterFile({r}), notices);
    // A fatal failure leaves just this helper; the calling test goes on, with the global still
    // unset.
    ASSERT_EQ(enter_.Count(), 1);
    FightEnterTable = &enter_;
    f.BattleCode = battleCode;
    // Entry records count from 1, and 0 stands for no entry.
    f.EnterIndex = 1;
  }

  TFightEnterInfo enter_;
};

TEST_F(FieldShapesTest, TestModeAnswersFromTheSameWalkAndTheRhombiHoldTheirCentre) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  const TBattleCell c{20, 40};
  using Test = bool (TFightField::*)(int32_t, int32_t, int32_t, uint8_t, uint8_t, int32_t, int32_t);
  const std::vector<std::pair<int, Test>> shapes = {
      {2, &TFightField::RangeRings},      {3, &TFightField::RangeSquareRings},
      {4, &TFightField::RangeRingsFrom2}, {5, &TFightField::RangeSixRays},
      {6, &TFightField::RangeLattice},    {7, &TFightField::RangeTriplesFrom2},
      {8, &TFightField::RangeTriples},    {10, &TFightField::RangeRhombi},
  };
  for (const auto& [shape, test] : shapes) {
    Offsets held = ShapeCells(shape, c, 2);
    // ShapeCells takes the centre out of the rhombi, but the field's test mode counts it as held.
    if (shape == 10) held.insert({0, 0});
    // The window is wider than the shapes: three rings reach 6 rows and 3 columns. Cells outside a
    // shape are thereby checked to answer false.
    for (int32_t x = c.X - 4; x <= c.X + 4; ++x) {
      for (int32_t y = c.Y - 8; y <= c.Y + 8; ++y) {
        const bool in = held.count(OffsetOf(c, {x, y})) != 0;
        EXPECT_EQ((f.*test)(c.X, c.Y, 2, 1, 1, x, y), in) << shape << " at " << x << "," << y;
      }
    }
    EXPECT_FALSE((f.*test)(c.X, c.Y, 0, 1, 1, c.X, c.Y)) << "n = 0 holds nothing";
    // The fifth argument picks the mode: with 1 the method tests the cell given last, with 0 it
    // draws.
    EXPECT_FALSE((f.*test)(c.X, c.Y, 2, 1, 0, c.X, c.Y)) << "draw mode answers false";
  }
  // Off-grid cells belong to a shape in test mode.
  EXPECT_TRUE(f.RangeRings(0, 0, 1, 1, 1, 0, -2));
}

TEST_F(FieldShapesTest, SideLineTargetsAndDiagonalsOfLargeFighters) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  EXPECT_FALSE(f.IsSideLineTarget(10, 20, 10, 20)) << "the same cell";
  EXPECT_TRUE(f.IsSideLineTarget(10, 20, 14, 20));
  // (6, 21) lies 7 half cells to the left and 1 row down, a slope flat enough for the wedge.
  EXPECT_TRUE(f.IsSideLineTarget(10, 20, 6, 21));
  EXPECT_FALSE(f.IsSideLineTarget(10, 20, 10, 10)) << "straight above lies outside the wedge";
  b.Place({.Slot = 3, .Id = 7, .X = 10, .Y = 20, .Reach = 2});
  EXPECT_NO_THROW(f.DrawRangeDiagonals(10, 20, 2, 1, 3));
  // The last argument is a fighter slot. 101 lies beyond the slots and must raise the range error,
  // while slot 3 passes.
  EXPECT_THROW(f.DrawRangeDiagonals(10, 20, 2, 1, 101), ERangeError);
}

TEST_F(FieldShapesTest, TrapCellsNeighboursAndTheEntryList) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  // A point is column, row and mark. Being listed is not enough to be a trap: (60, 20) carries
  // mark 3 and is still expected to answer false.
  ListCells(f, 59250, {{10, 20, 3}, {30, 40, 2}, {40, 60, 1}, {60, 20, 3}});
  struct Case {
    int32_t X, Y;
    bool Trap;
  };
  for (const Case& c : std::vector<Case>{{10, 20, true},
                                         {10, 21, true},  // mark 3 adds the RB neighbour
                                         {30, 40, true},
                                         {29, 39, true},  // mark 2 adds the LT neighbour
                                         {40, 60, true},
                                         {40, 61, false},
                                         {39, 59, false},  // mark 1: the cell only
                                         {60, 20, false},
                                         {11, 20, false}}) {
    EXPECT_EQ(f.IsTrapCell(c.X, c.Y), c.Trap) << c.X << "," << c.Y;
  }
  // Two steps diagonally from a listed cell, never the cell itself.
  for (auto [x, y] : {std::pair{11, 18}, {9, 22}, {11, 22}, {9, 18}})
    EXPECT_TRUE(f.IsNearTrapCell(x, y, 0)) << x << "," << y;
  // Near means (2, 2) half-cell offsets in any of the four diagonal directions, so the listed cell
  // and the one straight above it both fail.
  EXPECT_FALSE(f.IsNearTrapCell(10, 20, 0));
  EXPECT_FALSE(f.IsNearTrapCell(10, 18, 0));
  EXPECT_FALSE(f.IsNearTrapCell(11, 18, 2)) << "filter 2 skips mark 3";
  EXPECT_TRUE(f.IsNearTrapCell(11, 18, 1));
  EXPECT_FALSE(f.IsNearTrapCell(31, 38, 1)) << "filter 1 skips mark 2";
  EXPECT_TRUE(f.IsNearTrapCell(31, 38, 2));

  // Another battle: the list still names the retreat cells, but no traps.
  f.BattleCode = 59253;
  // The battle code decides on its own whether traps exist; the loaded list is the same as before.
  EXPECT_FALSE(f.IsTrapBattle());
  EXPECT_FALSE(f.IsTrapCell(10, 20));
  EXPECT_FALSE(f.IsNearTrapCell(11, 18, 0));
  EXPECT_TRUE(f.IsEntryListCell(10, 20));
  // The extra neighbour that a mark adds belongs to the trap test, not to the entry list.
  EXPECT_FALSE(f.IsEntryListCell(10, 21));
  // Subtracting a base code from INT32_MIN would overflow, so the lowest value is asked too.
  f.BattleCode = INT32_MIN;
  EXPECT_FALSE(f.IsTrapBattle());

  f.BattleCode = 59252;
  // Without an entry the battle still counts as a trap battle, but no cell can be looked up and
  // all three cell questions answer false.
  f.EnterIndex = 0;
  EXPECT_TRUE(f.IsTrapBattle());
  EXPECT_FALSE(f.IsTrapCell(10, 20));
  EXPECT_FALSE(f.IsNearTrapCell(11, 18, 0));
  EXPECT_FALSE(f.IsEntryListCell(10, 20));
}

}  // namespace

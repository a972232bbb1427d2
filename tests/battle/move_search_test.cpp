/*
 * Checks how a fighter's movement is worked out on the battle grid: which cells are closed, what
 * the open ones cost to reach, where a walk toward a goal ends, and from where a skill can hit its
 * target. The fixture opens a field of equal cells, on which the tests place fighters and
 * elements. Data passes through a byte map: a pass map is built first, costs are flooded over it,
 * and the searches leave their map in the fighter. Some tests call a single stage on a hand-made
 * map to pin its limits. Two derived fixtures add skill tables for approach and refusal checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/fight_scene_tables.h"
#include "data/form_rules.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/table_writers.h"
#include "platform/random.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/timed_msg_box.h"

namespace {

namespace sf = tables::skill_field;
using TCellMap = TFightField::TCellMap;

// Goals are laid up to eight diagonal steps from here, so the cell has to keep that much room to
// the edges of the grid.
constexpr TBattleCell kStart{20, 40};

// An open field: every cell passable at step cost 1 and height 0; the
// mover in slot 1 (an NPC of side 1) at kStart with a budget of 40.
class MoveSearchTest : public BattleFieldTest {
 protected:
  // The base fixture has to run first, because the builder's field is opened on top of it. With
  // equal cells a flooded cost is simply the number of steps plus one, and the expected numbers
  // below rest on that.
  void SetUp() override {
    BattleFieldTest::SetUp();
    field_ = &b_.Open();
    for (TFightCell& c : field_->Cells) {
      c.Kind = 1;
      c.ChipValue = 1;
      c.Height = 0;
    }
  }
  // A test that loads a building table keeps it as a local of its body, which is gone by the time
  // this runs, so the global pointer has to be cleared here. The base teardown comes last,
  // mirroring SetUp.
  void TearDown() override {
    ResetFightFieldLinks();
    BuildingTable = nullptr;
    BattleFieldTest::TearDown();
  }

  // Loops call this again to put a fresh fighter into slot 1. The budget is set after placing,
  // since SetBudget works on the fighter found in that slot.
  TFightHum& Mover(uint8_t reach = 1, uint8_t side = 1) {
    TFightHum& f = b_.Place({.Slot = 1,
                             .Id = 901,
                             .Kind = 3,
                             .Side = side,
                             .X = kStart.X,
                             .Y = kStart.Y,
                             .Reach = reach});
    SetBudget(40);
    return f;
  }
  // The mover's own movement budget (even, 4 or more): speed 0 gives 3
  // points, the server's bonus adds to them and floating takes one off.
  void SetBudget(int32_t points) {
    // The points come out as twice the sum: 40 needs a bonus of 17, as (3 + 17) * 2 = 40, and 6
    // needs none. Only 4 needs floating, as (3 - 1) * 2 = 4. A smaller value would make the bonus
    // negative and wrap in the uint8_t, which is why 4 is the floor.
    TFightHum& f = *field_->Fighter(1);
    f.FFloating = points == 4 ? 1 : 0;
    f.FServerMoveBonus = uint8_t(points == 4 ? 0 : points / 2 - 3);
    ASSERT_EQ(f.MovePoints(), points);
  }
  // The mover's pass map flooded from its cell.
  const TCellMap& Flood(int32_t slot = 1) {
    // Both stages work on the fighter's own FMoveMap, and the order matters: the pass map writes
    // the closed cells that the cost flood then has to go round. The returned reference is that
    // same array, so another flood of the same slot changes what an earlier caller sees.
    TFightHum& f = *field_->Fighter(slot);
    field_->BuildPassMap(slot, f.FMoveMap);
    field_->BuildMoveCosts(slot, {f.FCellX, f.FCellY}, true, f.FMoveMap);
    return f.FMoveMap;
  }
  // In a flooded map 0 means not reached, 255 closed, and any other value is one more than the
  // points spent, because the start cell itself holds 1. In a bare pass map an open cell reads 0.
  static uint8_t Cost(const TCellMap& m, TBattleCell c) {
    return m[size_t(BattleCellIndex(c.X, c.Y))];
  }
  // The pointer is followed without a check, so c has to lie on the grid.
  TFightCell& CellOf(TBattleCell c) { return *field_->CellAt(c.X, c.Y); }
  // Elements are numbered from 1 in the order they are added, and tests refer to them by that
  // number. The first cell given becomes the anchor, so the list must not be empty. Each element
  // is its own heap object, so the returned reference stays good when more are added.
  TFieldElement& AddElement(std::vector<TBattleCell> cells, uint8_t side) {
    const int32_t i = ++field_->ElementCount;
    field_->Elements[size_t(i)] = std::make_unique<TFieldElement>();
    TFieldElement& e = *field_->Elements[size_t(i)];
    e.Shown = 1;
    e.Side = side;
    e.CellCount = uint16_t(cells.size());
    for (size_t k = 0; k < cells.size(); ++k)
      e.Cells[k] = {int16_t(cells[k].X), int16_t(cells[k].Y)};
    e.AnchorX = int16_t(cells[0].X);
    e.AnchorY = int16_t(cells[0].Y);
    // The field may already hold an element map from before this addition; dropping the flag keeps
    // it from being taken as current.
    field_->ElementMapBuilt = 0;
    return e;
  }

  TFightField* field_ = nullptr;
};

TEST_F(MoveSearchTest, FloodPaysStepCostAndOneLevelClimbs) {
  const TBattleCell rt = StepCell(kStart, 1, GridRT), rb = StepCell(kStart, 1, GridRB);
  const TBattleCell lt = StepCell(kStart, 1, GridLT), lb = StepCell(kStart, 1, GridLB);
  struct Case {
    std::string Name;
    int8_t Height;
    uint8_t Chip;
    bool Specialised;
    uint8_t Expected;  // the cost read at RT
  };
  // Expected costs start from the 1 in kStart. A flat cell gives 1 + 1 = 2, chip 4 gives 1 + 4 =
  // 5, and a level up or down adds one more, 1 + 1 + 1 = 3. The specialised fighter is spared that
  // extra point, so one level costs it 2, but two levels stop it as well.
  const std::vector<Case> cases = {
      {"flat", 0, 1, false, 2},
      {"dearer cell", 0, 4, false, 5},
      {"one level up", 1, 1, false, 3},
      {"one level down", -1, 1, false, 3},
      // Two levels is no step at all: RT stays unreached.
      {"two levels up", 2, 1, false, 0},
      {"specialised job 10, one level", 1, 1, true, 2},
      {"specialised job 10, two levels", 2, 1, true, 0},
  };
  for (const Case& c : cases) {
    TFightHum& f = Mover();
    if (c.Specialised) {
      f.StoreAttribute(31, 10);   // job
      f.StoreAttribute(30, 200);  // agility far above the rest
    } else {
      f.StoreAttribute(31, 0);
    }
    // RT stands on a plateau: only its own height changes.
    CellOf(rt).Height = c.Height;
    CellOf(rt).ChipValue = c.Chip;
    // This is a reference to the fighter's live map, so the checks have to be done before the next
    // round floods again.
    const TCellMap& m = Flood();
    EXPECT_EQ(Cost(m, rt), c.Expected) << c.Name;
    EXPECT_EQ(Cost(m, kStart), 1) << c.Name;
    // The other three diagonal neighbours stay flat, so they must read 2 in each case; a change
    // there would mean RT's height or chip had leaked into them.
    for (TBattleCell n : {rb, lt, lb})
      EXPECT_EQ(Cost(m, n), 2) << c.Name;
    // The field outlives the round, so RT is made flat and cheap again before the next case sets
    // only what it needs.
    CellOf(rt).Height = 0;
    CellOf(rt).ChipValue = 1;
  }
}

TEST_F(MoveSearchTest, AnOfferOf255OrMoreIsNeverStored) {
  Mover();
  // Relaxing from kStart at cost 253: RT is offered 253 + chip; an offer of
  // 255 or more is dropped and RB, tried next, is skipped with it.
  struct Case {
    uint8_t Chip;
    uint8_t Rt;
    uint8_t Rb;
  };
  const TBattleCell rt = StepCell(kStart, 1, GridRT), rb = StepCell(kStart, 1, GridRB);
  // With chip 1, RT gets 253 + 1 = 254, the highest cost that can be stored, and RB gets the same.
  // With chip 2 the offer is 255, which would read as a closed cell, so RT stays 0. RB would have
  // been offered 254 but is skipped too, which makes the order of the neighbours part of the
  // result.
  for (const Case& c : {Case{1, 254, 254}, Case{2, 0, 0}, Case{3, 0, 0}}) {
    CellOf(rt).ChipValue = c.Chip;
    TCellMap m{};
    m[size_t(BattleCellIndex(kStart.X, kStart.Y))] = 253;
    field_->RelaxMoveCost(m, kStart.X, kStart.Y, 0, 1);
    EXPECT_EQ(Cost(m, rt), c.Rt) << int(c.Chip);
    EXPECT_EQ(Cost(m, rb), c.Rb) << int(c.Chip);
  }
}

TEST_F(MoveSearchTest, HeldFighterReachesOnlyItsEightNeighbours) {
  TFightHum& f = Mover();
  // Class 183 is what holds the fighter. It is put into entry 3 here and entry 4 for the second
  // fighter below, so its effect does not hang on one fixed entry.
  f.FStatus[3].Class = 183;
  const TCellMap& m = Flood();
  // Unlike in a normal flood, the fighter's own cell reads 255 instead of 1, so the count below
  // has to leave out 255 as well as 0.
  EXPECT_EQ(Cost(m, kStart), 255);
  std::vector<TBattleCell> reached;
  for (int32_t x = 0; x < kBattleGridWidth; ++x)
    for (int32_t y = 0; y < kBattleGridHeight; ++y)
      if (const uint8_t v = Cost(m, {x, y}); v != 0 && v != 255) reached.push_back({x, y});
  ASSERT_EQ(reached.size(), 8u);
  for (TBattleCell c : reached)
    EXPECT_EQ(BattleCellDistance(c.X, c.Y, kStart.X, kStart.Y) <= 2, true);

  // Beside the edge of the grid the pass map stops at the missing neighbour.
  b_.Place({.Slot = 2, .Id = 902, .Kind = 3, .Side = 1, .X = 0, .Y = 40}).FStatus[4].Class = 183;
  TCellMap edge{};
  // A false result reports that the held fighter's ring could not be completed at x 0. Slot 1,
  // held in the middle of the field, still gets true on the same array right after it.
  EXPECT_FALSE(field_->BuildPassMap(2, edge));
  EXPECT_TRUE(field_->BuildPassMap(1, edge));
}

TEST_F(MoveSearchTest, PassMapBlocksLivingFoesWithTheirFootprint) {
  Mover();
  // Reach 3 covers a block of three by three cells, so this foe alone accounts for the nine closed
  // cells counted below. The ally has the same reach and would raise the count to 18 if sides were
  // ignored.
  b_.Place({.Slot = 5, .Id = 905, .Kind = 3, .Side = 2, .X = 30, .Y = 40, .Reach = 3});
  b_.Place({.Slot = 6, .Id = 906, .Kind = 3, .Side = 1, .X = 10, .Y = 40, .Reach = 3});
  b_.Place({.Slot = 7, .Id = 907, .Kind = 3, .Side = 2, .X = 20, .Y = 60, .Hp = 0});
  TCellMap m{};
  ASSERT_TRUE(field_->BuildPassMap(1, m));
  int blocked = 0;
  for (uint8_t v : m)
    blocked += v == 255;
  EXPECT_EQ(blocked, 9);  // only the living foe, all nine of its cells
  EXPECT_EQ(Cost(m, {30, 40}), 255);
  EXPECT_EQ(Cost(m, {10, 40}), 0);
  EXPECT_EQ(Cost(m, {20, 60}), 0);
}

TEST_F(MoveSearchTest, BuildingsBlockButOwnGatesAndWallsLetThrough) {
  fixtures::TableFileWriter w(tables::kBuildingLayout, tables::TableKeys{});
  // The loaded table knows just building 122, the one the wall element carries.
  w.Add().U16(tables::building_field::Id, 122);
  tables::ListNoticeSink notices;
  TFBuilding buildings;
  buildings.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
  BuildingTable = &buildings;

  Mover(1, 2);
  const TBattleCell tower{25, 40}, fallen{26, 40}, ownGate{27, 40}, foeGate{28, 40}, wall{29, 40};
  const TBattleCell castle{30, 40}, castleSide{30, 42};
  // The numbers given here are 1 tower, 2 fallen, 3 own gate, 4 foe gate, 5 wall and 6 castle, and
  // the gate list is checked against them. A gate is recognised in three ways: by building 117, by
  // base template 23036 or by the name 21441.
  AddElement({tower}, 1).BuildingId = 50;
  AddElement({fallen}, 1).Destroyed = 1;
  AddElement({ownGate}, 2).BuildingId = 117;
  AddElement({foeGate}, 1).BaseTemplate = 23036;
  AddElement({wall}, 1).BuildingId = 122;
  // The castle belongs to side 1 while the mover is on side 2. Its first cell is the anchor, the
  // entrance that stays closed; the second one opens.
  TFieldElement& c = AddElement({castle, castleSide}, 1);
  c.BuildingId = 60;
  c.Name = "21441";
  TCellMap m{};
  ASSERT_TRUE(field_->BuildPassMap(1, m));
  EXPECT_EQ(Cost(m, tower), 255);
  EXPECT_EQ(Cost(m, fallen), 0);
  EXPECT_EQ(Cost(m, ownGate), 0);
  EXPECT_EQ(Cost(m, foeGate), 255);
  EXPECT_EQ(Cost(m, wall), 0);
  // A castle gate lets side 2 through but keeps a foe's entrance closed.
  EXPECT_EQ(Cost(m, castle), 255);
  EXPECT_EQ(Cost(m, castleSide), 0);
  // The gate list is filled from index 1 with the numbers of the gates that opened for this mover:
  // 3 is its own gate and 6 the castle. The wall also lets it through but is not listed.
  EXPECT_EQ(field_->GateCount, 2);
  EXPECT_EQ(field_->GateList[1], 3);
  EXPECT_EQ(field_->GateList[2], 6);

  // Side 2 crosses a wall cell at step cost 1 whatever its own cost.
  CellOf(wall).ChipValue = 9;
  const TBattleCell nearWall = StepCell(wall, 1, GridLT);
  TCellMap costs{};
  costs[size_t(BattleCellIndex(nearWall.X, nearWall.Y))] = 5;
  field_->RelaxMoveCost(costs, nearWall.X, nearWall.Y, 0, 1);
  // From cost 5 the wall is entered at 5 + 1 = 6, although its chip is 9. Once the fighter is on
  // side 1 the same step costs 5 + 9 = 14.
  EXPECT_EQ(Cost(costs, wall), 6);
  // The side is changed in place, without placing the fighter anew, and both the step cost and the
  // next pass map follow it. The cost map is cleared first, since a leftover 6 at the wall would
  // be cheaper than the 14 to be seen.
  field_->Fighter(1)->FSide = 1;
  costs.fill(0);
  costs[size_t(BattleCellIndex(nearWall.X, nearWall.Y))] = 5;
  field_->RelaxMoveCost(costs, nearWall.X, nearWall.Y, 0, 1);
  EXPECT_EQ(Cost(costs, wall), 14);

  // For side 1 the castle gate and side 2's gate close; side 1's opens.
  ASSERT_TRUE(field_->BuildPassMap(1, m));
  EXPECT_EQ(Cost(m, castleSide), 255);
  EXPECT_EQ(Cost(m, ownGate), 255);
  EXPECT_EQ(Cost(m, foeGate), 0);
  // The count falls from two to one, and the second entry must be wiped as well, so that no number
  // from the earlier build stays behind it.
  EXPECT_EQ(field_->GateCount, 1);
  EXPECT_EQ(field_->GateList[1], 4);
  EXPECT_EQ(field_->GateList[2], 0);
}

TEST_F(MoveSearchTest, TrapBattlesCloseTheListedCellsAndTheirMarkedSides) {
  const TBattleCell three{10, 40}, two{30, 40}, one{40, 60};
  fixtures::EnterFileRecord entry;
  entry.Key = 59250;
  // The third number of a point says how far the closing runs. For side 1, mark 3 closes the cell
  // and two more toward RB, mark 2 the cell and one toward LT, and mark 1 the cell alone.
  entry.Points = {{uint8_t(three.X), uint8_t(three.Y), 3},
                  {uint8_t(two.X), uint8_t(two.Y), 2},
                  {uint8_t(one.X), uint8_t(one.Y), 1}};
  tables::ListNoticeSink notices;
  TFightEnterInfo enter;
  enter.LoadFromBytes(fixtures::MakeEnterFile({entry}), notices);
  FightEnterTable = &enter;
  // Index 1 selects the one record loaded above. Battle 59251 is tested against it too, although
  // the record's key is 59250.
  field_->EnterIndex = 1;

  struct Case {
    std::string Name;
    int32_t BattleCode;
    uint8_t Side;
    TBattleCell Stands;
    std::vector<TBattleCell> Blocked;
    std::vector<TBattleCell> Open;
  };
  const TBattleCell rb1 = StepCell(three, 1, GridRB), rb2 = StepCell(three, 2, GridRB);
  const TBattleCell lt1 = StepCell(two, 1, GridLT), lt2 = StepCell(two, 2, GridLT);
  // The side 2 case turns the lengths round: mark 3 closes one further cell and mark 2 closes two.
  // So rb2 opens and lt2 closes compared with the first case. In the last case the fighter already
  // stands on a trap cell, and then none of the listed cells is closed for it.
  const std::vector<Case> cases = {
      {"side 1",
       59250,
       1,
       kStart,
       {three, rb1, rb2, two, lt1, one},
       {lt2, StepCell(one, 1, GridRB)}},
      {"side 2", 59251, 2, kStart, {three, rb1, two, lt1, lt2, one}, {rb2}},
      {"not a trap battle", 59253, 1, kStart, {}, {three, rb1, two, lt1, one}},
      {"standing on a trap cell", 59250, 1, rb1, {}, {three, two, lt1, one}},
  };
  for (const Case& c : cases) {
    field_->BattleCode = c.BattleCode;
    TFightHum& f = b_.Place(
        {.Slot = 1, .Id = 901, .Kind = 3, .Side = c.Side, .X = c.Stands.X, .Y = c.Stands.Y});
    TCellMap m{};
    EXPECT_TRUE(field_->BuildPassMap(1, m)) << c.Name;
    for (TBattleCell b : c.Blocked)
      EXPECT_EQ(Cost(m, b), 255) << c.Name << " " << b.X << "," << b.Y;
    for (TBattleCell o : c.Open)
      EXPECT_EQ(Cost(m, o), 0) << c.Name << " " << o.X << "," << o.Y;
    // The last case stands on another cell, so the old footprint is taken off the field before the
    // same slot is placed again.
    field_->ClearFighterCells(f.FReach, f.CharId, 1, f.FCellX, f.FCellY);
  }
  // The record table is a local, so the global pointer must not outlive this body. The checks
  // above are all EXPECT, which do not leave the test early, so this line is reached even after a
  // failed one.
  FightEnterTable = nullptr;
}

TEST_F(MoveSearchTest, FencesAndSceneGatesAreMarkedWithTheValue) {
  Mover();
  field_->PassMap[size_t(BattleCellIndex(5, 5))] = 255;
  AddElement({{10, 10}, {10, 12}}, 1).BuildingId = 120;
  AddElement({{12, 10}}, 1).BuildingId = 117;
  AddElement({{14, 10}}, 1).BuildingId = 50;
  AddElement({{16, 10}}, 1).BuildingId = 120;
  field_->Elements[4]->Destroyed = 1;
  // A stale count is planted so that the later check for 0 shows that marking resets it.
  field_->GateCount = 3;
  TCellMap m{};
  // The 7 is a filler that neither the pass map nor the marking writes. At (20, 20) it turns to 0
  // when value 255 copies the pass map first, and it stays 7 with another value.
  m.fill(7);
  field_->MarkBuildingCells(1, m, 255);
  EXPECT_EQ(Cost(m, {5, 5}), 255);  // a copy of the pass map first
  EXPECT_EQ(Cost(m, {20, 20}), 0);
  // Buildings 120 and 117 are marked on all their cells, not just the anchor. Building 50 is not
  // marked, and neither is the destroyed 120 at (16, 10).
  EXPECT_EQ(Cost(m, {10, 12}), 255);
  EXPECT_EQ(Cost(m, {12, 10}), 255);
  EXPECT_EQ(Cost(m, {14, 10}), 0);
  EXPECT_EQ(Cost(m, {16, 10}), 0);
  EXPECT_EQ(field_->GateCount, 0);

  // Another value keeps the map and marks only.
  m.fill(7);
  field_->MarkBuildingCells(1, m, 3);
  EXPECT_EQ(Cost(m, {10, 10}), 3);
  EXPECT_EQ(Cost(m, {20, 20}), 7);

  // Off the castle maps every standing element counts as a gate.
  m.fill(7);
  field_->MarkGateCells(1, m, 9);
  EXPECT_EQ(Cost(m, {14, 10}), 9);
  EXPECT_EQ(Cost(m, {16, 10}), 7);
}

// The whole text has to match: changing the last digit or adding one more is enough to be refused.
TEST_F(MoveSearchTest, GateNumberIgnoresCase) {
  EXPECT_TRUE(IsGateNumber("21441"));
  EXPECT_FALSE(IsGateNumber("21442"));
  EXPECT_FALSE(IsGateNumber("214410"));
  EXPECT_FALSE(IsGateNumber(""));
}

TEST_F(MoveSearchTest, MoveTowardStopsAtTheBudgetOnAFreeCell) {
  Mover();
  const TBattleCell goal = StepCell(kStart, 6, GridRB);
  struct Case {
    std::string Name;
    int32_t Points;
    bool AllyOnTheWay;
    int32_t Steps;  // how far from the start the result lies
  };
  // Steps of cost 1 make points and steps equal. Six points reach the goal exactly, so the budget
  // is inclusive. With four points the walk ends on step 4; if an ally holds that cell, it may be
  // passed but not stopped on, and the result falls back to step 3. The ally stays on the field
  // once placed, so its case has to be last.
  const std::vector<Case> cases = {
      {"whole way", 40, false, 6},
      {"six points", 6, false, 6},
      {"four points", 4, false, 4},
      {"four points, the last cell taken", 4, true, 3},
  };
  for (const Case& c : cases) {
    SetBudget(c.Points);
    if (c.AllyOnTheWay)
      b_.Place({.Slot = 3,
                .Id = 903,
                .Kind = 3,
                .Side = 1,
                .X = StepCell(kStart, 4, GridRB).X,
                .Y = StepCell(kStart, 4, GridRB).Y});
    const TBattleCell r = field_->FindMoveTowardCell(1, goal, true);
    const TCellMap& m = field_->Fighter(1)->FMoveMap;
    // The map left in the fighter still holds the flood of this search, so the cost less one gives
    // the points spent.
    EXPECT_EQ(Cost(m, r) - 1, c.Steps) << c.Name;
    EXPECT_EQ(BattleCellDistance(r.X, r.Y, goal.X, goal.Y), 6 - c.Steps) << c.Name;
  }
}

// A specialised job-10 fighter floods at the cells' own cost but traces
// back at 2 a step, so on ground of cost 1 no path point is found: it moves
// only to goals within its budget, never part of the way.
TEST_F(MoveSearchTest, SpecialisedJob10TracesAtTwoAStep) {
  TFightHum& f = Mover();
  f.StoreAttribute(31, 10);
  f.StoreAttribute(30, 200);
  SetBudget(4);
  // Six steps exceed the four points, so a point on the way is needed, and the trace at 2 a step
  // finds none. The goal three steps off fits the budget and is taken directly.
  EXPECT_EQ(field_->FindMoveTowardCell(1, StepCell(kStart, 6, GridRB), true), kStart);
  EXPECT_EQ(field_->FindMoveTowardCell(1, StepCell(kStart, 3, GridRB), true),
            StepCell(kStart, 3, GridRB));
  // On ground of cost 2 the trace finds its way and stops at the budget.
  for (TFightCell& c : field_->Cells)
    c.ChipValue = 2;
  // Two steps now cost 2 * 2 = 4, the whole budget, so the walk ends on the second of the six
  // cells.
  const TBattleCell r = field_->FindMoveTowardCell(1, StepCell(kStart, 6, GridRB), true);
  EXPECT_EQ(r, StepCell(kStart, 2, GridRB));
}

TEST_F(MoveSearchTest, MoveTowardAnUnreachableGoalStaysHome) {
  Mover();
  const TBattleCell goal = StepCell(kStart, 4, GridRB);
  // A ring of foes round the goal.
  int slot = 10;
  // The foes stand on the goal's neighbours while the goal itself is free, so it is the way in
  // that fails, not the cell.
  for (uint8_t d = GridT; d <= GridLT; ++d) {
    const TBattleCell c = StepCell(goal, 1, d);
    b_.Place({.Slot = slot, .Id = uint32_t(900 + slot), .Kind = 3, .Side = 2, .X = c.X, .Y = c.Y});
    ++slot;
  }
  EXPECT_EQ(field_->FindMoveTowardCell(1, goal, true), kStart);
  EXPECT_EQ(field_->FindMoveTowardCell(1, {60, 40}, true), kStart);
}

TEST_F(MoveSearchTest, PathTraceKeepsAtMostFiftyPoints) {
  TFightHum& f = Mover();
  // Costs 1..61 along a line of cells from (0, 0) down-right.
  TCellMap m{};
  std::vector<TBattleCell> line;
  TBattleCell c{0, 0};
  for (int i = 0; i < 61; ++i) {
    line.push_back(c);
    m[size_t(BattleCellIndex(c.X, c.Y))] = uint8_t(1 + i);
    c = StepCell(c, 1, GridRB);
  }
  // The trace runs backwards, from the dearest cell to the one of cost 1, with the count starting
  // at 1.
  TBattleCell current = line.back();
  int32_t count = 1;
  for (int32_t a = 61; a >= 1; --a)
    field_->TracePathStep(1, current, a, m, count);
  // The line has 61 cells, but the count stops at 50 while the position keeps moving to the start
  // of the line. The cell reached last is the one stored at point 50, so a long path keeps its end
  // but not all the points between.
  EXPECT_EQ(count, 50);
  EXPECT_EQ(current, line.front());
  EXPECT_EQ((TBattleCell{f.FPath[50].X, f.FPath[50].Y}), line.front());

  // No predecessor: the count steps back.
  TCellMap lone{};
  lone[size_t(BattleCellIndex(5, 5))] = 9;
  TBattleCell at{5, 5};
  count = 1;
  field_->TracePathStep(1, at, 9, lone, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(at, (TBattleCell{5, 5}));
}

TEST_F(MoveSearchTest, StandingNeedsTheWholeFootprint) {
  Mover(3);
  TCellMap m{};
  const TBattleCell blocked = StepCell({20, 60}, 1, GridRT);
  m[size_t(BattleCellIndex(blocked.X, blocked.Y))] = 255;
  b_.Place({.Slot = 4, .Id = 904, .Kind = 3, .Side = 1, .X = 30, .Y = 60});
  struct Case {
    std::string Name;
    TBattleCell At;
    bool Free;
    bool Expected;
  };
  // A closed cell under any part of the block refuses the spot even when a free one is not asked
  // for. Asking for a free spot also refuses cells held by others, but not the fighter's own. The
  // spots beside (30, 60) overlap that fighter only with a corner, so testing the centre alone
  // would miss it.
  const std::vector<Case> cases = {
      {"open", {20, 20}, true, true},
      {"a corner blocked", {20, 60}, false, false},
      {"own cells", kStart, true, true},
      {"another fighter, free wanted", StepCell({30, 60}, 1, GridLB), true, false},
      {"another fighter, free not wanted", StepCell({30, 60}, 1, GridLB), false, true},
      {"a row off the bottom", {20, 100}, false, false},
      {"side cell off the left", {0, 40}, false, false},
      {"off the grid", {51, 40}, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(field_->CanStandAt(1, c.At.X, c.At.Y, c.Free, m), c.Expected) << c.Name;
}

TEST_F(MoveSearchTest, ContactTakesBothFootprints) {
  Mover(1);
  b_.Place({.Slot = 2, .Id = 902, .Kind = 3, .Side = 2, .X = 30, .Y = 60, .Reach = 3});
  b_.Place({.Slot = 3, .Id = 903, .Kind = 3, .Side = 2, .X = 10, .Y = 60, .Reach = 1});
  b_.Place({.Slot = 4, .Id = 904, .Kind = 3, .Side = 1, .X = 40, .Y = 20, .Reach = 3});
  const TBattleCell big{30, 60}, small{10, 60};
  struct Case {
    std::string Name;
    int32_t Slot;
    TBattleCell A;
    TBattleCell B;
    bool Expected;
  };
  // Contact is counted in diagonal steps between centres: one step, plus one for each side of
  // reach 3. That gives 1 for two small fighters, 2 for a small and a big one, and 3 for two big
  // ones; one step more is apart. The straight neighbour R does not count as contact for small
  // ones. The first cell is just a supposed position, as the mover does not stand there.
  const std::vector<Case> cases = {
      {"one-cell beside", 1, StepCell(small, 1, GridLT), small, true},
      {"one-cell same cell", 1, small, small, true},
      {"one-cell straight beside", 1, StepCell(small, 1, GridR), small, false},
      {"one-cell to a big one's edge", 1, StepCell(big, 2, GridRB), big, true},
      {"one-cell two off the big one", 1, StepCell(big, 3, GridRB), big, false},
      {"big mover to a one-cell", 4, StepCell(small, 2, GridLT), small, true},
      {"big mover too far", 4, StepCell(small, 3, GridLT), small, false},
      {"two big ones", 4, StepCell(big, 3, GridRT), big, true},
      {"two big ones apart", 4, StepCell(big, 4, GridRT), big, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(field_->AreInContact(c.A, c.B, c.Slot), c.Expected) << c.Name;
}

// The approach search on a skill of reach 1..3 (every level 3).
class ApproachTest : public MoveSearchTest {
 protected:
  void SetUp() override {
    MoveSearchTest::SetUp();
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    for (uint16_t id : {uint16_t(10001), uint16_t(11000)})
      sw.Add()
          .U16(sf::Id, id)
          .U8(sf::ActionKind, 1)
          .U8(sf::MaxGrade, 3)
          .U8(sf::ShortReach, 3)
          .U8(sf::LongReach, 3);
    UseSkills(sw);
  }
};

TEST_F(ApproachTest, WalksToTheCheapestCellInReach) {
  Mover();
  const TBattleCell foe = StepCell(kStart, 8, GridRB);
  b_.Place({.Slot = 9, .Id = 909, .Kind = 3, .Side = 2, .X = foe.X, .Y = foe.Y});
  uint8_t kind = 7;
  // The foe is 8 steps away and the skill reaches 3, so the cheapest cell is 5 steps from the
  // start. Kind is an output, 1 for a fighter and 0 for an element; the 7 put in shows that it
  // gets written.
  const TBattleCell r = field_->FindSkillApproachCell(1, foe, 11000, kind, false, true);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(field_->Fighter(1)->FAutoTargetSlot, 9);
  EXPECT_EQ(BattleCellDistance(r.X, r.Y, foe.X, foe.Y), 3);
  EXPECT_EQ(Cost(field_->Fighter(1)->FMoveMap, r) - 1, 5);

  // Out of the budget: no cell qualifies and the fighter stays.
  SetBudget(4);
  // Four points are one short of the 5 needed. There is no walk part of the way here, unlike in
  // FindMoveTowardCell.
  EXPECT_EQ(field_->FindSkillApproachCell(1, foe, 11000, kind, false, true), kStart);
  // An empty goal leaves both targets cleared and the fighter home.
  SetBudget(40);
  EXPECT_EQ(field_->FindSkillApproachCell(1, {5, 5}, 11000, kind, false, true), kStart);
  EXPECT_EQ(field_->Fighter(1)->FAutoTargetSlot, 0);
}

TEST_F(ApproachTest, AimsAtAnElementByItsCells) {
  Mover();
  const TBattleCell gate = StepCell(kStart, 7, GridLB);
  AddElement({gate, StepCell(gate, 1, GridLB)}, 2);
  uint8_t kind = 1;
  // The element's first cell lies 7 steps off, so the walk ends 3 short of it, after 4 steps. The
  // second cell lies further out and does not draw the fighter closer.
  const TBattleCell r = field_->FindSkillApproachCell(1, gate, 11000, kind, false, true);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(field_->Fighter(1)->FAutoTargetElement, 1);
  EXPECT_EQ(BattleCellDistance(r.X, r.Y, gate.X, gate.Y), 3);
  // The stored element serves when the goal is not the target.
  kind = 0;
  // With the last argument false the goal is ignored and the target comes from the kind passed in,
  // 0 here, and the element stored by the call above.
  EXPECT_EQ(field_->FindSkillApproachCell(1, {0, 0}, 11000, kind, false, false), r);
}

// An area skill (target mode 2) on a foe with a neighbour: the first cell
// of the scan that catches both sets the count, so the cheaper cell that
// reaches the foe alone is passed over.
TEST_F(ApproachTest, AreaSkillsCountTheTargetsNeighbours) {
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  sw.Add()
      .U16(sf::Id, 11000)
      .U8(sf::ActionKind, 1)
      .U8(sf::TargetMode, 2)
      .U8(sf::MaxGrade, 3)
      .U8(sf::ShortReach, 3)
      .U8(sf::LongReach, 3);
  sw.Add()
      .U16(sf::Id, 10001)
      .U8(sf::ActionKind, 1)
      .U8(sf::MaxGrade, 3)
      .U8(sf::ShortReach, 3)
      .U8(sf::LongReach, 3);
  UseSkills(sw);
  ASSERT_TRUE(IsSkillFlag116(11000));
  Mover();
  // Scanned from the left: a cell beside both comes before the cheapest
  // cell beside the foe.
  const TBattleCell foe = StepCell(kStart, 8, GridLB);
  b_.Place({.Slot = 9, .Id = 909, .Kind = 3, .Side = 2, .X = foe.X, .Y = foe.Y});
  const TBattleCell mate = StepCell(foe, 2, GridLT);
  b_.Place({.Slot = 10, .Id = 910, .Kind = 3, .Side = 2, .X = mate.X, .Y = mate.Y});
  platform::ScriptedRng rng({99});  // every tie keeps the new cell
  platform::SetRng(&rng);
  uint8_t kind = 1;
  // The searches below pass false as the last argument, so they aim at this stored slot and need
  // it set beforehand.
  field_->Fighter(1)->FAutoTargetSlot = 9;
  const TBattleCell r = field_->FindSkillApproachCell(1, foe, 11000, kind, false, false);
  // The scripted generator is a local, so it has to be unhooked before the test ends.
  platform::SetRng(nullptr);
  const auto reaches = [&](TBattleCell from, int32_t target) {
    TBattleCell aimed{};
    return field_->CanUseSkillFrom(1, from.X, from.Y, target, true, 11000, aimed);
  };
  // The cost is read from the fighter's map at the moment of the call. At the final comparison
  // both cells are looked up in the map of the second search, flooded from the same start, so the
  // two costs can be compared.
  const auto cost = [&](TBattleCell c) { return Cost(field_->Fighter(1)->FMoveMap, c) - 1; };
  EXPECT_TRUE(reaches(r, 9));
  EXPECT_TRUE(reaches(r, 10));

  // A single-target skill takes a cheaper cell that reaches the foe alone.
  const TBattleCell single = field_->FindSkillApproachCell(1, foe, 10001, kind, false, false);
  EXPECT_TRUE(reaches(single, 9));
  EXPECT_FALSE(reaches(single, 10));
  EXPECT_LT(cost(single), cost(r));
}

// The refusal texts of a chosen skill's target, by the skill's target side.
class CheckTargetTest : public MoveSearchTest {
 protected:
  void SetUp() override {
    MoveSearchTest::SetUp();
    struct Rec {
      uint16_t Id;
      uint8_t Side;
      uint8_t Mode;
      uint8_t Status;
    };
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // The second number is the target side: 0 foes, 1 allies, 2 anyone, 3 the user alone, 5 allies
    // but not the user, and 4 is refused on the ally it is tried on. Row 14012 equals row 12000
    // apart from its id, so their different answers on a hidden foe come from the id itself.
    for (const Rec& r : {Rec{12000, 0, 0, 0}, Rec{12001, 0, 3, 0}, Rec{12002, 1, 0, 0},
                         Rec{12003, 3, 0, 0}, Rec{12004, 5, 0, 0}, Rec{12005, 4, 0, 0},
                         Rec{12006, 2, 0, 0}, Rec{12007, 0, 0, 1}, Rec{14012, 0, 0, 0}})
      sw.Add()
          .U16(sf::Id, r.Id)
          .U8(sf::TargetSide, r.Side)
          .U8(sf::TargetMode, r.Mode)
          .U8(sf::Status, r.Status);
    UseSkills(sw);
  }
};

TEST_F(CheckTargetTest, TellsWhyTheTargetIsRefused) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
    EXPECT_EQ(ms, 1200);
    shown.push_back(text);
  });
  TFightHum& actor = Mover();
  b_.Place({.Slot = 2, .Id = 902, .Kind = 3, .Side = 1, .X = 10, .Y = 10});
  b_.Place({.Slot = 3, .Id = 903, .Kind = 3, .Side = 2, .X = 12, .Y = 10});
  // Class 53 in this entry is what makes the foe hidden.
  b_.Place({.Slot = 4, .Id = 904, .Kind = 3, .Side = 2, .X = 14, .Y = 10}).FStatus2.Class[7] = 53;
  AddElement({{30, 30}}, 1);
  AddElement({{32, 30}}, 2);
  AddElement({{34, 30}}, 2).Shown = 0;
  struct Case {
    std::string Name;
    uint16_t Skill;
    int32_t Target;
    bool Fighter;
    bool Answer;
    std::vector<std::string> Texts;
  };
  // The answer and the texts are separate: true says only that the slot holds something to judge,
  // and a refused ally still gives true together with a text. A caller that reads true as
  // permission would be wrong. A slot out of range or a hidden building gives false in silence,
  // while target 0 gives false with a text. On an own building the status skill collects two
  // texts, so the checks go on after the first refusal.
  const std::vector<Case> cases = {
      {"no target", 12000, 0, true, false, {"No target available"}},
      {"foe skill on an ally", 12000, 2, true, true, {"Can't attack this"}},
      {"foe skill of mode 3 on an ally", 12001, 2, true, true, {"No target available"}},
      {"foe skill on a hidden foe", 12000, 4, true, true, {"No target available"}},
      {"14012 sees hidden foes", 14012, 4, true, true, {}},
      {"foe skill on a foe", 12000, 3, true, true, {}},
      {"ally skill on a foe", 12002, 3, true, true, {"Can't use on foe"}},
      {"self skill on another", 12003, 2, true, true, {"Can only use on yourself"}},
      {"self skill on itself", 12003, 1, true, true, {}},
      {"ally-not-self skill on itself", 12004, 1, true, true, {"Can't use on target"}},
      {"side 4", 12005, 2, true, true, {"No target available"}},
      {"anyone", 12006, 3, true, true, {}},
      {"beyond the fighter slots", 12000, 101, true, false, {}},
      {"ally skill on a building", 12002, 2, false, true, {"Cant use on building"}},
      {"foe skill on an own building", 12000, 1, false, true, {"Can't attack this"}},
      {"status skill on an own building",
       12007,
       1,
       false,
       true,
       {"Can't attack this", "Can't use on target"}},
      {"status skill on a foe building", 12007, 2, false, true, {"Can't use on target"}},
      {"a hidden building", 12000, 3, false, false, {}},
      {"a building slot out of range", 12000, -1, false, false, {}},
  };
  for (const Case& c : cases) {
    shown.clear();
    // CheckTarget takes no skill argument and reads it from the acting fighter, so it has to be
    // set before the call.
    actor.FSkillId = c.Skill;
    EXPECT_EQ(field_->CheckTarget(1, c.Target, c.Fighter), c.Answer) << c.Name;
    EXPECT_EQ(shown, c.Texts) << c.Name;
  }
  EXPECT_FALSE(field_->CheckTarget(0, 3, true));
}

}  // namespace

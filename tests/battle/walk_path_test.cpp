// A fighter walking its path: the steps and their pixels, climbing, snapping,
// the budget, the camera, the arrival, pick-ups and mines, and the walk off
// the field.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "actors/light.h"
#include "battle/rules/fast_move.h"
#include "tests/battle/move_grid_field.h"

namespace fightertest {
namespace {

using Grid = MoveGridField;
using Cell = std::pair<int32_t, int32_t>;

// The tests play the part of the frame timer: one WalkStep() call is one frame, so offsets and
// arrivals can be checked frame by frame without a clock.
class WalkPathTest : public MoveGridTest {
 protected:
  // A path from its first cell to its last, ready to walk.
  static void SetPath(TFightHum& f, const std::vector<Cell>& cells) {
    // The path is stored backwards and from index 1: for {10, 20}, {10, 19} the start goes to
    // FPath[2] and the goal to FPath[1]. FPathCount then counts down towards the goal, which is at
    // index 1 whatever the length.
    const int32_t n = int32_t(cells.size());
    for (int32_t i = 0; i < n; ++i)
      f.FPath[size_t(n - i)] = {cells[size_t(i)].first, cells[size_t(i)].second};
    f.FPathCount = f.FPathLength = n;
    f.FWalking = 1;
    // A climb counts this down by one a frame, to 98 after two, while a level step leaves it at
    // 100. The tests tell the two kinds of step apart by it.
    f.FClimbFrames = 100;
  }
  // Asks the same grid for the pixels, so the tests compare cells and do not depend on where the
  // field lies on the screen.
  TFighterField::TPoint ScreenOf(int32_t x, int32_t y) const {
    return grid_->BattleCellToScreen(x, y);
  }
};

TEST_F(WalkPathTest, PlacingPutsTheFighterOnTheCellAtOnce) {
  TFightHum& f = Walker();
  f.FShown = 0;
  f.PlaceOnCell(12, 31);
  const TFighterField::TPoint at = ScreenOf(12, 31);
  EXPECT_EQ(f.FCellX, 12);
  EXPECT_EQ(f.FCellY, 31);
  EXPECT_EQ(f.ScreenX, at.X);
  EXPECT_EQ(f.DestY, at.Y);
  EXPECT_EQ(f.PosX, at.X);
  EXPECT_EQ(f.FShown, 1);
  EXPECT_EQ(f.Channel(0).Motion.FBaseX, at.X);
  EXPECT_EQ(f.DrawY(), at.Y);
  // The raise is looked up when drawing: without a second PlaceOnCell() the same fighter is drawn
  // 15 px higher.
  FightHumLinks().FiguresRaised = [] { return true; };
  EXPECT_EQ(f.DrawY(), at.Y - 15);
}

TEST_F(WalkPathTest, EachDirectionFacesAndSlidesItsWay) {
  struct Case {
    const char* what;
    Cell from, to;
    uint8_t facing, dir;
    int32_t offsetX, offsetY;
  };
  // Odd rows are shifted, so the column change depends on the row: up-right keeps the column from
  // row 20 but adds one from row 19. Facing and dir are two separate codes for one direction, such
  // as 7 and 5 for up-right.
  const Case cases[] = {
      {"up-right", {10, 20}, {10, 19}, 7, 5, 20, -10},
      {"down-right", {10, 20}, {10, 21}, 5, 6, 20, 10},
      {"up-left", {10, 20}, {9, 19}, 1, 8, -20, -10},
      {"down-left", {10, 20}, {9, 21}, 3, 7, -20, 10},
      {"up-right from an odd row", {10, 19}, {11, 18}, 7, 5, 20, -10},
      {"up-left from an odd row", {10, 19}, {10, 18}, 1, 8, -20, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightHum& f = Walker(3, 1, uint8_t(c.from.first), uint8_t(c.from.second));
    SetPath(f, {c.from, c.to});
    f.FStepsWalked = 0;
    // The first call both takes the next cell off the path, so FPathCount falls from 2 to 1, and
    // moves the first 20 by 10 px.
    f.WalkStep(false);
    EXPECT_EQ(f.FStepActive, 1);
    EXPECT_EQ(f.FrameSet, c.facing);
    EXPECT_EQ(f.FacingDir, c.facing);
    EXPECT_EQ(f.FStepDir, c.dir);
    EXPECT_EQ(f.FStepOffsetX, c.offsetX);
    EXPECT_EQ(f.FStepOffsetY, c.offsetY);
    EXPECT_EQ(f.FStepsWalked, 1);
    EXPECT_EQ(f.FPathCount, 1);
    // Slot 3 is used again by the next case, which must not find this half-finished step.
    f.ResetStep();
  }
}

TEST_F(WalkPathTest, ALevelStepEndsOnItsThirdFrameAndArrives) {
  TFightHum& f = Walker();
  f.FMovePending = 1;
  SetPath(f, {{10, 20}, {10, 19}});
  f.WalkStep(false);
  f.WalkStep(false);
  EXPECT_EQ(f.FStepOffsetX, 40);
  EXPECT_EQ(f.FStepOffsetY, -20);
  f.WalkStep(false);  // 60 px reaches the 50 px column distance
  // The third frame would overshoot, so landing sets the cell's own pixels and zeroes the offset;
  // no rounding is carried into the next step.
  const TFighterField::TPoint to = ScreenOf(10, 19);
  EXPECT_EQ(f.ScreenX, to.X);
  EXPECT_EQ(f.ScreenY, to.Y);
  EXPECT_EQ(f.DestX, to.X);
  EXPECT_EQ(f.FStepOffsetX, 0);
  EXPECT_EQ(f.FClimbFrames, 100);
  EXPECT_EQ(f.FWalking, 0);
  EXPECT_EQ(f.FMovePending, 0);
  // Mines are armed on arrival, here exactly once, not during the slide.
  EXPECT_EQ(grid_->MinesArmed, 1);
}

TEST_F(WalkPathTest, ClimbingMovesOnlyUpAndDescendingMovesLikeLevel) {
  // One level of height makes this step a climb: 10 px up a frame with no sideways movement,
  // measured against the row distance instead of the column distance.
  grid_->Height[Grid::At(10, 19)] = 1;
  TFightHum& f = Walker();
  SetPath(f, {{10, 20}, {10, 19}});
  f.WalkStep(false);
  f.WalkStep(false);
  EXPECT_EQ(f.FStepOffsetX, 0);
  EXPECT_EQ(f.FStepOffsetY, -20);
  EXPECT_EQ(f.FClimbFrames, 98);
  f.WalkStep(false);  // 30 px reaches the 25 px row distance
  EXPECT_EQ(f.FWalking, 0);
  EXPECT_EQ(f.ScreenY, ScreenOf(10, 19).Y);

  // Down-left from the raised cell: no climb, the level slide.
  TFightHum& g = Walker(4, 1, 10, 19);
  // Row 19 is odd, so the same column in row 20 lies down-left. The height falls, which is handled
  // as a level step.
  SetPath(g, {{10, 19}, {10, 20}});
  g.WalkStep(false);
  EXPECT_EQ(g.FStepOffsetX, -20);
  EXPECT_EQ(g.FStepOffsetY, 10);
}

TEST_F(WalkPathTest, APointThatIsNoNeighbourSnapsAndTheWalkGoesOn) {
  TFightHum& f = Walker();
  // (13, 20) does not touch (10, 20). The first call only uses up that pair and leaves the fighter
  // at the pixels of (10, 20); the second starts from column 13 and slides up-right to (13, 19).
  SetPath(f, {{10, 20}, {13, 20}, {13, 19}});
  f.WalkStep(false);
  EXPECT_EQ(f.FStepActive, 0);
  EXPECT_EQ(f.ScreenX, ScreenOf(10, 20).X);
  EXPECT_EQ(f.ScreenY, ScreenOf(10, 20).Y);
  EXPECT_EQ(f.FWalking, 1);
  f.WalkStep(false);
  EXPECT_EQ(f.FWalkFromX, 13);
  EXPECT_EQ(f.FStepOffsetX, 20);
  EXPECT_EQ(f.FStepOffsetY, -10);
}

TEST_F(WalkPathTest, ASpentBudgetArrivesWhereTheFighterStands) {
  TFightHum& f = Walker();
  SetPath(f, {{10, 20}, {10, 19}, {11, 18}});
  f.FMovePending = 1;
  // With as many steps walked as it has move points, the fighter starts no further step. The call
  // is handled as an arrival although two cells of the path are left.
  f.FStepsWalked = f.MovePoints();
  f.WalkStep(false);
  EXPECT_EQ(f.FStepActive, 0);
  EXPECT_EQ(f.FWalking, 0);
  EXPECT_EQ(f.FMovePending, 0);

  // A leaving fighter walks on whatever it spent.
  TFightHum& g = Walker(4);
  SetPath(g, {{10, 20}, {10, 19}, {11, 18}});
  g.FLeaving = 1;
  g.FStepsWalked = g.MovePoints();
  g.WalkStep(false);
  EXPECT_EQ(g.FStepActive, 1);
  EXPECT_EQ(g.FWalking, 1);
}

TEST_F(WalkPathTest, TheCameraFollowsOnlyTheLocalPlayersUnits) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t owner;
    bool followed;
  };
  // Kind 1 is followed with owner 0, while for the pet the owner decides: 5000 is followed, 6000
  // is not.
  const Case cases[] = {
      {"own character", 1, 0, true},   {"own pet", 4, 5000, true},
      {"own clone", 32, 5000, true},   {"another player's pet", 4, 6000, false},
      {"another player", 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid_->Followed.clear();
    TFightHum& f = Walker(3, c.kind);
    f.FOwnerId = c.owner;
    // Zeroed because a fighter that is not followed leaves both untouched, so the expected 0 would
    // otherwise depend on the case before. FStepDY is positive for a step up, opposite in sign to
    // FStepOffsetY.
    f.FStepDX = f.FStepDY = 0;
    SetPath(f, {{10, 20}, {10, 19}});
    f.WalkStep(false);
    EXPECT_EQ(grid_->Followed.size(), c.followed ? 1u : 0u);
    EXPECT_EQ(f.FStepDX, c.followed ? 20 : 0);
    EXPECT_EQ(f.FStepDY, c.followed ? 10 : 0);
    f.ResetStep();
  }
}

TEST_F(WalkPathTest, FastMoveStepsFifteenPixels) {
  FastMove() = {.Applied = 1, .Ticked = 0};
  TFightHum& f = Walker();
  SetPath(f, {{10, 20}, {10, 19}});
  // A frame is now 30 by 15 px instead of 20 by 10, so the second frame reaches 60 of the 50 px
  // needed and the walk ends one call earlier.
  f.WalkStep(false);
  EXPECT_EQ(f.FStepOffsetX, 30);
  EXPECT_EQ(f.FStepOffsetY, -15);
  f.WalkStep(false);
  EXPECT_EQ(f.FWalking, 0);
  // FastMove() hands out shared state, which would speed up the walks of later tests.
  FastMove() = {};
}

TEST_F(WalkPathTest, ArrivalInStepStateFacesTheTargetAndAppliesTheFastMoveOption) {
  // The field parked the applied option in the ticked one for a forced walk.
  FastMove() = {.Applied = 1, .Ticked = 0};
  TFightHum& target = Walker(8, 2, 20, 20);
  target.ScreenX = 2000;
  target.ScreenY = 500;
  TFightHum& f = Walker();
  f.ScreenX = 900;
  f.ScreenY = 500;
  f.FAnimState = 3;
  f.FNextAnimState = 0;
  f.FFacingTarget = 8;
  // A path of one cell has no step in it, so the first WalkStep() is the arrival. Other tests
  // below use the same shortcut.
  SetPath(f, {{10, 20}});
  f.WalkStep(false);
  // Arrival copies Ticked, which is 0, over Applied.
  EXPECT_EQ(FastMove().Applied, 0);
  FastMove() = {};
  EXPECT_EQ(f.FAnimState, 0);
  // The target is at the same height to the right. The arrival adds 8 to the eight-way facing
  // towards it.
  EXPECT_EQ(f.FacingDir, FacingOf8(900, 500, 2000, 500) + 8);
}

TEST_F(WalkPathTest, FinishNowEndsTheWalkAtOnce) {
  TFightHum& f = Walker(3, 9);
  SetPath(f, {{10, 20}, {10, 19}, {11, 18}});
  f.WalkStep(false);
  // Passing true drops the step under way and the cell still ahead, and runs the arrival in the
  // same call.
  f.WalkStep(true);
  EXPECT_EQ(f.FWalking, 0);
  EXPECT_EQ(f.FStepActive, 0);
  EXPECT_EQ(f.FCommandIssued, 1);  // a kind outside the party has acted
}

TEST_F(WalkPathTest, ALeavingFighterLeavesOnArrival) {
  local_.CaptureNpc = 12;
  local_.CaptureAsked = 12;
  TFightHum& f = Walker(3, 9);
  f.FLeaving = 1;
  SetPath(f, {{10, 20}});
  f.WalkStep(false);  // frees the fighter
  // The reference f is dangling from here on, so the checks read the field, the grid and the local
  // player instead.
  EXPECT_EQ(field_->Removed, std::vector<int32_t>{3});
  ASSERT_EQ(grid_->SideMarksCleared.size(), 1u);
  EXPECT_EQ(grid_->SideMarksCleared[0].X, 10);
  EXPECT_EQ(local_.CaptureNpc, 0);
  EXPECT_EQ(local_.CaptureAsked, 0);
}

TEST_F(WalkPathTest, TheCommandedFighterGetsItsButtonsOrTheItemSkill) {
  std::vector<bool> enabled;
  int greyItem = 0;
  // These hooks hold references to locals of this test, so they must be taken off before it
  // returns.
  FightHumLinks().SetCommandButtonsEnabled = [&](bool on) { enabled.push_back(on); };
  FightHumLinks().ShowItemButtonUnusable = [&] { ++greyItem; };
  FightHumLinks().BarShowsFighter = [](int32_t slot) { return slot == 3; };
  field_->Commanded = 3;

  grid_->UsableItem = true;
  TFightHum& f = Walker(3, 3);
  SetPath(f, {{10, 20}});
  f.WalkStep(false);
  EXPECT_EQ(enabled, std::vector<bool>{true});
  EXPECT_TRUE(grid_->Selected.empty());

  // Nothing usable: the bar's fighter takes the item-use skill.
  grid_->UsableItem = false;
  // The arrival ended the first walk, so a new path is needed for another one.
  SetPath(f, {{10, 20}});
  f.WalkStep(false);
  // Still 1: the buttons were not touched this time, neither switched on nor off.
  EXPECT_EQ(enabled.size(), 1u);
  EXPECT_EQ(greyItem, 1);
  EXPECT_EQ(grid_->Selected, std::vector<uint16_t>{60021});

  // Not the commanded fighter: neither.
  field_->Commanded = 4;
  SetPath(f, {{10, 20}});
  f.WalkStep(false);
  EXPECT_EQ(grid_->Selected.size(), 1u);
  EXPECT_FALSE(f.HasActionAfterMove());
  FightHumLinks() = {};  // the fighters' teardown enables buttons too
}

TEST_F(WalkPathTest, TheOwnCharacterMayActAfterMovingWithALearnedActiveSkill) {
  // The second number of a skill is its place in SkillGrades, 3 and 10 here, which the loop below
  // fills. Both skills fit, so only the grades and their kind decide.
  UseSkills({{11001, 3, 10}, {14020, 10, 5}});
  grid_->Fitting = {11001, 14020};
  field_->Commanded = 3;
  TFightHum& f = Walker(3, 1);
  struct Case {
    const char* what;
    uint8_t active, passive;
    bool canAct;
  };
  for (const Case& c :
       {Case{"nothing learnt", 0, 0, false}, Case{"only a passive skill", 0, 5, false},
        Case{"an active skill", 1, 0, true}}) {
    SCOPED_TRACE(c.what);
    local_.SkillGrades[3] = c.active;
    local_.SkillGrades[10] = c.passive;
    EXPECT_EQ(f.HasActionAfterMove(), c.canAct);
  }
  // Any other kind falls back on the plain attack.
  TFightHum& g = Walker(4, 9, 12, 20);
  field_->Commanded = 4;
  EXPECT_FALSE(g.HasActionAfterMove());
  // For kind 9, having 10001 listed and fitting is enough; no grade is set for it.
  UseSkills({{10001, 0, 1}});
  grid_->Fitting = {10001};
  EXPECT_TRUE(g.HasActionAfterMove());
}

TEST_F(WalkPathTest, PickUpsRiseAsNumbersAndLeaveTheirSlots) {
  TFightHum& f = Walker(3, 9);
  // A slot holds an attribute kind and an amount. Each used slot gives one number, and its Kind
  // goes to 0 so that the next arrival does not show it again.
  f.FPickUpGains[1] = {25, 120};
  f.FPickUpGains[2] = {66, 3};
  f.ArrivalEffects();
  EXPECT_EQ(f.FNumbers.size(), 2u);
  EXPECT_EQ(f.FPickUpGains[1].Kind, 0);
  EXPECT_EQ(f.FPickUpGains[2].Kind, 0);
}

TEST_F(WalkPathTest, AMineBlastsTheFighterOnItsCell) {
  // Two fighters share the event: the victim on the mine's cell gets the lights, while f holds the
  // mine's slots and takes the loss.
  TFightHum& victim = Walker(5, 1, 10, 19);
  victim.Name = "Hero";
  TFightHum& f = Walker(3, 9);
  // The stored 400 less the mine's 400 leaves the 0 checked below.
  f.StoreAttribute(25, 400);
  f.FMineGains[1] = {25, 400};
  f.FMineCellX = 10;
  f.FMineCellY = 19;
  f.ArrivalEffects();
  EXPECT_EQ(f.StoredAttribute(25), 0);
  EXPECT_EQ(f.FNumbers.size(), 1u);
  EXPECT_EQ(victim.FHitLightOn, 1);
  EXPECT_EQ(victim.FMineLightOn, 1);
  EXPECT_EQ(victim.FDeathLight->PictureName, victim.HitLightFor().Name);
  EXPECT_EQ(victim.FDeathLight->SoundFile, "Seb0052.wav");
  EXPECT_EQ(grid_->HighlightsCleared, 1);
  EXPECT_EQ(grid_->CommandPassed, 1);  // the own character was hit
  EXPECT_EQ(f.FMineGains[1].Kind, 0);
}

TEST_F(WalkPathTest, AMineWithNobodyOnItOrOnTheEdgeKeepsItsSlots) {
  struct Case {
    const char* what;
    uint8_t x, y;
  };
  // Cell (12, 12) has no fighter on it, and column 0 does not count as a cell. In both cases
  // ArrivalEffects() leaves the slot with its Kind.
  for (const Case& c : {Case{"nobody on the cell", 12, 12}, Case{"column 0", 0, 19}}) {
    SCOPED_TRACE(c.what);
    TFightHum& f = Walker(3, 9);
    f.FMineGains[1] = {26, 50};
    f.FMineCellX = c.x;
    f.FMineCellY = c.y;
    f.ArrivalEffects();
    EXPECT_EQ(f.FMineGains[1].Kind, 26);
    EXPECT_EQ(grid_->HighlightsCleared, 0);
  }
}

TEST_F(WalkPathTest, WalkingOffTheFieldHeadsForTheSidesExit) {
  struct Case {
    const char* what;
    uint8_t side;
    TFighterField::TPoint exit2;
    bool playerOnExit;
    Cell expected;
  };
  // Column 0 marks an exit as unset, so side 2 with {0, 20} uses Exit1. The blocked case keeps the
  // column and goes from row 24 to row 25.
  const Case cases[] = {
      {"side 2 takes its own exit", 2, {12, 20}, false, {12, 20}},
      {"an unset second exit falls back", 2, {0, 20}, false, {10, 24}},
      {"side 1 takes the first exit", 1, {12, 20}, false, {10, 24}},
      {"a player on the exit moves it a row down", 1, {12, 20}, true, {10, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fighter replaces whoever stood in slot 7, so a blocker from one case cannot move the
    // exit of another.
    field_->Slots[7] = std::make_unique<TFightHum>(7);
    if (c.playerOnExit) Walker(7, 1, 10, 24).FSide = c.side;
    grid_->Exit1 = {10, 24};
    grid_->Exit2 = c.exit2;
    grid_->Scrolled.clear();
    TFightHum& f = Walker(3, 3);
    f.FSide = c.side;
    f.WalkOffField();
    EXPECT_EQ(f.FLeaving, 1);
    EXPECT_EQ(f.FMovePending, 1);
    EXPECT_EQ(f.FHasMoved, 1);
    EXPECT_EQ(f.FWalking, 1);
    // FPath[1] is the end of the path, so it shows the chosen exit without walking there.
    EXPECT_EQ(f.FPath[1].X, c.expected.first);
    EXPECT_EQ(f.FPath[1].Y, c.expected.second);
    EXPECT_EQ(grid_->Scrolled, std::vector<int32_t>{3});
    // The next case takes slot 3 again and must not meet a fighter that is still leaving.
    f.FLeaving = 0;
    f.FWalking = 0;
  }
}

}  // namespace
}  // namespace fightertest

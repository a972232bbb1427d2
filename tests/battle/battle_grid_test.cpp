/*
 * Pins the geometry of the battle grid with tables of exact values: cells to pixels and back,
 * steps, directions, distances and facings. The cells are diamonds of 100 by 50 pixels in
 * staggered rows, each row 25 pixels below the one before and odd rows shifted 50 pixels to the
 * right. A diagonal step therefore changes the row by one and the column by zero or one, depending
 * on the row's parity, and many of the cases come in pairs for an even and an odd row. The
 * functions are called with plain numbers and the tests share no state.
 */
#include "battle/rules/battle_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BattleGrid, EveryCellCentreMapsBackToItsCell) {
  for (int32_t x = 0; x < kBattleGridWidth; ++x) {
    for (int32_t y = 0; y < kBattleGridHeight; ++y) {
      const TFieldPixel box = BattleCellToScreen(x, y);
      // The corner plus (50, 25) is the middle of the 100 by 50 box, the point farthest from its
      // edges.
      const TBattleCell back = ScreenToBattleCell(box.X + 50, box.Y + 25);
      // ASSERT stops at the first wrong cell, where EXPECT could report thousands of them.
      ASSERT_EQ(back, (TBattleCell{x, y})) << x << "," << y;
    }
  }
}

TEST(BattleGrid, ScreenToCellEdgesHalvesAndNegativePixels) {
  // In the formulas below a and b are the pixel's offsets within the box and R rounds halves to
  // the even number. For a = 1, b = 24 the upper left edge is R(-0.5) + 25 = 25, and 24 is below
  // it, so the pixel belongs to (9, 19). Rounding away from zero would give 24 and keep it in (10,
  // 20). For a = 55, b = 2 the edge is R(2.5) = 2, so the pixel stays.
  struct Case {
    int32_t px, py;
    TBattleCell cell;
  };
  // Pixels relative to the box of cell (10, 20): corner (850, 475). The
  // half-way cases tell banker's rounding from rounding away from zero.
  const std::vector<Case> cases = {
      {850 + 50, 475 + 0, {10, 20}},   // top tip of the diamond
      {850 + 0, 475 + 25, {10, 20}},   // left tip: a = 0, b = 25 is on the edge
      {850 + 99, 475 + 25, {10, 20}},  // right tip
      {850 + 50, 475 + 49, {10, 20}},  // bottom tip
      // Upper left: b < R(-a/2) + 25; R(-0.5) = 0, R(-1.5) = -2.
      {850 + 1, 475 + 24, {9, 19}},
      {850 + 3, 475 + 22, {9, 19}},
      {850 + 3, 475 + 23, {10, 20}},
      // Upper right: b < R(a/2 - 25); R(1.5) = 2, R(2.5) = 2.
      {850 + 53, 475 + 1, {10, 19}},
      {850 + 53, 475 + 2, {10, 20}},
      {850 + 55, 475 + 2, {10, 20}},
      // Lower left: b > R(a/2 + 25); R(25.5) = 26.
      {850 + 1, 475 + 27, {9, 21}},
      {850 + 1, 475 + 26, {10, 20}},
      // Lower right: b > R(-a/2) + 75; R(-49.5) = -50.
      {850 + 99, 475 + 26, {10, 21}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenToBattleCell(c.px, c.py), c.cell) << c.px << "," << c.py;
  // Field pixels left of and above the grid stay off it (truncating
  // division gives negative in-tile offsets; the camera reaches x = -200).
  const std::vector<Case> off = {
      {-150, -25, {-1, -1}},  // very top-left pixel of cell (0, 0)
      {-300, -100, {-2, -3}},
      {-151, 10, {-1, 1}},
      {-160, -5, {-1, -1}},
  };
  // The result is not clamped, so callers have to test it with IsValidBattleCell. One coordinate
  // in range is not enough: (-1, 1) has a good row and is still off the grid.
  for (const Case& c : off) {
    EXPECT_EQ(ScreenToBattleCell(c.px, c.py), c.cell) << c.px << "," << c.py;
    EXPECT_FALSE(IsValidBattleCell(ScreenToBattleCell(c.px, c.py)));
  }
}

TEST(BattleGrid, CellToScreenAndValidity) {
  EXPECT_EQ(BattleCellToScreen(0, 0), (TFieldPixel{-150, -25}));
  EXPECT_EQ(BattleCellToScreen(0, 1), (TFieldPixel{-100, 0}));
  // The corner is x * 100 - 150, plus 50 on odd rows, and y * 25 - 25. For (50, 100) that is 5000
  // - 150 = 4850 and 2500 - 25 = 2475.
  EXPECT_EQ(BattleCellToScreen(50, 100), (TFieldPixel{4850, 2475}));
  // Both upper limits are inclusive, which makes the grid 51 cells wide and 101 high.
  EXPECT_TRUE(IsValidBattleCell(50, 100));
  EXPECT_FALSE(IsValidBattleCell(51, 0));
  EXPECT_FALSE(IsValidBattleCell(0, 101));
  EXPECT_FALSE(IsValidBattleCell(-1, 5));
}

TEST(BattleGrid, SingleStepsKeepRowParityOffTheGrid) {
  struct Case {
    TBattleCell from;
    uint8_t code;
    TBattleCell to;
  };
  // From an even row the right diagonals keep the column and the left ones lower it; from an odd
  // row the left ones keep it and the right ones raise it. Row -1 counts as odd, so RB from (10,
  // -1) is (11, 0). In C++ -1 % 2 is -1, so a parity test against 1 would miss that row.
  const std::vector<Case> cases = {
      {{10, 10}, GridRT, {10, 9}},  {{10, 10}, GridRB, {10, 11}}, {{10, 10}, GridLB, {9, 11}},
      {{10, 10}, GridLT, {9, 9}},   {{10, 11}, GridRT, {11, 10}}, {{10, 11}, GridRB, {11, 12}},
      {{10, 11}, GridLB, {10, 12}}, {{10, 11}, GridLT, {10, 10}}, {{10, -1}, GridRB, {11, 0}},
      {{10, -1}, GridLB, {10, 0}},  {{10, 0}, GridLT, {9, -1}},   {{10, 10}, GridT, {10, 8}},
      {{10, 10}, GridB, {10, 12}},  {{10, 10}, GridR, {11, 10}},  {{10, 10}, GridL, {9, 10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BattleXYStepByCode(c.from.X, c.from.Y, 1, c.code), c.to)
        << int(c.code) << " from " << c.from.X << "," << c.from.Y;
  // Codes outside 1 to 8 do not move, whatever the count, and neither does a count of zero or less
  // in the single-step functions.
  EXPECT_EQ(BattleXYStepByCode(10, 10, 3, 0), (TBattleCell{10, 10}));
  EXPECT_EQ(BattleXYStepByCode(10, 10, 3, 9), (TBattleCell{10, 10}));
  EXPECT_EQ(BattleXYStepRT(10, 11, 0), (TBattleCell{10, 11}));
  EXPECT_EQ(BattleCellStepRT({10, 11}, -2), (TBattleCell{10, 11}));
}

TEST(BattleGrid, ClosedFormEqualsRepeatedSingleSteps) {
  // The index plus one is the direction code, going clockwise from T. The loop below relies on
  // this order to pair each name with its code.
  constexpr const char* kNames[8] = {"T", "RT", "R", "RB", "B", "LB", "L", "LT"};
  // One even row, one odd row and a negative one. Six steps from row -1 cross onto the grid, so
  // the parity has to hold on both sides of row 0.
  for (const TBattleCell start : {TBattleCell{10, 10}, TBattleCell{10, 11}, TBattleCell{10, -1}}) {
    for (uint8_t code = 1; code <= 8; ++code) {
      for (int32_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(BattleCellStepByName(kNames[code - 1], start, n),
                  BattleXYStepByCode(start.X, start.Y, n, code))
            << kNames[code - 1] << " x" << n << " from " << start.X << "," << start.Y;
      }
    }
  }
  // With a count of 0 the diagonal forms move one column from the shifted
  // side, unlike the single steps.
  EXPECT_EQ(BattleCellStepByName("RT", {10, 11}, 0), (TBattleCell{11, 11}));
  // LB from an even row loses a column even at count 0, as RT from an odd row gains one. RT from
  // an even row has no such shift and stays.
  EXPECT_EQ(BattleCellStepByName("LB", {10, 10}, 0), (TBattleCell{9, 10}));
  EXPECT_EQ(BattleCellStepByName("RT", {10, 10}, 0), (TBattleCell{10, 10}));
  // Names are matched by case, and one that is not known, or is empty, gives (0, 0) and not the
  // start cell.
  EXPECT_EQ(BattleCellStepByName("rt", {10, 10}, 2), (TBattleCell{0, 0}));
  EXPECT_EQ(BattleCellStepByName("", {10, 10}, 2), (TBattleCell{0, 0}));
}

TEST(BattleGrid, DirectionsBetweenCells) {
  EXPECT_EQ(BattleLineDirection(10, 10, 10, 11, 1), GridRB);
  // The last argument is the greatest number of steps. T moves two rows, so row 6 is two steps
  // from row 10: found with a limit of 2, not with 1.
  EXPECT_EQ(BattleLineDirection(10, 10, 10, 6, 2), GridT);
  EXPECT_EQ(BattleLineDirection(10, 10, 10, 6, 1), GridNone);
  EXPECT_EQ(BattleLineDirection(10, 10, 10, 10, 5), GridNone);
  EXPECT_EQ(BattleLineDirection(10, 10, 12, 10, 0), GridNone);
  EXPECT_EQ(BattleLineDirection(10, 10, 12, 10, 2), GridR);

  // For the same cell the answer is the upward diagonal that keeps the column, which is RT on an
  // even row and LT on an odd one.
  EXPECT_EQ(DiagonalToward(10, 10, 10, 10), GridRT);
  EXPECT_EQ(DiagonalToward(10, 11, 10, 11), GridLT);
  EXPECT_EQ(DiagonalToward(10, 10, 9, 14), GridLB);
  // Row 3 is odd, so (10, 3) stands half a cell to the right of (10, 10). Seen from (10, 11) it is
  // straight above, and that tie goes to L.
  EXPECT_EQ(SideToward(10, 10, 10, 3), GridR);
  EXPECT_EQ(SideToward(10, 11, 10, 3), GridL);

  EXPECT_EQ(QuadrantToward(10, 10, 12, 10, true), GridR);
  EXPECT_EQ(QuadrantToward(10, 10, 10, 10, true), GridNone);
  EXPECT_EQ(QuadrantToward(10, 10, 10, 4, false), GridT);
  EXPECT_EQ(QuadrantToward(10, 10, 10, 16, false), GridB);
  EXPECT_EQ(QuadrantToward(10, 10, 7, 10, false), GridL);
  // On A's exact diagonal (two steps RB): the side only with the flag.
  EXPECT_EQ(QuadrantToward(10, 10, 11, 12, true), GridR);
  EXPECT_EQ(QuadrantToward(10, 10, 11, 12, false), GridNone);

  // (13, 11) lies 350 pixels to the right and only 25 down, well inside the wedge of R. (10, 20)
  // is straight below and belongs to neither side.
  EXPECT_EQ(SideWedgeDirection(10, 10, 13, 11), GridR);
  EXPECT_EQ(SideWedgeDirection(10, 10, 10, 20), GridNone);
}

TEST(BattleGrid, Distance) {
  struct Case {
    int32_t x1, y1, x2, y2, d;
  };
  // The distance counts diagonal steps, so the neighbour to the right is 2 away. The values equal
  // the larger of the row difference and the sideways offset in units of 50 pixels: (10, 10) to
  // (12, 13) is 3 rows and 250 pixels, hence 5.
  for (const Case& c : std::vector<Case>{{10, 10, 10, 11, 1},
                                         {10, 10, 11, 10, 2},
                                         {10, 10, 10, 12, 2},
                                         {10, 10, 12, 13, 5},
                                         {10, 11, 11, 10, 1},
                                         {10, 10, 10, 10, 0}})
    EXPECT_EQ(BattleCellDistance(c.x1, c.y1, c.x2, c.y2), c.d)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
}

TEST(BattleGrid, FacingsOfPixelVectors) {
  struct Case {
    int32_t dx, dy;
    uint8_t f8;
  };
  // With y growing downward, these facings go counter-clockwise from 0 for up: 2 is left, 4 down
  // and 6 right. A vector of no length gives 0. (10, -3) and (12, -3) lie on either side of the
  // line between 7 and 6.
  for (const Case& c : std::vector<Case>{{10, -3, 7},
                                         {12, -3, 6},
                                         {5, -5, 7},
                                         {0, 0, 0},
                                         {0, 5, 4},
                                         {-4, 0, 2},
                                         {-5, 5, 3},
                                         {-3, -20, 0}}) {
    EXPECT_EQ(FacingOf8(0, 0, c.dx, c.dy), c.f8) << c.dx << "," << c.dy;
  }
  // The sixteen facings run the other way, clockwise from 1 to 16: 4 is right, 8 down, 12 left and
  // 16 up, which is also the answer for no length. (1, -4) lies on the line between 16 and 1 and
  // gives 16.
  struct Case16 {
    int32_t dx, dy;
    uint8_t f16;
  };
  // Vectors on sector lines go to the counter-clockwise sector.
  for (const Case16& c : std::vector<Case16>{{0, 0, 16},
                                             {-1, -4, 15},
                                             {1, -4, 16},
                                             {3, -4, 1},
                                             {4, -3, 2},
                                             {4, -1, 3},
                                             {4, 1, 4},
                                             {1, 4, 7},
                                             {-1, 4, 8},
                                             {-4, 1, 11},
                                             {-4, -1, 12},
                                             {0, 7, 8},
                                             {7, 0, 4},
                                             {-7, 0, 12},
                                             {1, -100, 16},
                                             {100, -1, 4}}) {
    EXPECT_EQ(FacingOf16(0, 0, c.dx, c.dy), c.f16) << c.dx << "," << c.dy;
  }
}

TEST(BattleGrid, SmallConversions) {
  // Codes 2 to 8 give 17 minus the code, so 2 becomes 15 and 8 becomes 9. Codes 0, 1 and 9 do not
  // follow this and give 0, 8 and 9.
  const uint8_t expected[10] = {0, 8, 15, 14, 13, 12, 11, 10, 9, 9};
  for (uint8_t code = 0; code <= 9; ++code)
    EXPECT_EQ(DirectionToFacing(code), expected[code]) << int(code);
  EXPECT_EQ(ToBattleFacing(3), 11);
  EXPECT_EQ(ToBattleFacing(8), 8);
  // A pose is a base that is a multiple of 8 plus a direction from 0 to 7, so 13 is 8 and 5. 87 is
  // the last pose; 88 gives 0 for both parts, although it is itself a multiple of 8.
  EXPECT_EQ(PoseDirection(87), 7);
  EXPECT_EQ(PoseDirection(88), 0);
  EXPECT_EQ(PoseBase(5), 0);
  EXPECT_EQ(PoseBase(13), 8);
  EXPECT_EQ(PoseBase(88), 0);
  EXPECT_TRUE(IsValidSlotNumber(254));
  EXPECT_FALSE(IsValidSlotNumber(255));
  EXPECT_FALSE(IsValidSlotNumber(-1));
  // The trailing space is part of the text.
  EXPECT_EQ(CellText(3, 40), std::string("(3,40) "));
}

}  // namespace

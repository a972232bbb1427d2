// The walk through the own city: straight lines, the search around
// buildings, its smoothing, and the answers when no way leads there.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "features/city/model/architecture_mng.h"
#include "tests/city/city_grid_fixture.h"

namespace {

using Path = TArchitectureMng::TWalkPath;

class CityWalkPath : public ::testing::Test {
 protected:
  static constexpr uint8_t kKind = 3;  // x 21..54, y 32..46

  // A point relative to the origin inside the cell (its centre).
  TPoint At(TPoint cell) const {
    const TPoint v = g.CellToScreen(cell);
    return {v.X - g.OriginX, v.Y - g.OriginY + 25};
  }
  void Block(int32_t x, int32_t y) { ASSERT_TRUE(g.SetCellValue({x, y}, 77)); }
  // Draws a map: '#' a building cell, any other character free ground;
  // row 0 is city row top, column 0 city column left.
  void Draw(int32_t left, int32_t top, const std::vector<std::string>& rows) {
    for (size_t j = 0; j < rows.size(); ++j)
      for (size_t i = 0; i < rows[j].size(); ++i)
        if (rows[j][i] == '#') Block(left + int32_t(i), top + int32_t(j));
  }
  std::vector<TPoint> Walk(TPoint from, TPoint to, uint8_t kind = kKind, uint8_t mode = 1) {
    Path path{};
    int32_t count = -1;
    g.FindWalkPath(At(from), At(to), mode, 0, 0, 800, 600, count, path, kind);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, TArchitectureMng::kPathPoints);
    std::vector<TPoint> cells;
    for (int32_t i = 1; i <= count && i <= TArchitectureMng::kPathPoints; ++i)
      cells.push_back(path[size_t(i)]);
    return cells;
  }
  // Every leg of the path can be walked in a straight line.
  void ExpectWalkable(const std::vector<TPoint>& cells) {
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
      TPoint h;
      EXPECT_TRUE(g.StraightWalk(cells[i], cells[i + 1], g.AreaRects[kKind], h))
          << "leg " << i << ": " << cells[i].X << "," << cells[i].Y << " -> " << cells[i + 1].X
          << "," << cells[i + 1].Y;
    }
  }

  citygrid_test::CityGridWorld world_;
  std::unique_ptr<TArchitectureMng> grid_ = world_.Grid();
  TArchitectureMng& g = *grid_;
};

TEST_F(CityWalkPath, AFreeLineGivesTheTwoCellsCentred) {
  EXPECT_EQ(Walk({30, 40}, {36, 37}), (std::vector<TPoint>{{30, 40}, {36, 37}}));
  Path path{};
  int32_t count = 0;
  g.FindWalkPath(At({30, 40}), At({36, 37}), 1, 0, 0, 800, 600, count, path, kKind);
  g.PathToScreenPoints(count, path, 70);
  const TPoint a = g.CellToScreen({30, 40}), b = g.CellToScreen({36, 37});
  EXPECT_EQ(path[1], (TPoint{a.X, a.Y + 25}));
  EXPECT_EQ(path[2], (TPoint{b.X, b.Y + 25}));
  // The highest index bounds the conversion.
  Path two{};
  two[1] = {30, 40};
  two[2] = {36, 37};
  g.PathToScreenPoints(2, two, 1);
  EXPECT_EQ(two[2], (TPoint{36, 37}));
}

TEST_F(CityWalkPath, NoWayAnswersNoPoints) {
  EXPECT_TRUE(Walk({30, 40}, {30, 40}).empty()) << "the own cell";
  EXPECT_TRUE(Walk({30, 40}, {36, 37}, kKind, 2).empty()) << "only mode 1 searches";
}

TEST_F(CityWalkPath, BuildingsTouchingAtACornerCloseTheDiagonal) {
  Block(31, 40);
  Block(30, 39);
  const std::vector<TPoint> cells = Walk({30, 40}, {31, 39});
  ASSERT_GT(cells.size(), 2u);
  EXPECT_EQ(cells.front(), (TPoint{30, 40}));
  EXPECT_EQ(cells.back(), (TPoint{31, 39}));
  ExpectWalkable(cells);
}

TEST_F(CityWalkPath, GatesAndRoadsNeverBlock) {
  ASSERT_EQ(g.AddBuilding(1, citygrid_test::Rec(117, 32, 40), kKind), 0);  // 32..34
  ASSERT_TRUE(g.SetCellValue({35, 40}, 120));                              // road piece 20
  for (int32_t y = 32; y <= 46; ++y)
    if (y != 40) Block(33, y);
  EXPECT_EQ(Walk({30, 40}, {37, 40}), (std::vector<TPoint>{{30, 40}, {37, 40}}));
}

TEST_F(CityWalkPath, TheSearchThreadsAMaze) {
  // Rows 32..46 from column 22: the way winds through three gaps.
  Draw(22, 32,
       {
           "....#.......#......",
           "....#...#..##.####.",
           "....#...#.........#",
           "....#...#######...#",
           "....#.........#...#",
           "..###########.#.###",
           "............#.#....",
           "..#########.#.####.",
           "..#.......#.#......",
           "..#.#####.#.######.",
           "..#.#...#.#........",
           "....#.#.#.#########",
           "......#...........#",
           "################..#",
           "...................",
       });
  const std::vector<TPoint> cells = Walk({23, 46}, {33, 42});
  ASSERT_GE(cells.size(), 3u);
  EXPECT_EQ(cells.front(), (TPoint{23, 46}));
  EXPECT_EQ(cells.back(), (TPoint{33, 42}));
  ExpectWalkable(cells);
  for (const TPoint c : cells)
    EXPECT_TRUE(g.Walkable(c)) << c.X << "," << c.Y;
}

TEST_F(CityWalkPath, AnUnreachableGoalLeadsToTheNearestFreeCell) {
  Draw(39, 37, {"#####", "#...#", "#...#", "#...#", "#####"});
  const std::vector<TPoint> cells = Walk({25, 40}, {41, 39});
  ASSERT_FALSE(cells.empty());
  const TPoint end = cells.back();
  EXPECT_TRUE(g.Walkable(end));
  EXPECT_NE(end, (TPoint{41, 39}));
  EXPECT_LE(std::abs(end.X - 41) + std::abs(end.Y - 39), 3) << end.X << "," << end.Y;
  ExpectWalkable(cells);
  // A click on a building cell does the same.
  const std::vector<TPoint> onWall = Walk({25, 40}, {39, 39});
  ASSERT_FALSE(onWall.empty());
  EXPECT_EQ(onWall.back(), (TPoint{38, 39}));
}

TEST_F(CityWalkPath, AGoalOutsideTheAreaStopsAtItsEdge) {
  const std::vector<TPoint> cells = Walk({30, 36}, {30, 28});
  EXPECT_EQ(cells, (std::vector<TPoint>{{30, 36}, {30, 32}})) << "the top row of the area";
  ExpectWalkable(cells);
}

TEST_F(CityWalkPath, AStartBoxedInWalksStraightOut) {
  Draw(29, 39, {".#.", "###", ".#."});
  EXPECT_EQ(Walk({30, 40}, {36, 44}), (std::vector<TPoint>{{30, 40}, {36, 44}}));
  // Not to a building cell, though.
  Block(36, 44);
  EXPECT_TRUE(Walk({30, 40}, {36, 44}).empty());
}

TEST_F(CityWalkPath, ALongLineContinuesFromItsLastCellBeforeTheDistance) {
  // 700 pixels across are 7 cells along the x axis (50 px a step) plus
  // the same back along y: cells 15 apart in x alone lie 750 px apart.
  const std::vector<TPoint> cells = Walk({22, 40}, {40, 40});
  ASSERT_GE(cells.size(), 2u);
  EXPECT_EQ(cells.front(), (TPoint{22, 40}));
  EXPECT_EQ(cells.back(), (TPoint{40, 40}));
  EXPECT_GT(cells.size(), 2u) << "one straight leg would be too far";
  for (size_t i = 0; i + 1 < cells.size(); ++i)
    EXPECT_FALSE(g.CellsFarApart(cells[i], cells[i + 1]));
}

TEST_F(CityWalkPath, AWindingCorridorNeverOverrunsThePath) {
  // Walls on every other column with their gap at alternating ends: the
  // corridor is far longer than 70 cells.
  for (int32_t x = 22; x <= 52; x += 2)
    for (int32_t y = 32; y <= 46; ++y) {
      const bool gapTop = (x / 2) % 2 == 0;
      if ((gapTop && y == 32) || (!gapTop && y == 46)) continue;
      Block(x, y);
    }
  const std::vector<TPoint> cells = Walk({21, 46}, {54, 46});
  EXPECT_LE(cells.size(), 70u);
  ExpectWalkable(cells);
  for (const TPoint c : cells)
    EXPECT_TRUE(g.Walkable(c));
}

TEST_F(CityWalkPath, AChainLongerThanThePathIsWalkedOnceStraightened) {
  // Over a hundred cells of corridor, but only its turns become points.
  for (int32_t x = 23; x <= 51; x += 4)
    for (int32_t y = 32; y <= 46; ++y) {
      const bool gapTop = (x / 4) % 2 == 0;
      if ((gapTop && y == 32) || (!gapTop && y == 46)) continue;
      Block(x, y);
    }
  const std::vector<TPoint> cells = Walk({21, 46}, {54, 40});
  ASSERT_GT(cells.size(), 8u);
  EXPECT_LE(cells.size(), 70u);
  EXPECT_EQ(cells.front(), (TPoint{21, 46}));
  EXPECT_EQ(cells.back(), (TPoint{54, 40}));
  ExpectWalkable(cells);
}

TEST_F(CityWalkPath, RandomCitiesNeverGiveABrokenOrOverlongPath) {
  std::mt19937 rng(20261230);
  std::uniform_int_distribution<int32_t> coin(0, 99), cx(15, 60), cy(20, 52);
  for (int32_t round = 0; round < 150; ++round) {
    g.ClearGrid(g.Occupancy);
    const int32_t density = coin(rng) / 2;
    for (int32_t x = 21; x <= 54; ++x)
      for (int32_t y = 25; y <= 46; ++y)
        if (coin(rng) < density) Block(x, y);
    const TPoint from{cx(rng), cy(rng)}, to{cx(rng), cy(rng)};
    SCOPED_TRACE(std::to_string(round) + ": " + std::to_string(from.X) + "," +
                 std::to_string(from.Y) + " -> " + std::to_string(to.X) + "," +
                 std::to_string(to.Y));
    const std::vector<TPoint> cells = Walk(from, to);
    // A line blocked at its first step repeats the start (the search
    // starts from its last free cell); every other point is free ground.
    for (size_t i = 1; i < cells.size(); ++i) {
      EXPECT_TRUE(g.PointInArea(cells[i], kKind));
      EXPECT_TRUE(cells[i] == cells[0] || g.Walkable(cells[i])) << i;
    }
    // The first leg follows the line toward the goal as far as it was free;
    // every leg after it can be walked straight.
    if (cells.size() >= 3) ExpectWalkable({cells.begin() + 1, cells.end()});
  }
}

TEST_F(CityWalkPath, StraightWalksReportTheirLastFreeCell) {
  Block(33, 40);
  TPoint h;
  EXPECT_FALSE(g.StraightWalk({30, 40}, {36, 40}, g.AreaRects[kKind], h));
  EXPECT_EQ(h, (TPoint{32, 40}));
  EXPECT_FALSE(g.StraightWalk({30, 40}, {30, 20}, g.AreaRects[kKind], h));
  EXPECT_EQ(h, (TPoint{-1, -1})) << "a goal outside the area";
  EXPECT_TRUE(g.StraightWalk({30, 40}, {30, 40}, g.AreaRects[kKind], h));
  // Shallow lines round to the nearer row.
  EXPECT_TRUE(g.StraightWalk({30, 40}, {34, 41}, g.AreaRects[kKind], h));
  Block(32, 41);
  EXPECT_FALSE(g.StraightWalk({30, 40}, {34, 41}, g.AreaRects[kKind], h));
  EXPECT_EQ(h, (TPoint{31, 40}));
  // A diagonal step needs both cells beside it free.
  Block(31, 40);
  EXPECT_FALSE(g.StraightWalk({30, 40}, {32, 38}, g.AreaRects[kKind], h));
  EXPECT_EQ(h, (TPoint{30, 40}));
  EXPECT_TRUE(g.StraightWalk({30, 40}, {29, 41}, g.AreaRects[kKind], h));
}

}  // namespace

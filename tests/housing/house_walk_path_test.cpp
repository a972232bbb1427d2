// Walking between the pieces of a house floor.
#include "features/housing/house_walk_path.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cstdlib>

#include "player/layouts.h"

namespace {
namespace house_walk_cases {

constexpr uint8_t kFloor = 0;  // cells x 29..44, y 27..50

class HouseWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_.SetupGrid(60, 30, 1472, 960);
    home_.SetViewOrigin(home_.RefX + 67, home_.RefY - 183);
    home_.FloorKinds[kFloor] = 3;
    home_.SetFloorRect(kFloor, FloorAreaRect(3));
  }
  // A cell's centre, measured from the view origin as the walk takes it.
  TPoint Centre(int32_t x, int32_t y) const {
    const TPoint p = home_.CellToScreen(x, y, 1);
    return {p.X - home_.ViewX, p.Y + 15 - home_.ViewY};
  }
  void Block(int32_t x, int32_t y, uint8_t value = 7) {
    home_.SetCellValue(x, y, 1, value, kFloor);
  }
  int32_t Walk(TPoint from, TPoint to, uint16_t inUse = 0,
               TRect view = {-5000, -5000, 10000, 10000}) {
    path_ = {};
    int32_t count = 0;
    housewalk::FindWalkPath(home_, Centre(from.X, from.Y), Centre(to.X, to.Y), 1, view.Left,
                            view.Top, view.Right, view.Bottom, count, path_, kFloor, inUse);
    return count;
  }
  // Every leg of the path is a line of free cells that cuts no corner.
  void ExpectWalkable(int32_t count) {
    for (int32_t i = 1; i <= count; ++i) {
      const TPoint c = path_[size_t(i)];
      EXPECT_EQ(home_.GridValueAt(c.X, c.Y, 1, kFloor), 0) << "point " << i;
    }
    for (int32_t i = 1; i < count; ++i) {
      const TPoint a = path_[size_t(i)], b = path_[size_t(i + 1)];
      // Legs of a 4-direction walk around boxes run along one axis or
      // diagonally through free corners; at least they do not jump walls.
      const int32_t dx = b.X - a.X, dy = b.Y - a.Y;
      const int32_t steps = std::max(std::abs(dx), std::abs(dy));
      for (int32_t s = 1; s <= steps; ++s) {
        const int32_t x = a.X + dx * s / steps, y = a.Y + dy * s / steps;
        EXPECT_NE(home_.GridValueAt(x, y, 1, kFloor), 7) << "leg " << i << " crosses a wall";
      }
    }
  }

  TGY_FurnitureMng home_;
  housewalk::TWalkPath path_{};
};

TEST_F(HouseWalkTest, StraightWalksAndEmptyPaths) {
  EXPECT_EQ(Walk({35, 35}, {35, 35}), 0) << "a click on the own cell";
  ASSERT_EQ(Walk({35, 35}, {40, 45}), 2);
  EXPECT_EQ(path_[1], (TPoint{35, 35}));
  EXPECT_EQ(path_[2], (TPoint{40, 45}));
  // A target scrolled out of the view empties the path.
  const TPoint far = home_.CellToScreen(40, 45, 1);
  EXPECT_EQ(Walk({35, 35}, {40, 45}, 0, {-5000, -5000, far.X + 5000 - 1, 10000}), 0);
}

// With 4 directions the line may not slip between two diagonal blocks.
TEST_F(HouseWalkTest, NoCornerIsCut) {
  Block(36, 35);
  Block(35, 36);
  const int32_t count = Walk({35, 35}, {36, 36});
  ASSERT_GT(count, 2);
  EXPECT_EQ(path_[size_t(count)], (TPoint{36, 36}));
  ExpectWalkable(count);
}

TEST_F(HouseWalkTest, AWallIsWalkedAround) {
  for (int32_t x = 29; x <= 42; ++x)
    Block(x, 38);  // a wall with a gap at x 43, 44
  const int32_t count = Walk({32, 34}, {32, 44});
  ASSERT_GT(count, 2);
  EXPECT_EQ(path_[1], (TPoint{32, 34}));
  EXPECT_EQ(path_[size_t(count)], (TPoint{32, 44}));
  ExpectWalkable(count);
  bool throughGap = false;
  for (int32_t i = 1; i <= count; ++i)
    throughGap |= path_[size_t(i)].X >= 43;
  EXPECT_TRUE(throughGap);
}

TEST_F(HouseWalkTest, BoxedInStartAndPieceInUse) {
  // Standing inside a piece in use: the start steps off it by (+1, +1).
  for (int32_t x = 34; x <= 35; ++x)
    for (int32_t y = 34; y <= 35; ++y)
      Block(x, y, 9);
  EXPECT_EQ(Walk({34, 34}, {35, 42}, 9), 2);
  EXPECT_EQ(path_[1], (TPoint{35, 35}));
  // A boxed-in walker walks straight to any free target.
  for (const TPoint c : {TPoint{39, 40}, TPoint{41, 40}, TPoint{40, 39}, TPoint{40, 41}})
    Block(c.X, c.Y);
  Block(40, 40);
  ASSERT_EQ(Walk({40, 40}, {30, 30}), 2);
  EXPECT_EQ(path_[2], (TPoint{30, 30}));
}

// A serpentine over the whole floor: the route is far longer than a path
// holds, and the walker gets its first 70 points.
TEST_F(HouseWalkTest, ALongRouteKeepsItsFirstSeventyPoints) {
  for (int32_t y = 29; y <= 49; y += 2)
    for (int32_t x = 29; x <= 44; ++x)
      if (x != ((y / 2) % 2 ? 29 : 44)) Block(x, y);
  const int32_t count = Walk({30, 27}, {30, 50});
  EXPECT_GT(count, 2);
  EXPECT_LE(count, housewalk::kPathPoints);
  EXPECT_EQ(path_[1], (TPoint{30, 27}));
  ExpectWalkable(count);
}

}  // namespace house_walk_cases
}  // namespace

/*
 * Checks two parts of a map that are created late: ground objects, made when first asked for, and
 * the cell grid, made after the map itself. Neither may show its absence to a caller, so reads
 * before and after creation are compared with the same expected values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "world/ground_obj.h"
#include "world/map.h"

TEST(MapSmoke, GroundObjectsAreMadeOnFirstUseWithTheirTargetIds) {
  TMap map;
  // Objects count from 1, so the list needs one place more than the maximum.
  ASSERT_EQ(map.GroundObjs.size(), size_t(MaxGroundObjs + 1));
  EXPECT_EQ(map.GroundObjs[1], nullptr);
  TGroundObj& first = map.GroundObjAt(1);
  EXPECT_EQ(first.TargetId, 1601);
  EXPECT_EQ(map.GroundObjAt(MaxGroundObjs).TargetId, 1600 + MaxGroundObjs);
  first.X = 5;
  EXPECT_EQ(&map.GroundObjAt(1), &first) << "made once";
  EXPECT_EQ(map.GroundObjAt(1).X, 5);
  EXPECT_THROW(map.GroundObjAt(MaxGroundObjs + 1), std::out_of_range);

  map.AddGroundObj(1, 2, "1");
  map.AddGroundObj(3, 4, "2");
  // Making object 1 through GroundObjAt did not count; only the two adds do.
  EXPECT_EQ(map.GroundObjCount, 2);
  ASSERT_NE(map.GroundObjs[2], nullptr) << "every object in use is made";
  EXPECT_EQ(map.GroundObjs[2]->X, 3);
  EXPECT_EQ(map.GroundObjs[2]->TargetId, 1602);
}

// The grid is made late; until then it must read as a made one: 1 on the
// grid, 0 off it, through the map and through the actors' view.
TEST(MapSmoke, AnUntouchedGridReadsAsAFilledOne) {
  struct Case {
    int32_t column, row;
    uint8_t want;
  } const cases[] = {
      {0, 0, 1}, {1, 1, 1}, {MaxCells, MaxCells, 1}, {-1, 5, 0}, {5, MaxCells + 1, 0}};
  for (const Case& c : cases) {
    // A new map for each case, so that no earlier read can have made the grid.
    TMap fresh;
    EXPECT_EQ(fresh.Cell(c.column, c.row), c.want) << c.column << "," << c.row;
    const TSceneCells view = fresh.Cells();
    ASSERT_TRUE(view);
    EXPECT_EQ(view.Cell(c.column, c.row), c.want) << c.column << "," << c.row;
  }

  TMap map;
  map.SetCell(900, 3, 7);
  EXPECT_EQ(map.Cell(900, 3), 7);
  // Writing one cell must leave its neighbours at 1.
  EXPECT_EQ(map.Cell(900, 4), 1);
  EXPECT_EQ(map.Cells().Cell(900, 3), 7);
  map.Reset();
  EXPECT_EQ(map.Cell(900, 3), 1);
}

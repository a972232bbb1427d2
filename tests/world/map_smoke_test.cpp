#include <gtest/gtest.h>

#include "world/ground_obj.h"
#include "world/map.h"

TEST(MapSmoke, MadeWithItsGroundObjects) {
  TMap map;
  ASSERT_EQ(map.GroundObjs.size(), size_t(MaxGroundObjs + 1));
  EXPECT_EQ(map.GroundObjs[1]->TargetId, 1601);
}

// The grid is made late; until then it must read as a made one: 1 on the
// grid, 0 off it, through the map and through the actors' view.
TEST(MapSmoke, AnUntouchedGridReadsAsAFilledOne) {
  struct Case {
    int32_t column, row;
    uint8_t want;
  } const cases[] = {{0, 0, 1}, {1, 1, 1}, {MaxCells, MaxCells, 1}, {-1, 5, 0}, {5, MaxCells + 1, 0}};
  for (const Case& c : cases) {
    TMap fresh;
    EXPECT_EQ(fresh.Cell(c.column, c.row), c.want) << c.column << "," << c.row;
    const TSceneCells view = fresh.Cells();
    ASSERT_TRUE(view);
    EXPECT_EQ(view.Cell(c.column, c.row), c.want) << c.column << "," << c.row;
  }

  TMap map;
  map.SetCell(900, 3, 7);
  EXPECT_EQ(map.Cell(900, 3), 7);
  EXPECT_EQ(map.Cell(900, 4), 1);
  EXPECT_EQ(map.Cells().Cell(900, 3), 7);
  map.Reset();
  EXPECT_EQ(map.Cell(900, 3), 1);
}

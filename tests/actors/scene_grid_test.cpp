// The actors' view of the scene: the cell grid view's bounds and point
// lookup, and the answers while nothing is wired.
#include "actors/scene_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "actors/actor_context.h"

namespace {

TEST(SceneCells, ReadsAndWritesOnlyInsideTheGrid) {
  std::vector<uint8_t> grid(size_t(MaxCells + 1) * (MaxCells + 1), 0);
  const TSceneCells cells{grid.data(), 0, 0};
  cells.SetCell(3, 7, 9);
  EXPECT_EQ(grid[size_t(3) * (MaxCells + 1) + 7], 9) << "column-major, as the map keeps it";
  EXPECT_EQ(cells.Cell(3, 7), 9);
  cells.SetCell(MaxCells, MaxCells, 4);
  EXPECT_EQ(cells.Cell(MaxCells, MaxCells), 4);
  for (const auto& [c, r] :
       {std::pair{-1, 0}, {0, -1}, {MaxCells + 1, 0}, {0, MaxCells + 1}, {INT32_MIN, INT32_MAX}}) {
    cells.SetCell(c, r, 5);
    EXPECT_EQ(cells.Cell(c, r), 0) << c << "," << r;
  }
  EXPECT_EQ(std::count(grid.begin(), grid.end(), 5), 0) << "no write lands off the grid";

  const TSceneCells none;
  EXPECT_FALSE(none);
  none.SetCell(3, 7, 1);
  EXPECT_EQ(none.Cell(3, 7), 0);
  EXPECT_EQ(none.CellAt(50, 50), 0);
}

TEST(SceneCells, PointsFallInTheCellThatCoversThem) {
  std::vector<uint8_t> grid(size_t(MaxCells + 1) * (MaxCells + 1), 0);
  const TSceneCells cells{grid.data(), 7, 3};
  cells.SetCell(1, 1, 11);
  cells.SetCell(2, 1, 21);
  cells.SetCell(MaxCells, MaxCells, 99);
  struct Case {
    int32_t X, Y;
    uint8_t Cell;
  };
  // Cell c covers the pixels 20(c - 1) + 1 .. 20c past the offset (7, 3).
  for (const Case& c :
       {Case{8, 4, 11}, Case{27, 23, 11}, Case{28, 23, 21}, Case{7, 4, 0}, Case{8, 3, 0},
        Case{-40, 4, 0}, Case{7 + 20 * MaxCells, 3 + 20 * MaxCells, 99},
        Case{8 + 20 * MaxCells, 4, 0}, Case{INT32_MAX, INT32_MIN, 0}})
    EXPECT_EQ(cells.CellAt(c.X, c.Y), c.Cell) << c.X << "," << c.Y;
}

TEST(ActorContext, AnswersNeutrallyWhileUnwired) {
  const TActorContextLinks saved = ActorContextLinks();
  ActorContextLinks() = TActorContextLinks{};
  EXPECT_EQ(LocalActor(), nullptr);
  EXPECT_EQ(LocalSkills(), nullptr);
  EXPECT_EQ(LocalMapNumber(), 0);
  EXPECT_EQ(LocalBattleState(), 0);
  const TViewFrame view = CurrentViewFrame();
  EXPECT_FALSE(view.HasMap);
  EXPECT_EQ(view.ViewX, 0);
  // Walking compares against the display: without one it is the view's size.
  EXPECT_EQ(view.DisplayWidth, ViewWidth);
  EXPECT_EQ(view.DisplayHeight, ViewHeight);
  EXPECT_FALSE(SceneCells());
  EXPECT_EQ(SceneCellAt(100, 100), 0);
  CenterSceneView(100, 100);
  EXPECT_FALSE(HoldWalkActive() || ViewModeActive() || BattleStarting() || DispatchPaused() ||
               GameConnectionUp());
  ActorContextLinks() = saved;
}

// A context that fills only the record still answers the map number from it;
// a filled map-number slot answers first.
TEST(ActorContext, MapNumberComesFromTheRecordUnlessItsSlotIsFilled) {
  const TActorContextLinks saved = ActorContextLinks();
  ActorContextLinks() = TActorContextLinks{};
  uint16_t map = 10072;
  ActorContextLinks().LocalRecord = [&] {
    TLocalRecord record;
    record.MapNo = map;
    return record;
  };
  EXPECT_EQ(LocalMapNumber(), 10072);
  map = 58002;
  EXPECT_EQ(LocalMapNumber(), 58002);
  ActorContextLinks().LocalMapNo = [] { return uint16_t(60016); };
  EXPECT_EQ(LocalMapNumber(), 60016);
  ActorContextLinks() = saved;
}

}  // namespace

// The own city's placement rules: the passage from the entrance, gate
// posts, buildings a fire station reaches by road, and the walls' joints.
#include "features/city/model/placement_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/city/city_grid_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using citygrid_test::Rec;
namespace cr = cityrules;

// gtest builds a fresh fixture for each test, so buildings, grid and recorded messages never carry
// over. Loops inside one test must clear them themselves.
class CityPlacementRules : public ::testing::Test {
 protected:
  static constexpr uint8_t kKind = 3;  // target (54, 38)

  // Returns void because ASSERT_EQ needs it. A failed assert leaves only this helper, and the
  // calling test runs on.
  void Place(int32_t slot, const TStructRec& r) {
    ASSERT_EQ(g.AddBuilding(slot, r, kKind), 0) << r.Kind << " at " << int(r.X) << "," << int(r.Y);
  }
  // A row of single-cell houses (kind 99) down column x from y0 to y1.
  void Column(int32_t& slot, int32_t x, int32_t y0, int32_t y1) {
    // The slot is taken by reference and moves on with each house, so the caller can place its
    // next building at the value left behind.
    for (int32_t y = y0; y <= y1; ++y)
      Place(slot++, Rec(99, uint8_t(x), uint8_t(y)));
  }
  // Reads grid_ alone; a test that fills a second grid has to convert the city cell itself.
  uint8_t At(TPoint city) const {
    const TPoint p = CityToPlotCell(city.X, city.Y);
    return cr::GridAt(grid_, p.X, p.Y);
  }

  citygrid_test::CityGridWorld world_;
  std::unique_ptr<TArchitectureMng> city_ = world_.Grid();
  // Bound to *city_, so it must stay declared after it, and city_ after the world_ that makes it.
  TArchitectureMng& g = *city_;
  // Scratch grid handed to the checks. The tests don't fill it before CheckPassage, so buildings
  // can reach it only inside that call.
  cr::TPassageGrid grid_{};
  std::vector<std::string> told_;
  // Joins text and duration, so an expected "Keep passage clear/1000" fixes both. The callback
  // writes to told_, which must therefore be declared first and outlive the box.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(CityPlacementRules, ThePassageGridReadsTheCellsByMode) {
  Place(1, Rec(130, 30, 40));
  Place(2, Rec(117, 34, 40));
  ASSERT_TRUE(g.SetCellValue({38, 40}, 105));
  struct Case {
    TPoint Cell;
    // The value expected in each mode: 0 is open, 255 is blocked.
    uint8_t Walking, RoadsOnly;
  };
  // (30, 40) lies under the building, (35, 40) under the gate, and (38, 40) is the road, the one
  // cell open in both modes. (40, 31) is just outside the area, while (21, 46) and (54, 32) are
  // corners still inside it.
  const Case cases[] = {{{33, 40}, 0, 255}, {{30, 40}, 255, 255}, {{35, 40}, 0, 255},
                        {{38, 40}, 0, 0},   {{40, 31}, 255, 255}, {{21, 46}, 0, 255},
                        {{54, 32}, 0, 255}};
  cr::TPassageGrid roads{};
  cr::FillPassageGrid(grid_, g, kKind, cr::kWalking);
  cr::FillPassageGrid(roads, g, kKind, cr::kRoadsOnly);
  for (const Case& c : cases) {
    EXPECT_EQ(At(c.Cell), c.Walking) << c.Cell.X << "," << c.Cell.Y;
    const TPoint p = CityToPlotCell(c.Cell.X, c.Cell.Y);
    EXPECT_EQ(cr::GridAt(roads, p.X, p.Y), c.RoadsOnly) << c.Cell.X << "," << c.Cell.Y;
  }
  EXPECT_EQ(cr::GridAt(grid_, 0, 5), 255) << "column 0 stays blocked";
  // Column 35 is city x 55, one past the target's column 54.
  EXPECT_EQ(cr::GridAt(grid_, 35, 5), 255);
}

TEST_F(CityPlacementRules, AWallAcrossTheCityClosesThePassage) {
  for (const uint8_t kind : {uint8_t(1), uint8_t(2), uint8_t(3)})
    EXPECT_TRUE(cr::CheckPlacement(grid_, Rec(99, 40, 40), g, kind)) << int(kind);
  int32_t slot = 1;
  // Fills slots 1 to 14 and leaves slot at 15, which the gate takes further down.
  Column(slot, 40, 33, 46);  // row 32 stays open
  EXPECT_TRUE(cr::CheckPassage(grid_, Rec(99, 45, 45), g, kKind));
  // This house would plug (40, 32), the last gap in the wall, so no way to the target at (54, 38)
  // remains.
  EXPECT_FALSE(cr::CheckPlacement(grid_, Rec(99, 40, 32), g, kKind));
  EXPECT_EQ(told_, (std::vector<std::string>{"Keep passage clear/1000"}));
  // A gate never blocks by itself, and its cells are open to walkers.
  EXPECT_TRUE(cr::CheckPassage(grid_, Rec(117, 39, 32), g, kKind));
  // The gate covers x 38 to 40 in row 32 and so closes the gap in the wall with cells that can be
  // walked through.
  Place(slot++, Rec(117, 38, 32));
  EXPECT_TRUE(cr::CheckPassage(grid_, Rec(99, 30, 30), g, kKind))
      << "the gate's cells let the passage through";
  EXPECT_TRUE(cr::CheckPassage(grid_, Rec(99, 30, 33), g, 2)) << "target (46, 38)";
  EXPECT_FALSE(cr::CheckPassage(grid_, Rec(99, 30, 33), g, 1)) << "the wall covers (40, 38)";
}

TEST_F(CityPlacementRules, ABlockedTargetRefusesEveryPlacement) {
  g.Buildings[1] = Rec(99, 54, 38);
  // The cell holds the slot number, which is how the grid leads back to record 1; both have to be
  // set.
  ASSERT_TRUE(g.SetCellValue({54, 38}, 1));
  // The house is far from the target, so the refusal comes from the occupied target and not from
  // this placement.
  EXPECT_FALSE(cr::CheckPlacement(grid_, Rec(99, 30, 40), g, kKind));
  EXPECT_FALSE(cr::CheckPassage(grid_, Rec(99, 30, 40), g, 0)) << "no area kind, no target";
  // Two refusals but one message: CheckPlacement tells the player, CheckPassage only returns its
  // answer.
  EXPECT_EQ(told_, (std::vector<std::string>{"Keep passage clear/1000"}));
}

TEST_F(CityPlacementRules, AFootprintLeavingTheAreaKeepsTheCellsItMarked) {
  cr::FillPassageGrid(grid_, g, kKind, cr::kWalking);
  // Marking isn't undone on failure: rows 33 and 32 are written before row 31 fails. After a false
  // the grid has to be filled again before it is used for another question.
  EXPECT_FALSE(cr::MarkFootprint(grid_, Rec(105, 30, 33), 255, g, kKind));  // rows 33, 32, 31
  EXPECT_EQ(At({30, 33}), 255);
  EXPECT_EQ(At({31, 32}), 255);
  EXPECT_EQ(At({30, 31}), 255) << "outside the area: never written";
  EXPECT_FALSE(cr::MarkFootprint(grid_, Rec(150, 30, 40), 255, g, kKind));
  EXPECT_EQ(At({30, 40}), 0) << "no footprint, nothing written";
  EXPECT_FALSE(cr::MarkCell(grid_, {20, 40}, 7, g, kKind));
  // Subtracting an offset from INT32_MIN would overflow a signed integer; the call must still
  // answer false.
  EXPECT_FALSE(cr::MarkCell(grid_, {INT32_MIN, 40}, 7, g, kKind));
}

TEST_F(CityPlacementRules, AGateNeedsAPostOnEachSide) {
  struct Case {
    const char* What;
    uint16_t Left, Right;  // kinds at (x - 1) and (x + 3); 0 none
    uint8_t Variant;
    bool Ok;
  };
  // The gate at x 34 covers 34 to 36, so its posts belong at 33 and 37. Kinds 122 and 140 occupy
  // such a cell but don't count as posts.
  const Case cases[] = {
      {"two houses", 130, 99, 0, true},        {"no left post", 0, 99, 0, false},
      {"a road post", 122, 99, 0, false},      {"kind 140", 99, 140, 0, false},
      {"variant 1 needs none", 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    // Cases reuse slots 1 and 2 and expect only their own message, so both the city and told_
    // start empty.
    g.Clear();
    told_.clear();
    int32_t slot = 1;
    for (const auto& [kind, x] : {std::pair{c.Left, 33}, std::pair{c.Right, 37}}) {
      // Skipped before slot moves on, so a lone right post goes into slot 1.
      if (kind == 0) continue;
      g.Buildings[size_t(slot)] = Rec(kind, uint8_t(x), 40);
      ASSERT_TRUE(g.SetCellValue({x, 40}, uint8_t(slot++)));
    }
    const bool ok = cr::CheckPlacement(grid_, Rec(117, 34, 40, 1, c.Variant), g, kKind);
    EXPECT_EQ(ok, c.Ok) << c.What;
    EXPECT_EQ(told_.empty(), c.Ok) << c.What;
    if (!c.Ok) {
      // The whole list is compared: a missing post gives this one message and no passage message
      // with it.
      EXPECT_EQ(told_, (std::vector<std::string>{"Put Gate in-between gate support/1000"}))
          << c.What;
    }
  }
}

TEST_F(CityPlacementRules, AFireStationCountsTheBurningBuildingsItsRoadsReach) {
  // Station (slot 1) at (30, 40); a road east to a burning house at (36,
  // 40); another burning house off the road; a burning one under
  // construction; one whose fire is being put out.
  Place(1, Rec(136, 30, 40));
  // Writes cell values 101 to 105, above the building slots, as road.
  for (int32_t x = 31; x <= 35; ++x)
    ASSERT_TRUE(g.SetCellValue({x, 40}, uint8_t(100 + x - 30)));
  TStructRec burning = Rec(99, 36, 40);
  burning.FireState = 5;
  Place(2, burning);
  TStructRec away = Rec(99, 44, 44);
  away.FireState = 5;
  Place(3, away);
  TStructRec building = Rec(99, 30, 39);
  building.FireState = 5;
  building.State = 2;
  Place(4, building);
  TStructRec fought = Rec(99, 30, 41);
  fought.FireState = 98;
  Place(5, fought);
  TPoint road{};
  // Only slot 2 counts. Slot 3 has no road, slot 4 is in State 2 and slot 5 has FireState 98.
  EXPECT_EQ(cr::CountRoadLinked(grid_, g, kKind, 1, false, road), 1);
  EXPECT_EQ(road, (TPoint{33, 40})) << "three road cells from the station";
  // Grid cell (11, 16) is city (31, 40), the first road cell. It must read open again, or a later
  // search over the same grid would find the road closed.
  EXPECT_EQ(cr::GridAt(grid_, 11, 16), 0) << "the roads-only grid is restored";
  // Reset so that the check below shows the point is left alone when nothing is counted.
  road = {};
  EXPECT_EQ(cr::CountRoadLinked(grid_, g, kKind, 1, true, road), 0) << "fire alarm on";
  EXPECT_EQ(road, (TPoint{}));
  EXPECT_EQ(cr::CountRoadLinked(grid_, g, kKind, 0, false, road), 0);
  EXPECT_EQ(cr::CountRoadLinked(grid_, g, kKind, 101, false, road), 0);
  // Both burning houses count once the second is on the road too.
  for (int32_t x = 37; x <= 44; ++x)
    ASSERT_TRUE(g.SetCellValue({x, 41}, 150));
  // These two cells tie the new row to the old road: (35, 41) touches (35, 40), and (36, 41) leads
  // on to (37, 41).
  ASSERT_TRUE(g.SetCellValue({35, 41}, 150));
  ASSERT_TRUE(g.SetCellValue({36, 41}, 150));
  // Leads from the row at y 41 to (43, 44), next to the burning house at (44, 44).
  for (int32_t y = 42; y <= 44; ++y)
    ASSERT_TRUE(g.SetCellValue({43, y}, 150));
  EXPECT_EQ(cr::CountRoadLinked(grid_, g, kKind, 1, false, road), 2);
}

TEST_F(CityPlacementRules, FindingAGridValueScansColumnsFirst) {
  grid_.fill(0);
  // The index is column * kGridRows + row, so this is column 5, row 9, which comes back as city
  // (25, 33): 20 added to x and 24 to y.
  grid_[size_t(5 * cr::kGridRows + 9)] = 4;
  // Column 6, row 1 has the smaller row; a scan going row by row would find this cell first.
  grid_[size_t(6 * cr::kGridRows + 1)] = 4;
  EXPECT_EQ(cr::FindGridValue(grid_, 4), (TPoint{25, 33}));
  EXPECT_EQ(cr::FindGridValue(grid_, 9), (TPoint{}));
}

TEST_F(CityPlacementRules, WallsJoinTheirNeighbours) {
  struct Case {
    const char* What;
    std::vector<TPoint> Walls;  // the first is the one asked
    int32_t Piece;
  };
  // Neighbours on x alone give kWallAlongX, on y alone or none at all kWallAlongY, and on both
  // axes kWallCorner, however many there are.
  const Case cases[] = {
      {"alone", {{40, 40}}, cr::kWallAlongY},
      {"-x", {{40, 40}, {39, 40}}, cr::kWallAlongX},
      {"+x", {{40, 40}, {41, 40}}, cr::kWallAlongX},
      {"+y", {{40, 40}, {40, 41}}, cr::kWallAlongY},
      {"-x and +x", {{40, 40}, {39, 40}, {41, 40}}, cr::kWallAlongX},
      {"+y and -y", {{40, 40}, {40, 41}, {40, 39}}, cr::kWallAlongY},
      {"-x and +y", {{40, 40}, {39, 40}, {40, 41}}, cr::kWallCorner},
      {"three", {{40, 40}, {39, 40}, {40, 41}, {41, 40}}, cr::kWallCorner},
      {"four", {{40, 40}, {39, 40}, {40, 41}, {41, 40}, {40, 39}}, cr::kWallCorner},
  };
  for (const Case& c : cases) {
    g.Clear();
    // Restarting at 1 puts the first listed wall in slot 1, the one WallPiece is asked about.
    int32_t slot = 1;
    for (const TPoint w : c.Walls)
      Place(slot++, Rec(120, uint8_t(w.X), uint8_t(w.Y)));
    EXPECT_EQ(cr::WallPiece(g, 1), c.Piece) << c.What;
  }
  // A house beside it is no wall.
  g.Clear();
  Place(1, Rec(120, 40, 40));
  Place(2, Rec(99, 41, 40));
  // Were the house taken for a wall, its place on +x would give kWallAlongX.
  EXPECT_EQ(cr::WallPiece(g, 1), cr::kWallAlongY);
  EXPECT_EQ(cr::WallPiece(g, 2), 0) << "not a wall";
  EXPECT_EQ(cr::WallPiece(g, 0), 0);
  EXPECT_EQ(cr::WallPiece(g, 101), 0);
}

TEST_F(CityPlacementRules, AWallBesideThreeGatesBecomesTheirPost) {
  struct Gate {
    int32_t Dx, Dy;
  };
  struct Case {
    const char* What;
    std::vector<Gate> Sides;
    int32_t Piece;
  };
  // With gates on two sides the order is -y, +y, +x, -x. Each such case lists the losing side
  // first, so a rule that took the lowest slot would fail.
  const Case cases[] = {
      {"-x", {{-1, 0}}, cr::kPostMinusX},
      {"+x", {{1, 0}}, cr::kPostPlusX},
      {"+y", {{0, 1}}, cr::kPostPlusY},
      {"-y", {{0, -1}}, cr::kPostMinusY},
      {"-y before +y", {{0, 1}, {0, -1}}, cr::kPostMinusY},
      {"+y before +x", {{1, 0}, {0, 1}}, cr::kPostPlusY},
      {"+x before -x", {{-1, 0}, {1, 0}}, cr::kPostPlusX},
  };
  for (const Case& c : cases) {
    g.Clear();
    Place(1, Rec(120, 40, 40));
    int32_t slot = 2;
    for (const Gate s : c.Sides)
      for (int32_t k = 1; k <= 3; ++k) {
        // Each of the three cells gets a gate record and slot of its own; for -x they stand at x
        // 39, 38 and 37.
        g.Buildings[size_t(slot)] = Rec(117, uint8_t(40 + s.Dx * k), uint8_t(40 + s.Dy * k));
        ASSERT_TRUE(g.SetCellValue({40 + s.Dx * k, 40 + s.Dy * k}, uint8_t(slot++)));
      }
    EXPECT_EQ(cr::WallPiece(g, 1), c.Piece) << c.What;
  }
  // Two gate cells are not a row.
  g.Clear();
  Place(1, Rec(120, 40, 40));
  for (int32_t k = 1; k <= 2; ++k) {
    g.Buildings[size_t(k + 1)] = Rec(117, uint8_t(40 + k), 40);
    ASSERT_TRUE(g.SetCellValue({40 + k, 40}, uint8_t(k + 1)));
  }
  // GatePostPiece is asked directly because its 0 means no post, whereas WallPiece gives even a
  // wall standing alone a piece.
  EXPECT_EQ(cr::GatePostPiece(g, 1), 0);
}

}  // namespace

// The own city's grid: geometry, building slots, footprints and the cells'
// verdicts.
#include "features/city/model/architecture_mng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "battle/rules/battle_grid.h"
#include "features/city/model/city_grid_entry.h"
#include "features/events/event_manage.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/city/city_grid_fixture.h"

namespace {

using citygrid_test::CityGridWorld;
using citygrid_test::Rec;

// The grid relative to its own origin, as the geometry tables give it.
TArchitectureMng CityGridRelative() {
  // SetupGrid leaves the origin at (-1800, -750); moving it to (0, 0) makes screen points and grid
  // points the same, so the vertex of cell (1, 1) lies at (3300, 0).
  TArchitectureMng g;
  g.SetupGrid(100, 50, 2950, 1800);
  g.SetViewOrigin(0, 0);
  return g;
}

TEST(CityGridGeometry, TheStandardSetUpGivesSixtySixCellsEachWay) {
  TArchitectureMng g;
  EXPECT_TRUE(g.SetupGrid(100, 50, 2950, 1800));
  EXPECT_EQ(g.ExtentX, 66);
  EXPECT_EQ(g.ExtentY, 66);
  EXPECT_EQ(g.OriginX, -1800);
  EXPECT_EQ(g.OriginY, -750);
  EXPECT_EQ(g.CornerTop, (TPoint{3300, 0}));
  EXPECT_EQ(g.CornerRight, (TPoint{6600, 1650}));
  EXPECT_EQ(g.CornerBottom, (TPoint{3300, 3300}));
  EXPECT_EQ(g.CornerLeft, (TPoint{0, 1650}));
  // Clockwise from the top corner: 1650 / 3300 = 0.5 to the right corner, 1650 / -3300 = -0.5 to
  // the bottom, then the same two slopes for the remaining sides.
  EXPECT_EQ(g.EdgeSlope, (std::array<double, 4>{0.5, -0.5, 0.5, -0.5}));

  TFItem items;
  const auto world = MakeWorldCityGrid(&items);
  EXPECT_EQ(world->OriginX, -1751);
  EXPECT_EQ(world->OriginY, -898);
  EXPECT_EQ(world->Mode, 1);
  EXPECT_EQ(world->AreaRects[0], TRect{});
  EXPECT_EQ(world->AreaRects[1], (TRect{21, 32, 40, 53}));
  EXPECT_EQ(world->AreaRects[3], (TRect{21, 32, 54, 46}));
  // The vertex of (1, 1) is at (-1751 + 3300, -898). Cell (21, 32) lies 20 steps along x and 31
  // along y from it: 1549 + (20 - 31) x 50 = 999 and -898 + (20 + 31) x 25 = 377.
  EXPECT_EQ(world->CellToScreen({21, 32}), (TPoint{999, 377}));
  EXPECT_EQ(world->CellToScreen({1, 1}), (TPoint{1549, -898}));
  EXPECT_EQ(world->ScreenToCell({999, 377}), (TPoint{21, 32}));
}

// A cell owns its top vertex but not the pixels beside it: (3300, 0) is cell (1, 1), while (3299,
// 0) is (0, 1) and (3301, 0) is (1, 0). Points off the grid are not clamped, so (0, 1650) gives
// (1, 67).
TEST(CityGridGeometry, PointsFallIntoTheCellBelowTheirVertex) {
  const TArchitectureMng g = CityGridRelative();
  struct Case {
    TPoint Point, Cell;
  };
  const Case cases[] = {
      {{3300, 0}, {1, 1}},       {{3350, 25}, {2, 1}}, {{1000, 500}, {-13, 34}},
      {{-100, -100}, {-36, 33}}, {{3300, 49}, {1, 1}}, {{3299, 0}, {0, 1}},
      {{3301, 0}, {1, 0}},       {{3300, 50}, {2, 2}}, {{3349, 25}, {1, 1}},
      {{3300, 3250}, {66, 66}},  {{3200, 0}, {0, 2}},  {{3300, 3299}, {66, 66}},
      {{0, 1650}, {1, 67}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g.PointToCell(c.Point), c.Cell) << c.Point.X << "," << c.Point.Y;
  // Every cell's vertex maps back to it; one pixel above it lies in another.
  for (int32_t x = 1; x <= 66; ++x)
    for (int32_t y = 1; y <= 66; ++y) {
      const TPoint v = g.CellToScreen({x, y});
      ASSERT_EQ(g.PointToCell(v), (TPoint{x, y}));
      ASSERT_NE(g.PointToCell({v.X, v.Y - 1}), (TPoint{x, y}));
    }
}

TEST(CityGridGeometry, CellsOutsideTheirRangeAndUnsetGridsAnswerNeutrally) {
  const TArchitectureMng g = CityGridRelative();
  // CellToScreen accepts 0 to 1000 on both axes, well past the 66 real cells: (1000, 1000) lies
  // 999 x 50 = 49950 down. Beyond that range it answers (-1, -1).
  EXPECT_EQ(g.CellToScreen({66, 66}), (TPoint{3300, 3250}));
  EXPECT_EQ(g.CellToScreen({0, 0}), (TPoint{3300, -50}));
  EXPECT_EQ(g.CellToScreen({1000, 1000}), (TPoint{3300, 49950}));
  for (const TPoint c : {TPoint{0, 1001}, TPoint{1001, 0}, TPoint{-1, 5}, TPoint{5, -1}})
    EXPECT_EQ(g.CellToScreen(c), (TPoint{-1, -1}));
  const TArchitectureMng unset;
  EXPECT_EQ(unset.PointToCell({3300, 0}), (TPoint{0, 0}));
  EXPECT_EQ(unset.ScreenToCell({INT32_MAX, INT32_MIN}), (TPoint{0, 0}));
  EXPECT_EQ(g.ScreenToCell({INT32_MAX, INT32_MAX}), g.PointToCell({INT32_MAX, INT32_MAX}));
  TArchitectureMng narrow;
  // Success does not mean there are cells: this set-up is accepted and leaves an extent of 0.
  EXPECT_TRUE(narrow.SetupGrid(1, 1, 100, 100));
  EXPECT_EQ(narrow.ExtentX, 0);
}

TEST(CityGridGeometry, CellsConvertToTheStaggeredMapCells) {
  TFItem items;
  const auto g = MakeWorldCityGrid(&items);
  for (const TPoint c : {TPoint{21, 32}, TPoint{40, 40}, TPoint{54, 25}}) {
    // The long way round serves as the reference: the cell's screen position minus that of map
    // cell (3, 4), looked up in the battle grid.
    const TPoint s = g->CellToScreen(c);
    const TFieldPixel a = BattleCellToScreen(3, 4);
    const TBattleCell m = ScreenToBattleCell(s.X - a.X, s.Y - a.Y);
    EXPECT_EQ(g->CellToMapCell(c, 3, 4), (TPoint{m.X, m.Y}));
  }
}

TEST(CityGridGeometry, AreasRefuseRectanglesOffTheGrid) {
  TArchitectureMng g;
  g.SetAreaRect(2, {21, 32, 46, 46});
  // Coordinates must lie within 1 to 66; a refused rectangle leaves the one set before in place.
  for (const TRect r : {TRect{0, 5, 10, 10}, TRect{5, 0, 10, 10}, TRect{5, 5, 67, 10},
                        TRect{5, 5, 10, 67}, TRect{}})
    g.SetAreaRect(2, r);
  g.SetAreaRect(4, {1, 1, 2, 2});
  EXPECT_EQ(g.AreaRects[2], (TRect{21, 32, 46, 46}));
  EXPECT_EQ(CityAreaRect(0), TRect{});
  EXPECT_EQ(CityAreaRect(4), TRect{});
  EXPECT_EQ(CityAreaRect(2), (TRect{21, 32, 46, 46}));
  // CellInCityArea takes plot cells, and city cells are 20 higher in x and 24 higher in y. So (35,
  // 8) below means x 55, one past the area's 54.
  EXPECT_TRUE(CellInCityArea(1, 8, 3));    // city cell (21, 32)
  EXPECT_FALSE(CellInCityArea(1, 7, 3));   // (21, 31): above the area
  EXPECT_FALSE(CellInCityArea(21, 8, 1));  // (41, 32): right of kind 1
  EXPECT_FALSE(CellInCityArea(35, 8, 3));
  EXPECT_FALSE(CellInCityArea(1, 8, 0));
}

TEST(CityStructRec, TheRecordKeepsEveryByteInItsPlace) {
  std::array<uint8_t, 41> b{};
  // A different value at each index exposes a field read from the wrong place: index 2 holds 17,
  // index 6 holds 45. Words are low byte first, so Kind is 3 + 10 x 256 = 2563.
  for (size_t i = 0; i < b.size(); ++i)
    b[i] = uint8_t(i * 7 + 3);
  TStructRec r;
  ASSERT_TRUE(TStructRec::Read(b, r));
  EXPECT_EQ(r.Kind, 3 | 10 << 8);
  EXPECT_EQ(r.X, 17);
  EXPECT_EQ(r.State, 45);
  EXPECT_EQ(r.Hp, 52 | 59 << 8);
  EXPECT_EQ(r.PictureParam, uint8_t(19 * 7 + 3));
  EXPECT_EQ(r.FireState, uint8_t(20 * 7 + 3));
  EXPECT_EQ(r.AuxWord, uint8_t(27 * 7 + 3) | uint8_t(28 * 7 + 3) << 8);
  EXPECT_EQ(r.Bytes(), b);

  std::array<uint8_t, 41> d{};
  const double stamp = 46000.25;
  std::memcpy(d.data() + 11, &stamp, 8);
  const float stock = 12.5f;
  std::memcpy(d.data() + 22, &stock, 4);
  ASSERT_TRUE(TStructRec::Read(d, r));
  EXPECT_EQ(r.TimeMark, stamp);
  EXPECT_EQ(r.Stock, stock);

  // One byte short of 41: Read refuses and must leave its output as it was.
  TStructRec kept = r;
  EXPECT_FALSE(TStructRec::Read(std::span(b).first(40), kept));
  EXPECT_EQ(kept, r);
}

class CityGridSlots : public ::testing::Test {
 protected:
  // world_ has to come before grid_: it installs the building and scene tables and holds the item
  // table that Grid() passes on, and it must outlive the grid.
  CityGridWorld world_;
  std::unique_ptr<TArchitectureMng> grid_ = world_.Grid();
  TArchitectureMng& g = *grid_;
  static constexpr uint8_t kArea = 3;  // x 21..54, y 32..46
};

TEST_F(CityGridSlots, AddingTakesTheLowestEmptySlotAndMarksTheFootprint) {
  // Slot 0 asks for the lowest empty slot. The houses take 1 and 2, and removing 1 leaves a gap
  // that the hall fills. The 0 returned is the verdict for success, not a slot number.
  ASSERT_EQ(g.AddBuilding(0, Rec(130, 40, 40), kArea), 0);
  ASSERT_EQ(g.AddBuilding(0, Rec(130, 44, 40), kArea), 0);
  ASSERT_TRUE(g.RemoveBuilding(1));
  ASSERT_EQ(g.AddBuilding(0, Rec(105, 30, 40), kArea), 0);
  EXPECT_EQ(g.BuildingCount, 2);
  EXPECT_EQ(g.Buildings[1].Kind, 105);
  std::map<std::pair<int32_t, int32_t>, uint8_t> taken;
  for (int32_t x = 21; x <= 54; ++x)
    for (int32_t y = 25; y <= 46; ++y)
      if (const uint8_t v = g.OccupantAt({x, y})) taken[{x, y}] = v;
  // A footprint runs from its anchor towards larger x and smaller y: the 2 x 3 hall at (30, 40)
  // covers x 30 to 31 and y 38 to 40.
  const std::map<std::pair<int32_t, int32_t>, uint8_t> expected = {
      {{30, 40}, 1}, {{31, 40}, 1}, {{30, 39}, 1}, {{31, 39}, 1}, {{30, 38}, 1},
      {{31, 38}, 1}, {{44, 40}, 2}, {{45, 40}, 2}, {{44, 39}, 2}, {{45, 39}, 2}};
  EXPECT_EQ(taken, expected);
  EXPECT_EQ(g.FindSlotOfKind(130), 2);
  EXPECT_EQ(g.FindSlotOfKind(0), 0);
  EXPECT_EQ(g.CountOfKind(130), 1);
  EXPECT_EQ(g.SlotState(2), 0);
  EXPECT_EQ(g.SlotState(1), 0);
  EXPECT_EQ(g.SlotState(3), 255);
  EXPECT_EQ(g.SlotState(101), 255);

  ASSERT_TRUE(g.RemoveBuilding(2));
  EXPECT_EQ(g.OccupantAt({44, 40}), 0);
  EXPECT_FALSE(g.RemoveBuilding(2));
  EXPECT_FALSE(g.RemoveBuilding(0));
  EXPECT_FALSE(g.RemoveBuilding(101));
  EXPECT_EQ(g.BuildingCount, 1);
  g.Clear();
  EXPECT_EQ(g.BuildingCount, 0);
  EXPECT_EQ(g.OccupantAt({30, 40}), 0);
  EXPECT_TRUE(g.Buildings[1].Empty());
}

TEST_F(CityGridSlots, AFullCityHasNoFreeSlotEvenWithOneEmpty) {
  for (int32_t s = 1; s <= 100; ++s)
    g.Buildings[size_t(s)].Kind = 99;
  g.Buildings[57].Kind = 0;
  // The count outranks the slots: at 100 the answer is 0 although slot 57 is empty, at 99 the scan
  // finds 57. Both are written by hand here to pull them apart; code that changes one has to
  // change the other.
  g.BuildingCount = 100;
  EXPECT_EQ(g.FirstFreeSlot(), 0);
  EXPECT_EQ(g.AddBuilding(0, Rec(99, 30, 40), kArea), 255);
  g.BuildingCount = 99;
  EXPECT_EQ(g.FirstFreeSlot(), 57);
  g.Buildings[57].Kind = 99;
  EXPECT_EQ(g.FirstFreeSlot(), 0);
}

TEST_F(CityGridSlots, PlacementVerdicts) {
  ASSERT_EQ(g.AddBuilding(5, Rec(130, 40, 40), kArea), 0);
  struct Case {
    const char* What;
    TStructRec R;
    int32_t Slot;
    // True leaves the slot out of the check, so taken slot 5 still gives 0.
    bool Skip;
    uint8_t Verdict;
  };
  // Verdict 0 allows the place, 1 means a cell outside the permitted range, 2 an occupied one, and
  // 255 an unusable slot or a kind without a footprint. The hall must stay three cells from the
  // left edge, 21 + 3 = 24, while the cart may stand at 21. On the right both end at 54 - 3 = 51,
  // so the two-cell hall at 51 already reaches too far.
  const Case cases[] = {
      {"free ground", Rec(105, 30, 40), 0, false, 0},
      {"three cells from the left edge", Rec(105, 24, 40), 0, false, 0},
      {"nearer the left edge", Rec(105, 23, 40), 0, false, 1},
      {"the cart may stand on the left edge", Rec(99, 21, 40), 0, false, 0},
      {"the cart left of the area", Rec(99, 20, 40), 0, false, 1},
      {"up to three cells from the right edge", Rec(99, 51, 40), 0, false, 0},
      {"a footprint reaching beyond it", Rec(105, 51, 40), 0, false, 1},
      {"the cart beyond it too", Rec(99, 52, 40), 0, false, 1},
      {"a footprint above the area", Rec(105, 30, 33), 0, false, 1},
      {"below the area", Rec(99, 30, 47), 0, false, 1},
      {"on another building", Rec(105, 41, 41), 0, false, 2},
      {"touching its corner only", Rec(130, 42, 42), 0, false, 0},
      {"in a slot that is taken", Rec(105, 30, 40), 5, false, 255},
      {"in slot 101", Rec(105, 30, 40), 101, false, 255},
      {"any slot", Rec(105, 30, 40), 5, true, 0},
      {"kind without an element number", Rec(140, 30, 40), 0, false, 255},
      {"element missing", Rec(150, 30, 40), 0, false, 255},
      {"kind not in the table", Rec(777, 30, 40), 0, false, 255},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g.CheckPlace(c.R, c.Slot, kArea, c.Skip), c.Verdict) << c.What;
  EXPECT_EQ(g.CheckPlaceAnySlot(Rec(105, 41, 41), 0, kArea, 0), 2);
  EXPECT_EQ(g.CheckPlace(Rec(105, 30, 40), 0, 0, false), 1) << "area kind 0 is empty here";
  EXPECT_EQ(g.CheckPlace(Rec(105, 30, 40), 0, 9, false), 1) << "no such area kind";
  // Kind 1's area reaches below the plot: the cells there count as taken.
  EXPECT_EQ(g.CheckPlace(Rec(99, 30, 50), 0, 1, false), 2);
  // AddBuilding does not pass the 2 on: the refused place comes back as 255 and nothing is
  // counted.
  EXPECT_EQ(g.AddBuilding(0, Rec(99, 30, 50), 1), 255);
  EXPECT_EQ(g.BuildingCount, 1);
}

TEST_F(CityGridSlots, RoadsBlockBuildingButNotWalking) {
  ASSERT_EQ(g.AddBuilding(1, Rec(117, 30, 40), kArea), 0);  // gate: 30..32
  ASSERT_EQ(g.AddBuilding(2, Rec(122, 35, 40), kArea), 0);
  ASSERT_EQ(g.AddBuilding(3, Rec(130, 40, 40), kArea), 0);
  // Values above the 100 building slots go straight into the cells. For walking, 150 reads as free
  // like gates and roads, while 202 still blocks.
  ASSERT_TRUE(g.SetCellValue({36, 40}, 150));
  ASSERT_TRUE(g.SetCellValue({37, 40}, 202));
  struct Case {
    TPoint Cell;
    uint8_t Stored, Walking;
  };
  const Case cases[] = {{{31, 40}, 1, 0},     {{35, 40}, 2, 0},      {{36, 40}, 150, 0},
                        {{37, 40}, 202, 202}, {{40, 39}, 3, 3},      {{38, 40}, 0, 0},
                        {{20, 40}, 255, 255}, {{55, 40}, 255, 255},  {{30, 24}, 255, 255},
                        {{30, 47}, 255, 255}, {{-5000, 9}, 255, 255}};
  for (const Case& c : cases) {
    EXPECT_EQ(g.OccupantAt(c.Cell), c.Stored) << c.Cell.X << "," << c.Cell.Y;
    EXPECT_EQ(g.OccupantAt(c.Cell, 0, true), c.Walking) << c.Cell.X << "," << c.Cell.Y;
  }
  EXPECT_EQ(g.GridValueAt({16, 16}, 0, true), 0);  // (36, 40)
  EXPECT_EQ(g.CheckPlace(Rec(99, 36, 40), 0, kArea, false), 2) << "a road piece blocks";
  EXPECT_TRUE(g.CellBlocked({36, 40}, kArea, 0));
  EXPECT_FALSE(g.CellBlocked({36, 40}, kArea, 150)) << "the own value is no obstacle";
  EXPECT_TRUE(g.CellBlocked({38, 31}, kArea, 0)) << "outside the area";
  // The last argument is the building's own slot: with 3 its cells do not count against it, with 0
  // they do.
  EXPECT_FALSE(g.FootprintBlocked({}, Rec(130, 40, 40), kArea, 3));
  EXPECT_TRUE(g.FootprintBlocked({}, Rec(130, 40, 40), kArea, 0));
  EXPECT_TRUE(g.FootprintBlocked({}, Rec(140, 30, 35), kArea, 0)) << "no footprint";
  EXPECT_FALSE(g.SetCellValue({20, 40}, 1));
}

TEST_F(CityGridSlots, AFootprintLeavingThePlotStopsWritingThere) {
  TStructRec r = Rec(105, 54, 26);  // (55, 26) lies outside the plot
  // The anchor's row is written first, left to right: (54, 26) is marked, (55, 26) fails and ends
  // the work. What was written stays, so false can leave a partial footprint behind.
  EXPECT_FALSE(g.WriteFootprint(r, 9));
  EXPECT_EQ(g.OccupantAt({54, 26}), 9);
  EXPECT_EQ(g.OccupantAt({54, 25}), 0) << "the row after the outside cell is not reached";
  EXPECT_FALSE(g.WriteFootprint(Rec(150, 30, 40), 9));
  EXPECT_EQ(g.OccupantAt({30, 40}), 0);
}

TEST_F(CityGridSlots, WithoutTheItemTableNoSlotChanges) {
  // Geometry and area are set as in a usable grid; the missing item table alone makes the calls
  // refuse. The record goes into slot 1 by hand because AddBuilding will not place it.
  TArchitectureMng bare;
  bare.SetupGrid(100, 50, 2950, 1800);
  bare.SetAreaRect(3, CityAreaRect(3));
  EXPECT_EQ(bare.AddBuilding(0, Rec(105, 30, 40), kArea), 255);
  bare.Buildings[1] = Rec(105, 30, 40);
  EXPECT_EQ(bare.SlotState(1), 255);
  EXPECT_FALSE(bare.RemoveBuilding(1));
  EXPECT_TRUE(bare.FootprintBlocked({}, Rec(105, 30, 40), kArea, 0));
}

TEST_F(CityGridSlots, UpdatesTouchOnlyTheBuildingNamed) {
  ASSERT_EQ(g.AddBuilding(4, Rec(130, 40, 40, 3), kArea), 0);
  // Kind and slot must both match: slot 4 holds a 130, so an update for 105 changes nothing.
  g.UpdateBuilding(105, 4, 2, 70, 5);
  EXPECT_EQ(g.Buildings[4].State, 1);
  g.UpdateBuilding(130, 4, 6, 70, 0);
  EXPECT_EQ(g.Buildings[4].State, 6);
  EXPECT_EQ(g.Buildings[4].Hp, 70);
  EXPECT_EQ(g.Buildings[4].Level, 3) << "level 0 keeps the level";
  g.UpdateBuilding(130, 4, 1, 80, 4);
  EXPECT_EQ(g.Buildings[4].Level, 4);
  // Kind 0 is also what an empty record carries, so these slots have to be turned away by their
  // number.
  g.UpdateBuilding(0, 0, 1, 1, 1);
  g.UpdateBuilding(0, 101, 1, 1, 1);
  EXPECT_EQ(g.Building(0), nullptr);
  EXPECT_EQ(g.Building(101), nullptr);
  EXPECT_EQ(g.Building(4)->Hp, 80);
}

// A registry holding the one row the city fills.
struct CityGridEntryRows final : registration::StepRegistry {
  std::map<std::string, registration::Action> Rows;
  // Keeps the action instead of running it, so the test decides when a world entry happens.
  void Register(std::string_view key, registration::Action run) override {
    Rows[std::string(key)] = std::move(run);
  }
};

TEST(CityGridEntry, EveryWorldEntryGivesThePlayerAFreshGrid) {
  TPlayer player(0);
  LocalPlayer = &player;
  TEventManage events;
  events.CityStage = 3;
  EventManage = &events;
  EXPECT_EQ(PlayerCityGrid(), nullptr) << "the player's own set-up is no city grid";
  CityGridEntryRows rows;
  RegisterCityGridEntry(rows);
  ASSERT_TRUE(rows.Rows.count("BuildingManager"));
  rows.Rows["BuildingManager"]();
  // The second entry replaces the player's grid, after which this pointer must not be used; the
  // later checks ask PlayerCityGrid() again.
  TArchitectureMng* first = PlayerCityGrid();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->OriginX, -1751);
  EXPECT_EQ(events.CityStage, 1) << "the city kind starts at 1 once the grid exists";
  first->Buildings[3].Kind = 105;
  rows.Rows["BuildingManager"]();
  ASSERT_NE(PlayerCityGrid(), nullptr);
  EXPECT_TRUE(PlayerCityGrid()->Buildings[3].Empty());
  LocalPlayer = nullptr;
  EventManage = nullptr;
  EXPECT_EQ(PlayerCityGrid(), nullptr);
}

}  // namespace

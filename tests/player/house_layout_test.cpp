// The house layout's searches over its furniture entries.
#include <gtest/gtest.h>

#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"

namespace {
namespace house_layout_cases {

constexpr uint16_t kBench = 39075;
constexpr uint16_t kLamp = 39082;
constexpr uint16_t kPicture = 39083;  // hangs on the wall

// Each test gets its own table of three items and an empty layout. home_ keeps the raw pointer
// handed over by SetItemTable, so items_ is declared before it: members die in reverse order, and
// the table outlasts the layout that reads it.
class HouseLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kBench, "Bench");
    AddItem(w, kLamp, "Lamp");
    AddItem(w, kPicture, "Picture").U8(f::FurnitureFlags, 4);
    items_ = LoadItems(w, notices_);
    home_.SetItemTable(items_.get());
    home_.SetupGrid(60, 30, 960, 1472);
    home_.SetViewOrigin(67, -183);
  }
  // Drops the result of AddFurniture, so a refused placement shows up only as a failed lookup
  // later in the test. A base of 0 means the piece stands on no other piece.
  void Place(uint32_t n, uint16_t item, int32_t x, int32_t y, uint8_t floor = 0, uint16_t base = 0,
             uint8_t retained = 0) {
    TGY_FurnitureMng::TPlace p;
    p.X = x;
    p.Y = y;
    p.Floor = floor;
    p.BaseRecord = base;
    p.Retained = retained;
    home_.AddFurniture(n, item, p);
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TGY_FurnitureMng home_;
};

// Slot 0 doubles as the "not found" answer, which is why the furniture is placed from slot 4 up.
// When several pieces match, the lowest slot wins: benches 4 and 7 both fit the first search, and
// passing true as the last argument skips the retained one, leaving 7.
TEST_F(HouseLayoutTest, FindsByFloorDepotAndDistance) {
  Place(4, kBench, 10, 10, 1, 0, 1);  // in the depot
  Place(7, kBench, 10, 10, 1);
  Place(8, kLamp, 13, 13, 1);  // 6 cells away
  Place(9, kLamp, 10, 11, 5);  // another floor
  EXPECT_EQ(home_.FindFurniture(kBench, 1, false), 4);
  EXPECT_EQ(home_.FindFurniture(kBench, 1, true), 7);
  EXPECT_EQ(home_.FindFurniture(kBench, 0, true), 0);
  EXPECT_EQ(home_.FindFurniture(kLamp, TGY_FurnitureMng::kAnyFloor, true), 8);
  EXPECT_EQ(home_.FindFurniture(0, TGY_FurnitureMng::kAnyFloor, false), 0);
  // Distance is the sum of both axes and the limit is inclusive: from (10, 10) to (13, 13) is 3 +
  // 3 = 6, found at 6 and not at 5. Lamp 9 is only one cell away but is passed over because it
  // stands on floor 5.
  EXPECT_EQ(home_.FindNearby(7, kLamp, 6), 8);
  EXPECT_EQ(home_.FindNearby(7, kLamp, 5), 0);
  EXPECT_EQ(home_.FindNearby(131, kLamp, 6), 0);
  EXPECT_FALSE(home_.AddFurniture(131, kLamp, {}));
}

// A piece counts as stacked through its BaseRecord, whatever its cell. Slots 0 and 131 hold no
// piece here and still answer true, so a true result alone does not prove that something stands on
// the slot.
TEST_F(HouseLayoutTest, StackedPiecesButNotWallPictures) {
  Place(2, kBench, 5, 5);
  Place(3, kPicture, 0, 0, 0, 2);
  EXPECT_FALSE(home_.HasStackedItems(2));
  Place(4, kLamp, 0, 0, 0, 2);
  EXPECT_TRUE(home_.HasStackedItems(2));
  EXPECT_TRUE(home_.HasStackedItems(0));
  EXPECT_TRUE(home_.HasStackedItems(131));
}

// The player's set-up: 60 x 30 cells over a 1472 x 960 map, the upper
// floors' origin.
TEST_F(HouseLayoutTest, CellsAndMapPixelsBothWays) {
  // A layout of its own is needed because the fixture passes the last two sizes to SetupGrid in
  // the opposite order, which would give other reference values.
  TGY_FurnitureMng home;
  home.SetupGrid(60, 30, 1472, 960);
  EXPECT_EQ(home.GridColumns, 57);
  EXPECT_EQ(home.GridRows, 57);
  // Checks two values in one number: RefX is -960 and RefY is -375. With the offsets added on the
  // next line the view origin becomes (-893, -558), the two constants in the third case below.
  EXPECT_EQ(home.RefX * 10000 - home.RefY, -960 * 10000 + 375);
  home.SetViewOrigin(home.RefX + 67, home.RefY - 183);
  // Across is 30 * (57 + x - y) - 893 and down is 15 * (x + y - 2) - 558, less 30 for each level
  // above 1. Cell (27, 15) gives 30 * 69 - 893 = 1177 and 15 * 40 - 558 = 42; level 3 lifts that
  // by 60 to -18. Cells outside the accepted range give (-1, -1).
  struct Case {
    int32_t x, y, level, px, py;
  } cases[] = {{27, 15, 1, 1177, 42},
               {27, 15, 3, 1177, -18},
               {44, 50, 1, 30 * (57 + 44 - 50) - 893, 15 * 92 - 558},
               {-1, 4, 1, -1, -1},
               {3, 1001, 1, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    EXPECT_EQ(home.CellToScreen(c.x, c.y, c.level), (TPoint{c.px, c.py}));
    // The way back assumes level 1, so a pixel taken from level 3 would land in another cell:
    // (1177, -18) reads as (25, 13). The refused cells have no pixel to convert.
    if (c.px >= 0 && c.level == 1) {
      EXPECT_EQ(home.ScreenToCell(c.px, c.py), (THouseCell{c.x, c.y, 1}));
      // One pixel either side of the top vertex lies in the upper neighbours.
      EXPECT_EQ(home.ScreenToCell(c.px - 1, c.py), (THouseCell{c.x - 1, c.y, 1}));
      EXPECT_EQ(home.ScreenToCell(c.px + 1, c.py), (THouseCell{c.x, c.y - 1, 1}));
    }
  }
}

// Kind 0 means that the cell belongs to no area of that floor. The pairs sit on either side of an
// edge, such as x 29 and 28 on floor 1. Kind lookup and rectangle do not share all their edges:
// (26, 22) on floor 6 is kind 7, while the rectangle of kind 7 begins at (27, 23). An unknown kind
// has an empty rectangle.
TEST_F(HouseLayoutTest, FloorKindsOfCells) {
  struct Case {
    int32_t x, y;
    uint8_t floor, kind;
  } cases[] = {{29, 38, 1, 1}, {28, 38, 1, 0}, {30, 33, 0, 2}, {30, 28, 0, 3},
               {30, 26, 0, 0}, {31, 40, 5, 4}, {31, 30, 5, 5}, {42, 15, 5, 6},
               {43, 40, 5, 0}, {26, 22, 6, 7}, {39, 22, 6, 0}, {30, 30, 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(FloorKindAt(c.x, c.y, c.floor), c.kind) << c.x << "," << c.y << " " << int(c.floor);
  EXPECT_EQ(FloorAreaRect(7), (TRect{27, 23, 38, 34}));
  EXPECT_EQ(FloorAreaRect(8), TRect{});
}

class HousePlacementTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kTable = 39085;  // 2 x 1, supports, lifts
  static constexpr uint16_t kVase = 39086;   // needs support above level 1
  static constexpr uint16_t kBed = 39087;    // 2 x 2, cannot turn
  static constexpr uint16_t kShelf = 39088;  // 3 x 1, 3 levels
  static constexpr uint16_t kClock = 39089;  // wall-hung at level 2
  static constexpr uint16_t kPad = 39052;    // no footprint
  void SetUp() override {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // Width goes into PlaceByte2 and depth into PlaceByte1, so filling them in numeric order would
    // make the 2 x 1 table 1 x 2. A turned value of 0 marks a piece that cannot turn, as the bed
    // shows. Flags are 1 for a supporter, 2 for needing support and 4 for hanging on a wall.
    const auto piece = [&](uint16_t id, uint8_t wide, uint8_t deep, uint8_t high, uint8_t flags,
                           uint16_t turned) {
      AddItem(w, id, "Piece")
          .U8(f::PlaceByte2, wide)
          .U8(f::PlaceByte1, deep)
          .U8(f::PlaceByte3, high)
          .U8(f::FurnitureFlags, flags)
          .U16(f::PlaceWord1, 7000)
          .U16(f::PlaceWord2, turned);
    };
    piece(kTable, 2, 1, 1, 1, 7001);
    piece(kVase, 1, 1, 1, 2, 7001);
    piece(kBed, 2, 2, 1, 0, 0);
    piece(kShelf, 3, 1, 3, 0, 7001);
    piece(kClock, 1, 1, 1, 4, 7001);
    piece(kPad, 1, 1, 1, 0, 7001);
    piece(39367, 1, 1, 1, 0, 7001);
    items_ = LoadItems(w, notices_);
    home_.SetItemTable(items_.get());
    home_.SetupGrid(60, 30, 1472, 960);
    // Only floor 0 receives a kind and a rectangle here. Tests that need another floor must set
    // both themselves or write records directly with PutRecord.
    home_.FloorKinds[0] = 3;
    home_.SetFloorRect(0, FloorAreaRect(3));
  }
  // Leaves Floor at its default, which the tests rely on as floor 0; a piece for another floor has
  // its Floor set afterwards.
  static TFurnitureRec Rec(uint16_t item, int32_t x, int32_t y, int32_t z, uint8_t rotation = 0) {
    TFurnitureRec r;
    r.ItemId = item;
    r.X = x;
    r.Y = y;
    r.Z = z;
    r.Rotation = rotation;
    return r;
  }
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TGY_FurnitureMng home_;
};

// This AddFurniture overload returns 0 for success, while the one taking a TPlace returns false
// for a refusal, so the two results must not be tested alike. Each covered cell holds the slot
// number: the turned shelf fills (30, 30) to (30, 32) on levels 1 to 3. An empty cell reads 0 and
// a floor without a grid 255.
TEST_F(HousePlacementTest, PlacingMarksTheFootprintAndRemovingClearsIt) {
  ASSERT_EQ(home_.AddFurniture(5, Rec(kShelf, 30, 30, 1, 1), false), 0);
  for (int32_t z = 1; z <= 3; ++z) {
    EXPECT_EQ(home_.GridValueAt(30, 32, z, 0), 5);  // turned: 1 wide, 3 deep
    EXPECT_EQ(home_.GridValueAt(31, 30, z, 0), 0);
  }
  EXPECT_EQ(home_.GridValueAt(30, 30, 4, 0), 0);
  EXPECT_EQ(home_.GridValueAt(30, 30, 1, 2), 255) << "floor 2 has no grid";
  EXPECT_EQ(home_.Count, 1);
  EXPECT_EQ(home_.ItemOf(5), kShelf);
  EXPECT_EQ(home_.FurnitureAt(30, 32, 0), 5);
  EXPECT_EQ(home_.FurnitureAt(30, 32, 5), 0) << "outside floor 5's rectangle";
  EXPECT_TRUE(home_.RemoveFurniture(5));
  EXPECT_EQ(home_.GridValueAt(30, 32, 2, 0), 0);
  EXPECT_EQ(home_.Count, 0);
  EXPECT_FALSE(home_.RemoveFurniture(5));
}

// Results are 0 for allowed, 1 for off the area, 2 for occupied, 3 for a piece that cannot turn
// and 255 for other refusals. The table holds (30, 30) and (31, 30); a bed at (31, 29) covers
// columns 31 to 32 and rows 29 to 30, so they share (31, 30). A bed at x 44 is refused for its
// second column, 45.
TEST_F(HousePlacementTest, PlacementRefusals) {
  ASSERT_EQ(home_.AddFurniture(1, Rec(kTable, 30, 30, 1), false), 0);
  struct Case {
    const char* Name;
    TFurnitureRec Rec;
    uint32_t Slot;
    uint8_t Result;
  } cases[] = {
      {"free cells", Rec(kBed, 33, 30, 1), 0, 0},
      {"overlaps the table", Rec(kBed, 31, 29, 1), 0, 2},
      {"slot taken", Rec(kBed, 33, 30, 1), 1, 255},
      {"slot 131", Rec(kBed, 33, 30, 1), 131, 255},
      {"unknown item", Rec(39999, 33, 30, 1), 0, 255},
      {"x past 1000", Rec(kBed, 1001, 30, 1), 0, 255},
      {"origin off the area", Rec(kBed, 28, 30, 1), 0, 1},
      {"far corner off the area", Rec(kBed, 44, 30, 1), 0, 1},
      // The turn test comes before any footprint test.
      {"cannot turn", Rec(kBed, 31, 29, 1, 1), 0, 3},
      {"all-zero cell skips the area", Rec(kPad, 0, 0, 0), 0, 0},
      {"wall piece against the area's top edge", Rec(kClock, 35, 27, 2), 0, 0},
      {"wall piece without a wall", Rec(kClock, 35, 30, 2), 0, 255},
  };
  for (const Case& c : cases)
    EXPECT_EQ(home_.ValidatePlace(c.Rec, c.Slot, true), c.Result) << c.Name;
  // The wall behind it makes the clock hang.
  home_.SetCellValue(35, 29, 2, TGY_FurnitureMng::kAdornment, 0);
  // The same record was refused with 255 in the last case. The wall is looked for one row up, at y
  // - 1, on the clock's own level.
  EXPECT_EQ(home_.ValidatePlace(Rec(kClock, 35, 30, 2), 0, true), 0);
}

// On floor 5 a wall piece looks for its wall inside the room the local
// player stands in: the room's own edge needs no wall.
TEST_F(HousePlacementTest, WallPiecesOnFloorFiveUseThePlayersRoom) {
  home_.FloorKinds[5] = 6;
  home_.SetFloorRect(5, FloorAreaRect(6));
  TFurnitureRec clock = Rec(kClock, 35, 39, 2);
  clock.Floor = 5;
  auto player = std::make_unique<TPlayer>(0);
  LocalPlayer = player.get();
  struct Case {
    const char* Name;
    uint8_t Floor;
    int32_t X, Y;
    uint8_t Result;
  } cases[] = {
      {"front room: row 39 is its edge", 5, 35, 45, 0},
      {"middle room: row 38 lies inside", 5, 35, 30, 255},
      {"back room", 5, 35, 20, 255},
      {"another floor: the floor's rectangle", 0, 35, 45, 255},
  };
  for (const Case& c : cases) {
    // Half a cell down from the cell's top corner lies inside it.
    const TPoint at = player->HomeLayout->CellToScreen(c.X, c.Y, 1);
    player->PosX = at.X;
    player->PosY = at.Y + 15;
    player->FloorKind = c.Floor;
    EXPECT_EQ(LocalPlayerCell(), MakePoint3(c.X, c.Y, 0)) << c.Name;
    EXPECT_EQ(home_.ValidatePlace(clock, 0, true), c.Result) << c.Name;
  }
  // The global must not keep pointing at a player that dies with this test. It also covers the
  // case with no local player: the cell is the default one and the clock finds no room edge to
  // hang on.
  LocalPlayer = nullptr;
  EXPECT_EQ(LocalPlayerCell(), THouseCell{});
  EXPECT_EQ(home_.ValidatePlace(clock, 0, true), 255);
}

// The vase on level 2 rests over the table's first cell, which blocks the table's removal but not
// its own. StackOn returns the position taken in the stack, counted from 1, and 0 when refused, as
// for slot 99, which is empty. Slots 3 and 4 are in use, so the first free slot is 1.
TEST_F(HousePlacementTest, FreeSlotStacksAndItemsOnTop) {
  ASSERT_EQ(home_.AddFurniture(3, Rec(kTable, 30, 30, 1), false), 0);
  ASSERT_EQ(home_.AddFurniture(4, Rec(kVase, 30, 30, 2), false), 0);
  EXPECT_TRUE(home_.HasItemsOnTop(3));
  EXPECT_EQ(home_.CheckRemovable(3), 255);
  EXPECT_FALSE(home_.RemoveFurniture(3));
  EXPECT_EQ(home_.CheckRemovable(4), 0);
  // Stacking: the tenth slot is the last; onto a stacked record gives 0.
  home_.PutRecord(20, Rec(kPad, 0, 0, 0));
  EXPECT_EQ(home_.StackOn(20, 3), 1);
  EXPECT_EQ(home_.Records[20].StandsOn, 3);
  home_.PutRecord(21, Rec(kPad, 0, 0, 0));
  EXPECT_EQ(home_.StackOn(21, 20), 0);
  EXPECT_EQ(home_.StackOn(21, 99), 0);
  // FreeSlot is 0 at count 130 even with an empty slot.
  EXPECT_EQ(home_.FreeSlot(), 1);
  home_.Count = 130;
  EXPECT_EQ(home_.FreeSlot(), 0);
}

// A vase needs supporters under every cell above level 1.
TEST_F(HousePlacementTest, MovesNeedSupportAndKeepTheirOwnCells) {
  ASSERT_EQ(home_.AddFurniture(3, Rec(kTable, 30, 30, 1), false), 0);
  ASSERT_EQ(home_.AddFurniture(4, Rec(kVase, 34, 34, 1), false), 0);
  // The table covers x 30 and 31, so a vase on level 2 is held up at 31 and has nothing under it
  // at 32. On level 1 it needed no support.
  EXPECT_EQ(home_.ValidateMove(4, Rec(kVase, 31, 30, 2)), 0);
  EXPECT_EQ(home_.ValidateMove(4, Rec(kVase, 32, 30, 2)), 255) << "nothing below";
  // A piece may move onto cells it holds itself.
  EXPECT_EQ(home_.ValidateMove(3, Rec(kTable, 29, 30, 1)), 0);
  EXPECT_EQ(home_.ValidateMove(3, Rec(kTable, 29, 30, 6)), 255);
  EXPECT_EQ(home_.ValidateMove(131, Rec(kTable, 29, 30, 1)), 255);
}

// The viewer sees the pieces of its own floor up to its area kind, and of
// another floor only the kinds 4 and 7 from the right places.
TEST_F(HousePlacementTest, WhichPiecesTheViewerSees) {
  home_.PutRecord(1, Rec(kTable, 35, 45, 1));  // kind 1 on floor 1
  home_.Records[1].Floor = 1;
  const TPoint at = home_.CellToScreen(35, 45, 1);
  home_.ViewerFloor = 1;
  home_.ViewerAreaKind = 1;
  EXPECT_TRUE(home_.IsUtensilShown(1, at.X, at.Y));
  home_.ViewerAreaKind = 0;
  EXPECT_FALSE(home_.IsUtensilShown(1, at.X, at.Y));
  home_.PutRecord(2, Rec(kTable, 35, 45, 1));  // kind 4 on floor 5
  home_.Records[2].Floor = 5;
  // ViewerFloor stays 1 through the checks of piece 2, so it is the area kind, and then
  // ViewerEnclosed, that decides whether the floor 5 piece shows. Slot 131 stays hidden even for
  // an enclosed viewer.
  home_.ViewerAreaKind = 7;
  EXPECT_TRUE(home_.IsUtensilShown(2, at.X, at.Y)) << "seen from floor 6's kind 7";
  home_.ViewerAreaKind = 5;
  EXPECT_FALSE(home_.IsUtensilShown(2, at.X, at.Y));
  home_.ViewerEnclosed = 1;
  EXPECT_TRUE(home_.IsUtensilShown(2, at.X, at.Y));
  EXPECT_FALSE(home_.IsUtensilShown(131, at.X, at.Y));
}

// The item must lie in the row after the shelf, on the same level and with rotation 0. The scan
// stops one column short of the width: a shelf of 3 at x 30 looks at 30 and 31, so x 32 is missed
// although the shelf reaches it.
TEST_F(HousePlacementTest, ASwitchBesideAPiece) {
  home_.PutRecord(1, Rec(kShelf, 30, 40, 1));  // 3 wide: scans (30..31, 41)
  home_.PutRecord(2, Rec(39367, 31, 41, 1, 1));
  EXPECT_FALSE(home_.HasItem39367Beside(1)) << "turned the wrong way";
  home_.Records[2].Rotation = 0;
  EXPECT_TRUE(home_.HasItem39367Beside(1));
  home_.Records[2].X = 32;
  EXPECT_FALSE(home_.HasItem39367Beside(1)) << "past the scanned edge";
  home_.Records[2].X = 31;
  home_.Records[2].Z = 2;
  EXPECT_FALSE(home_.HasItem39367Beside(1)) << "another level";
}

// The id 39052 would turn negative in a signed 16-bit field. Words are stored low byte first, so
// 0x1234 puts 0x34 at byte 37. The fixed offsets 37 and 47 catch a field that moves, which a plain
// round trip would not notice.
TEST(FurnitureRecord, Holds57BytesWithUnsignedIds) {
  TFurnitureRec r;
  r.ItemId = 39052;
  r.X = -2;
  r.Stacked[10] = 0x1234;
  r.Floor = 5;
  r.Tail[5] = 9;
  const std::string bytes = r.Encode();
  ASSERT_EQ(bytes.size(), TFurnitureRec::kBytes);
  EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, 39052);
  EXPECT_EQ(uint8_t(bytes[37]), 0x34);
  EXPECT_EQ(bytes[47], 5);
  const TFurnitureRec back = TFurnitureRec::Decode(bytes);
  EXPECT_EQ(back.ItemId, 39052);
  EXPECT_EQ(back.X, -2);
  EXPECT_EQ(back.Stacked[10], 0x1234);
  EXPECT_EQ(back.Tail[5], 9);
  // A short block reads its missing bytes as 0.
  EXPECT_EQ(TFurnitureRec::Decode(bytes.substr(0, 2)).ItemId, 39052);
  EXPECT_EQ(TFurnitureRec::Decode(bytes.substr(0, 2)).X, 0);
}

}  // namespace house_layout_cases
}  // namespace

// The floor tiles and wallpapers of the house's areas: what 62/14 and 62/15
// set, and which tiles a frame lays on each floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "items/drag_item.h"
#include "platform/display_globals.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Each test sets coverings on a TUtensilManage, has it draw into the 800 x 600 frame buffer and
// compares the set of coloured points with a set worked out cell by cell. Frame clears the buffer
// and draws, Marks reads points back by exact colour, and AnchorOf turns a house cell into the
// point where its piece should appear. Expected points pass through OnScreen first, because part
// of a floor can lie outside the screen. The code under test reads global pointers, which SetUp
// aims at the fixture's own objects and TearDown clears.
constexpr uint16_t kCarpet = 4500;      // 2 x 2 cells
constexpr uint16_t kTile = 4501;        // 1 x 1
constexpr uint16_t kFlatTile = 4502;    // no width
constexpr uint16_t kWallpaper = 4510;   // its look 4511
constexpr uint16_t kPlainPaper = 4512;  // no look of its own
constexpr uint16_t kLook = 4511;
constexpr uint16_t kShelf = 4520;  // furniture of 3 x 2 cells

// One-pixel pictures: each tile or wall piece marks exactly its anchor.
constexpr fixtures::Rgb kFloorColour{200, 0, 0};
constexpr fixtures::Rgb kLeftColour{0, 0, 200};
constexpr fixtures::Rgb kRightColour{200, 200, 0};
constexpr int32_t kShiftX = 200, kShiftY = 250;

class CoveringsTest : public PicDbTest {
 protected:
  // The order matters: the pictures need the base fixture's PicDB, and SetupHomeLayout is handed
  // ItemTable, so the table has to be loaded and published before the player's layout is built.
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    // The floor items share picture 9100, so one colour finds a tile whichever item laid it. Width
    // goes into PlaceByte2 and depth into PlaceByte1.
    const auto floor = [&](uint16_t id, uint8_t width, uint8_t depth) {
      AddItem(w, id, "Floor")
          .U8(f::PlaceByte2, width)
          .U8(f::PlaceByte1, depth)
          .U16(f::PlaceWord1, 9100);
    };
    floor(kCarpet, 2, 2);
    floor(kTile, 1, 1);
    floor(kFlatTile, 0, 2);
    // This item has a real size and a real picture, so when nothing is drawn for it the item
    // number alone must be the cause.
    AddItem(w, 39062, "NoCarpet")
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte1, 1)
        .U16(f::PlaceWord1, 9100);
    // PlaceWord1 names the picture used along the top row and PlaceWord2 the one used down the
    // left column. Content names the item whose own picture becomes the look.
    AddItem(w, kWallpaper, "Paper")
        .U16(f::PlaceWord1, 9101)
        .U16(f::PlaceWord2, 9102)
        .U16(f::Content, kLook);
    // Content stays unset here, which is what sends SetWallCovering to the default look 39063.
    AddItem(w, kPlainPaper, "Plain").U16(f::PlaceWord1, 9101).U16(f::PlaceWord2, 9102);
    AddItem(w, kLook, "Look").U16(f::PlaceWord1, 9103);
    AddItem(w, 39063, "DefaultLook").U16(f::PlaceWord1, 9104);
    // The shelf's width of 3 and depth of 2 decide how many wall tiles light up in the drag test:
    // three along the back wall, two along the left one.
    AddItem(w, kShelf, "Shelf").U8(f::Kind, 29).U8(f::PlaceByte2, 3).U8(f::PlaceByte1, 2);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    // Pictures are registered under the decimal text of the numbers that the items hold.
    Add("9100", kFloorColour);
    Add("9101", kLeftColour);
    Add("9102", kRightColour);
    Add("9103", {1, 2, 3});
    Add("9104", {4, 5, 6});

    player_.Id = 77;
    player_.MapNo = 63600;
    player_.FloorKind = 1;
    player_.HomeLayout = std::make_unique<TGY_FurnitureMng>();
    SetupHomeLayout(*player_.HomeLayout, ItemTable);
    LocalPlayer = &player_;
    UtensilManage = &manage_;
    pillars_ = std::make_unique<TPillarManage>();
    PillarManage = pillars_.get();
    // The anchors moved up and left as a scrolled view would show them, so
    // the floors land on the 800 x 600 screen.
    for (auto& column : pillars_->PiecePositions)
      for (auto& at : column) {
        // The cast keeps 16 bits, so an anchor closer to the edge than the shift wraps: 150 - 200
        // becomes 65486. That is still off the screen, so OnScreen drops it.
        at.X = uint16_t(at.X - kShiftX);
        at.Y = uint16_t(at.Y - kShiftY);
      }
  }
  // The globals are cleared before the objects behind them go: PillarManage before pillars_ is
  // freed, the others before the members are destroyed.
  void TearDown() override {
    PillarManage = nullptr;
    pillars_.reset();
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }
  void Add(const char* name, fixtures::Rgb colour) {
    PicDB->AddPicture(fixtures::MakeBmp(Solid(1, 1, colour)), name, "", 0, true);
  }
  // The screen points of the frame that hold a colour.
  std::set<std::pair<int32_t, int32_t>> Marks(fixtures::Rgb colour) const {
    // The comparison is exact in the buffer's 16-bit format, so a tile drawn in a changed shade
    // does not count. The drag test relies on this to tell lit tiles from plain ones.
    const uint16_t want = P565(colour.R, colour.G, colour.B);
    std::set<std::pair<int32_t, int32_t>> at;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (FrameBuffer[y * 800 + x] == want) at.emplace(x, y);
    return at;
  }
  // The points of a set that lie on the screen.
  static std::set<std::pair<int32_t, int32_t>> OnScreen(std::set<std::pair<int32_t, int32_t>> at) {
    std::erase_if(at, [](const auto& p) {
      return p.first < 0 || p.first >= 800 || p.second < 0 || p.second >= 600;
    });
    return at;
  }
  // Where the covering of house cell (x, y) marks the frame, Lower below
  // the cell's top vertex.
  std::pair<int32_t, int32_t> AnchorOf(int32_t x, int32_t y, int32_t lower) const {
    // PiecePositions starts at house cell (26, 14), so cell (29, 38) is entry [3][24]. A cell left
    // of or above that origin would turn into a huge index through size_t.
    const auto p = pillars_->PiecePositions[size_t(x - 26)][size_t(y - 14)];
    return {p.X, p.Y + lower};
  }
  void Frame() {
    // Without the clearing, points from an earlier Frame in the same test would still be found by
    // Marks.
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    manage_.DrawCoverings();
  }

  // Members are destroyed in reverse order, so the sink outlives the table that was loaded with
  // it.
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TUtensilManage manage_;
  std::unique_ptr<TPillarManage> pillars_;
};

TEST_F(CoveringsTest, ACarpetTilesTheFloorAndAddsARowFlushWithTheBottom) {
  // Floor 1's rectangle is (29, 38)..(44, 50): 16 x 13 cells.
  manage_.SetFloorCovering(kCarpet, 0);
  Frame();
  std::set<std::pair<int32_t, int32_t>> want;
  // Tiles of 2 x 2 fit 8 times across 16 cells, but only 6 times down 13 cells, which leaves row
  // 50 bare.
  for (int32_t j = 0; j < 6; ++j)
    for (int32_t i = 0; i < 8; ++i)
      want.insert(AnchorOf(29 + 2 * i, 38 + 2 * j, 25));
  // The extra row starts at 49 rather than 50, so it covers rows 49 and 50 and overlaps the row
  // laid at 48. The total is 48 + 8 = 56 anchors.
  for (int32_t i = 0; i < 8; ++i)
    want.insert(AnchorOf(29 + 2 * i, 49, 25));
  EXPECT_EQ(want.size(), 56u);
  // This keeps the next check from passing on a nearly empty set if the view were shifted too far.
  EXPECT_GE(OnScreen(want).size(), 50u);
  EXPECT_EQ(Marks(kFloorColour), OnScreen(want));
}

TEST_F(CoveringsTest, NothingIsLaidForTheEmptyCoveringsAZeroSizeOrOffTheFloors) {
  const struct {
    uint16_t item;
    uint8_t floor;
    uint16_t map;
  } cases[] = {
      {0, 1, 63600},       {39062, 1, 63600}, {kFlatTile, 1, 63600},
      {kCarpet, 2, 63600}, {kCarpet, 1, 100},
  };
  for (const auto& c : cases) {
    // The item is written straight into the array, so the draw itself has to reject it. The first
    // three cases vary the item, the fourth the floor and the last the map.
    manage_.FloorCoverings[0] = c.item;
    player_.FloorKind = c.floor;
    player_.MapNo = c.map;
    Frame();
    EXPECT_TRUE(Marks(kFloorColour).empty()) << c.item << " floor " << int(c.floor);
  }
}

TEST_F(CoveringsTest, TheBandsOfTheUpperFloorsFollowTheGround) {
  player_.FloorKind = 5;
  for (uint8_t kind = 1; kind <= 4; ++kind)
    manage_.SetFloorCovering(kTile, kind);
  // Ground 10191 shows band 1 alone, 10003 adds band 4, 10005 adds band 2, and 10196 adds bands 2
  // and 3.
  const struct {
    uint16_t ground;
    int32_t tiles;  // 144 for each band laid
  } cases[] = {{10191, 144}, {10003, 2 * 144}, {10196, 3 * 144}, {10005, 2 * 144}};
  for (const auto& c : cases) {
    manage_.GroundPicture = c.ground;
    Frame();
    std::set<std::pair<int32_t, int32_t>> want;
    // Bands 1 to 3 stack without a gap, from row 50 up to row 15. Band 4 shares cells with band 2,
    // but no ground lays both, so each laid band adds a full 12 x 12 = 144 points.
    const struct {
      int32_t kind, left, top;
    } bands[] = {{1, 31, 39}, {2, 31, 27}, {3, 31, 15}, {4, 27, 23}};
    for (const auto& b : bands) {
      const bool laid = b.kind == 1 || (b.kind == 2 && c.ground != 10191 && c.ground != 10003) ||
                        (b.kind == 3 && c.ground == 10196) || (b.kind == 4 && c.ground == 10003);
      if (!laid) continue;
      for (int32_t y = b.top; y < b.top + 12; ++y)
        for (int32_t x = b.left; x < b.left + 12; ++x)
          want.insert(AnchorOf(x, y, 25));
    }
    EXPECT_EQ(want.size(), size_t(c.tiles)) << c.ground;
    EXPECT_EQ(Marks(kFloorColour), OnScreen(want)) << c.ground;
  }
}

TEST_F(CoveringsTest, WallpaperRunsAlongTheTopRowAndTheLeftColumn) {
  manage_.SetWallCovering(kWallpaper, 0);
  // The look is the item named by the paper's Content, and the look picture comes from that item's
  // PlaceWord1, not from the paper.
  EXPECT_EQ(manage_.WallLooks[0], kLook);
  EXPECT_EQ(manage_.WallLookPicture, PicDB->IndexOfName("9103"));
  Frame();
  std::set<std::pair<int32_t, int32_t>> top, left;
  for (int32_t x = 29; x <= 44; ++x)
    top.insert(AnchorOf(x, 38, 15));
  for (int32_t y = 38; y <= 50; ++y)
    left.insert(AnchorOf(29, y, 15));
  // The right-wall picture is drawn after the left one at the corner.
  top.erase(AnchorOf(29, 38, 15));
  EXPECT_EQ(Marks(kLeftColour), OnScreen(top));
  EXPECT_EQ(Marks(kRightColour), OnScreen(left));

  // Item 39299 is no wallpaper.
  manage_.WallCoverings[0] = 39299;
  Frame();
  EXPECT_TRUE(Marks(kLeftColour).empty());
  EXPECT_EQ(manage_.WallPictureLeft, -1);
}

TEST_F(CoveringsTest, APieceDraggedToAWallLightsTheTilesItWouldHangOn) {
  manage_.SetWallCovering(kWallpaper, 0);
  TFq_DragItem drag;
  // The global points at a local object and is cleared by the last statement. An ASSERT that
  // returned early would leave it dangling, so the checks here are EXPECTs.
  DragItem = &drag;
  drag.ItemId = kShelf;
  drag.Visible = true;
  // A lit tile is one that was drawn but not in its plain colour: its point is missing from Marks
  // and yet not zero. The cells are clipped to the screen first and must not all vanish, or the
  // loop would check nothing.
  const auto lit = [this](fixtures::Rgb colour, std::set<std::pair<int32_t, int32_t>> cells) {
    std::set<std::pair<int32_t, int32_t>> plain = Marks(colour);
    cells = OnScreen(cells);
    EXPECT_FALSE(cells.empty());
    for (const auto& c : cells) {
      EXPECT_FALSE(plain.count(c)) << c.first << "," << c.second << " is lit";
      EXPECT_NE(FrameBuffer[c.second * 800 + c.first], 0) << c.first << "," << c.second;
    }
  };
  // Against the back wall: three tiles across from the target cell.
  drag.TargetCell = {31, 38, 1};
  Frame();
  lit(kLeftColour, {AnchorOf(31, 38, 15), AnchorOf(32, 38, 15), AnchorOf(33, 38, 15)});
  EXPECT_TRUE(Marks(kLeftColour).count(AnchorOf(34, 38, 15))) << "beyond the piece";
  // Against the left wall: two tiles down.
  drag.TargetCell = {29, 41, 1};
  Frame();
  lit(kRightColour, {AnchorOf(29, 41, 15), AnchorOf(29, 42, 15)});
  EXPECT_TRUE(Marks(kRightColour).count(AnchorOf(29, 43, 15)));
  // Off the walls, or a drag of no furniture, lights nothing.
  drag.TargetCell = {35, 45, 1};
  Frame();
  // A lit tile would drop out of Marks, so the count with the piece in mid-floor is compared with
  // the count when no drag shows.
  const auto plainLeft = Marks(kLeftColour).size();
  drag.Visible = false;
  Frame();
  EXPECT_EQ(Marks(kLeftColour).size(), plainLeft);
  DragItem = nullptr;
}

TEST_F(CoveringsTest, WallLooksByKind) {
  manage_.SetWallCovering(kPlainPaper, 2);
  EXPECT_EQ(manage_.WallLooks[2], 39063) << "a paper without a look shows the default";
  EXPECT_EQ(manage_.WallLookPicture, PicDB->IndexOfName("9104"));
  manage_.SetWallCovering(kWallpaper, 3);
  // Taking the paper away leaves look 39300 and both wall pictures at -1, unlike a paper without a
  // look, which gets 39063.
  manage_.SetWallCovering(0, 3);
  EXPECT_EQ(manage_.WallLooks[3], 39300);
  EXPECT_EQ(manage_.WallPictureLeft, -1);
  EXPECT_EQ(manage_.WallPictureRight, -1);
  // An unknown kind is area 0.
  manage_.SetWallCovering(kWallpaper, 9);
  manage_.SetFloorCovering(kCarpet, 9);
  EXPECT_EQ(manage_.WallCoverings[0], kWallpaper);
  EXPECT_EQ(manage_.FloorCoverings[0], kCarpet);
  manage_.ResetHouse();
  // After a reset area 0 holds look 39300 while the other four hold 0.
  EXPECT_EQ(manage_.WallLooks, (std::array<uint16_t, 5>{39300, 0, 0, 0, 0}));
  EXPECT_EQ(manage_.FloorCoverings[0], 0);
}

// The house pictures of the event scenes: none at creation, each group
// loaded from its items' view pictures, a group that holds one kept.
TEST_F(CoveringsTest, HousePicturesLoadOnlyTheMissingGroups) {
  for (const auto& group : manage_.HousePictures)
    for (const int32_t picture : group)
      EXPECT_EQ(picture, -1);
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  namespace f = tables::item_field;
  AddItem(w, 39033, "A1").U16(f::PlaceWord1, 9101);
  // This one item feeds two groups: its PlaceWord2 goes to group 1 and its PlaceWord1 to group 2,
  // both at index 1.
  AddItem(w, 39041, "BC1").U16(f::PlaceWord1, 9101).U16(f::PlaceWord2, 9102);
  AddItem(w, 39037, "D1").U16(f::PlaceWord1, 9103);
  AddItem(w, 39063, "D5").U16(f::PlaceWord1, 9104);
  // The assignment frees the table that ItemTable still points to, so the pointer is renewed
  // straight after.
  items_ = LoadItems(w, notices_);
  ItemTable = items_.get();
  const int32_t left = PicDB->IndexOrLoad("9101"), right = PicDB->IndexOrLoad("9102");
  const int32_t d1 = PicDB->IndexOrLoad("9103"), d5 = PicDB->IndexOrLoad("9104");
  // A failed load would give -1, the same value as an empty entry, and the group checks could then
  // pass for the wrong reason.
  ASSERT_GE(std::min({left, right, d1, d5}), 0);
  manage_.LoadMissingHousePictures();
  using Group = std::array<int32_t, 6>;
  EXPECT_EQ(manage_.HousePictures[0], (Group{-1, left, -1, -1, -1, -1}));
  EXPECT_EQ(manage_.HousePictures[1], (Group{-1, right, -1, -1, -1, -1}));
  EXPECT_EQ(manage_.HousePictures[2], (Group{-1, left, -1, -1, -1, -1}));
  EXPECT_EQ(manage_.HousePictures[3], (Group{-1, d1, -1, -1, -1, d5}));

  // The value is deliberately not the one a load would give, which is left, so a reload of group 0
  // would show. Group 3 is emptied and has to fill again.
  manage_.HousePictures[0][1] = right;  // loaded: kept as it is
  manage_.HousePictures[3].fill(-1);
  manage_.LoadMissingHousePictures();
  EXPECT_EQ(manage_.HousePictures[0][1], right);
  EXPECT_EQ(manage_.HousePictures[3][1], d1);
}

}  // namespace

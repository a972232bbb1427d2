// The house floor drawn cell by cell: furniture slices along the near
// edges, the actors standing among them, staircases.
#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/players_array.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "world/actor_set.h"
#include "world/house_pass.h"
#include "world/map.h"

namespace {

constexpr uint16_t kDrawnBed = 39100;  // 2 cells along x, 3 along y
constexpr uint16_t kStairs = 39500;
constexpr uint16_t kDoor = 39224;

std::vector<std::string> seen;

// Tells which figure a role layer was drawn for.
class FigureRecorder : public TRoleDrawer {
 public:
  std::map<const THuman*, std::string> Tags;
  std::vector<uint16_t> LocalPictures;  // the local player's body picture as drawn
  bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t&, uint8_t&, THuman& actor, uint8_t,
                uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    const auto it = Tags.find(&actor);
    const std::string tag = it == Tags.end() ? "?" : it->second;
    if (seen.empty() || seen.back() != tag) seen.push_back(tag);
    if (tag == "L") LocalPictures.push_back(actor.BodyPicture);
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
  bool LoadActionFrames(std::string_view, int32_t, uint8_t, uint8_t, int32_t&, int32_t&) override {
    return false;
  }
  void MarkHovered(std::string_view) override {}
};

class HouseDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    SetRoleDrawer(&recorder_);
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kDrawnBed).U8(f::PlaceByte2, 2).U8(f::PlaceByte1, 3);
    AddItem(w, kStairs).U16(f::PlaceWord1, 111).U16(f::PlaceWord2, 222);
    AddItem(w, kDoor);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    SceneMap = &map_;
    local_.CharId = 5;
    local_.SceneNumber = 10001;
    LocalPlayer = &local_;
    Drawable(local_, "L", 31, 23);  // in front of the bed's far corner
    THousePassLinks& l = HousePassLinks();
    l.CellAt = [this](int32_t x, int32_t, int32_t& column, int32_t& row) {
      const auto it = cells_.find(x);
      if (it == cells_.end()) return false;
      column = it->second.first;
      row = it->second.second;
      return true;
    };
    l.Layout = [](uint16_t record, THouseLayout& out) {
      if (record != 1) return false;
      out = THouseLayout{kDrawnBed, 30, 20, 1, 0, 0};
      return true;
    };
    l.FloorRect = [](uint8_t) { return TRect{27, 15, 44, 50}; };
    l.GridValueAt = [this](uint8_t, int32_t x, int32_t y, int32_t level) {
      return Grid(x, y, level);
    };
    l.DrawSlice = [](uint16_t r, int32_t dx, int32_t dy) {
      seen.push_back("s" + std::to_string(r) + ":" + std::to_string(dx) + "." + std::to_string(dy));
    };
    l.DrawPiece = [](uint16_t r) { seen.push_back("whole " + std::to_string(r)); };
  }
  void TearDown() override {
    HousePassLinks() = {};
    FreePlayersArray();
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    ItemTable = nullptr;
    SetRoleDrawer(nullptr);
  }
  int32_t Grid(int32_t x, int32_t y, int32_t level) const {
    if (level != 1) return 0;
    if (x >= 30 && x <= 31 && y >= 20 && y <= 22) return 1;
    return stairs_.count({x, y}) ? 201 : 0;
  }
  // Each figure stands at its own x, which the fake grid maps to its cell.
  void Drawable(THuman& a, const std::string& tag, int32_t column, int32_t row) {
    const int32_t x = int32_t(cells_.size()) + 1;
    a.PosX = x;
    a.PosY = 1;
    a.ScreenX = 1;
    a.Vehicle.reset();
    if (a.Kind == 1 || a.Kind == 2) a.PoseFlag8 = 1;
    cells_[x] = {column, row};
    recorder_.Tags[&a] = tag;
  }
  TPlayers& Player(int32_t slot, int32_t column, int32_t row) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = uint32_t(800 + slot);
    set_.HighestSlot = std::max(set_.HighestSlot, slot);
    Drawable(p, "P" + std::to_string(slot), column, row);
    return p;
  }
  void Draw() {
    BinHouseActors(set_);
    ASSERT_TRUE(DrawHouseFloor(set_));
  }

  FigureRecorder recorder_;
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TMap map_;
  TPlayer local_;
  THumManage set_;
  std::map<int32_t, std::pair<int32_t, int32_t>> cells_;
  std::set<std::pair<int32_t, int32_t>> stairs_;
};

TEST_F(HouseDraw, ActorsBehindABedComeBeforeItsFrontSlicesAndThoseInFrontAfter) {
  CreatePlayersArray();
  Player(1, 31, 21);  // behind the bed's front row
  Player(2, 31, 21);  // same cell: list order
  Draw();
  const std::vector<std::string> want{"s1:1.1", "s1:2.1", "s1:1.2", "P1", "P2", "s1:1.3", "L"};
  EXPECT_EQ(seen, want);
}

// On a piece the local player shows its alternate look, and only while it
// is drawn; without one, or off the piece, its own.
TEST_F(HouseDraw, TheLocalPlayerOnAPieceIsDrawnInItsAlternateLook) {
  local_.BodyPicture = 1001;
  local_.BodyType = 1;
  local_.AltBodyPicture = 7007;
  local_.AltBodyType = 3;
  local_.AltPattDigits[0] = 9;
  Draw();
  local_.FurnitureInUse = 1;
  Draw();
  local_.AltBodyPicture = 0;
  Draw();
  EXPECT_EQ(recorder_.LocalPictures, (std::vector<uint16_t>{1001, 7007, 1001}));
  EXPECT_EQ(local_.BodyPicture, 1001);
  EXPECT_EQ(local_.BodyType, 1);
  EXPECT_EQ(local_.PattDigits[0], 4);
  EXPECT_EQ(local_.AltPattDigits[0], 9);
}

TEST_F(HouseDraw, StaircasesTakeTheirPicturesFromTheWordOfTheirQuarter) {
  local_.FloorKind = 5;
  stairs_ = {{33, 40}, {34, 40}, {33, 30}};
  HousePassLinks().StaircaseWord = [](int32_t word) { return word == 2 ? kStairs : uint16_t(0); };
  HousePassLinks().DrawStaircase = [](int32_t x, int32_t y, const std::string& a,
                                      const std::string& b) {
    seen.push_back(std::to_string(x) + "," + std::to_string(y) + " " + a + "/" + b);
  };
  HousePassLinks().GridValueAt = [this](uint8_t, int32_t x, int32_t y, int32_t level) {
    return level == 1 && stairs_.count({x, y}) ? 201 : 0;
  };
  Draw();
  // The second picture only where the stair goes on to the right; the
  // upper quarter's word names no item.
  EXPECT_EQ(seen, (std::vector<std::string>{"L", "33,30 0/0", "33,40 111/222", "34,40 111/111"}));
}

// Standing in area 4 of floor 5, the staircase shows that area: the house
// layout's floor 5 takes its rectangle, unless the area is unknown.
TEST_F(HouseDraw, TheStaircaseGivesFloor5TheRectangleOfTheAreaStoodIn) {
  local_.FloorKind = 5;
  ASSERT_TRUE(local_.HomeLayout);
  const TRect area4{10, 11, 30, 31};
  HousePassLinks().AreaOf = [](int32_t, int32_t) { return uint8_t(4); };
  HousePassLinks().AreaRect = [&](uint8_t kind) { return kind == 4 ? area4 : TRect{}; };
  BinHouseActors(set_);
  DrawHouseFloor(set_);  // then ends: no ground picture for the floor below
  EXPECT_EQ(local_.HomeLayout->FloorRects[5], area4);
  HousePassLinks().AreaRect = nullptr;
  BinHouseActors(set_);
  DrawHouseFloor(set_);
  EXPECT_EQ(local_.HomeLayout->FloorRects[5], area4);
}

// A door standing on row 39 shuts in a player of the front room (or of
// floor 6's room), and no one elsewhere.
TEST_F(HouseDraw, ADoorOnRow39EnclosesAPlayerOfTheFrontRoom) {
  ASSERT_TRUE(local_.HomeLayout);
  const struct {
    int32_t DoorRow;
    uint8_t Area;
    uint8_t Enclosed;
  } cases[] = {{39, 4, 1}, {39, 7, 1}, {39, 5, 0}, {38, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.DoorRow << " area " << int(c.Area));
    HousePassLinks().AreaOf = [&](int32_t, int32_t) { return c.Area; };
    HousePassLinks().Layout = [&](uint16_t record, THouseLayout& out) {
      if (record != 2) return false;
      out = THouseLayout{kDoor, 35, c.DoorRow, 1, 0, 0};
      return true;
    };
    HousePassLinks().GridValueAt = [&](uint8_t, int32_t x, int32_t y, int32_t level) {
      return level == 1 && x == 35 && y == c.DoorRow ? 2 : 0;
    };
    local_.HomeLayout->ViewerEnclosed = 1 - c.Enclosed;
    Draw();
    EXPECT_EQ(local_.HomeLayout->ViewerEnclosed, c.Enclosed);
  }
}

TEST_F(HouseDraw, AGroundPictureThatCannotBeLoadedEndsThePass) {
  EXPECT_FALSE(ChooseHouseGround("10193")) << "no picture database";
}

}  // namespace

namespace {

// The seat 39025 with the local player seated on it: strips of the seat's
// picture over its edge slices and over the player on the diagonal.
class SeatDraw : public PicDbTest {
 protected:
  void TearDown() override {
    HousePassLinks() = {};
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }
};

TEST_F(SeatDraw, TheSeatedOwnerShowsBetweenTheSeatsStrips) {
  namespace f = tables::item_field;
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 39025).U8(f::PlaceByte2, 2).U8(f::PlaceByte1, 2);
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  Write("Pic/seat.Bmg", fixtures::MakePackFirstFormat({{"seat.bmp", Bmp(300, 300, {200, 0, 0})}}));
  PicDB->OpenPack(ExeDir + "pic\\seat.Bmg");
  const int32_t seat = PicDB->IndexOfName("seat");
  ASSERT_GE(seat, 0);
  TPlayer local(0);
  local.FurnitureInUse = 1;
  LocalPlayer = &local;
  THousePassLinks& l = HousePassLinks();
  l.Layout = [](uint16_t record, THouseLayout& out) {
    out = THouseLayout{39025, 30, 20, 1, 0, 0};
    return record == 1;
  };
  l.FloorRect = [](uint8_t) { return TRect{27, 15, 44, 50}; };
  l.GridValueAt = [](uint8_t, int32_t x, int32_t y, int32_t level) {
    return level == 1 && x >= 30 && x <= 31 && y >= 20 && y <= 21 ? 1 : 0;
  };
  l.PieceObject = [seat](uint16_t, int32_t& x, int32_t& y, int32_t& picture) {
    x = 400;
    y = 300;
    picture = seat;
    return true;
  };
  THumManage set;
  BinHouseActors(set);
  ASSERT_EQ(set.House.Count, 1);
  EXPECT_EQ(set.House.Entries[1].CellX, 30) << "seated at the anchor cell";
  ASSERT_TRUE(DrawHouseFloor(set));
  // Slice (2, 1): 30 columns from 180 at x 430; slice (1, 2): from 90 at
  // x 340; the diagonal cell's 60 columns over the player at x 370.
  std::vector<int32_t> columns;
  for (int32_t x = 300; x < 500; ++x)
    if (Fb(x, 200) != 0) columns.push_back(x);
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns.front(), 340);
  EXPECT_EQ(columns.back(), 459);
  EXPECT_EQ(columns.size(), 120u);
  EXPECT_EQ(Fb(400, 164), 0) << "the strips start 135 above the piece";
  EXPECT_NE(Fb(400, 165), 0);
}

}  // namespace

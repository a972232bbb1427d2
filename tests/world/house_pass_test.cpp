// The house floors: actors binned by the cell they stand in, and the text
// walk over the cells with the piece captions and goods labels.
#include "world/house_pass.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "player/local_player.h"
#include "tests/support/item_fixture.h"
#include "tests/world/recording_actors.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/map.h"

namespace {

namespace f = tables::item_field;

using recording::drawn;
using recording::RecLocal;
using recording::RecPlayer;

class HouseRecPet : public TFollowNpc {
 public:
  HouseRecPet() : TFollowNpc(3450, 0) {}
  void DrawHeadTexts(int32_t, int32_t, int32_t) override { drawn.push_back("pet " + Name); }
};

constexpr uint16_t kBed = 39012;    // a container piece, 3 cells along x, 2 along y
constexpr uint16_t kBath = 39025;   // seated at its anchor
constexpr uint16_t kShelf = 39059;  // sells small goods
constexpr uint16_t kStand = 39086;  // sells large goods
constexpr uint16_t kPlain = 39057;  // never labelled

// Layout records by number.
THouseLayout layouts[] = {
    {},
    {},
    {kShelf, 28, 19, 1, 0, 5},
    {kStand, 29, 19, 1, 0, 5},
    {kPlain, 40, 40, 1, 0, 5},
    {kPlain, 30, 20, 2, 0, 5},
    {},
    {kBed, 30, 40, 1, 0, 0},
    {kBath, 35, 45, 1, 0, 0},
};

class HousePass : public ::testing::Test {
 protected:
  HousePass() {
    drawn.clear();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kBed).U8(f::PlaceByte1, 2).U8(f::PlaceByte2, 3);
    AddItem(w, kBath).U8(f::PlaceByte1, 3).U8(f::PlaceByte2, 3);
    AddItem(w, kShelf);
    AddItem(w, kStand);
    AddItem(w, kPlain);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    local_.Name = "Me";
    recording::Speaks(local_);
    recording::KeepsStall(local_);
    local_.CharId = 1;
    local_.SceneNumber = 63501;
    LocalPlayer = &local_;
    THousePassLinks& l = HousePassLinks();
    l.CellAt = [](int32_t x, int32_t y, int32_t& c, int32_t& r) {
      c = x / 10;
      r = y / 10;
      return true;
    };
    l.Layout = [](uint16_t record, THouseLayout& out) {
      if (record >= std::size(layouts) || layouts[record].ItemId == 0) return false;
      out = layouts[record];
      return true;
    };
    recording::WatchNameTags();
  }
  ~HousePass() override {
    SceneMap = nullptr;
    HeadTextLinks() = {};
    HousePassLinks() = {};
    ActorTextLinks() = {};
    FreePlayersArray();
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  RecPlayer& Player(int32_t slot, const std::string& name, int32_t x, int32_t y, uint8_t floor) {
    auto p = std::make_unique<RecPlayer>(slot);
    p->Name = name;
    p->CharId = uint32_t(1000 + slot);
    recording::Speaks(*p);
    recording::KeepsStall(*p);
    p->PosX = x;
    p->PosY = y;
    p->FloorKind = floor;
    RecPlayer& ref = *p;
    PlayersArray[size_t(slot)] = std::move(p);
    set_.HighestSlot = std::max(set_.HighestSlot, slot);
    return ref;
  }
  std::vector<std::string> Binned() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= set_.House.Count; ++i) {
      const THouseEntry& e = set_.House.Entries[size_t(i)];
      out.push_back(std::to_string(e.Kind) + ":" + std::to_string(e.Id) + "@" +
                    std::to_string(e.CellX) + "," + std::to_string(e.CellY));
    }
    return out;
  }
  uint16_t CountAt(int32_t x, int32_t y) const {
    return set_.House.CellCounts[size_t(x - kHouseFirstColumn)][size_t(y - kHouseFirstRow)];
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  recording::BubbleWatch bubbles_;
  RecLocal local_;
  THumManage set_;
};

TEST_F(HousePass, ActorsStandAtTheFarCornerOfTheirPiece) {
  local_.FurnitureInUse = 7;                        // far corner (30 + 3 - 1, 40 + 2 - 1)
  Player(1, "Bather", 0, 0, 0).FurnitureInUse = 8;  // the bath seats at its anchor
  Player(2, "Sleeper", 300, 215, 0);                // under its feet
  Player(3, "Upstairs", 300, 300, 1);               // another floor: not binned
  Player(4, "Landing", 310, 300, 6);                // the stair floors are always binned
  Player(6, "Away", 900, 900, 0);                   // outside the window: listed, never counted
  BinHouseActors(set_);
  EXPECT_EQ(Binned(), (std::vector<std::string>{"1:1@32,41", "2:1@35,45", "2:2@30,21", "2:4@31,30",
                                                "2:6@90,90"}));
  EXPECT_EQ(CountAt(32, 41), 1);
  EXPECT_EQ(CountAt(30, 21), 1);
  EXPECT_EQ(set_.HighestSlot, 6);

  layouts[7].Rotation = 1;  // turned: extents swapped
  BinHouseActors(set_);
  layouts[7].Rotation = 0;
  EXPECT_EQ(Binned().front(), "1:1@31,42");
}

TEST_F(HousePass, TextWalkFollowsTheCellsAndBothFloorParts) {
  local_.FloorKind = 5;
  local_.PosX = 300;
  local_.PosY = 200;
  local_.Pets[1] = std::make_unique<HouseRecPet>();
  local_.Pets[1]->Name = "Kit";
  local_.Pets[1]->CharId = 9;
  local_.Pets[1]->LookReady = 1;
  local_.Pets[1]->PosX = 305;
  local_.Pets[1]->PosY = 205;
  Player(1, "Near", 300, 300, 5);
  Player(2, "Up", 320, 160, 6);   // shown through the stairs only
  Player(3, "Far", 500, 200, 5);  // beyond the walked columns
  THousePassLinks& l = HousePassLinks();
  l.FloorRect = [](uint8_t) { return TRect{27, 19, 44, 50}; };
  l.AreaRect = [](uint8_t kind) { return kind == 7 ? TRect{30, 15, 35, 18} : TRect{}; };
  // The map's ground: the picture with the staircase's second part.
  TMap map(nullptr, "");
  map.Layers[1].Picture = 10003;
  SceneMap = &map;
  l.GridValueAt = [](uint8_t floor, int32_t x, int32_t y, int32_t level) {
    if (floor != 5) return 0;
    if (y == 19 && level == 1) return x == 28 ? 2 : x == 29 ? 3 : 0;
    if (x == 30 && y == 20 && (level == 2 || level == 3)) return 5;
    return 0;
  };
  l.Highlighted = [](uint16_t record) { return record == 5 || record == 4; };
  l.DrawCaption = [](uint16_t record) { drawn.push_back("caption " + std::to_string(record)); };
  l.GoodsOf = [](uint16_t record, int32_t slot) { return record == 2 ? slot * 6 : 1; };
  l.GoodsHighlighted = [](bool large, int32_t goods) { return large || goods == 18; };
  l.DrawGoodsLabel = [](bool large, int32_t goods) {
    drawn.push_back(std::string(large ? "large " : "label ") + std::to_string(goods));
  };
  l.AdornCursor = [](int32_t& x, int32_t& y, int32_t& level) {
    x = 31;
    y = 20;
    level = 1;
    return true;
  };
  l.DrawAdornCursor = [] { drawn.push_back("cursor"); };
  BinHouseActors(set_);
  DrawHouseTexts(set_);
  // The first highlighted goods (slot 3 of the shelf) is labelled and stops
  // the stand's label; the piece spanning two levels is captioned once.
  const std::vector<std::string> want{
      "label 18",  "head Me",           "bubble stall Me", "tag Me",
      "bubble Me", "pet Kit",           "caption 5",       "cursor",
      "head Near", "bubble stall Near", "tag Near",        "bubble Near",
      "head Up",   "bubble stall Up",   "tag Up",          "bubble Up"};
  EXPECT_EQ(drawn, want);

  // A highlighted flat piece of the display list is captioned first and
  // silences the goods labels; off the stairs' picture no second part.
  set_.FurnitureShownCount = 2;
  set_.FurnitureShown[3] = 9;
  set_.FurnitureShown[5] = 4;
  map.Layers[1].Picture = 10193;
  drawn.clear();
  DrawHouseTexts(set_);
  EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 2),
            (std::vector<std::string>{"caption 4", "head Me"}));
  EXPECT_EQ(drawn.back(), "bubble Near");
  SceneMap = nullptr;
}

}  // namespace

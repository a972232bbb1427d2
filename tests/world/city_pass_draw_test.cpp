// The city list drawn: building parts, actors and movers in the gathered
// order between the city layer's steps, the placement strip, the selection
// frames at the buildings' feet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "fixtures/table_writers.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/city_pass.h"
#include "world/map.h"
#include "world/scene_element.h"

namespace {

constexpr uint16_t kDrawnCityMap = 61001;

// Kept outside the fixture because StripElement and the captureless hooks have no pointer to it;
// the order of the log is the order of the draw calls.
std::vector<std::string> seen;

std::string Num(int32_t v) {
  return std::to_string(v);
}

// An element whose strips say where they were drawn.
class StripElement : public TSceElement {
 public:
  void DrawFrame(int32_t x, int32_t y, int32_t strip) override {
    seen.push_back("strip " + Num(strip) + "@" + Num(x) + "," + Num(y));
  }
};

class CityDraw : public ::testing::Test {
 protected:
  CityDraw() : map_(nullptr, "") {
    seen.clear();
    local_.SceneNumber = kDrawnCityMap;
    local_.PosX = 7;
    local_.PosY = 100;
    LocalPlayer = &local_;
    map_.ViewX = 10;
    map_.ViewY = 20;
    SceneMap = &map_;
    element_.PicW = 60;
    element_.PicH = 80;
    element_.OffsetY = 10;
    TCityPassLinks& l = CityPassLinks();
    l.DrawStep = [](int32_t step) { seen.push_back("step " + Num(step)); };
    l.MarkCell = [](int32_t x, int32_t y) { seen.push_back("local@" + Num(x) + "," + Num(y)); };
    l.DrawPart = [](uint8_t kind, int32_t id, int32_t part, int32_t x, int32_t y) {
      seen.push_back(Num(kind) + ":" + Num(id) + "." + Num(part) + "@" + Num(x) + "," + Num(y));
    };
    l.DrawMover = [](uint8_t kind, int32_t id) { seen.push_back(Num(kind) + ":" + Num(id)); };
    // Records 4 and 5 differ in their id alone, 7 against 99. Depths -40 and 60 on y 100 give the
    // keys 60 and 160, and part 2 with depth 0 is not drawn. The point 200,100 less the view 10,20
    // puts the parts at 190,80.
    l.Building = [this](int32_t b, TCityStructure& s) {
      if (b != 4 && b != 5) return false;
      s = TCityStructure{uint16_t(b == 4 ? 7 : 99), 200, 100, {-40, 0, 60}, &element_, 1.5, 3};
      return true;
    };
  }
  // A hook captures this and the globals point at members, so both are dropped here, while the
  // members still exist.
  ~CityDraw() override {
    CityPassLinks() = {};
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    BuildingTable = nullptr;
  }
  // Clearing between the two calls leaves only the draw calls in the log. Hooks must be set before
  // this, since the gathering already reads them.
  void Draw() {
    GatherCityList(set_);
    seen.clear();
    DrawCityList(set_);
  }

  TPlayer local_;
  TMap map_;
  StripElement element_;
  THumManage set_;
};

// Entries of equal key stay in record order, 4 before 5. The walker at y 500 comes after both
// front strips, and MarkCell gets the map position 7,100 without the view taken off.
TEST_F(CityDraw, ActorsAreDrawnBetweenTheStripsAroundThem) {
  CityPassLinks().WalkerCount = [] { return 1; };
  CityPassLinks().Walker = [](int32_t j, int32_t& y) {
    y = 500;
    return j == 1;
  };
  Draw();
  // The local player's key 125 lies between the back strips (60) and the
  // front ones (160); building 99 brings its extra overlay step.
  const std::vector<std::string> want{"step 1",      "29:4.1@190,80", "29:5.1@190,80",
                                      "local@7,100", "29:4.3@190,80", "29:5.3@190,80",
                                      "26:1",        "step 3",        "step 4"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(element_.CurrentFrame, 3) << "the record's byte sets the frame";
}

// Slot 2 matches because record 4 holds building 7; its frame lands at 190 + 60 / 2 = 220 and 80 +
// (80 - 10) = 150. The selected building's frame, number 0, takes the bare point 190,80.
TEST_F(CityDraw, SelectionFramesStandAtTheBuildingsFeet) {
  TCityPassLinks& l = CityPassLinks();
  l.Selection = [](int32_t k, uint16_t& building, int32_t& record) {
    building = k == 2 ? 7 : 8;  // slot 3 names a building its record no longer holds
    record = 4;
    return k == 2 || k == 3;
  };
  l.DrawSelection = [](int32_t k, int32_t x, int32_t y) {
    seen.push_back("sel " + Num(k) + "@" + Num(x) + "," + Num(y));
  };
  l.SelectedBuilding = [] { return 4; };
  l.DrawPart = nullptr;
  l.DrawStep = nullptr;
  l.MarkCell = nullptr;
  Draw();
  // Foot point: the point less the view plus (width / 2, height - offset).
  EXPECT_EQ(seen, (std::vector<std::string>{"sel 2@220,150", "sel 0@190,80"}));
}

TEST_F(CityDraw, APlacementOntoBuilding133IsRaisedAndBobsWithTheDoorLight) {
  fixtures::TableFileWriter w(tables::kBuildingLayout, tables::TableKeys{});
  w.Add().U16(tables::building_field::Id, 133);
  w.Add().U16(tables::building_field::Id, 7).U8(tables::building_field::Byte333, 1);
  tables::ListNoticeSink notices;
  TFBuilding buildings;
  buildings.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
  BuildingTable = &buildings;
  TCityPassLinks& l = CityPassLinks();
  l.Building = [](int32_t b, TCityStructure& s) {
    s = TCityStructure{133, 0, 0, {}};
    return b == 6;
  };
  l.PlacementMode = [] { return uint8_t(3); };
  l.PlacedBuilding = [this](TCityStructure& s) {
    s = TCityStructure{7, 300, 400, {0, 25}, &element_};
    return true;
  };
  l.DrawStep = nullptr;
  l.MarkCell = nullptr;
  int32_t record = 0;
  l.MouseRecord = [&record] { return record; };
  l.DoorLight = [](int32_t x, int32_t y) {
    seen.push_back("light@" + Num(x) + "," + Num(y));
    return 2;
  };
  Draw();
  // No building lies under the mouse yet, so strip 2 stays at 300 - 10 = 290, 400 - 20 = 380;
  // strip 1 has depth 0 and is left out.
  EXPECT_EQ(seen, std::vector<std::string>{"strip 2@290,380"});
  // Record 6 is building 133: the light is asked for first, then the strip appears 90 higher with
  // x unchanged.
  record = 6;
  Draw();
  EXPECT_EQ(seen, (std::vector<std::string>{"light@330,415", "strip 2@290,290"}));
}

TEST_F(CityDraw, NothingOffTheCity) {
  local_.SceneNumber = 100;
  // Drawn without gathering: even the steps, which need no entries, must stay out when the scene
  // is not the city.
  DrawCityList(set_);
  EXPECT_TRUE(seen.empty());
}

}  // namespace

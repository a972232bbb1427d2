// Building objects: unit strengths, fitted pictures, the hover pass, ruins
// fading, the hint and the building menu's text.
#include <gtest/gtest.h>

#include <string>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/mouse_info.h"
#include "tests/city/city_fixture.h"
#include "world/map.h"

namespace {

using citytest::CityFixture;
using citytest::CityRecord;
using citytest::kOwnId;
using citytest::Layout;
using nettest::B;

class CityObjects : public ::testing::Test, public CityFixture {
 protected:
  CityObjects() { MouseInfo = &mouse_; }
  ~CityObjects() override {
    MouseInfo = nullptr;
    NpcTable = nullptr;
  }
  void Npc(uint8_t level, int32_t strength) {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, 900).U8(nf::Byte37, level).I32(38, strength);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  // The mouse over a building's picture middle.
  void MouseOver(int32_t slot) {
    const TGdStruct* o = city_.Object(city_.ObjectOfSlot(slot));
    const TPoint at = TStructManage::BuildingPoint(*o);
    mouse_.x = at.X + o->Element.PicW / 2;
    mouse_.y = at.Y + o->Element.PicH / 2;
  }
  TMouseInfo mouse_;
  TFNpc npcs_;
};

TEST_F(CityObjects, UnitStrengthByLevelKindAndHitPoints) {
  struct Case {
    int32_t Kind, Level, Hp;
    uint8_t BaseLevel;
    int32_t Strength;
    int32_t Current, Maximum;
  };
  // Full hit points are 100 at every level; strengths halve to even.
  const Case cases[] = {
      {137, 2, 100, 50, 1000, 1000, 1000},  // the base level: the base strength
      {137, 1, 100, 50, 1000, 900, 900},    // level 45 of 50
      {137, 1, 100, 3, 1000, 333, 333},     // at least level 1: 1/3 of 1000
      {137, 3, 50, 97, 1000, 567, 1031},    // 100/97; 55 % of it
      {137, 4, 100, 50, 1000, 400, 400},    // level 20
      {142, 5, 100, 50, 1000, 500, 500},    // level 25, special: +10 % capped at 100
      {145, 4, 100, 50, 1000, 1000, 1000},  // kind 145 keeps the factor (1.0 off special)
      {145, 1, 0, 50, 1000, 25, 500},       // factor 0.5; 0 hp gives 5 %
      {101, 2, 100, 50, 1000, 0, 0},        // not a unit
  };
  for (const Case& c : cases) {
    Npc(c.BaseLevel, c.Strength);
    int32_t current = -1, maximum = -1;
    TStructManage::UnitStrength(c.Kind, c.Level, c.Hp, current, maximum);
    EXPECT_EQ(current, c.Current) << c.Kind << " " << c.Level << " " << int(c.BaseLevel);
    EXPECT_EQ(maximum, c.Maximum) << c.Kind << " " << c.Level << " " << int(c.BaseLevel);
  }
}

TEST_F(CityObjects, APictureFitsItsBoxAndNeverGrowsPastIt) {
  struct Case {
    int32_t W, H, BoxW, BoxH;
    int32_t OutW, OutH;
  };
  const Case cases[] = {
      {100, 40, 50, 50, 50, 20},  // narrowed by the width
      {70, 30, 60, 60, 60, 26},   // the height fits: the width decides
      {40, 120, 60, 60, 20, 60},  // the height decides
      {50, 50, 60, 60, 50, 50},   // fits as it is
  };
  for (const Case& c : cases) {
    TSceElement& t = *swm_.Templates[size_t(swm_.IndexOfNumber(citytest::ElementOf(101)))];
    t.PicW = c.W;
    t.PicH = c.H;
    TRect source, dest;
    city_.FitStructPicture(101, 1, c.BoxH, c.BoxW, 0, source, dest);
    EXPECT_EQ(source.Right, c.W);
    EXPECT_EQ(dest.Right, c.OutW) << c.W << "x" << c.H;
    EXPECT_EQ(dest.Bottom, c.OutH) << c.W << "x" << c.H;
  }
  TRect source, dest;
  EXPECT_EQ(city_.FitStructPicture(555, 1, 10, 10, 0, source, dest), -1);
}

TEST_F(CityObjects, OnlyTheFrontmostBuildingIsHoveredAndNoneInACommand) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 30, 40)}, {2, CityRecord(105, 31, 41)}}));
  MouseOver(2);
  city_.HoverPass();
  EXPECT_EQ(city_.HoveredObject, city_.ObjectOfSlot(2));
  EXPECT_TRUE(city_.Object(city_.ObjectOfSlot(2))->Hovered);
  EXPECT_FALSE(city_.Object(city_.ObjectOfSlot(1))->Hovered);
  city_.CommandMode = 1;
  city_.HoverPass();
  EXPECT_EQ(city_.HoveredObject, 0);
  EXPECT_FALSE(city_.Object(city_.ObjectOfSlot(2))->Hovered);
  // Off a city map nothing is hovered.
  city_.CommandMode = 0;
  player_.SceneNumber = 100;
  city_.HoverPass();
  EXPECT_EQ(city_.HoveredObject, 0);
}

TEST_F(CityObjects, ASlotNamedTwiceHoldsOnlyItsLastBuilding) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 30, 40)}, {1, CityRecord(105, 31, 41)}}));
  int32_t onSlot = 0;
  for (int32_t i = 1; i <= TStructManage::kSlots; ++i)
    onSlot += city_.Object(i)->Kind != 0 && city_.Object(i)->Slot == 1;
  EXPECT_EQ(onSlot, 1);
  EXPECT_EQ(city_.ObjectCount, 1);
  ASSERT_NE(city_.ObjectOfSlot(1), 0);
  EXPECT_EQ(city_.Object(city_.ObjectOfSlot(1))->Kind, 105);
  EXPECT_EQ(city_.ObjectOfSlotTable[1], city_.ObjectOfSlot(1));
  EXPECT_TRUE(city_.RemoveStruct(1, false));
  EXPECT_EQ(city_.ObjectOfSlot(1), 0);
}

TEST_F(CityObjects, ARuinFadesAndGoesAfterFifteenSeconds) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 30, 40)}}));
  Recv(B({9, 1, 101, 0}));
  ASSERT_EQ(city_.Ruins[1].Active, 1);
  FrameTime = 5000;
  city_.DrawRuins();
  EXPECT_EQ(city_.Ruins[1].Started, 5000u);
  FrameTime = 20000;
  city_.DrawRuins();
  EXPECT_EQ(city_.Ruins[1].Active, 1);
  FrameTime = 20001;
  city_.DrawRuins();
  EXPECT_EQ(city_.Ruins[1].Active, 0);
  EXPECT_EQ(city_.Ruins[1].Picture, -1);
}

TEST_F(CityObjects, TheHintShowsInTheOwnCityWithOneBuilding) {
  Recv(Layout(kOwnId, {{1, CityRecord(99, 25, 40)}}));
  ASSERT_EQ(city_.ObjectCount, 1);
  EXPECT_EQ(city_.HintPhase(), 1);
  city_.ProductionPanelShown = true;
  EXPECT_EQ(city_.HintPhase(), 2);
  city_.CommandMode = 1;
  EXPECT_EQ(city_.HintPhase(), 3);
  city_.CommandMode = 2;
  EXPECT_EQ(city_.HintPhase(), 0);
  city_.CommandMode = 4;
  EXPECT_EQ(city_.HintPhase(), 0);
  city_.CommandMode = 0;
  city_.OwnerId = int32_t(kOwnId + 1);
  EXPECT_EQ(city_.HintPhase(), 0);
  Recv(Layout(kOwnId, {{1, CityRecord(99, 25, 40)}, {2, CityRecord(101, 30, 40)}}));
  EXPECT_EQ(city_.HintPhase(), 0);
}

TEST_F(CityObjects, TheMenuNamesTheBuildingInColourCodes) {
  EXPECT_EQ(TStructManage::MenuText(101), "Selected #R#BMine/#R/#B,  to..");
  // A right click on a building with a queued task asks the cancel box.
  Recv(Layout(kOwnId, {{1, CityRecord(101, 30, 40, 2)}}));
  city_.Tasks[1] = {101, 1, {}};
  TGdStruct& o = *city_.Object(city_.ObjectOfSlot(1));
  EXPECT_TRUE(city_.RightClickBuilding(o));
  EXPECT_EQ(city_.CancelAsks, 1);
  // Under construction without a task: nothing opens.
  city_.Tasks[1] = {};
  EXPECT_FALSE(city_.RightClickBuilding(o));
  // A foreign city opens nothing either.
  city_.OwnerId = int32_t(kOwnId + 1);
  city_.Tasks[1] = {101, 1, {}};
  EXPECT_FALSE(city_.RightClickBuilding(o));
}

}  // namespace

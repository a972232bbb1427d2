// The battle map: its sizes, the picture of each kind of battlefield, the
// fighters' signs and starting over.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "fixtures/sample_map_signs.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "tests/support/fight_field_builder.h"
#include "tests/travel/small_map_fight_fixture.h"

namespace {

TEST_F(SmallMapFightTest, LargePictureIsPaddedToTheBattleFrame) {
  TFq_SmallMap& s = ShowKind(3);
  EXPECT_EQ(s.FightMapKind, 3);
  EXPECT_EQ(s.BattleActive, 1);
  EXPECT_EQ(frame_.BattleMapOff, 0);
  // 10 x 8 tiles at divisor 8: 80 x 64, in a 141 x 90 frame.
  EXPECT_EQ(frame_.ViewWidth, 141);
  EXPECT_EQ(frame_.ViewHeight, 90);
  EXPECT_EQ(resizedFrom_, 0);  // the frame keeps its Left
  EXPECT_EQ(s.BattleWidth, 141);
  EXPECT_EQ(s.BattleHeight, 90);
  EXPECT_EQ(s.CentringOffsetX, 30);
  EXPECT_EQ(s.CentringOffsetY, 13);
  EXPECT_EQ(s.FullWidth, 640);
  EXPECT_EQ(s.FullHeight, 512);
  EXPECT_EQ(s.Padded, 1);
  EXPECT_EQ(s.BattlePixels, std::vector<uint16_t>(141 * 90, 0));

  // The frame's height follows the picture's between 90 and 136.
  const struct {
    int32_t picH, frameH, offY;
  } heights[] = {{140, 136, 0}, {136, 136, 0}, {135, 135, 0}, {100, 100, 0},
                 {90, 90, 0},   {89, 90, 0},   {50, 90, 20}};
  for (const auto& c : heights) {
    SCOPED_TRACE(c.picH);
    s.CentringOffsetY = 0;
    s.SetFightSize(2000, c.picH * 8);
    EXPECT_EQ(frame_.ViewHeight, c.frameH);
    EXPECT_EQ(frame_.ViewWidth, 141);
    EXPECT_EQ(s.BattleHeight, std::max(c.picH, c.frameH));
    EXPECT_EQ(s.CentringOffsetY, c.offY);
    EXPECT_EQ(s.BattleWidth, 250);  // wider than the frame: not padded
  }
}

TEST_F(SmallMapFightTest, NothingIsSetUpWithTheOptionOffOrWithoutPicture) {
  DevSwitches().ChkFightMap = false;
  EXPECT_EQ(ShowKind(3).BattleActive, 0);
  EXPECT_TRUE(S().BattlePixels.empty());
  EXPECT_EQ(frame_.BattleMapOff, -1);
  DevSwitches().ChkFightMap = true;
  S().ShowFightPicture("10003", -1);
  EXPECT_EQ(S().BattleActive, 0);
  BattleGround->FMode = 2;
  BattleGround->FNearPic = -1;
  S().ShowFightPicture("0", -1);
  EXPECT_EQ(S().BattleActive, 0);
  // An inactive map neither builds nor draws.
  S().BuildFight();
  S().DrawFightToScreen(0, 0, 600, 20, 141, 90);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(SmallMapFightTest, LargePictureIsSweptTileByTileIntoThePaddedPicture) {
  TFq_SmallMap& s = ShowKind(3);
  s.BuildFight();
  // One step's budget, row by row from the first inner tile: a row of 8,
  // then cells until the count exceeds 10.
  int drawn = 0;
  for (uint8_t c : s.BattlePart.Cells)
    drawn += c;
  EXPECT_EQ(drawn, TFq_SmallMap::BuildBudget + 1);
  EXPECT_EQ(s.BattlePart.Cell(3, 2), 1);
  EXPECT_EQ(s.BattlePart.Cell(4, 2), 0);
  EXPECT_TRUE(s.BattleBuildStopped);
  BuildFightToEnd();
  ASSERT_EQ(s.BattlePart.Complete, 1);
  // Tile (c, r) is reduced to 8 x 8 at (30 + 8c, 13 + 8r); the outer ring
  // never shows.
  EXPECT_EQ(BattleAt(30 + 8, 13 + 8), TileFirstPixel(1, 1));
  EXPECT_EQ(BattleAt(30 + 8 * 8, 13 + 8 * 6), TileFirstPixel(8, 6));
  EXPECT_EQ(BattleAt(30, 13), 0);
  EXPECT_EQ(BattleAt(30 + 8 * 9, 13 + 8), 0);
  EXPECT_EQ(BattleAt(29, 13 + 8), 0);
}

TEST_F(SmallMapFightTest, SinglePictureIsReducedInOneStep) {
  TFq_SmallMap& s = ShowKind(2);
  // 320 x 240 gives 40 x 30, centred in 141 x 90.
  EXPECT_EQ(s.BattlePart.Name, std::to_string(Db().IndexOfName("4711")));
  EXPECT_EQ(s.CentringOffsetX, 50);
  EXPECT_EQ(s.CentringOffsetY, 30);
  EXPECT_EQ(BuildFightToEnd(), 1);
  for (int32_t y = 0; y < 90; ++y)
    for (int32_t x = 0; x < 141; ++x) {
      const bool in = x >= 50 && x < 90 && y >= 30 && y < 60;
      ASSERT_EQ(BattleAt(x, y), in ? kSingleColour : 0) << x << "," << y;
    }
}

TEST_F(SmallMapFightTest, SceneMapGetsItsGroundThenObjects) {
  Db().AddPicture(Bmp(64, 32, {255, 0, 0}), "obj1", "", 0, true);
  TFq_SmallMap& s = ShowKind(1);
  TMap& map = *BattleGround->Map();
  map.GroundObjCount = 1;
  TGroundObj& obj = map.GroundObjAt(1);
  obj.PicName = "obj1";
  obj.Width = 64;
  obj.Height = 32;
  obj.X = 8;
  obj.Y = 16;
  BuildFightToEnd();
  ASSERT_EQ(s.BattlePart.Complete, 1);
  EXPECT_EQ(s.ObjectsDrawn, 1);
  // The ground tile under the object's corner, then the object reduced to
  // 8 x 4 at (1 + 30, 2 + 13) over it.
  EXPECT_EQ(BattleAt(30 + 8, 13 + 8), TileFirstPixel(1, 1));
  EXPECT_EQ(BattleAt(31, 15), P565(255, 0, 0));
  EXPECT_EQ(BattleAt(38, 18), P565(255, 0, 0));
  EXPECT_EQ(BattleAt(39, 18), 0);
  EXPECT_EQ(BattleAt(38, 19), 0);
}

TEST_F(SmallMapFightTest, ReloadStartsThePictureOverAndBuildsTheSame) {
  TFq_SmallMap& s = ShowKind(3);
  BuildFightToEnd();
  const std::vector<uint16_t> built = s.BattlePixels;

  player_.BattleRole = 0;  // outside a battle the button does nothing
  s.ReloadFightMap();
  EXPECT_EQ(s.BattlePart.Complete, 1);

  player_.BattleRole = 4;  // a spectator's map reloads
  s.ReloadFightMap();
  EXPECT_EQ(s.BattlePart.Complete, 0);
  EXPECT_EQ(s.BattleTotal, 0);
  EXPECT_EQ(s.BattleResumeCol, 1);
  EXPECT_EQ(s.BattleResumeRow, 1);
  EXPECT_EQ(s.BattlePixels, std::vector<uint16_t>(built.size(), 0));
  for (uint8_t c : s.BattlePart.Cells)
    ASSERT_EQ(c, 0);
  BuildFightToEnd();
  EXPECT_EQ(s.BattlePixels, built);
}

TEST_F(SmallMapFightTest, DrawFightToScreenShowsTheWindowWhileTheMapIsOn) {
  TFq_SmallMap& s = ShowKind(2);
  BuildFightToEnd();
  frame_.BattleMapOff = -1;
  s.DrawFightToScreen(0, 0, 600, 20, 141, 90);
  EXPECT_EQ(CountDrawn(), 0);
  frame_.BattleMapOff = 0;
  s.DrawFightToScreen(10, 5, 600, 20, 141, 90);
  EXPECT_EQ(s.ScrollX, 10);
  EXPECT_EQ(s.ScrollY, 5);
  // The single picture at (50, 30) of the picture, seen from (10, 5).
  EXPECT_EQ(DrawnBox(), (TRect{640, 45, 679, 74}));
  EXPECT_EQ(Fb(640, 45), kSingleColour);
}

class SmallMapFighterSignTest : public SmallMapFightTest {
 protected:
  void SetUp() override {
    SmallMapFightTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    // 6 x 6 signs, one colour each.
    Db().AddPicture(Bmp(6, 6, {255, 0, 0}), "Icon_Sign_1", "", 0, true);
    Db().AddPicture(Bmp(6, 6, {0, 0, 255}), "Icon_Sign_5", "", 0, true);
    Db().AddPicture(Bmp(6, 6, {255, 255, 0}), "Icon_Sign_10", "", 0, true);
  }
  void TearDown() override {
    CloseFightField();
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    SmallMapFightTest::TearDown();
  }
  // A shown fighter of a side on cell (x, y), the cell at field point
  // (cx, cy) and the given height level.
  void Fighter(int32_t slot, uint8_t side, int32_t x, int32_t y, int32_t cx, int32_t cy,
               int8_t level = 0) {
    TFightField& field = b_.Open();
    TFightCell& cell = *field.CellAt(x, y);
    cell.ScreenX = cx;
    cell.ScreenY = cy;
    cell.Height = level;
    b_.Place({.Slot = slot, .Id = uint32_t(1000 + slot), .Side = side, .X = x, .Y = y});
  }

  TMouseInfo mouse_;
  fixtures::FightFieldBuilder b_;
};

TEST_F(SmallMapFighterSignTest, SignsBySideAndBattleKind) {
  const struct {
    uint8_t side;
    const char* ordinary;
    const char* city;
  } cases[] = {{1, "Icon_Sign_5", "Icon_Sign_1"},
               {2, "Icon_Sign_1", "Icon_Sign_5"},
               {4, "Icon_Sign_10", "Icon_Sign_10"},
               {0, "", ""},
               {3, "", ""},
               {5, "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.side));
    EXPECT_EQ(TFq_SmallMap::FighterSignName(c.side, false), c.ordinary);
    EXPECT_EQ(TFq_SmallMap::FighterSignName(c.side, true), c.city);
  }
}

TEST_F(SmallMapFighterSignTest, SignsStandAtTheFightersCellsRoundedHalfToEven) {
  TFq_SmallMap& s = ShowKind(3);
  BattleGround->FMapOffsetX = 4;
  BattleGround->FMapOffsetY = 0;
  // (24 - 4) / 8 = 2.5 rounds to 2; a level up lifts 50 pixels:
  // (302 - 50) / 8 = 31.5 rounds to 32. The sign is centred there.
  Fighter(1, 1, 10, 20, 24, 302, 1);
  // (156 - 4) / 8 = 19 and 100 / 8 = 12.5 rounds to 12.
  Fighter(2, 2, 12, 24, 156, 100);
  // Not shown; a side without sign; outside the view.
  Fighter(3, 4, 14, 20, 100, 300);
  b_.Open().Fighter(3)->FShown = 0;
  Fighter(4, 3, 16, 20, 180, 300);
  Fighter(5, 4, 18, 20, 40 * 8 + 4, 300);
  ASSERT_EQ(frame_.ScrollX, 0);
  frame_.ViewWidth = 30;

  s.DrawFighterSigns();
  // Drawn at (x - scroll + Left + 2, y - scroll + Top + 2) with
  // x = 2 - 3 and y = 32 - 3: side 1 shows the blue exit sign.
  EXPECT_EQ(Fb(601, 51), P565(0, 0, 255));
  EXPECT_EQ(Fb(606, 56), P565(0, 0, 255));
  EXPECT_EQ(Fb(600, 51), 0);
  EXPECT_EQ(Fb(607, 56), 0);
  EXPECT_EQ(Fb(601, 50), 0);
  // Side 2 at x = 19 - 3, y = 12 - 3: red.
  EXPECT_EQ(Fb(618, 31), P565(255, 0, 0));
  EXPECT_EQ(Fb(623, 36), P565(255, 0, 0));
  EXPECT_EQ(Fb(617, 31), 0);
  EXPECT_EQ(CountDrawn(), 2 * 36);

  // In a city battle the first two sides swap their signs; with the map off
  // no sign is drawn.
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t{0});
  b_.Open().BattleKind = 5;
  s.DrawFighterSigns();
  EXPECT_EQ(Fb(601, 51), P565(255, 0, 0));
  EXPECT_EQ(Fb(618, 31), P565(0, 0, 255));
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t{0});
  frame_.BattleMapOff = -1;
  s.DrawFighterSigns();
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(SmallMapFighterSignTest, TheOutlineFollowsTheBattleCamera) {
  TFq_SmallMap& s = ShowKind(3);
  BattleGround->FMapOffsetX = 4;
  BattleGround->FMapOffsetY = 8;
  TFightField& field = b_.Open();
  field.CameraX = 4 + 20;  // 2.5 rounds to 2
  field.CameraY = 8 + 28;  // 3.5 rounds to 4
  s.BuildFight();
  EXPECT_EQ(frame_.ScrollX, 2);
  EXPECT_EQ(frame_.ScrollY, 4);
  // The screen's 800 x 600 at divisor 8.
  EXPECT_EQ(s.ViewRect, (TRect{2, 4, 102, 79}));
  // While the outline is dragged it is the frame's.
  frame_.ViewDragMode = -1;
  field.CameraX = 400;
  FrameTime += 30;
  s.BuildFight();
  EXPECT_EQ(frame_.ScrollX, 2);
}

TEST_F(SmallMapFightTest, TheSampleInstallationHoldsEverySign) {
  fixtures::WriteSampleMapSignPictures(dir_.Path());
  platform::ForgetDirectoryCache();
  for (uint8_t side : {1, 2, 4}) {
    const std::string name = TFq_SmallMap::FighterSignName(side, false);
    SCOPED_TRACE(name);
    const int32_t index = Db().IndexOrLoad(name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(Db().PicWidth(index), 14);
    EXPECT_EQ(Db().PicHeight(index), 14);
  }
}

}  // namespace

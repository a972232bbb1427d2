// Ground layers (large JPEG pictures) placed by the three drawing variants,
// compared pixel for pixel with the same picture drawn straight by the
// picture database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/jpeg_writers.h"
#include "graphics/pxl_bits.h"
#include "platform/display_globals.h"
#include "tests/world/map_draw_fixture.h"
#include "world/map_draw.h"

namespace {

class MapLayerTest : public MapDrawTest {
 protected:
  // JPEG pictures "100", "101", ... of the given widths and heights, each
  // with flat 64 x 64 tiles so a shift shows.
  void AddLayerPictures(const std::vector<std::pair<int32_t, int32_t>>& sizes) {
    std::vector<fixtures::JpegPackEntry> entries;
    for (size_t i = 0; i < sizes.size(); ++i)
      entries.push_back({std::to_string(100 + i), fixtures::MakeJpeg(fixtures::TiledPicture(
                                                      sizes[i].first, sizes[i].second))});
    Write("Pic/map.Jmg", fixtures::MakeJpegPack(entries));
    Db().OpenPack(ExeDir + "pic\\map.Jmg");
    for (size_t i = 0; i < sizes.size(); ++i)
      Db().LoadFromPacks(std::to_string(100 + i), PackKindJpg, 0, false);
  }
  int32_t Jpg(int n) { return Db().IndexOfJpg(std::to_string(n)); }

  static std::vector<uint16_t> Frame() {
    return std::vector<uint16_t>(FrameBuffer, FrameBuffer + size_t(800) * 600);
  }
  // The frame of one picture drawn by the database itself.
  std::vector<uint16_t> Reference(int32_t picture, int32_t x, int32_t y, uint32_t tint = 0) {
    ClearFrame();
    Db().DrawJpg(picture, x, y, tint);
    std::vector<uint16_t> frame = Frame();
    ClearFrame();
    return frame;
  }

  void OneLayer(int32_t picture, int32_t x, int32_t y) {
    map_->LayerCount = 1;
    map_->Layers[1] = {x, y, 100, 0};
    map_->LayerPictures[1] = picture;
  }
};

TEST_F(MapLayerTest, EachVariantPlacesTheLayer) {
  AddLayerPictures({{256, 192}});
  const int32_t picture = Jpg(100);
  ASSERT_GE(picture, 0);
  struct Case {
    const char* what;
    uint16_t scene;
    int variant;  // 0 world, 1 battle, 2 cut-scene
    int32_t x, y;
  } cases[] = {
      {"world", 100, 0, 30 - 10 + 140, 40 - 15 + 20},
      {"castle scene: no screen offset", 10504, 0, 30 - 10, 40 - 15},
      {"battle", 10504, 1, 30 - 10 + 140, 40 - 15 + 20},
      {"cut-scene", 100, 2, 30 - 10 + 140 - 7, 40 - 15 + 20 + 9},
  };
  OneLayer(picture, 30, 40);
  map_->ScreenOffsetX = 140;
  map_->ScreenOffsetY = 20;
  for (const Case& c : cases) {
    const std::vector<uint16_t> expected = Reference(picture, c.x, c.y);
    player_.SceneNumber = c.scene;
    map_->SetViewOrigin(10, 15);
    movieCamera_ = c.variant == 2 ? TPoint{7, -9} : TPoint{};
    if (c.variant == 0) map_->DrawGround();
    if (c.variant == 1) map_->DrawGroundInBattle();
    if (c.variant == 2) map_->DrawGroundInMovie();
    EXPECT_TRUE(Frame() == expected) << c.what;
  }
  EXPECT_TRUE(notices_.Shown.empty());
}

// A present may leave the frame's clear due for the ground: only a first
// layer that paints every pixel with every tile decoded may drop it, and the
// frame comes out as if the buffer had been cleared.
TEST_F(MapLayerTest, DueClearIsSparedOnlyByAGroundThatPaintsTheScreen) {
  struct Case {
    const char* what;
    int32_t width, height;
    int32_t decodedX, decodedY;  // where it was drawn before; 9999: never
    int32_t x, y;
    bool spared;
  } cases[] = {
      {"covers, tiles decoded", 896, 640, -30, -20, -30, -20, true},
      {"ends exactly at the screen's edges", 832, 640, -32, -40, -32, -40, true},
      {"a column short on the right", 832, 640, -33, 0, -33, 0, false},
      {"a row short at the bottom", 832, 640, 0, -41, 0, -41, false},
      {"covers, tiles not yet decoded", 896, 640, 9999, 0, -30, -20, false},
      {"newly shown tiles not decoded", 1280, 640, 0, 0, -400, 0, false},
      {"too narrow", 768, 640, 0, 0, 0, 0, false},
      {"too short", 896, 576, 0, 0, 0, 0, false},
      {"a gap on the left", 896, 640, 10, 0, 10, 0, false},
      {"a gap at the top", 896, 640, 0, 12, 0, 12, false},
  };
  std::vector<std::pair<int32_t, int32_t>> sizes;
  for (const Case& c : cases)
    sizes.push_back({c.width, c.height});
  AddLayerPictures(sizes);
  map_->SetViewOrigin(0, 0);
  int n = 100;
  for (const Case& c : cases) {
    const int32_t picture = Jpg(n++);
    ASSERT_GE(picture, 0) << c.what;
    if (c.decodedX != 9999) Reference(picture, c.decodedX, c.decodedY);
    OneLayer(picture, c.x, c.y);
    EXPECT_EQ(Db().JpgCoversScreen(picture, c.x, c.y), c.spared) << c.what;
    // Over the last frame, with its clear due.
    std::fill_n(FrameBuffer, kFrameBufferBytes / 2, uint16_t(0x1234));
    FrameBufferClearDue = true;
    map_->DrawGround();
    EXPECT_FALSE(FrameBufferClearDue) << c.what;
    const std::vector<uint16_t> spared = Frame();
    ClearFrame();
    map_->DrawGround();
    EXPECT_TRUE(Frame() == spared) << c.what;
  }
}

TEST_F(MapLayerTest, FarLayerStaysWithinItsPicture) {
  // Widths 1216, 1024 and 896 (whole tiles): with parallax x 300 the layer
  // shows from -300, or from the picture's right edge at the view's.
  AddLayerPictures({{1216, 128}, {1024, 128}, {896, 128}, {832, 704}});
  scenes_.AddScene(700, 9);
  scenes_.AddScene(701, 11);
  scenes_.AddScene(702, 1);
  struct Case {
    uint16_t scene;
    int picture;
    int32_t layerX, layerY, parallaxX, parallaxY;
    int32_t x, y;
  } cases[] = {
      {700, 100, 0, 0, 300, 0, -300, 472},  // 128 - 600 < 0: held at the bottom
      {700, 101, 0, 0, 300, 0, 800 - 1024, 472},
      {701, 102, 0, 0, 300, 0, 800 - 896, 472},
      {701, 103, 0, 0, 10, 50, -10, -50},  // inside on both axes
      {700, 103, 0, 0, 100, 200, 800 - 832, 600 - 704},
      {700, 103, 50, 60, 0, 0, 0, 0},  // a layer right of the origin starts at 0
      {702, 103, 0, 0, 300, 0, 0, 0},  // other scenes ignore the parallax origin
  };
  for (const Case& c : cases) {
    const int32_t picture = Jpg(c.picture);
    ASSERT_GE(picture, 0);
    const std::vector<uint16_t> expected = Reference(picture, c.x, c.y);
    player_.SceneNumber = c.scene;
    OneLayer(picture, c.layerX, c.layerY);
    map_->SetViewOrigin(0, 0);
    map_->ParallaxX = c.parallaxX;
    map_->ParallaxY = c.parallaxY;
    map_->DrawGround();
    EXPECT_TRUE(Frame() == expected) << c.scene << " " << c.picture << " " << c.parallaxX;
  }
}

TEST_F(MapLayerTest, LayerColourComesFromTheBarsOrTheGround) {
  // Tiles keep the tint of their first decoding: each case draws a fresh
  // picture and compares it with a twin drawn with the expected tint.
  AddLayerPictures({{128, 128}, {128, 128}, {128, 128}, {128, 128}});
  map_->GroundColour = {0, 24, 0};
  OneLayer(Jpg(100), 0, 0);
  map_->DrawGround();
  const std::vector<uint16_t> ground = Frame();
  EXPECT_TRUE(ground == Reference(Jpg(101), 0, 0, 0x001800));

  ClearFrame();
  GroundColourBars().ScrollBar1 = 40;
  GroundColourBars().ScrollBar3 = 8;
  OneLayer(Jpg(102), 0, 0);
  map_->DrawGround();
  const std::vector<uint16_t> bars = Frame();
  EXPECT_TRUE(bars == Reference(Jpg(103), 0, 0, 0x280008));
  EXPECT_FALSE(bars == ground);
}

TEST_F(MapLayerTest, FlyingRobotsSeeTheGroundInPerspective) {
  // Destination row r shows wide row 600 + r: the perspective copy of a
  // ground at x -300 leaves its first tile column out, the plain one not.
  std::vector<fixtures::PxlRow> rows;
  for (int32_t r = 0; r < 600; ++r)
    rows.push_back({600 + r, r, std::vector<uint8_t>(896, 5)});
  Write("Data/pxlbits.dat", fixtures::MakePxlBits(1792, 800, rows));
  LoadPxlBits();
  AddLayerPictures({{1024, 640}});
  OneLayer(Jpg(100), 0, 0);
  map_->SetViewOrigin(300, 0);
  struct Case {
    uint16_t scene;
    uint8_t robot, look, battle;
    int32_t bar;
    bool perspective;
  } cases[] = {
      {58002, 1, 0, 0, 0, true},  {60016, 0, 1, 2, 0, true},   // the battle test is skipped
      {58002, 0, 0, 0, 0, false}, {58002, 1, 0, 0, 9, false},  // colour bars: plain
      {10001, 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    ClearFrame();
    Db().GroundCacheWidth = 0;
    player_.SceneNumber = c.scene;
    player_.RobotStyle = c.robot;
    player_.WearsRobotLook = c.look;
    player_.BattleRole = c.battle;
    GroundColourBars().ScrollBar2 = c.bar;
    map_->DrawGround();
    EXPECT_EQ(Fb(10, 10) == 0, c.perspective) << c.scene << int(c.robot) << c.bar;
    EXPECT_NE(Fb(100, 10), 0);
  }
  FreePxlBits();
  Db().GroundCacheWidth = 0;
}

}  // namespace

// The incremental builder: its budget, resume point and completion, the
// ground objects, the "_Mini_Form" pictures and the city slot grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/travel/small_map_fixture.h"

namespace {

TEST_F(SmallMapTest, BuilderSpendsItsBudgetAndResumesWhereItStopped) {
  MapWithLayer(7, 6);  // 448 x 384: 28 x 24 in a 150 x 90 picture at (61, 33)
  TFq_SmallMap& s = Attached();
  ASSERT_EQ(s.Parts.size(), 1u);
  const TMapInfo& part = s.Parts[0];
  EXPECT_EQ(part.Name, "10003");
  EXPECT_EQ(part.Kind, 1);
  EXPECT_EQ(part.InnerCells(), 5 * 4);
  EXPECT_EQ(s.CentringOffsetX, 61);
  EXPECT_EQ(s.CentringOffsetY, 33);

  s.Build();
  EXPECT_EQ(CellsDrawn(part), TFq_SmallMap::BuildBudget);
  EXPECT_EQ(part.Complete, 0);
  EXPECT_EQ(s.ResumeRow, 2);

  FrameTime += 9;  // too soon after a call that ran out of budget
  s.Build();
  EXPECT_EQ(CellsDrawn(part), TFq_SmallMap::BuildBudget);

  FrameTime += 1;
  s.Build();
  EXPECT_EQ(CellsDrawn(part), part.InnerCells());
  BuildToEnd(s, 30);
  EXPECT_EQ(part.Complete, 1);

  // The outer ring of tiles never shows nor counts.
  for (int32_t c = 0; c < 7; ++c)
    for (int32_t r = 0; r < 6; ++r) {
      const bool inner = c >= 1 && c <= 5 && r >= 1 && r <= 4;
      EXPECT_EQ(part.Cell(c, r), inner ? 1 : 0) << c << "," << r;
    }
  for (int32_t y = 33; y < 33 + 4; ++y)
    EXPECT_EQ(At(s, 61, y), 0);             // tile (0, 0)
  EXPECT_EQ(At(s, 61 + 6 * 4, 33 + 4), 0);  // tile (6, 1)

  // Each inner tile lands reduced to 4 x 4 at its place, in its colour.
  for (int32_t c = 1; c <= 5; ++c)
    for (int32_t r = 1; r <= 4; ++r) {
      const int32_t index = Db().IndexOfJpg("10003");
      Db().DecodeTile(index, c, r, 0);
      const uint16_t* tile = Db().JpgTile(index, c, r);
      ASSERT_NE(tile, nullptr);
      const std::set<uint16_t> colours(tile, tile + 64 * 64);
      for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
          EXPECT_TRUE(colours.count(At(s, 61 + c * 4 + x, 33 + r * 4 + y)))
              << c << "," << r << " at " << x << "," << y;
    }
}

TEST_F(SmallMapTest, NothingIsBuiltDetachedOrHidden) {
  MapWithLayer(7, 6);
  TFq_SmallMap& s = Attached();
  frame_.Visible = false;
  s.Build();
  EXPECT_EQ(CellsDrawn(s.Parts[0]), 0);
  frame_.Visible = true;
  s.Release();
  s.Build();
  EXPECT_TRUE(s.Parts.empty());
  EXPECT_TRUE(s.Pixels.empty());
}

TEST_F(SmallMapTest, GroundObjectsAreDrawnOnceReducedAndMissingOnesSkipped) {
  map_ = std::make_unique<TMap>();
  map_->Width = 800;
  map_->Height = 600;  // 150 x 90 picture, the map at (50, 26)
  Db().AddPicture(Bmp(32, 20, {255, 0, 0}), "777", "", 0, true);
  map_->GroundObjCount = 2;
  TGroundObj& missing = map_->GroundObjAt(1);
  missing.PicName = "778";
  missing.Width = 32;
  missing.Height = 20;
  TGroundObj& obj = map_->GroundObjAt(2);
  obj.PicName = "777";
  obj.Width = 32;
  obj.Height = 20;  // 2 x ceil(1.25) = 2 x 2
  obj.X = 160;
  obj.Y = 96;
  TFq_SmallMap& s = Attached();
  s.Build();
  EXPECT_EQ(s.ObjectsDrawn, 1);
  const uint16_t red = P565(255, 0, 0);
  for (int32_t y = 0; y < 90; ++y)
    for (int32_t x = 0; x < 150; ++x) {
      const bool inObject = x >= 60 && x < 62 && y >= 32 && y < 34;
      ASSERT_EQ(At(s, x, y), inObject ? red : 0) << x << "," << y;
    }
}

TEST_F(SmallMapTest, MiniFormPictureFillsThePictureAtOnceAndWritesNoCache) {
  MapWithLayer(7, 6);
  Db().AddPicture(Bmp(40, 30, {0, 200, 0}), "10003_Mini_Form", "", 0, true);
  TFq_SmallMap& s = Attached();
  EXPECT_EQ(s.UsesMiniPictures, 1);
  EXPECT_EQ(s.Parts[0].Kind, 2);
  s.Build();
  EXPECT_EQ(s.Parts[0].Complete, 1);
  EXPECT_EQ(CellsDrawn(s.Parts[0]), 0);
  const uint16_t green = P565(0, 200, 0);
  for (int32_t y = 0; y < 90; ++y)
    for (int32_t x = 0; x < 150; ++x) {
      const bool inMap = x >= 61 && x < 61 + 28 && y >= 33 && y < 33 + 24;
      ASSERT_EQ(At(s, x, y), inMap ? green : 0) << x << "," << y;
    }
  const std::string cache = s.CacheFileName();
  s.Release();
  EXPECT_FALSE(platform::FileExists(cache));
}

TEST_F(SmallMapTest, SlotGridHidesTheGroundAndDrawsItsSlots) {
  MapWithLayer(7, 6);
  map_->Width = 800;
  map_->Height = 600;  // the map at (50, 26)
  map_->TileKind = 1;
  map_->TileRows = 1;
  map_->TileColumns = 1;
  map_->TileSlots.resize(MaxTileRows + 1);
  TTileSlot& slot = map_->TileSlots[1][1];
  slot.TileNumber = 500;
  slot.TileLetter = 1;  // "500A"
  slot.OverlayBase = 20000;
  slot.OverlayAdd = 1;
  slot.OverlayLetter = 1;  // "20001A"
  TFq_SmallMap& s = Attached();

  s.Build();  // the ground picture is missing: tried again next frame
  EXPECT_EQ(s.GridDrawn, 0);
  Db().AddPicture(Bmp(64, 32, {0, 0, 255}), "500A", "", 0, true);
  FrameTime += 30;
  s.Build();
  EXPECT_EQ(s.GridDrawn, 1);
  EXPECT_EQ(CellsDrawn(s.Parts[0]), 0);  // no ground layers under a grid
  const uint16_t blue = P565(0, 0, 255);
  // 64 x 32 reduces to 4 + 1 by 2 + 2 at the slot's corner.
  for (int32_t y = 20; y < 40; ++y)
    for (int32_t x = 45; x < 60; ++x) {
      const bool inSlot = x >= 50 && x < 55 && y >= 26 && y < 30;
      ASSERT_EQ(At(s, x, y), inSlot ? blue : 0) << x << "," << y;
    }

  // A changed structure is drawn over it: 32 x 48 gives 3 x 5, 143 pixels up.
  Db().AddPicture(Bmp(32, 48, {255, 255, 0}), "20001A", "", 0, true);
  s.DrawSlotStructure(1, 1, false);
  const uint16_t yellow = P565(255, 255, 0);
  EXPECT_EQ(At(s, 50, 18), yellow);
  EXPECT_EQ(At(s, 52, 22), yellow);
  EXPECT_EQ(At(s, 53, 18), 0);
  EXPECT_EQ(At(s, 50, 23), 0);
  s.DrawSlotStructure(0, 1, false);  // outside the grid: nothing
  s.DrawSlotStructure(1, 1, true);   // no battle picture yet: nothing

  // The maps that keep their ground under the grid build it.
  player_.SceneNumber = 11305;
  s.ReloadMap();
  EXPECT_EQ(s.GridDrawn, 0);
  BuildToEnd(s);
  EXPECT_EQ(CellsDrawn(s.Parts[0]), s.Parts[0].InnerCells());
  EXPECT_EQ(s.GridDrawn, 1);
}

}  // namespace

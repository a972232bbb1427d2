// What a city icon draws: the part of its picture the view's cut leaves,
// the own city's and the founding city's pictures, and the hover blend.
#include <gtest/gtest.h>
#include <algorithm>

#include <cstdint>
#include <memory>
#include <string>

#include "features/city/world/map_village.h"
#include "features/city/world/world_village_manage.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"

namespace {

constexpr uint32_t kPaintOwnId = 4400;

class MapVillagePaintTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // Each picture has its left half one colour and its right half another.
    Write("Icon_Village", 79, 63, fixtures::Rgb{200, 0, 0}, fixtures::Rgb{0, 200, 0});
    Write("Icon_PrimVillage", 79, 63, fixtures::Rgb{0, 0, 200}, fixtures::Rgb{0, 0, 200});
    Write("Icon_construt", 94, 72, fixtures::Rgb{200, 200, 0}, fixtures::Rgb{200, 200, 0});
    platform::ForgetDirectoryCache();
    player_.CharId = kPaintOwnId;
    LocalPlayer = &player_;
    WorldVillageManage = &world_;
    world_.StoreCity(5, 9100, 4, 4, 0, "Ash");
    world_.Built[5] = 1;
  }
  void TearDown() override {
    WorldVillageManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  void Write(const std::string& name, int32_t w, int32_t h, fixtures::Rgb left,
             fixtures::Rgb right) {
    fixtures::Picture p(w, h, left);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = w / 2; x < w; ++x)
        p.At(x, y) = right;
    fixtures::WriteFileAt(dir_.Path(), "menu/skins/default/" + name + ".bmp", fixtures::MakeBmp(p));
  }
  uint16_t At(int32_t x, int32_t y) const { return FrameBuffer[y * ScreenWidth + x]; }
  void Clear() { std::fill(FrameBuffer, FrameBuffer + ScreenWidth * ScreenHeight, uint16_t(0)); }

  TPlayer player_;
  TWorldVillageManage world_;
};

TEST_F(MapVillagePaintTest, CutsPicturesAndHoverBlendsBrighter) {
  TMapVillage icon(5);
  icon.Left = 100;
  icon.Top = 50;
  Clear();
  icon.Paint();
  EXPECT_EQ(At(100, 50), P565(200, 0, 0));
  EXPECT_EQ(At(178, 112), P565(0, 200, 0));
  EXPECT_EQ(At(179, 50), 0);
  // A left cut of 50 starts the picture at its column 50: only green shows.
  icon.ClipKind = 1;
  icon.ClipX = 50;
  Clear();
  icon.Paint();
  EXPECT_EQ(At(100, 50), P565(0, 200, 0));
  EXPECT_EQ(At(128, 50), P565(0, 200, 0));
  EXPECT_EQ(At(129, 50), 0);
  // A right cut of 10 draws the first ten columns and nothing after them.
  icon.ClipKind = 2;
  icon.ClipX = 10;
  Clear();
  icon.Paint();
  EXPECT_EQ(At(109, 60), P565(200, 0, 0));
  EXPECT_EQ(At(110, 60), 0);
  // Hovered, the same part is drawn again brighter.
  icon.ClipKind = 0;
  Clear();
  icon.Paint();
  const uint16_t plain = At(120, 60);
  icon.Hovered = true;
  Clear();
  icon.Paint();
  EXPECT_GT(At(120, 60) >> 11, plain >> 11);
  EXPECT_EQ(At(179, 60), 0);
}

TEST_F(MapVillagePaintTest, OwnAndFoundingCitiesTakeTheirPictures) {
  TMapVillage icon(5);
  icon.Left = 100;
  icon.Top = 50;
  world_.Villages[5].OwnerId = int32_t(kPaintOwnId);
  Clear();
  icon.Paint();
  EXPECT_EQ(At(170, 60), P565(0, 0, 200));
  // Founding, even the own: the larger picture 5 left and 4 up.
  world_.Built[5] = 0;
  Clear();
  icon.Paint();
  EXPECT_EQ(At(95, 46), P565(200, 200, 0));
  EXPECT_EQ(At(188, 117), P565(200, 200, 0));
  EXPECT_EQ(At(94, 46), 0);
}

TEST_F(MapVillagePaintTest, IconsOutlastTheirPictureDatabase) {
  // The icons live as long as the program; a database made afterwards (a new
  // session) numbers its pictures in another order.
  TMapVillage city(5);
  TMapVillage own(6);
  world_.StoreCity(6, int32_t(kPaintOwnId), 5, 4, 0, "Elm");
  world_.Built[6] = 1;
  city.Left = 100;
  city.Top = 50;
  own.Left = 300;
  own.Top = 50;
  city.Paint();
  own.Paint();
  auto* fresh = new TFq_CachePicDB;
  fresh->SetSurfaceBudget(&display_, 1'638'400);
  fresh->SetDXDraw(&display_);
  fresh->SetPixelBudget(15'728'640);
  fresh->SetBuffer(FrameBuffer);
  fresh->SkinFolder1 = PicDB->SkinFolder1;
  fresh->SkinFolder2 = PicDB->SkinFolder2;
  delete PicDB;
  PicDB = fresh;
  ASSERT_GE(PicDB->IndexOfName("Icon_construt"), 0);
  ASSERT_GE(PicDB->IndexOfName("Icon_PrimVillage"), 0);
  Clear();
  city.Paint();
  own.Paint();
  EXPECT_EQ(At(100, 50), P565(200, 0, 0));
  EXPECT_EQ(At(178, 112), P565(0, 200, 0));
  EXPECT_EQ(At(300, 50), P565(0, 0, 200));
}

}  // namespace

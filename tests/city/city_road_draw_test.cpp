// What a road draws: its piece's picture at the map point of its cell,
// strip by strip, and the broken road once it has lost two hit points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/battle_grid.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/road_manage.h"
#include "fixtures/fixture_writers.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/city/city_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "world/map.h"
#include "world/scene_element.h"

namespace {

using nettest::B;

class CityRoadDraw : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    Write("RoadPiece", fixtures::Rgb{180, 150, 90});
    Write("BrokenRoad", fixtures::Rgb{90, 60, 40});
    platform::ForgetDirectoryCache();
    city_ = std::make_unique<citytest::CityFixture>();
    road_ = ResolveElementPicture("RoadPiece");
    ASSERT_GE(road_, 0);
    // The road's own element and the lone piece both show the picture, in
    // two strips of 50 pixels.
    TSwmData& swm = city_->swm_;
    for (const std::string& number :
         {std::to_string(citytest::ElementOf(122)), std::to_string(TRoadManage::kPieceSingle)}) {
      const int32_t index = swm.IndexOfNumber(std::stoi(number)) != 0
                                ? swm.IndexOfNumber(std::stoi(number))
                                : (swm.Numbers.push_back(number), int32_t(swm.Numbers.size() - 1));
      TSceElement& t = *swm.Templates[size_t(index)];
      t.PicIndex = road_;
      t.PicW = 100;
      t.PicH = 50;
      t.FootprintW = t.FootprintH = 1;
      t.StripCount = 2;
      t.Strips[1] = {0, 0};
      t.Strips[2] = {50, 0};
    }
    city_->Recv(citytest::Layout(citytest::kOwnId, {}));
  }
  void TearDown() override {
    city_.reset();
    PicDbTest::TearDown();
  }
  void Write(const std::string& name, fixtures::Rgb colour) {
    fixtures::Picture p(100, 50, colour);
    fixtures::WriteFileAt(dir_.Path(), "menu/skins/default/" + name + ".bmp", fixtures::MakeBmp(p));
  }
  uint16_t At(int32_t x, int32_t y) const { return FrameBuffer[y * ScreenWidth + x]; }
  void Clear() { std::fill(FrameBuffer, FrameBuffer + ScreenWidth * ScreenHeight, uint16_t(0)); }

  std::unique_ptr<citytest::CityFixture> city_;
  int32_t road_ = -1;
};

TEST_F(CityRoadDraw, AWholeRoadShowsItsPieceAndADamagedOneTheBrokenRoad) {
  // The view puts the road's map point at (300, 200).
  TRoadManage& roads = city_->roads_;
  city_->Recv(B({12, 1, 30, 40}));
  ASSERT_TRUE(roads.HasRoad(1));
  const TPoint cell = CityMapCellOf(30, 40, 0, 0);
  const TFieldPixel map = BattleCellToScreen(cell.X, cell.Y);
  TMap view;
  view.ViewX = map.X - 300;
  view.ViewY = map.Y - 200;
  SceneMap = &view;
  const TPoint at{300, 200};
  Clear();
  roads.DrawRoads();
  EXPECT_EQ(At(at.X, at.Y), P565(180, 150, 90)) << "strip 1";
  EXPECT_EQ(At(at.X + 99, at.Y + 49), P565(180, 150, 90)) << "strip 2";
  EXPECT_EQ(At(at.X + 100, at.Y), 0);
  // One hit point off still draws whole; two off draw the broken road.
  city_->Recv(B({15, 1, int(TRoadManage::FullHp() - 1), 0}));
  Clear();
  roads.DrawRoads();
  EXPECT_EQ(At(at.X + 10, at.Y + 10), P565(180, 150, 90));
  city_->Recv(B({15, 1, int(TRoadManage::FullHp() - 2), 0}));
  Clear();
  roads.DrawRoads();
  EXPECT_EQ(At(at.X + 10, at.Y + 10), P565(90, 60, 40));
  EXPECT_EQ(At(at.X + 60, at.Y + 40), P565(90, 60, 40));
  SceneMap = nullptr;
}

// A piece whose template has not had its picture looked up yet still shows
// that picture, not the road element's.
TEST_F(CityRoadDraw, APieceShowsItsOwnPictureBeforeAnythingResolvedIt) {
  Write("LonePiece", fixtures::Rgb{40, 160, 200});
  TSwmData& swm = city_->swm_;
  TSceElement& lone = *swm.Templates[size_t(swm.IndexOfNumber(TRoadManage::kPieceSingle))];
  lone.PicIndex = -1;
  lone.PicName = "LonePiece";
  city_->Recv(B({12, 1, 30, 40}));
  ASSERT_EQ(city_->roads_.Pieces[1], TRoadManage::kPieceSingle);
  const TFieldPixel map =
      BattleCellToScreen(CityMapCellOf(30, 40, 0, 0).X, CityMapCellOf(30, 40, 0, 0).Y);
  TMap view;
  view.ViewX = map.X - 300;
  view.ViewY = map.Y - 200;
  SceneMap = &view;
  Clear();
  city_->roads_.DrawRoads();
  EXPECT_EQ(At(310, 210), P565(40, 160, 200));
  SceneMap = nullptr;
}

}  // namespace

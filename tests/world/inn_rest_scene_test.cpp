#include "world/inn_rest_scene.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fixtures/weather_writers.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// The scene with "SleepZ" in a pack, no item table (the bed's picture is
// then "0", not found) and the figure hooks recorded.
class InnRestSceneTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    InnRestState() = {};
    InnRestLinks().DrawLyingFigure = [this](int32_t x, int32_t y) { figures_.push_back({x, y}); };
    InnRestLinks().SecondFigureX = [] { return 500; };
  }
  void TearDown() override {
    ResetInnRestLinks();
    InnRestState() = {};
    PicDbTest::TearDown();
  }
  void OpenPictures() {
    Write("Pic/weather.Bmg", fixtures::MakeWeatherPicturePack());
    Db().OpenPack(ExeDir + "pic\\weather.Bmg");
  }
  // The frame of "SleepZ" drawn, by the shade of its pixel.
  static int ShownFrame() {
    const fixtures::Rgb base = fixtures::WeatherPictureColour("SleepZ");
    // The one-cell bed gives a 33-pixel box: item y 283, "SleepZ" 55 above.
    const uint16_t px = Fb(500 - 383 + 10, 283 - 55 + 10);
    for (int f = 0; f < 5; ++f)
      if (px == P565(uint8_t(base.R + f * 8), base.G, base.B)) return f;
    return -1;
  }

  std::vector<std::pair<int32_t, int32_t>> figures_;
};

TEST_F(InnRestSceneTest, TheFirstCallShowsFrameOneThenEvery300Ms) {
  OpenPictures();
  DrawInnRestScene();
  EXPECT_EQ(ShownFrame(), 1);
  ASSERT_EQ(figures_.size(), 1u);
  EXPECT_EQ(figures_[0], (std::pair<int32_t, int32_t>{400, 290}));
  const std::vector<std::pair<uint32_t, int>> steps = {{299, 1}, {1, 2},   {300, 3},
                                                       {300, 4}, {300, 0}, {300, 1}};
  for (const auto& [advance, frame] : steps) {
    clock_.Advance(advance);
    DrawInnRestScene();
    EXPECT_EQ(ShownFrame(), frame) << advance;
  }
  EXPECT_EQ(InnRestState().RestItemRect, (TRect{0, 0, 32, 32}));
}

TEST_F(InnRestSceneTest, AMissingSleepZIsLookedForOnce) {
  DrawInnRestScene();
  EXPECT_EQ(InnRestState().SleepZPicture, -1);
  EXPECT_EQ(figures_.size(), 1u);  // the rest of the scene still draws
  OpenPictures();
  DrawInnRestScene();
  EXPECT_EQ(InnRestState().SleepZPicture, -1);
  EXPECT_EQ(ShownFrame(), -1);
}

}  // namespace

/*
 * Checks how clouds are laid out over a map, moved, wrapped at its edges and added to the frame
 * buffer. Setup places them from the random source, RandomizeDrift gives them speeds, and Draw
 * both moves them one step and paints them. The random source is scripted, so the order in which
 * the code draws its numbers is part of what is tested.
 */
#include "graphics/cloud_manage.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/weather_writers.h"
#include "platform/arith_errors.h"
#include "platform/random.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Clouds over the weather pictures with a scripted random source.
class CloudTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    Write("Pic/weather.Bmg", fixtures::MakeWeatherPicturePack());
    Db().OpenPack(ExeDir + "pic\\weather.Bmg");
    // The global source points at a member of the fixture, so TearDown has to clear it before the
    // fixture is destroyed.
    platform::SetRng(&rng_);
  }
  void TearDown() override {
    platform::SetRng(nullptr);
    PicDbTest::TearDown();
  }
  // One cloud of the given speed at (X, Y) on a 1,800 x 1,200 map.
  static TFq_CloudManage OneCloud(uint8_t direction, int32_t speed, int32_t x, int32_t y,
                                  int32_t width = 100) {
    TFq_CloudManage clouds;
    clouds.MapWidth = 1800;
    clouds.MapHeight = 1200;
    clouds.Direction = direction;
    // Picture -1 stands for no picture, so these clouds serve to test movement. Count is kept
    // beside the vector and has to be set to match it.
    clouds.Clouds.push_back({-1, x, y, width, 50, speed});
    clouds.Count = 1;
    return clouds;
  }

  platform::ScriptedRng rng_;
};

TEST_F(CloudTest, SetupLaysOneCloudPerFullBlockColumnByColumn) {
  // Direction first, then x, y and picture per cloud.
  rng_.Set({7, 0, 1, 2, 3, 4, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4});
  TFq_CloudManage clouds;
  EXPECT_EQ(clouds.Direction, 7);
  clouds.Setup(1800, 1250);
  ASSERT_EQ(clouds.Count, 6);
  EXPECT_EQ(clouds.Intensity, 11);
  struct Expected {
    int32_t X, Y;
    const char* Picture;
  };
  // Blocks are 600 pixels wide and high, so 1,800 x 1,250 gives 3 columns of 2. A position is the
  // block's corner plus 50 times the drawn number minus 125: the second cloud draws 3 and 4 in the
  // block at (0, 600) and lands at (25, 675). Its picture draw of 0 means "cloud1".
  const Expected expected[] = {
      {-125, -75, "cloud3"}, {25, 675, "cloud1"},  {525, -75, "cloud2"},
      {575, 575, "cloud3"},  {1225, 25, "cloud4"}, {1275, 675, "cloud5"},
  };
  for (int i = 0; i < 6; ++i) {
    const TCloud& c = clouds.Clouds[size_t(i)];
    EXPECT_EQ(c.X, expected[i].X) << i;
    EXPECT_EQ(c.Y, expected[i].Y) << i;
    EXPECT_EQ(c.Picture, Db().IndexOfName(expected[i].Picture)) << i;
    EXPECT_EQ(c.Width, Db().PicWidth(c.Picture)) << i;
    EXPECT_EQ(c.Speed, 0) << i;
  }
  // Smaller than a block: none.
  clouds.Setup(599, 1200);
  EXPECT_EQ(clouds.Count, 0);
  EXPECT_TRUE(clouds.Clouds.empty());
}

TEST_F(CloudTest, DirectionsMoveAlongTheTurnAndSpeedsComeFromTheBound) {
  struct Case {
    uint8_t Direction;
    int32_t Speed, Dx, Dy;
  };
  // A turn has 256 units: 0 moves down, 64 right, 128 up, 192 left. Steps are rounded to the
  // nearest pixel, so at 32 a speed of 1 gives 0.71 and moves 1 each way, 2 gives 1.41 and also
  // moves 1, and 3 gives 2.12 and moves 2.
  for (const Case& c :
       {Case{0, 2, 0, 2}, Case{64, 2, 2, 0}, Case{128, 2, 0, -2}, Case{192, 2, -2, 0},
        Case{32, 1, 1, 1}, Case{32, 2, 1, 1}, Case{32, 3, 2, 2}, Case{32, 0, 0, 0}}) {
    TFq_CloudManage clouds = OneCloud(c.Direction, c.Speed, 900, 600);
    clouds.Draw(0, 0);
    EXPECT_EQ(clouds.Clouds[0].X, 900 + c.Dx) << int(c.Direction) << " " << c.Speed;
    EXPECT_EQ(clouds.Clouds[0].Y, 600 + c.Dy) << int(c.Direction) << " " << c.Speed;
  }
  TFq_CloudManage clouds = OneCloud(0, 9, 0, 0);
  clouds.RandomizeDrift(0);
  EXPECT_EQ(clouds.Clouds[0].Speed, 0);
  rng_.Set({0, 1, 2});
  std::vector<int32_t> speeds;
  for (int i = 0; i < 3; ++i) {
    clouds.RandomizeDrift(3);
    speeds.push_back(clouds.Clouds[0].Speed);
  }
  // The speed is the bound minus the drawn number, so draws of 0, 1, 2 under a bound of 3 never
  // give a standing cloud.
  EXPECT_EQ(speeds, (std::vector<int32_t>{3, 2, 1}));
}

TEST_F(CloudTest, CloudsWrapAtTheMapEdges) {
  struct Case {
    uint8_t Direction;
    int32_t X, Y, Width;
    int32_t WrappedX, WrappedY;
  };
  for (const Case& c : {
           Case{64, 1798, 600, 100, -100, 600},  // right edge: back to -Width
           Case{192, 2, 600, 100, 1800, 600},    // left: as soon as X reaches 0
           Case{0, 900, 1199, 100, 900, -50},    // bottom: back to -Height
           Case{128, 900, 1, 100, 900, 1200},    // top
           Case{64, 1799, 600, 0, 0, 600},       // a missing picture wraps to 0
       }) {
    TFq_CloudManage clouds = OneCloud(c.Direction, 2, c.X, c.Y, c.Width);
    clouds.Draw(0, 0);
    EXPECT_EQ(clouds.Clouds[0].X, c.WrappedX) << int(c.Direction);
    EXPECT_EQ(clouds.Clouds[0].Y, c.WrappedY) << int(c.Direction);
  }
}

TEST_F(CloudTest, CloudsAddTheirPictureAtTheViewPosition) {
  rng_.Set({0});
  TFq_CloudManage clouds;
  clouds.Setup(600, 600);  // one "cloud1" at (-125, -125)
  ASSERT_EQ(clouds.Count, 1);
  // Screen position is cloud minus view: -125 + 200 = 75 and -125 + 150 = 25.
  clouds.Draw(-200, -150);  // speed 0: drawn at (75, 25)
  const fixtures::Rgb c = fixtures::WeatherPictureColour("cloud1");
  const uint16_t pic = P565(c.R, c.G, c.B);
  uint16_t expected = 0;
  BlitAdd16(1, 1, &expected, &pic, 2, 2, 0, 0, TRect{0, 0, 1, 1}, 11);
  // A sum of 0 would look the same as a pixel that was never painted.
  ASSERT_NE(expected, 0);
  EXPECT_EQ(Fb(76, 25), expected);
  EXPECT_EQ(Fb(75, 25), 0);  // the key column
  EXPECT_EQ(Fb(76, 24), 0);
}

TEST_F(CloudTest, AVastMapRecordRaisesARangeError) {
  TFq_CloudManage clouds;
  // Over 3.3 million blocks each way multiply to far more than 32 bits hold; the error has to come
  // before any cloud is counted.
  EXPECT_THROW(clouds.Setup(2'000'000'000, 2'000'000'000), ERangeError);
  EXPECT_EQ(clouds.Count, 0);
}

}  // namespace

// The door lights on pixels: where a frame lands, how the frames move on,
// which lights the view takes, and the set's bound.
#include "features/events/door_lights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "features/events/event_links.h"
#include "tests/support/pic_db_fixture.h"
#include "world/world_links.h"

namespace {

constexpr int32_t kViewX = 100;
constexpr int32_t kViewY = 200;

class DoorLightsTest : public PicDbTest {
 protected:
  void SetUp() override {
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    // A strip of 13 frames of 20 x 10: frame k lights column k only.
    fixtures::Picture strip(20, 130, fixtures::Rgb{0, 0, 0});
    for (int32_t k = 0; k < 13; ++k)
      for (int32_t y = 0; y < 10; ++y)
        strip.At(k, 10 * k + y) = fixtures::Rgb{255, 255, 255};
    Write("Pic/light.Bmg",
          fixtures::MakePackFirstFormat({{"DoorLight.bmp", fixtures::MakeBmp(strip)}}));
    Db().OpenPack(ExeDir + "pic\\light.Bmg");
    ActorContextLinks().ViewFrame = [] {
      TViewFrame v;
      v.HasMap = true;
      v.ViewX = kViewX;
      v.ViewY = kViewY;
      return v;
    };
    Clear();
  }
  void TearDown() override {
    ActorContextLinks() = {};
    ResetEventLinks();
    world::ResetWorldLinks();
    PicDbTest::TearDown();
    // The picture fixture leaves the program folder on its own; the sound
    // tests of this binary play from theirs.
    ExeDir = savedExeDir_;
  }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  // The lit pixels' bounds on the screen: left, top, right, bottom (all -1
  // when nothing is lit).
  static std::vector<int32_t> Lit() {
    int32_t l = 800, t = 600, r = -1, b = -1;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (FrameBuffer[size_t(y) * 800 + size_t(x)] != 0) {
          l = std::min(l, x);
          t = std::min(t, y);
          r = std::max(r, x);
          b = std::max(b, y);
        }
    if (r < 0) return {-1, -1, -1, -1};
    return {l, t, r, b};
  }
  // The frame a drawing showed: its lit column less the light's left edge.
  static int32_t ShownFrame(int32_t left) {
    const std::vector<int32_t> lit = Lit();
    return lit[0] < 0 ? -1 : lit[0] - left;
  }
  platform::SteppedClock& Clock() { return clock_; }
  std::string savedExeDir_;
};

TEST_F(DoorLightsTest, AFrameCoversRowsEightAboveToOneBelowItsPoint) {
  TWk_DoorLight light;
  light.Setup("DoorLight", 300, 250, 24, 300, 13);
  EXPECT_EQ(std::tuple(light.Width, light.FrameHeight), std::tuple(20, 10));
  light.Draw();
  // Centred on x 300 (screen 200), rows y - 8 .. y + 1 (screen 42 .. 51).
  EXPECT_EQ(Lit(), (std::vector<int32_t>{190, 42, 190, 51}));
}

TEST_F(DoorLightsTest, FramesMoveOnByTheFrameTimeAndWrap) {
  TWk_DoorLight light;
  light.Setup("DoorLight", 300, 250, 24, 300, 13);
  std::vector<int32_t> shown;
  // The first drawing shows frame 0 and moves on at once; then one frame
  // every 300 ms.
  for (uint32_t step : {0u, 0u, 299u, 1u, 300u}) {
    Clock().Advance(step);
    Clear();
    light.Draw();
    shown.push_back(ShownFrame(190));
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 1, 1, 2}));
  // After the last frame comes frame 0.
  light.Frame = 12;
  Clock().Advance(300);
  light.Draw();
  EXPECT_EQ(light.Frame, 0);
}

TEST_F(DoorLightsTest, AFrameCountOfZeroCountsAsOne) {
  TWk_DoorLight light;
  light.Setup("DoorLight", 300, 250, 24, 300, 0);
  EXPECT_EQ(std::tuple(light.FrameCount, light.FrameHeight), std::tuple(1, 130));
  for (int i = 0; i < 3; ++i) {
    Clock().Advance(300);
    light.Draw();
    EXPECT_EQ(light.Frame, 0);
  }
}

TEST_F(DoorLightsTest, TheViewTakesLightsOnItsEdgesAndNoneBeyond) {
  const int32_t right = kViewX + 800, bottom = kViewY + 600;
  const struct {
    int32_t X, Y;
    bool Drawn;
  } cases[] = {
      {kViewX, kViewY + 300, true}, {kViewX - 1, kViewY + 300, false},
      {right, kViewY + 300, true},  {right + 1, kViewY + 300, false},
      {kViewX + 400, kViewY, true}, {kViewX + 400, kViewY - 1, false},
      {kViewX + 400, bottom, true}, {kViewX + 400, bottom + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    TWk_Door doors;
    doors.Add("DoorLight", c.X, c.Y, 24, 300, 13);
    doors.DrawAll();
    // Drawn lights move on to their next frame.
    EXPECT_EQ(doors.Lights[1]->Frame, c.Drawn ? 1 : 0);
  }
}

TEST_F(DoorLightsTest, ThirtyLightsAtMostAndNoneDuringAMiniGameOrTheQuiz) {
  TWk_Door doors;
  for (int i = 0; i < 35; ++i)
    doors.Add("DoorLight", 300 + i, 250, 24, 300, 13);
  EXPECT_EQ(doors.Count, 30);
  EXPECT_EQ(doors.Lights[30]->X, 329);
  bool miniGame = true, quiz = false;
  EventLinks().MiniGameRuns = [&] { return miniGame; };
  world::WorldLinks().ConundrumGameShown = [&] { return quiz; };
  doors.DrawAll();
  miniGame = false;
  quiz = true;
  doors.DrawAll();
  EXPECT_EQ(Lit()[0], -1);
  quiz = false;
  doors.DrawAll();
  EXPECT_NE(Lit()[0], -1);
  doors.Clear();
  EXPECT_EQ(doors.Count, 0);
  EXPECT_FALSE(doors.Lights[1]);
}

}  // namespace

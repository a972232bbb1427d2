// The small map's picture and frame sizes for a map, and after a zoom toggle.
#include <gtest/gtest.h>

#include "tests/travel/small_map_fixture.h"

namespace {

struct SizeCase {
  const char* what;
  TSmallMapKind kind;
  int32_t mapW, mapH;
  int32_t viewW, viewH;  // the frame's view after sizing
  int32_t picW, picH;    // the picture, widened to the view
  int32_t offX, offY;    // where the map starts inside it
  int32_t fullW, fullH;
};

TEST_F(SmallMapTest, SetSizeFitsTheFrameToTheMap) {
  const SizeCase cases[] = {
      {"small map padded to the least frame", TSmallMapKind::World, 800, 600, 150, 90, 150, 90, 50,
       26, 50, 37},
      {"large map held to the most frame", TSmallMapKind::World, 4000, 3200, 160, 136, 250, 200, 0,
       0, 250, 200},
      {"between: ten pixels of margin, still at least 150 wide", TSmallMapKind::World, 2000, 1600,
       150, 110, 150, 110, 12, 5, 125, 100},
      {"city map never above 76 x 65, full size unscaled", TSmallMapKind::City, 800, 600, 76, 65,
       76, 65, 13, 14, 800, 600},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    frame_ = {};
    frame_.Kind = c.kind;
    frame_.ViewWidth = 160;
    frame_.ViewHeight = 136;
    frame_.Resize = [this](int32_t oldWidth) { resizedFrom_ = oldWidth; };
    resizedFrom_ = -1;
    TFq_SmallMap s(&frame_);
    s.SetSize(c.mapW, c.mapH);
    EXPECT_EQ(frame_.ViewWidth, c.viewW);
    EXPECT_EQ(frame_.ViewHeight, c.viewH);
    EXPECT_EQ(resizedFrom_, 160);
    EXPECT_EQ(s.Width, c.picW);
    EXPECT_EQ(s.Height, c.picH);
    EXPECT_EQ(s.CentringOffsetX, c.offX);
    EXPECT_EQ(s.CentringOffsetY, c.offY);
    EXPECT_EQ(s.FullWidth, c.fullW);
    EXPECT_EQ(s.FullHeight, c.fullH);
    EXPECT_EQ(s.Padded, c.offX || c.offY || c.picW != c.fullW ? 1 : 0);
    ASSERT_EQ(s.Pixels.size(), size_t(c.picW) * size_t(c.picH));
    for (uint16_t p : s.Pixels)
      ASSERT_EQ(p, 0);
  }
}

TEST_F(SmallMapTest, ZoomLimitsOpenTheWholePictureAndCloseAgain) {
  TFq_SmallMap s(&frame_);
  s.SetSize(4000, 3200);  // 250 x 200 in a 160 x 136 view
  s.SetZoomLimits(true);
  EXPECT_EQ(frame_.ViewWidth, 250);
  EXPECT_EQ(frame_.ViewHeight, 200);
  EXPECT_EQ(resizedFrom_, 160);
  s.SetZoomLimits(false);
  EXPECT_EQ(frame_.ViewWidth, 160);
  EXPECT_EQ(frame_.ViewHeight, 136);
  EXPECT_EQ(resizedFrom_, 250);
  // The picture stays as it was.
  EXPECT_EQ(s.Width, 250);
  EXPECT_EQ(s.Pixels.size(), size_t(250) * 200);

  // A picture larger than the enlarged frame is cut to it; a small one keeps
  // the least frame.
  s.SetSize(10'000, 8'000);
  s.SetZoomLimits(true);
  EXPECT_EQ(frame_.ViewWidth, 480);
  EXPECT_EQ(frame_.ViewHeight, 408);
  s.SetSize(800, 600);
  s.SetZoomLimits(true);
  EXPECT_EQ(frame_.ViewWidth, 150);
  EXPECT_EQ(frame_.ViewHeight, 90);
}

}  // namespace

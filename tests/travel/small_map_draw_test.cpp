// The small map's window copied to the screen.
#include <gtest/gtest.h>
#include <algorithm>

#include "tests/travel/small_map_fixture.h"

namespace {

TEST_F(SmallMapTest, DrawToScreenClearsTheWindowAndCopiesThePictureKeyed) {
  TFq_SmallMap s(&frame_);
  s.DrawToScreen(0, 0, 600, 20, 150, 90);  // detached: nothing
  EXPECT_EQ(CountDrawn(), 0);

  s.SetSize(800, 600);  // 150 x 90
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x)
      s.Pixels[size_t(y) * 150 + size_t(x)] = uint16_t(1 + x + 150 * y);
  s.Pixels[size_t(10) * 150 + 20] = 0;  // the key colour shows the cleared window
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t{0xFFFF});

  s.DrawToScreen(10, 5, 600, 20, 150, 90);
  EXPECT_EQ(s.ScrollX, 10);
  EXPECT_EQ(s.ScrollY, 5);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const bool inWindow = x >= 600 && x < 750 && y >= 20 && y < 110;
      const int32_t px = x - 600 + 10;
      const int32_t py = y - 20 + 5;
      uint16_t want = 0xFFFF;
      if (inWindow) want = px < 150 && py < 90 ? s.Pixels[size_t(py) * 150 + size_t(px)] : 0;
      ASSERT_EQ(Fb(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(Fb(600 + 10, 20 + 5), 0);  // picture (20, 10)

  // A window reaching past the screen's edge and a scroll before the picture
  // stay inside both.
  s.DrawToScreen(-20, -5, 760, 590, 150, 90);
  EXPECT_EQ(Fb(760, 590), 0);
  EXPECT_EQ(Fb(779, 595), 0);
  EXPECT_EQ(Fb(780, 595), s.Pixels[0]);
  EXPECT_EQ(Fb(799, 599), s.Pixels[4 * 150 + 19]);
}

}  // namespace

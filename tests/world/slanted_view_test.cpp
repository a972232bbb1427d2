/*
 * Checks SlantedViewPoint at worked points in view mode 1, at a point above the horizon band, and
 * in modes 0 and 2, where X passes through and Y becomes 0. ViewMode is global, so the test ends
 * by setting it back to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/slanted_view.h"

namespace {

TEST(SlantedViewPoint, WorkedExamples) {
  ViewMode = 1;
  struct Case {
    TPoint in;
    TPoint want;
  };
  const std::vector<Case> cases = {
      {{400, 600}, {400, 640}},
      {{400, -299}, {400, 105}},
      {{175, 600}, {0, 640}},
      {{625, 600}, {800, 640}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlantedViewPoint(c.in), c.want) << c.in.X << "," << c.in.Y;
  }
  EXPECT_EQ(SlantedViewPoint({400, -300}).Y, 0);  // above the horizon band
  for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
    ViewMode = mode;
    EXPECT_EQ(SlantedViewPoint({400, 600}), (TPoint{400, 0}));
  }
  ViewMode = 1;
}

}  // namespace

/*
 * Checks rectangle intersection, where sharing only an edge counts as empty.
 */
#include <gtest/gtest.h>

#include "platform/rect.h"

TEST(IntersectRect, OverlapAndEmptyResultIsAllZeros) {
  TRect out;
  EXPECT_TRUE(IntersectRect(out, Rect(0, 0, 10, 10), Rect(5, -5, 20, 7)));
  EXPECT_EQ(out, Rect(5, 0, 10, 7));
  // Nonzero beforehand, so the zeros below must come from the call.
  out = Rect(1, 2, 3, 4);
  EXPECT_FALSE(IntersectRect(out, Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)));
  EXPECT_EQ(out, TRect{});
}

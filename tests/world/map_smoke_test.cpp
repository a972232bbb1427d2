#include <gtest/gtest.h>

#include "world/ground_obj.h"
#include "world/map.h"

TEST(MapSmoke, MadeWithItsGroundObjects) {
  TMap map;
  ASSERT_EQ(map.GroundObjs.size(), size_t(MaxGroundObjs + 1));
  EXPECT_EQ(map.GroundObjs[1]->TargetId, 1601);
}

#include <gtest/gtest.h>

#include "features/mall/mall_offer.h"

// The lists are numbered from 1 to their capacity; anything else has no slot.
TEST(MallOfferSet, ListsAreBoundedByTheirCapacities) {
  TOfferSet set;
  for (int32_t list = 1; list <= TOfferSet::kFeatured; ++list) {
    const int32_t capacity = TOfferSet::kCapacity[size_t(list)];
    EXPECT_NE(set.At(list, 1), nullptr) << list;
    EXPECT_NE(set.At(list, capacity), nullptr) << list;
    EXPECT_EQ(set.At(list, capacity + 1), nullptr) << list;
    EXPECT_EQ(set.At(list, 0), nullptr) << list;
  }
  EXPECT_EQ(set.At(0, 1), nullptr);
  EXPECT_EQ(set.At(9, 1), nullptr);
}

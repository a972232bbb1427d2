/*
 * Pins the limits of checked 32-bit subtraction and of narrowing from 64 bits: results on kMin and
 * kMax come back exact, and one step past either end throws EIntOverflow.
 */
#include "platform/arith_errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
}  // namespace

TEST(CheckedArithmetic, SubtractionKeepsTheEdgesAndOverflowsPastThem) {
  EXPECT_EQ(CheckedSub32(5, 100), -95);
  EXPECT_EQ(CheckedSub32(kMin + 100, 100), kMin);
  EXPECT_EQ(CheckedSub32(-1, kMax), kMin);
  EXPECT_THROW(CheckedSub32(kMin, 1), EIntOverflow);
  // The negative range holds one value more than the positive: 0 - kMin is 2147483648, one above
  // kMax, while -1 - kMax lands exactly on kMin.
  EXPECT_THROW(CheckedSub32(0, kMin), EIntOverflow);
  EXPECT_THROW(CheckedSub32(kMax, -1), EIntOverflow);
}

TEST(CheckedArithmetic, NarrowingKeepsEvery32BitValueAndOverflowsBeyond) {
  EXPECT_EQ(CheckedNarrow32(kMax), kMax);
  EXPECT_EQ(CheckedNarrow32(kMin), kMin);
  EXPECT_EQ(CheckedNarrow32(-7), -7);
  EXPECT_THROW(CheckedNarrow32(int64_t(kMax) + 1), EIntOverflow);
  EXPECT_THROW(CheckedNarrow32(int64_t(kMin) - 1), EIntOverflow);
  // A value that only wraps into range must still fail.
  EXPECT_THROW(CheckedNarrow32(int64_t(1) << 32), EIntOverflow);
}

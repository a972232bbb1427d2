/*
 * Checks how a number of nine decimal digits is split into three groups of three and written as
 * triplets into a digit array. The array is filled with a marker value before a split, so the
 * tests see which places were written and which were left alone. Numbers that give a negative
 * digit are judged by where the writing stops and by the line that reaches the fixture's log.
 */
#include "actors/pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_log.h"

namespace {

// 0xEE is 238, while the leading digit of a 32-bit number is at most 21, so no written digit can
// pass for an untouched place.
constexpr uint8_t kUntouched = 0xEE;

class PatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDeveloperLog(&log_);
    digits_.fill(kUntouched);
  }
  // The log is a member of the fixture, so the global pointer to it must be cleared before the
  // fixture dies.
  void TearDown() override { platform::SetDeveloperLog(nullptr); }

  const std::vector<std::string>& Log() const { return log_.Lines(); }

  platform::DebugLog log_;
  TPattDigits digits_;
};

// One triplet written with a three-digit group.
struct Write {
  int Triplet;
  int Group;  // 123, 456 or 789
};

// Selector 255 writes all the groups a part has; the smaller selectors pick some of them.
struct Row {
  int Part;
  int Selector;
  std::vector<Write> Writes;
};

// What 123456789 writes, read selector by selector; every (part, selector)
// pair not listed writes nothing.
const std::vector<Row> kWrites = {
    {1, 255, {{0, 123}, {1, 456}, {2, 789}}},
    {2, 255, {{3, 123}, {4, 456}, {5, 789}}},
    {3, 255, {{6, 123}, {7, 456}, {8, 789}}},
    {4, 255, {{9, 123}, {10, 456}, {11, 789}}},
    {5, 255, {{3, 123}, {13, 456}, {14, 789}}},
    {6, 255, {{11, 789}}},
    {1, 1, {{0, 123}}},
    {2, 2, {{4, 456}, {5, 789}}},
    {3, 2, {{6, 123}}},
    {4, 3, {{9, 123}, {10, 456}}},
    {4, 4, {{11, 789}}},
    {3, 5, {{7, 456}, {8, 789}}},
    {5, 5, {{14, 789}}},
    {6, 6, {{11, 789}}},
};

TEST_F(PatternTest, EachPartAndSelectorWritesOnlyItsTriplets) {
  for (int part = 0; part <= 7; ++part) {
    for (int selector : {1, 2, 3, 4, 5, 6, 255}) {
      SCOPED_TRACE("part " + std::to_string(part) + " selector " + std::to_string(selector));
      TPattDigits expected;
      expected.fill(kUntouched);
      for (const Row& row : kWrites) {
        // Parts 0 and 7 match no row, so the expected array stays fully untouched for them.
        if (row.Part != part || row.Selector != selector) continue;
        for (const Write& w : row.Writes) {
          // Triplet 4 with group 456 puts 4, 5 and 6 at indices 12 to 14.
          expected[size_t(w.Triplet * 3)] = uint8_t(w.Group / 100);
          expected[size_t(w.Triplet * 3 + 1)] = uint8_t(w.Group / 10 % 10);
          expected[size_t(w.Triplet * 3 + 2)] = uint8_t(w.Group % 10);
        }
      }
      digits_.fill(kUntouched);
      SeparatePatt(digits_, 123456789, part, uint8_t(selector));
      EXPECT_EQ(digits_, expected);
    }
  }
  EXPECT_TRUE(Log().empty());
}

TEST_F(PatternTest, TenDigitNumberKeepsItsLargeFirstDigit) {
  // 2,000,000,000 divided by 100,000,000 is 20, and the first place takes that whole quotient, not
  // a single digit.
  SeparatePatt(digits_, 2'000'000'000, 1, 255);
  const std::vector<uint8_t> first(digits_.begin(), digits_.begin() + 9);
  EXPECT_EQ(first, (std::vector<uint8_t>{20, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(digits_[9], kUntouched);
}

TEST_F(PatternTest, NegativeNumberStopsAtTheFirstNegativeDigitAndLogsOnce) {
  // Division keeps the sign, so the first eight digits are 0 and only the ninth is negative; index
  // 8 is never written.
  SeparatePatt(digits_, -5, 1, 255);
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(digits_[i], 0) << i;
  EXPECT_EQ(digits_[8], kUntouched);
  EXPECT_EQ(digits_[9], kUntouched);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], "Range check errorIn THumManage.SeparatePatt Procedure ");

  // A negative top group fails on the very first digit.
  digits_.fill(kUntouched);
  SeparatePatt(digits_, -123456789, 4, 255);
  for (uint8_t d : digits_)
    EXPECT_EQ(d, kUntouched);
  // The log counts the same line again instead of adding it.
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], "Range check errorIn THumManage.SeparatePatt Procedure  (repeated 2 times)");
}

TEST_F(PatternTest, PetNumberColoursTripletsThirteenOneAndTwo) {
  // The groups go out of index order: 123 to indices 39 to 41, then 456 and 789 to indices 3 to 8.
  SeparatePetPatt(digits_, 123456789, 0, 255);
  const std::vector<uint8_t> t13(digits_.begin() + 39, digits_.begin() + 42);
  const std::vector<uint8_t> t1t2(digits_.begin() + 3, digits_.begin() + 9);
  EXPECT_EQ(t13, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(t1t2, (std::vector<uint8_t>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(digits_[0], kUntouched);
  EXPECT_EQ(digits_[42], kUntouched);

  TPattDigits before = digits_;
  // Part 1 with selector 5 writes nothing, even over digits that are already set.
  SeparatePetPatt(digits_, 987654321, 1, 5);
  EXPECT_EQ(digits_, before);

  digits_.fill(kUntouched);
  SeparatePetPatt(digits_, -5, 0, 255);
  EXPECT_EQ(digits_[39], 0);
  EXPECT_EQ(digits_[7], 0);
  EXPECT_EQ(digits_[8], kUntouched);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], "Range check errorIn THumManage.SeparatePetPatt Procedure ");
}

}  // namespace

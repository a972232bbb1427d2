// What the goods texts share: the signed adjustments, the uses left in the
// precision each text counts in, which bonus slots the levels and the stone
// raise, their shares, and the bonus part of a description.
#include "data/goods_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using goods_marks::TBonusSlots;

TEST(GoodsMarksTest, AdjustmentNibblesAreSignAndMagnitude) {
  struct Case {
    uint8_t Byte;
    int32_t High, Low;
  };
  const std::vector<Case> cases = {
      {0x00, 0, 0},  {0x70, 7, 0},  {0x80, 0, 0},  // a lone sign bit is 0
      {0xD3, -5, 3}, {0x3F, 3, -7}, {0xF8, -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Byte));
    EXPECT_EQ(goods_marks::HighNibble(c.Byte), c.High);
    EXPECT_EQ(goods_marks::LowNibble(c.Byte), c.Low);
  }
}

TEST(GoodsMarksTest, UsesLeftCountInThePrecisionOfTheirScale) {
  const double vending = 250.00048828125;
  const float sameInSingle = std::bit_cast<float>(uint32_t(0x437A0020));
  ASSERT_EQ(double(sameInSingle), vending);
  // The same constant in double and in single precision parts at one wear.
  EXPECT_EQ(goods_marks::UsesLeft(1, 5997, vending), 5974);
  EXPECT_EQ(goods_marks::UsesLeft(1, 5997, sameInSingle), 5973);
  // An unworn piece shows exactly its uses; a worn-out one none; no uses 0.
  EXPECT_EQ(goods_marks::UsesLeft(0, 40, vending), 40);
  EXPECT_EQ(goods_marks::UsesLeft(250, 40, sameInSingle), 0);
  EXPECT_EQ(goods_marks::UsesLeft(0, 0, vending), 0);
  EXPECT_EQ(goods_marks::UsesLeft(125, 40, 250.0005f), 20);
}

TEST(GoodsMarksTest, SlotsRaisedByLevelsAndByTheStone) {
  struct Case {
    std::array<uint16_t, 2> Attr;
    std::array<int32_t, 2> Value;
    int32_t Raisable, WithShooting, Raised;
  };
  const std::vector<Case> cases = {
      {{210, 211}, {101, 130}, 2, 2, 2}, {{210, 211}, {100, 130}, 1, 1, 1},  // 100 is no bonus
      {{25, 64}, {120, 120}, 1, 1, 2},   // friendship: only the stone raises it
      {{217, 26}, {110, 105}, 1, 2, 2},  // shooting only where it counts
      {{250, 0}, {150, 150}, 0, 0, 0},   // the anti-seal slot and no attribute
      {{216, 100}, {99, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Attr[0]);
    const TBonusSlots slots{c.Attr, c.Value};
    EXPECT_EQ(slots.Raisable(), c.Raisable);
    EXPECT_EQ(slots.Raisable(true), c.WithShooting);
    EXPECT_EQ(slots.Raised(), c.Raised);
  }
  EXPECT_EQ(goods_marks::SlotShare(0, 10), 0);
  EXPECT_EQ(goods_marks::SlotShare(1, 10), 10);
  EXPECT_EQ(goods_marks::SlotShare(2, 9), 4);
  EXPECT_EQ(goods_marks::SlotShare(3, 10), 0);
}

const char* Names(uint16_t attribute) {
  switch (attribute) {
    case 210:
      return "ATK";
    case 100:
      return "Bulletproof";
    case 250:
      return nullptr;
    default:
      return "";
  }
}

TEST(GoodsMarksTest, TheBonusPartNamesValuesAndExtras) {
  struct Case {
    const char* Name;
    std::array<uint16_t, 2> Attr;
    std::array<int32_t, 2> Value;
    std::array<int32_t, 2> Adjust;
    std::array<int32_t, 3> Extras;
    std::string Text;
  };
  const std::vector<Case> cases = {
      {"both slots", {210, 100}, {112, 105}, {0, 0}, {0, 0, 0}, "ATK:+12, Bulletproof:+5%"},
      {"adjusted below", {210, 0}, {102, 0}, {-5, 0}, {0, 0, 0}, "ATK:-3"},
      {"extras on a raised slot", {210, 0}, {101, 0}, {0, 0}, {4, 0, 2}, "ATK:+1+4+2"},
      {"no extras below 101", {210, 0}, {90, 0}, {0, 0}, {4, 1, 2}, "ATK:-10"},
      {"stored 100 names only", {210, 100}, {100, 100}, {3, 3}, {4, 4, 4}, "ATK, Bulletproof"},
      {"left out and nameless", {250, 64}, {150, 120}, {0, 0}, {0, 0, 0}, ":+20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(goods_marks::BonusText(TBonusSlots{c.Attr, c.Value}, c.Adjust, c.Extras, Names),
              c.Text);
  }
}

}  // namespace

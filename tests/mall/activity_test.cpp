// The activity flags of 23/14: the chat line of each switch, the half-price
// flag of flag 10, the errors of a bad flag or value, and the bags discount
// applied again on every switch while the bags flag is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/mall/activity_texts.h"
#include "net/field_codec.h"
#include "tests/mall/mall_fixture.h"

namespace {

using malltest::Lines;

class MallActivity : public ::testing::Test, public malltest::MallWorld {
 protected:
  bool Switch(uint8_t flag, uint8_t value) { return Receive(fixtures::ActivityBody(flag, value)); }
  // The chat log's lines added by one switch.
  Lines LinesOf(uint8_t flag, uint8_t value) {
    chat_.ClearAll();
    Switch(flag, value);
    return ChatLines();
  }
};

TEST_F(MallActivity, EachSwitchTellsItsTextAndStoresTheFlag) {
  for (uint8_t flag = 0; flag < TActivityManager::kFlags; ++flag) {
    const TActivityTextPair& texts = TActivityTexts::Pair(flag);
    for (const uint8_t value : {1, 0}) {
      const std::string_view text = value == 1 ? texts.On : texts.Off;
      // The log labels system lines itself.
      const Lines expected = text.empty() ? Lines{} : Lines{"(System):" + std::string(text)};
      EXPECT_EQ(LinesOf(flag, value), expected) << int(flag) << "/" << int(value);
      EXPECT_EQ(activity_.IsActive(flag), value == 1) << int(flag);
    }
  }
}

TEST_F(MallActivity, TextTableKeepsItsSilentAndSharedPairs) {
  for (const int32_t flag : {4, 7, 8, 11}) {
    EXPECT_TRUE(TActivityTexts::Pair(flag).On.empty()) << flag;
    EXPECT_TRUE(TActivityTexts::Pair(flag).Off.empty()) << flag;
  }
  for (const int32_t flag : {20, 21}) {
    EXPECT_EQ(TActivityTexts::Pair(flag).On, TActivityTexts::Pair(6).On) << flag;
    EXPECT_EQ(TActivityTexts::Pair(flag).Off, TActivityTexts::Pair(6).Off) << flag;
  }
  EXPECT_EQ(TActivityTexts::Pair(19).Off, "20% discount event for bags is over!");
  EXPECT_EQ(TActivityTexts::Pair(22).On,
            "New Year Eve Double EXP has begun! Don?t miss this chance!");
  EXPECT_TRUE(TActivityTexts::Pair(25).On.empty());
  EXPECT_TRUE(TActivityTexts::Pair(-1).Off.empty());
}

// The Chinese texts are whole Big5: every lead byte has its trail byte, and
// the texts begin with the bytes of their first characters.
TEST_F(MallActivity, ChineseTextsAreWholeBig5) {
  struct Case {
    int32_t flag;
    bool on;
    std::string_view start;
    size_t size;
  };
  const Case cases[] = {
      {1, true, "\xA6U\xA6\xEC", 150},
      {9, false, "2015\xA6~", 52},
      {9, true, "\xA6U\xA6\xEC", 82},
      {10, false, "\xC2I\xBC\xC6", 68},
      {15, true, "\xA6U\xA6\xEC", 155},
      {17, false,
       "\xB9"
       "C",
       48},
      {17, true, "\xC5w\xBCy", 112},
      {18, false, "\xC2I\xBC\xC6", 38},
      {18, true, "\xA6U\xA6\xEC", 108},
      {19, true, "\xA6U\xA6\xEC", 108},
      {24, true, "\xB4\xBB\xB4\xC1", 124},
  };
  for (const Case& c : cases) {
    const std::string_view text =
        c.on ? TActivityTexts::Pair(c.flag).On : TActivityTexts::Pair(c.flag).Off;
    EXPECT_EQ(text.substr(0, c.start.size()), c.start) << c.flag;
    EXPECT_EQ(text.size(), c.size) << c.flag;
    for (size_t i = 0; i < text.size(); ++i) {
      const auto lead = uint8_t(text[i]);
      if (lead < 0x81) continue;
      ASSERT_LT(i + 1, text.size()) << c.flag;
      const auto trail = uint8_t(text[++i]);
      EXPECT_TRUE((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE))
          << c.flag << " at " << i;
    }
  }
}

TEST_F(MallActivity, FlagTenSwitchesTheHalfPriceFlag) {
  struct Case {
    uint8_t before, value, after;
  };
  for (const Case& c :
       {Case{0, 1, 1}, Case{1, 0, 0}, Case{1, 2, 0}, Case{0, 0, 0}, Case{1, 1, 1}}) {
    spec_.MallHalfPrice() = c.before;
    EXPECT_EQ(Switch(10, c.value), c.value <= 1);
    EXPECT_EQ(spec_.MallHalfPrice(), c.after) << int(c.before) << "/" << int(c.value);
  }
  Switch(9, 1);
  EXPECT_EQ(spec_.MallHalfPrice(), 1);
}

TEST_F(MallActivity, BadFlagOrValueIsAnError) {
  // A value above 1 is stored (on), then refused before its text.
  EXPECT_THROW(activity_.RevActivity(std::string("\x0E\x06\x02", 3)), net::RangeError);
  EXPECT_EQ(activity_.Flags[6], 2);
  EXPECT_TRUE(activity_.IsActive(6));
  EXPECT_THROW(activity_.RevActivity(std::string("\x0E\x19\x01", 3)), net::RangeError);
  EXPECT_THROW(activity_.RevActivity(std::string("\x0E\x03", 2)), net::RangeError);
  EXPECT_THROW(activity_.IsActive(25), net::RangeError);
  EXPECT_FALSE(ActivityOn(25));
  // Through the dispatcher the error is logged and nothing is told.
  EXPECT_FALSE(Switch(25, 1));
  EXPECT_FALSE(Switch(3, 7));
  EXPECT_EQ(ChatLines(), Lines{});
  EXPECT_EQ(activity_.Flags[3], 7);
  ActivityManager = nullptr;
  EXPECT_FALSE(ActivityOn(3));
}

TEST_F(MallActivity, AnySwitchWhileBagsFlagIsOnCapsTheBagsAgain) {
  fixtures::CatalogueRecord bag{1001, 1, 50, 100, 0, 6};
  Receive(fixtures::CatalogueBody(1, {bag}));
  Switch(3, 1);
  EXPECT_EQ(M().PointOffers.Cat6[1].PricePercent, 100);
  Switch(19, 1);
  EXPECT_EQ(M().PointOffers.Cat6[1].PricePercent, 80);
  Receive(fixtures::CatalogueBody(1, {bag}));
  EXPECT_EQ(M().PointOffers.Cat6[1].PricePercent, 100);
  Switch(3, 0);
  EXPECT_EQ(M().PointOffers.Cat6[1].PricePercent, 80);
  ShoppingManager = nullptr;
  Switch(19, 0);
  EXPECT_FALSE(activity_.IsActive(19));
}

}  // namespace

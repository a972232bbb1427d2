// The shared text and number helpers: duration, percentage, date and address
// texts, bit flags, packed nibbles, rectangles, curve points and string cuts.
#include "data/text_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "platform/arith_errors.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kTextHelpersMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kTextHelpersMinInt = std::numeric_limits<int32_t>::min();

// One number is read by both helpers in their own unit: MinutesText takes minutes, SecondsText
// takes seconds. 3725 is 62 x 60 + 5 minutes, so "62hr 5min", but 3600 + 2 x 60 + 5 seconds, so
// "1hr 2min5sec". A space follows "hr" and none follows "min". Negative input gives the same text
// as 0.
TEST(DurationTexts, MinutesAndSecondsRunTogetherWithTheirUnits) {
  const struct {
    int32_t Value;
    const char* Minutes;
    const char* Seconds;
  } cases[] = {
      {-5, "0min", "0sec"},
      {0, "0min", "0sec"},
      {45, "45min", "45sec"},
      {59, "59min", "59sec"},
      {60, "1hr 0min", "1min0sec"},
      {90, "1hr 30min", "1min30sec"},
      {3600, "60hr 0min", "1hr 0min0sec"},
      {3725, "62hr 5min", "1hr 2min5sec"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinutesText(c.Value), c.Minutes) << c.Value;
    EXPECT_EQ(SecondsText(c.Value), c.Seconds) << c.Value;
  }
}

// Ties go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
// Other fractions go to the nearest whole number, so 1 percent of the smallest int32,
// -21474836.48, becomes -21474836.
TEST(PercentOf, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  const struct {
    int32_t Value, Percent, Result;
  } cases[] = {
      {5, 50, 2},        {7, 50, 4},
      {3, 50, 2},        {1, 50, 0},
      {-5, 50, -2},      {-7, 50, -4},
      {200, 33, 66},     {95, 30, 28},
      {0, 77, 0},        {kTextHelpersMaxInt, 100, kTextHelpersMaxInt},
      {1, 0, 0},         {kTextHelpersMinInt, 1, -21474836},
      {100, -150, -150},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PercentOf(c.Value, c.Percent), c.Result) << c.Value << " x " << c.Percent;
  // The result must fit 32 bits: twice the maximum is too large, and 101 percent of the minimum
  // lies below the range. Both throw instead of wrapping.
  EXPECT_THROW(PercentOf(kTextHelpersMaxInt, 200), ERangeError);
  EXPECT_THROW(PercentOf(kTextHelpersMinInt, 101), ERangeError);
}

// Each nibble is a sign bit over a three-bit size, not two's complement. 0x9A splits into 1001 and
// 1010, which read as -1 and -2. A sign bit with size 0, as in 0x80, gives plain 0. SignedNibble
// agrees with PackedNibble for position 1, the high nibble.
TEST(Nibbles, SignAndSizeOfTheHighOrLowFourBits) {
  const struct {
    uint8_t Byte;
    int32_t Signed, First, Second;
  } cases[] = {
      {0x00, 0, 0, 0},    {0x70, 7, 7, 0},  {0x80, 0, 0, 0}, {0x90, -1, -1, 0}, {0xF0, -7, -7, 0},
      {0x9A, -1, -1, -2}, {0x0F, 0, 0, -7}, {0x17, 1, 1, 7}, {0x08, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignedNibble(c.Byte), c.Signed) << int(c.Byte);
    EXPECT_EQ(PackedNibble(c.Byte, 1), c.First) << int(c.Byte);
    EXPECT_EQ(PackedNibble(c.Byte, 2), c.Second) << int(c.Byte);
  }
  // Both nibbles of 0x9A are non-zero, so a 0 here can only come from refusing the position.
  for (const int32_t which : {0, 3, -1})
    EXPECT_EQ(PackedNibble(0x9A, which), 0) << which;
}

// Bytes and bits are both numbered from 1: index 16 is the last bit of byte 2, and index 17 gives
// byte 16 / 8 + 1 = 3 and bit 16 % 8 + 1 = 1.
TEST(BitFlags, PositionsCountFromOneAndOtherBitNumbersAreRefused) {
  const struct {
    int32_t Index, Byte, Bit;
  } positions[] = {{1, 1, 1}, {8, 1, 8}, {9, 2, 1}, {16, 2, 8}, {17, 3, 1}};
  for (const auto& p : positions) {
    int32_t byte = 0, bit = 0;
    ASSERT_TRUE(BitPosition(p.Index, byte, bit)) << p.Index;
    EXPECT_EQ(byte, p.Byte) << p.Index;
    EXPECT_EQ(bit, p.Bit) << p.Index;
  }
  for (const int32_t index : {0, -1, kTextHelpersMinInt}) {
    // 77 is no result the function would give here, so finding it afterwards shows that a refused
    // index leaves both outputs untouched.
    int32_t byte = 77, bit = 77;
    EXPECT_FALSE(BitPosition(index, byte, bit)) << index;
    EXPECT_EQ(byte, 77);
    EXPECT_EQ(bit, 77);
  }

  // The same byte runs through the steps below, so their order matters: bit 1 is 0x01, adding bit
  // 8 (0x80) makes 0x81, and clearing bit 1 leaves 0x80.
  uint8_t flags = 0;
  EXPECT_TRUE(SetBitFlag(1, 1, flags));
  EXPECT_EQ(flags, 0x01);
  EXPECT_TRUE(SetBitFlag(8, 5, flags));  // any value above 0 sets
  EXPECT_EQ(flags, 0x81);
  EXPECT_TRUE(TestBitFlag(8, flags));
  EXPECT_FALSE(TestBitFlag(7, flags));
  EXPECT_TRUE(SetBitFlag(1, 0, flags));
  EXPECT_EQ(flags, 0x80);
  // The tested byte 0xFF has every bit set, so a false answer comes from the bit number and not
  // from a clear bit.
  for (const int32_t bit : {0, 9, -1}) {
    EXPECT_FALSE(SetBitFlag(bit, 1, flags)) << bit;
    EXPECT_FALSE(TestBitFlag(bit, 0xFF)) << bit;
  }
  EXPECT_EQ(flags, 0x80);
}

TEST(Rectangles, BordersAreInsideAndSizesCountBothBorders) {
  const TRect r{10, 20, 30, 40};
  EXPECT_TRUE(PointInRect({30, 40}, r));  // right and bottom borders
  EXPECT_TRUE(PointInRect({10, 20}, r));
  EXPECT_FALSE(PointInRect({31, 40}, r));
  EXPECT_FALSE(PointInRect({30, 41}, r));
  EXPECT_FALSE(PointInRect({9, 25}, r));
  EXPECT_FALSE(PointInRect({15, 19}, r));

  // From column 10 to column 30 there are 30 - 10 + 1 = 21 columns, because both borders count.
  EXPECT_EQ(RectWidth(r), 21);
  EXPECT_EQ(RectHeight(r), 21);
  EXPECT_EQ(RectWidth(TRect{30, 40, 10, 20}), 21);  // edges the other way round
  EXPECT_EQ(RectHeight(TRect{30, 40, 10, 20}), 21);
  EXPECT_EQ(RectWidth(TRect{}), 1);
  // The width fails because the distance between the edges exceeds 32 bits. The height fails one
  // step later: its distance, 2147483647, still fits, but adding 1 for the second border does not.
  EXPECT_THROW(RectWidth(TRect{kTextHelpersMinInt, 0, kTextHelpersMaxInt, 0}), EIntOverflow);
  EXPECT_THROW(RectHeight(TRect{0, kTextHelpersMaxInt, 0, 0}), EIntOverflow);
}

// The arguments are the start, the end, the control point, the number of steps and the step
// wanted. The end comes before the control point, so swapping them would bend the curve elsewhere.
// Steps outside the range are held to the ends.
TEST(BezierPoint, EndsAtItsEndsAndCutsTowardZero) {
  const TPoint p0{0, 0}, p2{100, 0}, p1{50, 100};
  EXPECT_EQ(BezierPoint(p0, p2, p1, 10, 0), p0);
  EXPECT_EQ(BezierPoint(p0, p2, p1, 10, -3), p0);
  EXPECT_EQ(BezierPoint(p0, p2, p1, 10, 10), p2);
  EXPECT_EQ(BezierPoint(p0, p2, p1, 10, 11), p2);
  EXPECT_EQ(BezierPoint(p0, p2, p1, 0, 1), p2);  // no steps: no division
  // At t = 1/2, x is 100/4 + 2 x 50/4 = 50 and y is 2 x 100/4 = 50.
  EXPECT_EQ(BezierPoint(p0, p2, p1, 2, 1), (TPoint{50, 50}));
  // t = 1/3: x = 100/9 + 2 x 50 x 2/9 = 33.3, y = 2 x 100 x 2/9 = 44.4.
  EXPECT_EQ(BezierPoint(p0, p2, p1, 3, 1), (TPoint{33, 44}));
  // -10/9 is cut to -1, not floored to -2.
  EXPECT_EQ(BezierPoint({0, 0}, {-10, -10}, {0, 0}, 3, 1), (TPoint{-1, -1}));
  // Far corners of the 32-bit plane stay inside it.
  const TPoint far = BezierPoint({kTextHelpersMinInt, kTextHelpersMinInt},
                                 {kTextHelpersMaxInt, kTextHelpersMaxInt},
                                 {kTextHelpersMaxInt, kTextHelpersMinInt}, 7, 3);
  EXPECT_GE(far.X, kTextHelpersMinInt);
  EXPECT_LE(far.Y, kTextHelpersMaxInt);
}

// The result is byte x factor / 8, so 16 x 0.16 / 8 = 0.32, and a factor of 8 gives the byte back.
TEST(ScaleByEighths, GivesAnEighthOfTheByteTimesTheFactorAndZeroOnFailure) {
  EXPECT_DOUBLE_EQ(ScaleByEighths(16, 0.16), 0.32);
  EXPECT_DOUBLE_EQ(ScaleByEighths(255, 8.0), 255.0);
  EXPECT_DOUBLE_EQ(ScaleByEighths(0, 3.0), 0.0);
  EXPECT_EQ(ScaleByEighths(8, std::numeric_limits<double>::infinity()), 0.0);
  // NaN equals nothing, not even itself, so this comparison would fail if the NaN came through.
  EXPECT_EQ(ScaleByEighths(8, std::nan("")), 0.0);
}

// Only the first separator cuts. Without one, DeleteUpTo keeps the whole text while TextBefore
// gives an empty one, so an empty TextBefore does not tell a missing separator from a leading one.
TEST(TextCuts, SeparatorsAndAbsentSeparators) {
  const struct {
    const char* Text;
    const char* Separator;
    const char* After;   // DeleteUpTo
    const char* Before;  // TextBefore
  } cases[] = {
      {"a,b,c", ",", "b,c", "a"},
      {"key=value", "=", "value", "key"},
      {"one::two::three", "::", "two::three", "one"},
      {",lead", ",", "lead", ""},
      {"trail,", ",", "", "trail"},
      {"none", ",", "none", ""},
      {"", ",", "", ""},
  };
  for (const auto& c : cases) {
    // DeleteUpTo changes its argument in place, so it works on a copy and TextBefore still gets
    // the full text.
    std::string text = c.Text;
    DeleteUpTo(text, c.Separator);
    EXPECT_EQ(text, c.After) << c.Text;
    EXPECT_EQ(TextBefore(c.Text, c.Separator), c.Before) << c.Text;
  }
}

TEST(TextChecks, DottedAddressNonAlnumAndScaledLength) {
  EXPECT_EQ(DottedIpText(0x0100007F), "127.0.0.1");  // lowest byte first
  EXPECT_EQ(DottedIpText(0), "0.0.0.0");
  EXPECT_EQ(DottedIpText(0xFFFFFFFF), "255.255.255.255");

  const struct {
    const char* Text;
    bool NonAlnum;
  } texts[] = {
      {"", false},        {"abc123", false}, {"ABCxyz09", false}, {"ab c", true},
      {" abc", true},     {"abc ", true},    {"a_b", true},       {"a-b", true},
      {"\xA4\xA4", true}, {"ok\x7F", true},  {"Zz", false},
  };
  for (const auto& t : texts)
    EXPECT_EQ(HasNonAlnumChar(t.Text), t.NonAlnum) << t.Text;
  // The explicit length 5 keeps the zero byte and what follows it; built from the literal alone,
  // the string would end at "ab" and hold only letters.
  EXPECT_TRUE(HasNonAlnumChar(std::string("ab\0cd", 5)));

  EXPECT_EQ(StrLenTimes("abc", 4), 12);
  EXPECT_EQ(StrLenTimes("", 99), 0);
  EXPECT_EQ(StrLenTimes("abc", -2), -6);
  // 3 x 1073741823 is 3221225469, beyond the 32-bit maximum of 2147483647.
  EXPECT_THROW(StrLenTimes("abc", kTextHelpersMaxInt / 2), EIntOverflow);
}

// Noon keeps the date clear of midnight, so an hour's shift for daylight saving cannot move it to
// another day. The -1 in tm_isdst lets mktime work out whether that shift applies.
std::chrono::system_clock::time_point NowTextLocalNoon(int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(NowText, EightDigitsOfTheLocalDate) {
  EXPECT_EQ(NowText(NowTextLocalNoon(2026, 4, 5)), "20260405");
  EXPECT_EQ(NowText(NowTextLocalNoon(1999, 12, 31)), "19991231");
  EXPECT_EQ(NowText().size(), 8u);
}

// The interval has passed once now - start reaches it, equality included: 50000 - 49900 = 100
// satisfies 100 but not 101 until the clock advances by 1.
TEST(TicksElapsedSince, ReadsTheInstalledTickClock) {
  platform::SteppedClock clock(50'000);
  platform::SetClock(&clock);
  EXPECT_TRUE(TicksElapsedSince(100, 49'900));
  EXPECT_FALSE(TicksElapsedSince(101, 49'900));
  EXPECT_TRUE(TicksElapsedSince(0, 50'000));
  EXPECT_FALSE(TicksElapsedSince(0, 50'000.5));  // a start in the future
  clock.Advance(1);
  EXPECT_TRUE(TicksElapsedSince(101, 49'900));
  // The clock lives on this test's stack, so it is uninstalled before it goes out of scope. The
  // checks above are EXPECTs, which let the test run on to this line after a failure.
  platform::SetClock(nullptr);
}

}  // namespace

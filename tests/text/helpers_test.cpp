/*
 * Checks the time, rounding, bit-field, flag, cursor-table, folder and padding helpers against
 * known inputs and results. The time tests share a fixture that swaps in a stepped clock, so each
 * case sets its own "now" and real time plays no part. The flag and folder tests work on global
 * state instead, which they set up first and free or put back at the end.
 */
#include "text/helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <string>

#include "fixtures/fixture_writers.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "text/offer_flags.h"
#include "text/startup_helpers.h"

namespace {

constexpr double kMsPerDay = 86'400'000.0;

// Installs a stepped clock for the test and puts the system clock back after.
class HelpersClock : public ::testing::Test {
 protected:
  // Only the address is handed over. clock_ is a member, so it outlives the test body, and
  // TearDown withdraws it before the fixture is destroyed.
  void SetUp() override { platform::SetClock(&clock_); }
  void TearDown() override { platform::SetClock(nullptr); }
  platform::SteppedClock clock_;
};

TEST_F(HelpersClock, TimePassedRoundsToWholeMilliseconds) {
  clock_.SetNow(46'000.5);
  EXPECT_TRUE(TimePassed(0, 46'000.5));
  EXPECT_FALSE(TimePassed(1, 46'000.5));
  // Day 0 so the half millisecond is exact: near today's dates a date-time
  // resolves only about 0.6 us and 999.5 ms would land on either side.
  const struct {
    double elapsedMs;
    bool passed;
  } cases[] = {{999.4, false}, {999.5, true}, {1'000.0, true}, {-0.4, false}, {-5.0, false}};
  for (const auto& c : cases) {
    clock_.SetNow(c.elapsedMs / kMsPerDay);
    EXPECT_EQ(TimePassed(1'000, 0.0), c.passed) << c.elapsedMs;
  }
  clock_.SetNow(0.5 / kMsPerDay);  // halves go to the even neighbour: 0
  EXPECT_FALSE(TimePassed(1, 0.0));
  // 1.5 ms goes up to 2, the even neighbour. Together with 0.5 going to 0, this rules out both
  // truncation and plain half-up rounding.
  clock_.SetNow(1.5 / kMsPerDay);
  EXPECT_TRUE(TimePassed(2, 0.0));
  clock_.SetNow(0.4 / kMsPerDay);
  EXPECT_TRUE(TimePassed(0, 0.0));
  clock_.SetNow(-0.4 / kMsPerDay);  // a start a hair in the future still rounds to 0
  EXPECT_TRUE(TimePassed(0, 0.0));
  clock_.SetNow(46'000.5);
  // A NaN start never counts as passed, not even for a wait of 0.
  EXPECT_FALSE(TimePassed(0, NAN));
  EXPECT_TRUE(TimePassed(4'294'967'295u, -1e300));
}

TEST_F(HelpersClock, TicksPassedHasNoWrapAround) {
  clock_.SetTicks(10'500);
  EXPECT_TRUE(TicksPassed(500, 10'000));
  EXPECT_FALSE(TicksPassed(500, 10'001));
  // The difference is -1, less than even a wait of 0; unsigned wrap-around would make it huge and
  // the answer true.
  EXPECT_FALSE(TicksPassed(0, 10'501));  // a stored value in the future
  // Just after a wrap the stored value from before it is "in the future".
  clock_.SetTicks(100);
  EXPECT_FALSE(TicksPassed(500, 4'294'967'000.0));
  EXPECT_TRUE(TicksPassed(100, 0));
}

TEST_F(HelpersClock, ElapsedAtLeastByUnit) {
  const struct {
    uint32_t amount;
    // 1 is seconds, 2 minutes, 3 hours and 4 days; 0 and 9 both count milliseconds, so 250 of
    // either passes at 250 ms but not at 249.
    uint8_t unit;
    double elapsedDays;
    bool passed;
  } cases[] = {
      {3, 1, 2.9 / 86'400.0, false},
      {3, 1, 3.0 / 86'400.0, true},
      {2, 2, 119.0 / 86'400.0, false},
      {2, 2, 120.0 / 86'400.0, true},
      {5, 3, 4.9 / 24.0, false},
      {5, 3, 5.0 / 24.0, true},
      {1, 4, 0.999, false},
      {1, 4, 1.0, true},
      {250, 0, 249.0 / kMsPerDay, false},
      {250, 0, 250.0 / kMsPerDay, true},
      {250, 9, 249.0 / kMsPerDay, false},
      {250, 9, 250.0 / kMsPerDay, true},
      {0, 1, 0.0, true},
      {0, 1, -1.0 / kMsPerDay, false},
  };
  for (const auto& c : cases) {
    clock_.SetNow(c.elapsedDays);
    EXPECT_EQ(ElapsedAtLeast(c.amount, c.unit, 0.0), c.passed)
        << c.amount << " unit " << int(c.unit) << " after " << c.elapsedDays << " days";
  }
}

// Not symmetric about zero: positive values go to the nearest whole number with halves up (2.49 to
// 2, 2.5 to 3), negative fractions go down (-0.1 to -1, -2.2 to -3). Results outside int32_t stop
// at its limits, and NaN gives 0.
TEST(Helpers, RoundHalfUp) {
  const struct {
    double x;
    int32_t expected;
  } cases[] = {
      {0.5, 1},   {1.4999, 1}, {2.5, 3},          {2.49, 2},          {7.0, 7},
      {-7.0, -7}, {-0.5, -1},  {-1.2, -2},        {-2.2, -3},         {-2.5, -3},
      {-0.1, -1}, {0.0, 0},    {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {NAN, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

TEST(Helpers, BitField) {
  // The arguments are value, field width in bits and field number, counted from 1 at the low end:
  // nibble 3 lies above 2 * 4 = 8 bits and reads 6.
  EXPECT_EQ(BitField(0x12345678, 4, 3), 6u);
  EXPECT_EQ(BitField(0x12345678, 4, 1), 8u);
  EXPECT_EQ(BitField(0xFFFFFFFF, 4, 8), 15u);
  EXPECT_EQ(BitField(0, 4, 5), 0u);
  EXPECT_EQ(BitField(0xAB345678, 8, 4), 0xABu);
  EXPECT_EQ(BitField(0xAB345678, 32, 1), 0xAB345678u);
  // Out-of-range fields read as empty instead of shifting by 32 or more.
  EXPECT_EQ(BitField(0xFFFFFFFF, 4, 9), 0u);
  EXPECT_EQ(BitField(0xFFFFFFFF, 4, 0), 0u);
}

TEST(Helpers, OfferFlags) {
  FreeSpecActionSet();
  ResetSpecFlagsOnEnterWorld();  // nothing to reset: no crash
  CreateSpecActionSet();
  ASSERT_NE(SpecActionSet, nullptr);
  for (int n = 1; n <= 14; ++n)
    EXPECT_EQ(*SpecActionSet->Flag(n), 0) << n;
  EXPECT_EQ(SpecActionSet->Flag(0), nullptr);
  EXPECT_EQ(SpecActionSet->Flag(15), nullptr);
  // Addresses are compared, not values: both routes must reach the same storage.
  EXPECT_EQ(SpecActionSet->FlagAtByte(6), &SpecActionSet->TrainingLight());
  EXPECT_EQ(SpecActionSet->FlagAtByte(12), &SpecActionSet->MallHalfPrice());

  uint8_t& f = SpecActionSet->MallHalfPrice();
  SpecFlagSet(f);
  EXPECT_EQ(f, 1);
  SpecFlagSet(f);
  EXPECT_EQ(f, 1);
  SpecFlagClear(f);
  EXPECT_EQ(f, 0);
  SpecFlagClear(f);
  EXPECT_EQ(f, 0);
  f = 7;  // only 0 and 1 switch
  SpecFlagSet(f);
  SpecFlagClear(f);
  EXPECT_EQ(f, 7);

  for (int n = 1; n <= 14; ++n)
    *SpecActionSet->Flag(n) = 1;
  ResetSpecFlagsOnEnterWorld();
  std::string after;
  for (int n = 1; n <= 14; ++n)
    after += char('0' + *SpecActionSet->Flag(n));
  // Character n of the string, counted from 1, is flag n: this reset clears 7 and 8 only.
  EXPECT_EQ(after, "11111100111111");
  ResetSpecFlagsOnServerSelect();
  after.clear();
  for (int n = 1; n <= 14; ++n)
    after += char('0' + *SpecActionSet->Flag(n));
  // The flags are not set again between the resets, so 7 and 8 are still 0 from the first. This
  // one also clears 9 and 12 to 14.
  EXPECT_EQ(after, "11111100011000");
  FreeSpecActionSet();
  EXPECT_EQ(SpecActionSet, nullptr);
}

TEST(Helpers, SystemCursorTable) {
  FillByteTableFF();
  // An int counter, since a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int k = 0; k < 256; ++k)
    ASSERT_EQ(SystemCursorFor(uint8_t(k)), -1) << k;
}

TEST(Helpers, StartupFoldersAreCreatedWhenMissing) {
  const std::string oldRoot = platform::InstallRoot();
  const std::string oldExeDir = ExeDir;
  {
    fixtures::TempDir dir;
    dir.Write("user/keep.txt", std::string("x"));  // exists already, other case
    platform::SetInstallRoot(dir.Path());
    ExeDir = platform::InstallRoot();
    EXPECT_FALSE(DirExists(ExeDir + "\\Photo"));
    EXPECT_TRUE(CreateStartupFolders());
    struct stat st {};
    // stat checks the name as spelled on disk, while DirExists also accepts backslashes and
    // another case.
    EXPECT_EQ(stat((dir.Path() + "/Photo").c_str(), &st), 0);
    EXPECT_EQ(stat((dir.Path() + "/Mp3s").c_str(), &st), 0);
    EXPECT_NE(stat((dir.Path() + "/User").c_str(), &st), 0);  // "user" serves
    EXPECT_TRUE(DirExists(ExeDir + "\\Photo"));
    EXPECT_TRUE(DirExists("MP3S"));
    EXPECT_TRUE(CreateStartupFolders());  // a second start changes nothing
  }
  if (!oldRoot.empty()) platform::SetInstallRoot(oldRoot);
  ExeDir = oldExeDir;
}

}  // namespace

// The width is a minimum: "12 SP" has 5 characters, so 8 adds 3 blanks and 2 adds none. With
// INT32_MIN, subtracting the length in 32 bits would overflow.
TEST(PadLeft, RightAlignsWithoutCuttingAndIgnoresShortOrNegativeWidths) {
  struct Case {
    const char* text;
    int32_t width;
    const char* want;
  } cases[] = {{"12 SP", 8, "   12 SP"}, {"12 SP", 5, "12 SP"}, {"12 SP", 2, "12 SP"},
               {"", 3, "   "},           {"ab", -4, "ab"},      {"ab", INT32_MIN, "ab"}};
  for (const Case& c : cases)
    EXPECT_EQ(PadLeft(c.text, c.width), c.want) << c.text << c.width;
}

// The personal page's rules: the birthday's limits against today, the sun
// sign's boundaries, the fate number, the heart's match and the online
// state request.
#include "features/social/personal_profile.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "fixtures/profile_writers.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "world/actor_set.h"

namespace personal_rules {
namespace {

// The clock's day count of a date (days since 1899-12-30).
double DayCount(int y, unsigned m, unsigned d) {
  using namespace std::chrono;
  const sys_days day = year{y} / month{m} / d;
  const sys_days base = year{1899} / December / 30;
  // The half day stands for noon, so CalendarDateOf must drop the fraction: noon on 1 March 2026
  // is still day 1.
  return double((day - base).count()) + 0.5;
}

TEST(PersonalRules, TheClockDayCountGivesTheCalendarDate) {
  const TCalendarDate d = CalendarDateOf(DayCount(2026, 3, 1));
  EXPECT_TRUE(d.Valid);
  EXPECT_EQ(d.Year, 2026);
  EXPECT_EQ(d.Month, 3);
  EXPECT_EQ(d.Day, 1);
  // Three million days are about 8,200 years, which leads past the year 9999. Such a count and a
  // NaN both come back as not Valid.
  EXPECT_FALSE(CalendarDateOf(3e6).Valid);
  EXPECT_FALSE(CalendarDateOf(std::nan("")).Valid);
}

// The fields are texts because an empty one differs from "0": it takes part in no test. Name is
// printed when a row fails.
struct ClampCase {
  const char* Name;
  TBirthdayTexts In;
  TBirthdayTexts Out;
};

TEST(PersonalRules, ClampBirthdayKeepsTheFieldsInsideTheCalendarAndBeforeToday) {
  const TCalendarDate today{2026, 6, 15, true};
  // The order of the limits counts in the row with the future year: 2030 falls to 2026, only then
  // does the current month bound the month, so 12 falls to 6, and then 31 to 15. The last row
  // keeps day 31, because May lies before June and today's day bounds only the current month.
  const ClampCase cases[] = {
      {"February 30 of 2001", {"2001", "2", "30"}, {"2001", "2", "28"}},
      {"February 30 of 2004", {"2004", "2", "30"}, {"2004", "2", "29"}},
      {"no century rule: 1900 leaps", {"1900", "2", "30"}, {"1900", "2", "29"}},
      {"1899 becomes 1900", {"1899", "5", "5"}, {"1900", "5", "5"}},
      {"999 stays", {"999", "5", "5"}, {"999", "5", "5"}},
      {"a future year becomes this year, then its month and day",
       {"2030", "12", "31"},
       {"2026", "6", "15"}},
      {"month 13 becomes 12", {"1990", "13", "1"}, {"1990", "12", "1"}},
      {"31 in a 30-day month", {"1990", "4", "31"}, {"1990", "4", "30"}},
      {"empty fields take part in no test", {"", "", "40"}, {"", "", "40"}},
      {"day 29 of February with no year", {"", "2", "29"}, {"", "2", "28"}},
      {"a later day this month", {"2026", "6", "20"}, {"2026", "6", "15"}},
      {"an earlier month this year stays", {"2026", "5", "31"}, {"2026", "5", "31"}},
  };
  for (const ClampCase& c : cases) {
    TBirthdayTexts t = c.In;
    const bool changed = ClampBirthday(t, today);
    EXPECT_EQ(t.Year, c.Out.Year) << c.Name;
    EXPECT_EQ(t.Month, c.Out.Month) << c.Name;
    EXPECT_EQ(t.Day, c.Out.Day) << c.Name;
    // The result must be true exactly when a field changed, so the rows that stay as they are
    // check for false.
    EXPECT_EQ(changed, t.Year != c.In.Year || t.Month != c.In.Month || t.Day != c.In.Day) << c.Name;
  }
}

TEST(PersonalRules, WithoutTodaysDateTheBoundsAreZero) {
  TBirthdayTexts t{"1990", "5", "5"};
  EXPECT_TRUE(ClampBirthday(t, TCalendarDate{}));
  // Year 0 is then "today's year", so the month and day fall to 0 too.
  EXPECT_EQ(t.Year, "0");
  EXPECT_EQ(t.Month, "0");
  EXPECT_EQ(t.Day, "0");
}

TEST(PersonalRules, SunSignBoundaries) {
  struct Case {
    int M, D;
    uint8_t Sign;
  };
  // Most pairs stand at the edges of a sign. Signs count from 1 on 21 March; sign 10 runs across
  // the new year, from 23 December to 20 January; a month or day of 0 gives sign 0.
  const Case cases[] = {{3, 20, 12}, {3, 21, 1},  {4, 20, 1},  {4, 21, 2},  {6, 21, 3},
                        {6, 22, 4},  {7, 23, 5},  {8, 22, 5},  {8, 23, 6},  {9, 23, 7},
                        {10, 23, 8}, {11, 22, 8}, {11, 23, 9}, {12, 22, 9}, {12, 23, 10},
                        {1, 1, 10},  {1, 20, 10}, {1, 21, 11}, {2, 19, 11}, {2, 20, 12},
                        {0, 5, 0},   {5, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ComputeSunSign(c.M, c.D), c.Sign) << c.M << "/" << c.D;
}

// The result is the last decimal digit of a sum, thus 0 to 9, which leaves 255 free to mean no
// number.
TEST(PersonalRules, FateNumberOfAFixedProfile) {
  // 1990 div (5 + 17 + 2) = 82; 82 x sign 3 x type 2 = 492; + 123457 mod 10
  // (7) + the name's 3 letters = 502 → 2.
  EXPECT_EQ(ComputeFateNumber(1990, 5, 17, 3, 2, 123457, 3), 2);
  // Type 0 leaves the id and the name: 9 + 5 = 14 → 4.
  EXPECT_EQ(ComputeFateNumber(2000, 1, 1, 10, 0, 99, 5), 4);
}

TEST(PersonalRules, FateNumbersMatchOnASumOfNineAndDifferentSexes) {
  EXPECT_TRUE(FateNumbersMatch(4, 5, 1, 0));
  EXPECT_TRUE(FateNumbersMatch(0, 9, 0, 1));
  EXPECT_FALSE(FateNumbersMatch(4, 5, 1, 1));  // same sex bit
  EXPECT_FALSE(FateNumbersMatch(4, 4, 1, 0));
  EXPECT_FALSE(FateNumbersMatch(255, 10, 1, 0));  // as bytes 255 + 10 would wrap to 9
  EXPECT_FALSE(FateNumbersMatch(10, 255, 1, 0));
  EXPECT_EQ(SexBitOf(3), 1);
  EXPECT_EQ(SexBitOf(4), 0);
}

class FateMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreatePlayersArray();
    me_.CharId = 5000;
    me_.BodyType = 3;  // sex bit 1
    me_.PosX = 1000;
    me_.PosY = 1000;
    LocalPlayer = &me_;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    FreePlayersArray();
  }
  void Put(int32_t slot, uint8_t fate, uint8_t bodyType, int32_t x, int32_t y) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = 6000 + uint32_t(slot);
    p.ProfileChoice = fate;
    p.BodyType = bodyType;
    p.PosX = x;
    p.PosY = y;
    // Raised so that a search up to HighestSlot reaches this player; taking the maximum lets the
    // slots be filled in any order.
    actors_.HighestSlot = std::max(actors_.HighestSlot, slot);
  }
  THumManage actors_;
  TPlayer me_{0};
};

TEST_F(FateMatchTest, TheNearestMatchingPlayerOfTheOtherSexDecides) {
  EXPECT_EQ(NearestFateMatch(4), -1);
  Put(1, 5, 3, 1010, 1000);    // same sex: no match
  Put(2, 4, 4, 1001, 1001);    // sum 8: no match
  // The distance is the sum of both offsets: 200 + 100 = 300 here, and 30 + 40 = 70 for slot 5.
  Put(3, 5, 4, 1200, 900);     // 300 away
  Put(5, 5, 4, 1030, 1040);    // 70 away
  // This player stands on the local player's own spot, so it would win with distance 0 if 255
  // counted as a number.
  Put(7, 255, 4, 1000, 1000);  // no number
  EXPECT_EQ(NearestFateMatch(4), 70);
  EXPECT_EQ(NearestFateMatch(255), -1);
  EXPECT_EQ(NearestFateMatch(3), -1);
}

TEST(PersonalRules, OnlineAndBusyGoOutAs5Slash7) {
  nettest::NetSession net{
      [](net::Dispatcher&, net::Composer& b) { RegisterOnlineStateRequest(b); }};
  ChooseBusyState();
  // The stored choice is one above the byte sent: busy is kept as 2 and goes out as 1, online is
  // kept as 1 and goes out as 0.
  EXPECT_EQ(OwnOnline().Choice, 2);
  ChooseOnlineState();
  EXPECT_EQ(OwnOnline().Choice, 1);
  EXPECT_EQ(net.Sent(), (std::vector<std::string>{fixtures::OnlineStateRequest(1),
                                                  fixtures::OnlineStateRequest(0)}));
  // OwnOnline outlives the test, so it is put back for the next one.
  OwnOnline() = {};
}

}  // namespace
}  // namespace personal_rules

/*
 * Checks the system clock against real time, then installs a stepped clock through SetClock and
 * sees the global tick, sleep and date calls follow it, wrap included.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"

namespace {

TEST(Clock, SystemTicksLikeTheWindowsTickCount) {
  platform::Clock& c = platform::SystemClock();
  const uint32_t a = c.TickCount();
  EXPECT_NE(a, 0u);
  c.Sleep(20);
  const uint32_t b = c.TickCount();
  EXPECT_GE(uint32_t(b - a), 20u);  // modular: right across a wrap too
  EXPECT_LT(uint32_t(b - a), 60'000u);
}

TEST(Clock, SystemNowIsLocalDaysSince1899) {
  const time_t t = time(nullptr);
  tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff moves UTC seconds to local time before they become days.
  const double want = double(t + local.tm_gmtoff) / 86400.0 + 25569.0;
  EXPECT_NEAR(platform::SystemClock().Now(), want, 5.0 / 86400.0);
}

TEST(Clock, SteppedClockDrivesTheGameNames) {
  platform::SteppedClock stepped(0xFFFF'FFF0u, 45'000.0);
  platform::SetClock(&stepped);
  EXPECT_EQ(GetTickCount(), 0xFFFF'FFF0u);
  Sleep(0x20);  // wraps like the 32-bit tick count
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_DOUBLE_EQ(Now(), 45'000.0 + 0x20 / 86'400'000.0);
  stepped.Advance(86'400'000u / 2);
  EXPECT_DOUBLE_EQ(Now(), 45'000.5 + 0x20 / 86'400'000.0);
  // The installed pointer refers to a local, so it is taken out before the test returns; null
  // brings the system clock back.
  platform::SetClock(nullptr);
  EXPECT_EQ(&platform::CurrentClock(), &platform::SystemClock());
}

}  // namespace

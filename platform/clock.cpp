/*
 * Reads the time from the system's monotonic and wall clocks, and sends callers to the installed
 * clock or, when none is set, to this one.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

class RealClock : public Clock {
 public:
  uint32_t TickCount() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1'000'000u;
    // The sum is built in 64 bits and then cut to 32, so the count wraps after about 49.7 days.
    auto t = static_cast<uint32_t>(ms);
    // Callers use 0 as "never"; a real tick count is not 0 in practice.
    return t == 0 ? 1 : t;
  }
  double Now() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm local{};
    localtime_r(&secs, &local);
    // Days since 1899-12-30 in local time.
    const double unixDays = double(secs + local.tm_gmtoff) / 86400.0 + ts.tv_nsec / 8.64e13;
    // 25569 days lie between 1899-12-30 and 1970-01-01, so local noon on the latter gives 25569.5.
    return unixDays + 25569.0;
  }
  void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

Clock* g_clock = nullptr;

}  // namespace

Clock& SystemClock() {
  static RealClock clock;
  return clock;
}

void SetClock(Clock* clock) {
  g_clock = clock;
}

Clock& CurrentClock() {
  return g_clock ? *g_clock : SystemClock();
}

}  // namespace platform

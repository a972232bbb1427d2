#pragma once
#include <cstdint>

namespace platform {

// Time as the game reads it: a 32-bit millisecond tick count that behaves like
// the Windows one (boot-relative, wraps, never 0 at start), the local date-time
// as days since 1899-12-30, and a sleep. Tests install a stepped clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t TickCount() = 0;
  virtual double Now() = 0;
  virtual void Sleep(uint32_t ms) = 0;
};

// The system clock: CLOCK_MONOTONIC milliseconds and the local wall clock.
Clock& SystemClock();

// A clock that moves only when told to. Sleep advances it.
class SteppedClock : public Clock {
 public:
  explicit SteppedClock(uint32_t startTicks = 1'000'000, double startNow = 46'000.5)
      : ticks_(startTicks), now_(startNow) {}
  uint32_t TickCount() override { return ticks_; }
  double Now() override { return now_; }
  void Sleep(uint32_t ms) override { Advance(ms); }
  void Advance(uint32_t ms) {
    ticks_ += ms;
    now_ += ms / 86'400'000.0;
  }
  void SetTicks(uint32_t t) { ticks_ = t; }
  void SetNow(double n) { now_ = n; }

 private:
  uint32_t ticks_;
  double now_;
};

// The clock in force; nullptr puts the system clock back.
void SetClock(Clock* clock);
Clock& CurrentClock();

}  // namespace platform

// The names the game code uses.
inline uint32_t GetTickCount() {
  return platform::CurrentClock().TickCount();
}
// Milliseconds since a tick count kept in a double; a wrapped count still
// moves forward.
inline uint32_t TicksSince(double tick) {
  return GetTickCount() - uint32_t(int64_t(tick));
}
inline double Now() {
  return platform::CurrentClock().Now();
}
inline void Sleep(uint32_t ms) {
  platform::CurrentClock().Sleep(ms);
}

// One frame of floating numbers in a full battle: 100 shown fighters with 20
// numbers each are stepped and drawn; a number that arrives is replaced so
// the count stays steady.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "platform/clock.h"

namespace {

// Gives the fighters a fixed camera, so drawing needs no real battle field.
class NumbersField : public TFighterField {
 public:
  TPoint CameraOrigin() const override { return {120, 80}; }
};

// Installs its own clock and field as the process-wide ones. The destructor body takes them out
// again before the members are destroyed, so no global is left pointing at a dead object.
struct NumbersBattle {
  static constexpr size_t kPerFighter = 20;
  platform::SteppedClock clock;
  NumbersField field;
  // Index 0 stays null so that a fighter's index equals its slot number; loops over it must start
  // at 1.
  std::array<std::unique_ptr<TFightHum>, 101> fighters;

  NumbersBattle() {
    platform::SetClock(&clock);
    SetFighterField(&field);
    for (int32_t s = 1; s <= 100; ++s) {
      fighters[size_t(s)] = std::make_unique<TFightHum>(s);
      TFightHum& f = *fighters[size_t(s)];
      f.FShown = 1;
      // Ten columns, 70 pixels apart, and rows 45 apart: fighter 37 stands at (530, 235).
      f.ScreenX = 40 + (s % 10) * 70;
      f.ScreenY = 100 + (s / 10) * 45;
      Refill(f);
    }
  }
  ~NumbersBattle() {
    SetFighterField(nullptr);
    platform::SetClock(nullptr);
  }
  // Tops the list up to kPerFighter and does nothing when it is full. The text and the starting
  // height follow the current size: at 19 numbers the row is 3, so "103" starts three pixels lower
  // and rises to 150 above the fighter.
  static void Refill(TFightHum& f) {
    while (f.FNumbers.size() < kPerFighter) {
      const int32_t row = int32_t(f.FNumbers.size() % 4);
      f.AddNumber(std::to_string(100 + row), 3, 8, 0.12, f.ScreenX, f.ScreenY + row, f.ScreenX,
                  f.ScreenY - 150);
    }
  }
};

void BM_HundredFightersNumbers(benchmark::State& state) {
  NumbersBattle battle;
  for (auto _ : state) {
    battle.clock.Advance(30);
    for (int32_t s = 1; s <= 100; ++s) {
      TFightHum& f = *battle.fighters[size_t(s)];
      f.UpdateNumbers();
      f.DrawNumbers();
      // Refilled after drawing, so a new number is first stepped and drawn in the next frame.
      NumbersBattle::Refill(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100 * int64_t(NumbersBattle::kPerFighter));
}
BENCHMARK(BM_HundredFightersNumbers)->Unit(benchmark::kMicrosecond);

// One frame of hit numbers in a full battle: 100 shown fighters, each with
// ten hits showing an HP and an SP number (the one-by-one layout), are
// advanced and drawn; a finished hit starts again so the count stays steady.
struct HitNumbersBattle {
  static constexpr int32_t kMotion = 700;
  platform::SteppedClock clock;
  NumbersField field;
  Pv_TMotionSkill motions;
  std::array<std::unique_ptr<TFightHum>, 101> fighters;

  HitNumbersBattle() {
    platform::SetClock(&clock);
    SetFighterField(&field);
    Pv_TMotionInfo_RunTime m;
    m.HitNumberKind = 2;
    m.HitCount = 10;
    // The motion must be in the table before the fighters are made, because each looks up its row
    // there. Its ten hits match the indices 1 to 10 that Start fills.
    motions.AddMotion(kMotion, m);
    MotionSkill = &motions;
    for (int32_t s = 1; s <= 100; ++s) {
      fighters[size_t(s)] = std::make_unique<TFightHum>(s);
      TFightHum& f = *fighters[size_t(s)];
      f.FShown = 1;
      f.FSide = uint8_t(1 + s % 2);
      f.ScreenX = 40 + (s % 10) * 70;
      f.ScreenY = 100 + (s / 10) * 45;
      f.FMotionRow = motions.MotionOfSkill(kMotion);
      // Starting counters of 9, 18 and so on up to 90 keep the ten hits out of step, so they do
      // not all end in one frame.
      for (int32_t i = 1; i <= 10; ++i)
        Start(f, i, i * 9 % 100);
    }
  }
  ~HitNumbersBattle() {
    MotionSkill = nullptr;
    SetFighterField(nullptr);
    platform::SetClock(nullptr);
  }
  // Puts hit i back to a running state with both numbers at the fighter's position and the same
  // counter. Hit 3 shows 123 HP and 33 SP.
  static void Start(TFightHum& f, int32_t i, int32_t counter) {
    const auto k = size_t(i);
    f.FHitHpNumbers[k] = 120 + i;
    f.FHitSpNumbers[k] = uint16_t(30 + i);
    f.FNumberDone[k] = 1;
    f.FHitApplied[k] = 1;
    f.FHpNumberPos[k] = f.FSpNumberPos[k] = {f.ScreenX, f.ScreenY};
    f.FHpNumberProgress[k] = f.FSpNumberProgress[k] = {counter, 0};
  }
  // A value of 2 marks a finished hit. It restarts from 0 and not from its first offset, as the
  // hits are already spread out.
  static void Refill(TFightHum& f) {
    for (int32_t i = 1; i <= 10; ++i)
      if (f.FNumberDone[size_t(i)] == 2) Start(f, i, 0);
  }
};

void BM_HundredFightersHitNumbers(benchmark::State& state) {
  HitNumbersBattle battle;
  for (auto _ : state) {
    for (int32_t s = 1; s <= 100; ++s) {
      TFightHum& f = *battle.fighters[size_t(s)];
      f.DrawHitNumbers();
      HitNumbersBattle::Refill(f);
    }
  }
  // Ten hits with two numbers each make 20 per fighter.
  state.SetItemsProcessed(state.iterations() * 100 * 20);
}
BENCHMARK(BM_HundredFightersHitNumbers)->Unit(benchmark::kMicrosecond);

}  // namespace

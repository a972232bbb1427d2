// One frame of floating numbers in a full battle: 100 shown fighters with 20
// numbers each are stepped and drawn; a number that arrives is replaced so
// the count stays steady.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "platform/clock.h"

namespace {

class NumbersField : public TFighterField {
 public:
  TPoint CameraOrigin() const override { return {120, 80}; }
};

struct NumbersBattle {
  static constexpr size_t kPerFighter = 20;
  platform::SteppedClock clock;
  NumbersField field;
  std::array<std::unique_ptr<TFightHum>, 101> fighters;

  NumbersBattle() {
    platform::SetClock(&clock);
    SetFighterField(&field);
    for (int32_t s = 1; s <= 100; ++s) {
      fighters[size_t(s)] = std::make_unique<TFightHum>(s);
      TFightHum& f = *fighters[size_t(s)];
      f.FShown = 1;
      f.ScreenX = 40 + (s % 10) * 70;
      f.ScreenY = 100 + (s / 10) * 45;
      Refill(f);
    }
  }
  ~NumbersBattle() {
    SetFighterField(nullptr);
    platform::SetClock(nullptr);
  }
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
      NumbersBattle::Refill(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100 * int64_t(NumbersBattle::kPerFighter));
}
BENCHMARK(BM_HundredFightersNumbers)->Unit(benchmark::kMicrosecond);

}  // namespace

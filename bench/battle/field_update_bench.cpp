// The battle field's logic step of one frame with 100 placed fighters, each
// running a skill action: the phase counters, the fighters' own steps, the
// action slots, the snaps, the lasting effects and the field lights. Only
// the step itself is timed ("frame_us"); actions that ended are started
// again between frames so every frame steps 100 of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "platform/clock.h"

namespace {

void BM_FightFieldUpdate100Fighters(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  TFightField& field = *OpenFightField(0, 0, 0);
  TFightField::TFighterBlock block{};
  block[0] = 100;  // maximum HP
  block[6] = 100;  // HP
  for (int32_t i = 0; i < 100; ++i) {
    uint8_t entry = 0;
    field.AddFighterFromRecord(7000 + uint32_t(i), 1 + i % 4, entry, block, false, 0, 3,
                               2 + 2 * (i / 4));
  }
  const auto restart = [&field] {
    for (int32_t slot = 1; slot <= 100; ++slot)
      if (TAttack* a = field.Attacks[size_t(slot)].get(); a && a->ActionKind == 0)
        a->StartAction(1, (slot % 100) + 1);
  };
  double total = 0;
  for (auto _ : state) {
    restart();
    clock.Advance(30);
    const auto t0 = Clock::now();
    field.Update();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    total += us;
    state.SetIterationTime(us / 1e6);
  }
  state.counters["frame_us"] = state.iterations() ? total / double(state.iterations()) : 0;
  CloseFightField();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_FightFieldUpdate100Fighters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

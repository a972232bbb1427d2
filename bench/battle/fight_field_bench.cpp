// Opening and freeing a battle field: 101 fighters with their channels,
// 101 action slots, 201 scene elements and blast lights, 51 ground objects.
// It runs once per battle start; the counter "held_MB" is what one field
// holds on the heap while it stands.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "battle/field/fight_field.h"
#include "platform/clock.h"

namespace {

double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks) + double(info.hblkhd);
}

void BM_FightFieldCreateAndFree(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);  // the two 50 ms pauses pass at once
  double held = 0;
  for (auto _ : state) {
    const double before = HeapInUse();
    benchmark::DoNotOptimize(OpenFightField(0, 0, 0));
    held = HeapInUse() - before;
    CloseFightField();
  }
  state.counters["held_MB"] = held / (1024.0 * 1024.0);
  platform::SetClock(nullptr);
}
BENCHMARK(BM_FightFieldCreateAndFree)->Unit(benchmark::kMillisecond);

}  // namespace

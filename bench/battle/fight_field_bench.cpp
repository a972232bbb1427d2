// Opening and freeing a battle field: 101 fighters with their channels,
// 101 action slots, 201 scene elements and blast lights, 51 ground objects.
// It runs once per battle start; "held_MB" is what one field holds on the
// heap while it stands, "resident_MB" the pages it brought in.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "battle/field/fight_field.h"
#include "platform/clock.h"

namespace {

double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks) + double(info.hblkhd);
}

// Resident pages of the process in MB (also meaningful under sanitizers,
// where the heap counters above read 0).
double ResidentMB() {
  long pages = 0;
  long resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_FightFieldCreateAndFree(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);  // the two 50 ms pauses pass at once
  double held = 0;
  double resident = 0;
  for (auto _ : state) {
    const double before = HeapInUse();
    const double residentBefore = ResidentMB();
    benchmark::DoNotOptimize(OpenFightField(0, 0, 0));
    held = HeapInUse() - before;
    resident = ResidentMB() - residentBefore;
    CloseFightField();
  }
  state.counters["held_MB"] = held / (1024.0 * 1024.0);
  state.counters["resident_MB"] = resident;
  platform::SetClock(nullptr);
}
BENCHMARK(BM_FightFieldCreateAndFree)->Unit(benchmark::kMillisecond);

}  // namespace

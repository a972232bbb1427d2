// The start-up load of a skill motion file of 3,000 entries of the size real
// motions have (steps, lights of eight points per direction, sounds, camera
// way points, effects); the figure is per entry.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/rules/motion_skill.h"
#include "fixtures/motion_writers.h"

namespace {

constexpr int kEntries = 3'000;

const fixtures::Bytes& FullMotionFile() {
  static const fixtures::Bytes file = [] {
    std::vector<fixtures::MotionFileEntry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
      entries.push_back({uint16_t(10001 + i),
                         fixtures::MotionEntryBlock(fixtures::RealisticMotion(uint32_t(i)))});
    return fixtures::MotionFile(entries);
  }();
  return file;
}

void BM_MotionTableParse(benchmark::State& state) {
  const fixtures::Bytes& file = FullMotionFile();
  for (auto _ : state) {
    Pv_TMotionSkill table;
    if (!table.LoadIndexFromBytes(file)) state.SkipWithError("index not read");
    table.LoadMotions();
    benchmark::DoNotOptimize(table.MotionOfSkill(10001));
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.counters["bytes_per_entry"] = double(file.size()) / kEntries;
}
BENCHMARK(BM_MotionTableParse)->Unit(benchmark::kMillisecond);

}  // namespace

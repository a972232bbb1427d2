// The battle frame's draw list: its sort over a full list of 2,399 entries
// with many equal depths (objects stand on 101 grid rows), as a stable sort
// against the swap-neighbours sort whose tie order it keeps
// ("bubble_per_stable" is how many times slower the latter is), and the
// whole per-frame build with 100 fighters and 100 buildings of 30 parts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/field/draw_list.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "platform/clock.h"

namespace {

// Picked so that ties are certain: spread over 101 depths, 2399 entries put about 24 on each
// depth.
constexpr int32_t kDrawEntries = 2399;

// The seed is fixed, so every run sorts the same sequence. The 32-bit arithmetic wraps by design,
// and the shift by 8 drops the generator's low bits, which repeat after short periods. Depths run
// from 0 to 2500 in steps of 25; a remainder of 100, for example, gives 2500.
std::vector<TDrawEntry> TiedEntries() {
  std::vector<TDrawEntry> v(static_cast<size_t>(kDrawEntries));
  uint32_t s = 34;
  for (int32_t i = 0; i < kDrawEntries; ++i) {
    s = s * 1103515245u + 12345u;
    v[size_t(i)] = {i, 0, TDrawEntry::kFighter, int32_t((s >> 8) % 101u) * 25};
  }
  return v;
}

// After pass p the last p entries are in place, so the inner loop stops earlier each time and k +
// 1 stays in range. Only a strictly smaller depth moves forward, so equal depths keep their input
// order. Empty and one-entry lists make no pass.
void BubbleSort(std::vector<TDrawEntry>& v) {
  const size_t n = v.size();
  for (size_t p = 1; p < n; ++p)
    for (size_t k = 0; k + p < n; ++k)
      if (v[k + 1].Depth < v[k].Depth) std::swap(v[k], v[k + 1]);
}

void BM_DrawListSortStableAgainstBubble(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::vector<TDrawEntry> input = TiedEntries();
  std::vector<TDrawEntry> work;
  double stable = 0;
  double bubble = 0;
  for (auto _ : state) {
    // Restored before each sort and outside both timed spans: a list left sorted by the previous
    // round would flatter either side.
    work = input;
    auto t0 = Clock::now();
    SortDrawEntries(work.data(), kDrawEntries);
    stable += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    benchmark::DoNotOptimize(work.data());
    work = input;
    t0 = Clock::now();
    BubbleSort(work);
    bubble += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    benchmark::DoNotOptimize(work.data());
  }
  const double n = double(state.iterations());
  // The benchmark's own time covers both sorts and both copies, so the two separate averages are
  // reported here.
  state.counters["stable_us"] = stable / n;
  state.counters["bubble_us"] = bubble / n;
  state.counters["bubble_per_stable"] = stable > 0 ? bubble / stable : 0;
}
BENCHMARK(BM_DrawListSortStableAgainstBubble)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  TFightField& field = *OpenFightField(0, 0, 0);
  NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
  BattleGround->FCameraY = Pv_TBattleGround::kStartY;
  // Only 24 different cells come up, because 24 is a multiple of 8: slots 1, 25 and 49 all stand
  // on (2, 2). The buildings below use the same formula and so share these cells.
  for (int32_t slot = 1; slot <= 100; ++slot) {
    TFightHum& f = *field.Fighter(slot);
    f.FShown = 1;
    f.FCellX = uint8_t(slot % 8 + 1);
    f.FCellY = uint8_t(slot % 24 + 1);
    f.ScreenX = 100 + slot * 6;
    f.ScreenY = 50 + slot * 5;
  }
  for (int32_t b = 1; b <= 100; ++b) {
    TFieldElement& e = *field.Elements[size_t(b)];
    e.Shown = 1;
    e.BuildingId = 130;
    e.AnchorX = int16_t(b % 8 + 1);
    e.AnchorY = int16_t(b % 24 + 1);
    e.StripCount = 30;
    for (int32_t j = 1; j <= 30; ++j)
      e.Strips[size_t(j)].Depth = int16_t(j * 5);
  }
  field.ElementCount = 100;
  for (auto _ : state) {
    field.BuildDrawList();
    benchmark::DoNotOptimize(field.DrawCount);
  }
  // Read before the field is closed, since the reference ends with it.
  state.counters["entries"] = field.DrawCount;
  FreeBattleGround();
  CloseFightField();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

// The cross-server ranking pages: sorting a page of 1,000 entries that came
// in reverse and shuffled order, and one 36/9 of 1,000 entries as the
// window takes it (101 kept, sorted and listed on the shown page).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "features/events/galaxy_rank.h"
#include "fixtures/ranking_writers.h"

namespace {

std::vector<fixtures::GalaxyRankEntry> ThousandEntries(bool reversed) {
  std::vector<fixtures::GalaxyRankEntry> entries;
  for (int i = 0; i < 1'000; ++i) {
    const int key = reversed ? 999 - i : (i * 37) % 1'000;
    entries.push_back({uint8_t(i % 250), "Player" + std::to_string(i), uint8_t(key % 256)});
  }
  return entries;
}

void BM_GalaxyRankSort(benchmark::State& state) {
  std::vector<TGalaxyRankEntry> page;
  for (const fixtures::GalaxyRankEntry& e : ThousandEntries(state.range(0) == 1)) {
    const std::string bytes = fixtures::GalaxyRankEntryBytes(e);
    TGalaxyRankEntry& entry = page.emplace_back();
    bytes.copy(reinterpret_cast<char*>(entry.Bytes.data()), entry.Bytes.size());
  }
  for (auto _ : state) {
    std::vector<TGalaxyRankEntry> sorted = page;
    SortGalaxyRankEntries(sorted);
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_GalaxyRankSort)->Arg(0)->Arg(1);

void BM_GalaxyRankPageReply(benchmark::State& state) {
  TGalaxyRankForm form;
  const std::string body = fixtures::GalaxyRankPageBody(5, 1, ThousandEntries(true));
  for (auto _ : state) {
    form.ParseGalaxyRankPage(std::string_view(body).substr(1));
    benchmark::DoNotOptimize(form.Entries.data());
  }
}
BENCHMARK(BM_GalaxyRankPageReply);

}  // namespace

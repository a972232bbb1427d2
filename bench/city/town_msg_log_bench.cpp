// The city message log per click: taking the oldest of 1,000 queued notices
// (the queue shifts down) and removing the repeats of a 1,000-record log
// (quadratic) must each stay far inside a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "features/city/windows/town_msg_log.h"
#include "features/city/windows/town_record_form.h"

namespace {

void BM_TownMsgTakeNextQueued(benchmark::State& state) {
  TTownRecordForm form;
  for (auto _ : state) {
    state.PauseTiming();
    form.Queue.clear();
    for (int i = 0; i < 1000; ++i)
      form.Queue.push_back(TTownMsgRecord::Make("notice " + std::to_string(i), i));
    state.ResumeTiming();
    benchmark::DoNotOptimize(form.TakeNextQueued());
  }
}
BENCHMARK(BM_TownMsgTakeNextQueued);

void BM_TownMsgWithoutRepeats(benchmark::State& state) {
  std::vector<TTownMsgRecord> log;
  for (int i = 0; i < 1000; ++i)
    log.push_back(TTownMsgRecord::Make("notice " + std::to_string(i % 900), i % 900));
  for (auto _ : state)
    benchmark::DoNotOptimize(WithoutRepeats(log));
}
BENCHMARK(BM_TownMsgWithoutRepeats);

}  // namespace

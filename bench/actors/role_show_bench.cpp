// Animation sets: loading a frame whose entry is already in a part slot,
// against one whose entry must be read from the ".jma" first.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/role_show.h"
#include "fixtures/jma_writers.h"
#include "platform/files.h"

namespace {

// Set "006" (three part slots) with four entries of eight 100 × 120 frames.
class JmaBenchSet {
 public:
  JmaBenchSet() {
    fixtures::JmaEntry e;
    for (int k = 0; k < 8; ++k)
      e.Frames.push_back(fixtures::SolidJmaFrame(100, 120, uint8_t(k + 1)));
    fixtures::JxaRecord r;
    r.Counts[0] = 8;
    r.Highest = 0;
    fixtures::WriteJmaSet(dir_, "006", {e, e, e, e}, {r, r, r, r});
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    set_ = std::make_unique<Trole_show>("006", true);
  }
  Trole_show& Set() { return *set_; }

 private:
  fixtures::TempDir dir_;
  std::unique_ptr<Trole_show> set_;
};

void BM_LoadActionFramesHit(benchmark::State& state) {
  JmaBenchSet bench;
  Trole_show& set = bench.Set();
  set.LoadActionFrames(1000, 0, 0);
  uint8_t frame = 0;
  for (auto _ : state) {
    set.LoadActionFrames(1000, frame, 0);
    frame = uint8_t((frame + 1) & 7);
    benchmark::DoNotOptimize(set.Width);
  }
}
BENCHMARK(BM_LoadActionFramesHit);

void BM_LoadActionFramesMiss(benchmark::State& state) {
  JmaBenchSet bench;
  Trole_show& set = bench.Set();
  // Entries 2 and 3 hold two slots with the higher scores, so entries 0 and
  // 1 take turns in the third: every load reads its entry anew.
  for (int32_t id : {1002, 1002, 1003, 1003})
    set.LoadActionFrames(id, 0, 0);
  int32_t id = 1000;
  for (auto _ : state) {
    set.LoadActionFrames(id, 3, 0);
    id ^= 1;
    benchmark::DoNotOptimize(set.Width);
  }
  if (set.SlotEntry(1) != 2 || set.SlotEntry(2) != 3) state.SkipWithError("slots moved");
}
BENCHMARK(BM_LoadActionFramesMiss);

}  // namespace

// The per-frame picture trim on its common path: picture memory under the
// limit, a long list of releasable names waiting. The cost must not grow
// with the list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/display_globals.h"
#include "player/picture_trim.h"

namespace {

void BM_TrimPictureCacheUnderLimit(benchmark::State& state) {
  auto db = std::make_unique<TFq_CachePicDB>();
  for (int64_t i = 0; i < state.range(0); ++i)
    db->ReleasablePictures.push_back(std::to_string(10'000 + i));
  PicDB = db.get();
  MemoryMode = FullMemory;
  PictureMemoryTotal = 130 * kPictureMemoryUnit;
  for (auto _ : state) {
    TrimPictureCache();
    benchmark::ClobberMemory();
  }
  PicDB = nullptr;
  PictureMemoryTotal = 0;
  if (db->ReleasablePictures.size() != size_t(state.range(0))) state.SkipWithError("trimmed");
}
BENCHMARK(BM_TrimPictureCacheUnderLimit)->Arg(16)->Arg(4096);

}  // namespace

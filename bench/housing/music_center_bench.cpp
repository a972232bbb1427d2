// The music centre lists the sound folder when it is made and again every
// two seconds while the mouse moves over it: one scan of a folder of 40
// tracks and 20 sound effects.
#include <benchmark/benchmark.h>

#include <string>

#include "features/housing/music_center.h"
#include "fixtures/fixture_writers.h"
#include "platform/files.h"

namespace {

void BM_MusicCentreScan(benchmark::State& state) {
  fixtures::TempDir dir;
  const fixtures::Bytes track(40'000, 1);
  for (int32_t i = 0; i < 40; ++i)
    dir.Write("sound/Track" + std::to_string(i) + ".wav", track);
  for (int32_t i = 0; i < 20; ++i)
    dir.Write("sound/SEB" + std::to_string(i) + ".wav", track);
  const std::string saved = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  TMusicCenter centre;
  for (auto _ : state) {
    centre.ScanSoundFolder();
    benchmark::DoNotOptimize(centre.Names.data());
  }
  platform::SetInstallRoot(saved);
}
BENCHMARK(BM_MusicCentreScan);

}  // namespace

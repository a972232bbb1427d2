// Voice clips: Ogg Vorbis decode rate from memory, and the look-up of a voice
// name through the nine searched archives at their largest (65,535 names
// each), against the plain case-insensitive scan of every name.
#include <benchmark/benchmark.h>

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/ogg_writers.h"
#include "fixtures/sound_writers.h"
#include "sound/archive.h"
#include "sound/ogg_stream.h"
#include "sound/sound_player.h"

namespace {

void BM_OggDecode(benchmark::State& state) {
  // 2 s of 44,100 Hz stereo.
  const fixtures::Bytes clip = fixtures::MakeOggSine(88'200, 44'100, 2);
  std::vector<uint8_t> out(32'768);
  int64_t bytes = 0;
  for (auto _ : state) {
    TOggMemStream s;
    s.SetMemSize(int32_t(clip.size()));
    std::copy(clip.begin(), clip.end(), s.Mem());
    s.OpenMem();
    while (const int32_t n = s.Read(out.data(), int32_t(out.size())))
      bytes += n;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_OggDecode)->Unit(benchmark::kMillisecond);

// The voice archives, each full (65,535 names), none holding the wanted
// name. Made once for the benchmarks that need them.
class FullVoiceArchives {
 public:
  static void Open() { static FullVoiceArchives archives; }

 private:
  FullVoiceArchives() {
    std::vector<fixtures::ArchiveEntry> entries;
    entries.reserve(65'535);
    for (int i = 0; i < 65'535; ++i) {
      char name[24];
      std::snprintf(name, sizeof name, "npc_%05d_line.ogg", i);
      entries.push_back({name, {}});
    }
    const fixtures::Bytes file = fixtures::MakeTrailingIndexArchive(entries);
    for (auto& pack : VoicePacks)
      pack = new TWk_WmgData(TWk_WmgData::FromBytes(file));
  }
  ~FullVoiceArchives() { FreeArchives(); }
};

void BM_VoiceLookupWorstCase(benchmark::State& state) {
  FullVoiceArchives::Open();
  for (auto _ : state)
    benchmark::DoNotOptimize(VoiceExists("NPC_99999_LINE.OGG"));
}
BENCHMARK(BM_VoiceLookupWorstCase);

// The same nine misses as a linear scan, the way the index was first read.
void BM_VoiceLookupLinearScan(benchmark::State& state) {
  FullVoiceArchives::Open();
  const char* wanted = "NPC_99999_LINE.OGG";
  for (auto _ : state) {
    bool found = false;
    for (size_t p = 0; p < VoicePacks.size() && !found; ++p) {
      if (p == VoiceOddA03) continue;  // never searched
      for (const std::string& name : VoicePacks[p]->Names())
        if (strcasecmp(name.c_str(), wanted) == 0) {
          found = true;
          break;
        }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_VoiceLookupLinearScan)->Unit(benchmark::kMicrosecond);

}  // namespace

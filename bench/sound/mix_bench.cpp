// The mixer callback with many sources, ADPCM decoding, and archive lookups.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/wave_base.h"
#include "sound/archive.h"
#include "sound/wave_stream.h"

namespace {

// One second of output from 25 looped sources, refilled as the frame loop
// does (a Pump every 30 ms). Sources at the mix format are copied; others go
// through rate and channel conversion.
void MixSources(benchmark::State& state, uint32_t rate, uint16_t channels) {
  constexpr int kSources = 25;
  const auto pcm = fixtures::SineSamples(int32_t(rate), channels, 440, rate, 3000);
  platform::NullAudioDevice device;
  std::vector<std::unique_ptr<platform::MemoryWaveStream>> waves;
  std::vector<std::unique_ptr<platform::AudioStream>> streams;
  for (int i = 0; i < kSources; ++i) {
    waves.push_back(std::make_unique<platform::MemoryWaveStream>(
        platform::PcmWaveFormat(rate, channels, 16), fixtures::SampleBytes(pcm)));
    auto s = std::make_unique<platform::AudioStream>(device);
    s->SetBufferLength(500);
    s->SetWaveStream(waves.back().get());
    s->SetLooped(true);
    s->SetVolume(-100 * i);
    s->SetPan(400 * i - 5000);
    s->Play();
    streams.push_back(std::move(s));
  }
  for (auto _ : state) {
    for (int frame = 0; frame < 33; ++frame) {
      device.Pump();
      device.Advance(30);
    }
    device.Advance(10);
    benchmark::DoNotOptimize(device.LastOutput().data());
  }
  state.SetItemsProcessed(state.iterations() * platform::kMixRate);
}

void BM_Mix25SourcesOneSecond(benchmark::State& state) {
  MixSources(state, 44'100, 2);
}
BENCHMARK(BM_Mix25SourcesOneSecond)->Unit(benchmark::kMillisecond);

void BM_Mix25ConvertedSourcesOneSecond(benchmark::State& state) {
  MixSources(state, 22'050, 1);
}
BENCHMARK(BM_Mix25ConvertedSourcesOneSecond)->Unit(benchmark::kMillisecond);

// The mixing alone: 25 sources with full buffers, one 1,024-frame period.
void BM_MixPeriod25Sources(benchmark::State& state) {
  const auto pcm = fixtures::SineSamples(44'100, 2, 440, 44'100, 3000);
  platform::NullAudioDevice device;
  std::vector<std::unique_ptr<platform::MemoryWaveStream>> waves;
  std::vector<std::unique_ptr<platform::AudioStream>> streams;
  for (int i = 0; i < 25; ++i) {
    waves.push_back(std::make_unique<platform::MemoryWaveStream>(
        platform::PcmWaveFormat(44'100, 2, 16), fixtures::SampleBytes(pcm)));
    auto s = std::make_unique<platform::AudioStream>(device);
    s->SetWaveStream(waves.back().get());
    s->SetVolume(-300);
    s->Play();
    streams.push_back(std::move(s));
  }
  uint32_t ms = 0;
  for (auto _ : state) {
    device.Advance(23);  // about 1,024 frames
    if (++ms % 30 == 0) {
      state.PauseTiming();
      for (auto& s : streams)
        s->SetPosition(0);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * 1014);
}
BENCHMARK(BM_MixPeriod25Sources);

// Decoding ten seconds of 22,050 Hz stereo ADPCM through the wave reader.
void BM_AdpcmDecode(benchmark::State& state) {
  const auto pcm = fixtures::SineSamples(220'500, 2, 440, 22'050, 8000);
  const fixtures::Bytes file = fixtures::MakeAdpcmWav(22'050, 2, 1024, pcm);
  sound::MemoryByteSource source(file);
  sound::Tju_WaveStream wave(source);
  wave.Prepare();
  std::vector<uint8_t> buffer(22'050);  // a 500 ms buffer's refill at 22 kHz stereo
  for (auto _ : state) {
    wave.SetPosition(0);
    while (wave.Read(buffer.data(), int32_t(buffer.size())) > 0) {
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(wave.Size()));
}
BENCHMARK(BM_AdpcmDecode)->Unit(benchmark::kMillisecond);

// The worst case of a lookup in a full archive: the last of 65,535 names,
// and a name that is absent.
void BM_ArchiveLookupWorstCase(benchmark::State& state) {
  std::vector<fixtures::ArchiveEntry> entries;
  for (int i = 0; i < 65'535; ++i)
    entries.push_back({std::string("v").append(std::to_string(i)).append(".ogg"), {}});
  const TWk_WmgData pack = TWk_WmgData::FromBytes(fixtures::MakeTrailingIndexArchive(entries));
  for (auto _ : state) {
    benchmark::DoNotOptimize(pack.SizeOf("V65534.OGG"));
    benchmark::DoNotOptimize(pack.Contains("absent.ogg"));
  }
}
BENCHMARK(BM_ArchiveLookupWorstCase);

}  // namespace

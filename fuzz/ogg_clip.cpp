// The Ogg path of the voice player: a clip opened from memory through the
// decoder's memory operations, read in odd pieces, sought and played on the
// null audio device.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/audio.h"
#include "sound/ogg_stream.h"

namespace {

// Decoded sound is bounded so a long clip stays a quick run.
constexpr int32_t kMaxDecodedBytes = 4 << 20;

void Fill(TOggMemStream& clip, const uint8_t* data, size_t size) {
  clip.SetMemSize(int32_t(size));
  if (size > 0) std::copy(data, data + size, clip.Mem());
}

void Decode(const uint8_t* data, size_t size) {
  TOggMemStream clip;
  Fill(clip, data, size);
  try {
    clip.OpenMem();
    std::vector<uint8_t> buffer(7'777);
    int32_t total = 0;
    while (total < kMaxDecodedBytes) {
      const int32_t n = clip.Read(buffer.data(), int32_t(buffer.size()));
      if (n <= 0) break;
      total += n;
    }
    clip.Seek(clip.Size() / 3, 0);
    clip.Read(buffer.data(), 1'000);
    clip.Seek(int64_t(clip.Size()) + 99, 0);
    clip.Read(buffer.data(), 1'000);
  } catch (const std::exception&) {
  }
}

void Play(const uint8_t* data, size_t size) {
  TOggMemStream clip;
  Fill(clip, data, size);
  try {
    clip.OpenMem();
  } catch (const std::exception&) {
    return;
  }
  if (clip.Size() > kMaxDecodedBytes) return;
  platform::NullAudioDevice device;
  platform::AudioStream stream(device);
  if (!stream.SetWaveStream(&clip)) return;
  stream.SetBufferLength(100);
  stream.Play();
  for (int i = 0; i < 8 && stream.Playing(); ++i) {
    device.Advance(50);
    device.Pump();
  }
  stream.SetWaveStream(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  Decode(data, size);
  Play(data, size);
  return 0;
}

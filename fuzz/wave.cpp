// The wave reader (PCM and ADPCM), read directly and played on the null
// audio device.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "platform/audio.h"
#include "sound/wave_stream.h"

namespace {

void ReadAll(const uint8_t* data, size_t size) {
  sound::MemoryByteSource source(std::span<const uint8_t>(data, size));
  sound::Tju_WaveStream wave(source);
  try {
    wave.Prepare();
    std::vector<uint8_t> buffer(7'777);
    for (int i = 0; i < 64 && wave.Read(buffer.data(), int32_t(buffer.size())) > 0; ++i) {
    }
    wave.SetPosition(0);  // a rewind
    wave.Read(buffer.data(), 100);
  } catch (const std::exception&) {
  }
}

void Play(const uint8_t* data, size_t size) {
  sound::MemoryByteSource source(std::span<const uint8_t>(data, size));
  sound::Tju_WaveStream wave(source);
  try {
    wave.Prepare();
  } catch (const std::exception&) {
    return;
  }
  platform::NullAudioDevice device;
  platform::AudioStream stream(device);
  if (!stream.SetWaveStream(&wave)) return;
  stream.SetBufferLength(100);
  stream.SetLooped(true);
  stream.Play();
  for (int i = 0; i < 4; ++i) {
    device.Pump();
    device.Advance(60);
  }
  stream.SetPosition(stream.Size() / 2);
  stream.SetLooped(false);
  device.Pump();
  device.Advance(60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAll(data, size);
  Play(data, size);
  return 0;
}

// The wave reader (PCM and ADPCM), read directly and played on the null
// audio device. The device, its stream and the read buffer are made once;
// an input leaves the stream stopped and detached.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "platform/audio.h"
#include "sound/wave_stream.h"

namespace {

struct Player {
  platform::NullAudioDevice device;
  platform::AudioStream stream{device};
  std::vector<uint8_t> buffer = std::vector<uint8_t>(7'777);

  // A short buffer, so that a few short steps of the device still run past
  // it and refill it: the mixing of every step costs more than the reading.
  Player() { stream.SetBufferLength(30); }
};

Player& Shared() {
  static Player player;
  return player;
}

void ReadAll(const uint8_t* data, size_t size) {
  sound::MemoryByteSource source(std::span<const uint8_t>(data, size));
  sound::Tju_WaveStream wave(source);
  std::vector<uint8_t>& buffer = Shared().buffer;
  try {
    wave.Prepare();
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
  platform::NullAudioDevice& device = Shared().device;
  platform::AudioStream& stream = Shared().stream;
  if (!stream.SetWaveStream(&wave)) return;
  stream.SetLooped(true);
  stream.Play();
  for (int i = 0; i < 4; ++i) {
    device.Pump();
    device.Advance(18);
  }
  stream.SetPosition(stream.Size() / 2);
  stream.SetLooped(false);
  device.Pump();
  device.Advance(18);
  stream.SetWaveStream(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAll(data, size);
  Play(data, size);
  return 0;
}

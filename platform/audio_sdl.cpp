/*
 * Feeds the shared mixer's output to SDL: the factory opens the device, then SDL calls Callback
 * whenever it needs sound, and Callback has Mix fill the block. When Open fails partway, the
 * destructor undoes just the steps that succeeded.
 */
#include <SDL.h>

#include <cstdio>

#include "platform/audio.h"

namespace platform {
namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override {
    // Closing waits for a running callback, so the mixer is idle after it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail("SDL_InitSubSystem");
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no format changes, so Callback gets exactly what want describes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return Fail("SDL_OpenAudioDevice");
    // SDL opens devices paused; Callback would not run without this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  static void Callback(void* userdata, Uint8* stream, int len) {
    // A stereo 16-bit frame takes 4 bytes: 4096 bytes are 1024 frames.
    static_cast<SdlAudioDevice*>(userdata)->Mix(reinterpret_cast<int16_t*>(stream), len / 4);
  }

  static bool Fail(const char* what) {
    std::fprintf(stderr, "audio: %s failed: %s\n", what, SDL_GetError());
    return false;
  }

  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
  auto device = std::make_unique<SdlAudioDevice>();
  if (!device->Open()) return nullptr;
  return device;
}

}  // namespace platform

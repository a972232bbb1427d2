#pragma once
// The sound system on the null device over an installation folder holding
// the gain sound ("sound\wav0152.wav"); Played() counts the effects started
// since the last call. Everything is put back afterwards.
#include <cstdint>
#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"

namespace fixtures {

class GainSoundCapture {
 public:
  // Sound: the effect file to hold, under the installation folder.
  explicit GainSoundCapture(const std::string& Sound = "sound/wav0152.wav") : savedExeDir_(ExeDir) {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    const auto samples = SineSamples(2'205, 1, 300, 22'050, 8000);
    dir_.Write(Sound, MakePcmWav(22'050, 1, 16, SampleBytes(samples)));
    SoundLinks().SettingsEffectsOn = [] { return true; };
    SoundDevice = &device_;
    platform::ForgetDirectoryCache();
    CreateSoundPlayer();
  }
  ~GainSoundCapture() {
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    ExeDir = savedExeDir_;
    platform::ForgetDirectoryCache();
  }
  GainSoundCapture(const GainSoundCapture&) = delete;
  GainSoundCapture& operator=(const GainSoundCapture&) = delete;

  // The installation folder the capture made.
  const std::string& Root() const { return dir_.Path(); }

  int32_t Played() {
    int32_t n = 0;
    if (!SoundPlayer) return n;
    for (auto& stream : SoundPlayer->Streams)
      if (stream && stream->Playing()) {
        ++n;
        stream->Stop();
      }
    return n;
  }

 private:
  TempDir dir_;
  platform::NullAudioDevice device_;
  std::string savedExeDir_;
};

}  // namespace fixtures

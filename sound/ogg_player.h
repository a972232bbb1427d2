#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "sound/archive.h"

// Voice clips: Ogg Vorbis clips cut from the voice archives into memory and
// decoded while their channel plays. Nine channels, each playing one clip
// once at the effect volume.

class TOggMemStream;

// An audio stream that plays (and owns) a clip held in memory.
class TAudioOggMemStream : public platform::AudioStream {
 public:
  explicit TAudioOggMemStream(platform::AudioDevice& device);
  ~TAudioOggMemStream() override;

  std::unique_ptr<TOggMemStream> OggStream;
};

// One voice channel: remembers which clip it holds, so the same clip played
// again on it is only rewound.
class Taudioogg : public TAudioOggMemStream {
 public:
  explicit Taudioogg(platform::AudioDevice& device);

  // Loads a clip (its bare entry name) from a voice archive. The same name
  // as now (exactly) keeps the loaded clip. A clip that cannot be read or
  // decoded throws and leaves the channel as it was.
  void LoadFromPack(VoicePackId pack, std::string_view clipName);

  std::string CurrentName;  // the clip now loaded; empty when none
  uint8_t Busy = 0;         // 1 while a clip is being loaded
};

class TZpOggPlayer {
 public:
  static constexpr int kChannels = 9;
  // The channels are made on the device only while SoundReady is 1.
  explicit TZpOggPlayer(platform::AudioDevice* device);
  ~TZpOggPlayer();
  TZpOggPlayer(const TZpOggPlayer&) = delete;
  TZpOggPlayer& operator=(const TZpOggPlayer&) = delete;

  // Plays a clip of one voice archive on the first idle channel, once, at
  // the sound player's effect volume. Nothing when the archive file is
  // missing, the clip is absent or empty, effects are off, or all nine
  // channels play. A clip that does not decode plays nothing and touches no
  // channel.
  void PlayFromPack(VoicePackId pack, std::string_view clipName);
  // Stops every playing channel, pausing 50 ms before and after each.
  void StopAll();

  std::array<std::unique_ptr<Taudioogg>, kChannels> Channels;
};

extern TZpOggPlayer* OggPlayer;

// The file a voice archive's clips are read from ("Voice\odd.dat", ...).
const char* VoicePackDataFile(VoicePackId pack);

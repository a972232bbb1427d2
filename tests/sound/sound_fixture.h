#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/ogg_writers.h"
#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "sound/archive.h"
#include "sound/music.h"
#include "sound/ogg_player.h"
#include "sound/ogg_stream.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"

// What the sound system asks of the game above it, as plain values: the
// settings window's switches (1 on, 2 off) and volume levels, the options
// window's switches, the battle volume window's mark, the game state and the
// local player's scene and music memory.
struct SoundGame {
  static constexpr size_t kMusicSwitch = 7;
  static constexpr size_t kEffectSwitch = 8;
  static constexpr size_t kVoiceSwitch = 9;
  std::array<uint8_t, 10> Switches{0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<uint8_t, 2> Levels{5, 5};
  uint8_t MusicSwitch = 1;  // the options window
  uint8_t EffectSwitch = 1;
  uint8_t EffectVolumeChanged = 0;
  uint8_t InWorld = 1;
  bool OnBattleGround = false;
  uint8_t SportGameType = 0;
  bool HasSceneMap = true;
  std::map<uint16_t, uint8_t> SceneTypes;
  uint16_t SceneNumber = 0;
  uint8_t BattleRole = 0;
  uint16_t MusicScenes[3] = {};
  int32_t MusicPositions[3] = {};

  void AddScene(uint16_t scene, uint8_t type) { SceneTypes[scene] = type; }
  bool On(size_t i) const { return Switches[i] == 1; }
  // The settings window hands its levels to the sound player: level x 300 -
  // 3000, -10000 when switched off; in a battle the music takes its volume
  // at once.
  void ApplySoundSettings() const {
    if (SoundReady != 1 || !SoundPlayer) return;
    MusicMode = MusicThroughStream;
    SoundPlayer->MusicVolume = On(kMusicSwitch) ? int32_t(Levels[0]) * 300 - 3000 : -10'000;
    SoundPlayer->EffectVolume = On(kEffectSwitch) ? int32_t(Levels[1]) * 300 - 3000 : -10'000;
    if (MemoryMode == ShortMemory || BattleRole == 0) return;
    auto& music = SoundPlayer->Streams[kMusicStream];
    if (music && music->GetWaveStream()) music->SetVolume(SoundPlayer->MusicVolume);
  }
};

// A running sound system on the null device, with stand-ins for what it
// consults, in a fresh installation folder on a stepped clock.
class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::SetClock(&clock_);
    ResetDisplaySwitches();
    SoundDevice = &device_;
    MusicMediaPlayer = &media_;
    WireWindows();
  }

  void WireWindows() {
    TSoundLinks& s = SoundLinks();
    s.SettingsMusicOn = [this] { return game_.On(SoundGame::kMusicSwitch); };
    s.SettingsEffectsOn = [this] { return game_.On(SoundGame::kEffectSwitch); };
    s.SettingsVoicesOn = [this] { return game_.On(SoundGame::kVoiceSwitch); };
    s.ApplySoundSettings = [this] { game_.ApplySoundSettings(); };
    s.OptionsMusicOn = [this] { return game_.MusicSwitch != 0; };
    s.OptionsEffectsOn = [this] { return game_.EffectSwitch != 0; };
    s.ClearVolumeFormMark = [this] { game_.EffectVolumeChanged = 0; };
    TMusicLinks& m = MusicLinks();
    m.InWorld = [this] { return game_.InWorld != 0; };
    m.OnBattleGround = [this] { return game_.OnBattleGround; };
    m.SportRunning = [this] { return game_.SportGameType != 0; };
    m.HasSceneMap = [this] { return game_.HasSceneMap; };
    m.SceneType = [this](uint16_t scene) {
      const auto it = game_.SceneTypes.find(scene);
      return it == game_.SceneTypes.end() ? uint8_t(0) : it->second;
    };
    m.LocalPlayerMusic = [this] {
      return std::optional<TMusicMemory>(TMusicMemory{game_.SceneNumber, game_.BattleRole,
                                                      game_.MusicScenes, game_.MusicPositions});
    };
  }

  void TearDown() override {
    FreeSoundPlayer();
    FreeArchives();
    SoundReady = 0;
    MusicMode = MusicThroughMediaPlayer;
    LastMusicFile.clear();
    AmbientEmitters = {};
    SoundDevice = nullptr;
    MusicMediaPlayer = nullptr;
    SoundLinks() = {};
    MusicLinks() = {};
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
  }

  // Opens the archives written so far and brings the sound system up.
  void Start() {
    platform::ForgetDirectoryCache();
    CreateArchives();
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
  }

  // A 16-bit mono PCM wave file of ms milliseconds at 22,050 Hz under sound\.
  std::string WriteWave(const std::string& name, int32_t ms) {
    const int32_t frames = 22'050 * ms / 1000;
    const auto samples = fixtures::SineSamples(frames, 1, 300, 22'050, 8000);
    dir_.Write("sound/" + name,
               fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
    return ExeDir + "sound\\" + name;
  }

  void WriteArchive(const std::string& file, const std::vector<fixtures::ArchiveEntry>& entries) {
    dir_.Write(file, fixtures::MakeTrailingIndexArchive(entries));
  }

  // Mixes ms milliseconds, refilling every 50 ms as the frame loop would.
  void Run(uint32_t ms) {
    for (uint32_t done = 0; done < ms; done += 50) {
      device_.Advance(std::min<uint32_t>(50, ms - done));
      device_.Pump();
    }
  }

  static sound::Tju_AudioFileStream& Stream(int i) { return *SoundPlayer->Streams[size_t(i)]; }
  static Taudioogg& Channel(int i) { return *OggPlayer->Channels[size_t(i)]; }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::NullAudioDevice device_;
  platform::FakeMediaPlayer media_;
  SoundGame game_;
};

#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_ground.h"
#include "battle/sound_vol_form.h"
#include "data/scene_table.h"
#include "fixtures/ogg_writers.h"
#include "fixtures/sound_writers.h"
#include "hud/option_form.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "sound/archive.h"
#include "sound/music.h"
#include "sound/ogg_player.h"
#include "sound/ogg_stream.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "world/map.h"

// A running sound system on the null device, with the windows, the player
// and the map it consults, in a fresh installation folder on a stepped clock.
class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::SetClock(&clock_);
    ResetDisplaySwitches();
    SoundDevice = &device_;
    MusicMediaPlayer = &media_;
    LocalPlayer = &player_;  // the settings window's volumes read it
    control_.InWorld = 1;
    WireWindows();
  }

  // The windows, the player, the scene and the game state the sound system
  // consults: the fixture's own, and the battle ground, the sport game and
  // the scene map a test sets.
  void WireWindows() {
    TSoundLinks& s = SoundLinks();
    s.SettingsMusicOn = [this] { return system_.MusicOn(); };
    s.SettingsEffectsOn = [this] { return system_.EffectsOn(); };
    s.SettingsVoicesOn = [this] { return system_.VoicesOn(); };
    s.ApplySoundSettings = [this] { system_.ApplySoundSettings(); };
    s.OptionsMusicOn = [this] { return options_.MusicOn(); };
    s.OptionsEffectsOn = [this] { return options_.EffectsOn(); };
    s.ClearVolumeFormMark = [this] { volumeForm_.EffectVolumeChanged = 0; };
    TMusicLinks& m = MusicLinks();
    m.InWorld = [this] { return control_.InWorld != 0; };
    m.OnBattleGround = [] { return BattleGround != nullptr; };
    m.SportRunning = [] { return SportManage && SportManage->GameType != 0; };
    m.HasSceneMap = [] { return SceneMap != nullptr; };
    m.SceneType = [this](uint16_t scene) { return scenes_.GetSceneType(scene); };
    m.LocalPlayerMusic = [this] {
      return std::optional<TMusicMemory>(TMusicMemory{player_.SceneNumber, player_.BattleRole,
                                                      player_.MusicScenes, player_.MusicPositions});
    };
    SceneMap = &map_;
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
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    BattleGround = nullptr;
    SportManage = nullptr;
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
  TFq_SystemForm system_;
  TWk_OptionForm options_;
  TCw_sound_vol_Form volumeForm_;
  TPlayer player_;
  TFCtrl control_;
  TMap map_;
  TFSceneData scenes_;
};

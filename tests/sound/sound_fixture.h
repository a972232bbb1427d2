#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_ground.h"
#include "battle/sound_vol_form.h"
#include "data/scene_table.h"
#include "hud/option_form.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "sound/archive.h"
#include "sound/music.h"
#include "sound/ogg_player.h"
#include "sound/ogg_stream.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/support/ogg_writers.h"
#include "tests/support/sound_writers.h"
#include "world/map.h"

// A running sound system on the null device, with the windows, the player
// and the map it consults, in a fresh installation folder on a stepped clock.
class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::SetClock(&clock_);
    form_.DXSound1 = &device_;
    form_.MediaPlayer2 = &media_;
    Form1 = &form_;
    SystemForm = &system_;
    Wk_OptionForm = &options_;
    Cw_sound_vol_Form = &volumeForm_;
    LocalPlayer = &player_;
    FCtrl = &control_;
    control_.InWorld = 1;
    SceneMap = &map_;
    SceneTable = &scenes_;
  }

  void TearDown() override {
    FreeSoundPlayer();
    FreeArchives();
    SoundReady = 0;
    MusicMode = MusicThroughMediaPlayer;
    LastMusicFile.clear();
    AmbientEmitters = {};
    Form1 = nullptr;
    SystemForm = nullptr;
    Wk_OptionForm = nullptr;
    Cw_sound_vol_Form = nullptr;
    LocalPlayer = nullptr;
    FCtrl = nullptr;
    SceneMap = nullptr;
    SceneTable = nullptr;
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
  TForm1 form_;
  TFq_SystemForm system_;
  TWk_OptionForm options_;
  TCw_sound_vol_Form volumeForm_;
  TPlayer player_;
  TFCtrl control_;
  TMap map_;
  TFSceneData scenes_;
};

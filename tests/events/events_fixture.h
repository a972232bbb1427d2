#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "actors/light.h"
#include "actors/map_npc.h"
#include "features/events/door_lights.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "fixtures/event_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sound_writers.h"
#include "net/connect.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/support/net_session.h"
#include "world/fireworks.h"

// Message boxes are recorded; every box text the code showed, in order.
class RecordedBoxes {
 public:
  RecordedBoxes() { platform::SetMessageBoxService(&box_); }
  ~RecordedBoxes() { platform::SetMessageBoxService(nullptr); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : box_.Log)
      out.push_back(s.Text);
    return out;
  }
  void Clear() { box_.Log.clear(); }

 private:
  platform::RecordingMessageBox box_;
};

// An installation folder with an event archive, a local player, a stepped
// clock, recording event hooks and a connection whose requests are queued as
// "major/minor/arg". The sound system is off until a test starts it.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::SetClock(&clock_);
    platform::SetRng(&rng_);
    LocalPlayer = &player_;
    EventManage = &events_;
    ResetEventLinks();
    TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t arg) {
      return std::to_string(major) + "/" + std::to_string(minor) + "/" + std::to_string(arg);
    });
    // A centre strip that shows until the events stop it.
    CenterStripLight = new TLight();
    CenterStripLight->Number = 1;
    DoorLights = &doors_;
  }
  void TearDown() override {
    FreeCenterLights();
    events_.ClearSceneEvents();
    ClearMapNpcs();
    ResetEventLinks();
    TFConnect::SetComposer(nullptr);
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    MusicMode = MusicThroughMediaPlayer;
    LastMusicFile.clear();
    SoundLinks() = {};
    MusicLinks() = {};
    EventManage = nullptr;
    DoorLights = nullptr;
    LocalPlayer = nullptr;
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }

  // The sound system on the null device, music and effects switched on,
  // with these wave files (game names) in the installation.
  void StartSound(const std::vector<std::string>& waves) {
    for (const std::string& name : waves)
      WriteWave(name);
    platform::ForgetDirectoryCache();
    SoundDevice = &audio_;
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    MusicMode = MusicThroughStream;
    SoundLinks().SettingsMusicOn = [] { return true; };
    SoundLinks().OptionsMusicOn = [] { return true; };
    SoundLinks().SettingsEffectsOn = [] { return true; };
    MusicLinks().HasSceneMap = [] { return true; };
  }
  void WriteWave(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    dir_.Write(name, fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(441 * 2, 0)));
  }
  // The requests queued so far, as "major/minor/arg".
  std::vector<std::string> Requests() const { return net_.Sent(); }

  // Writes Data/Eve.Emg and opens it as the manager's archive.
  void InstallArchive(const fixtures::Bytes& archive) {
    dir_.Write("Data/Eve.Emg", archive);
    platform::ForgetDirectoryCache();
    events_.LoadEventIndex();
  }
  void InstallScenes(const std::vector<std::pair<uint16_t, fixtures::EventFile>>& scenes) {
    std::vector<fixtures::EventArchiveEntry> entries;
    for (const auto& [id, file] : scenes)
      entries.push_back({id, fixtures::MakeEventFile(file)});
    InstallArchive(fixtures::MakeEventArchive(entries));
  }

  nettest::NetSession net_;
  platform::NullAudioDevice audio_;
  fixtures::TempDir dir_;
  RecordedBoxes boxes_;
  platform::SteppedClock clock_;
  platform::ScriptedRng rng_;
  TPlayer player_;
  TEventManage events_;
  TWk_Door doors_;
  std::vector<std::string> calls_;
};

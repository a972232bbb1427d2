#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "actors/map_npc.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "fixtures/event_writers.h"
#include "fixtures/fixture_writers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "player/player.h"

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
// clock and recording event hooks.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::SetClock(&clock_);
    platform::SetRng(&rng_);
    LocalPlayer = &player_;
    EventManage = &events_;
    ResetEventLinks();
    TEventLinks& h = EventLinks();
    h.Send = [this](uint8_t major, uint8_t minor, uint32_t arg) {
      sent_.emplace_back(major, minor, arg);
    };
    h.PlayMusic = [this](const std::string& file, uint8_t mode) {
      music_.push_back(file + "/" + std::to_string(mode));
    };
    h.StopMusic = [this] { calls_.push_back("StopMusic"); };
    h.StopAmbient = [this] { calls_.push_back("StopAmbient"); };
    h.StopEffects = [this] { calls_.push_back("StopEffects"); };
    h.StopCenterLight = [this] { calls_.push_back("StopCenterLight"); };
    h.AddDoorLight = [this](const std::string& picture, int32_t frames, int32_t frameTime,
                            int32_t intensity, int32_t x, int32_t y) {
      calls_.push_back("DoorLight " + picture + " " + std::to_string(frames) + " " +
                       std::to_string(frameTime) + " " + std::to_string(intensity) + " " +
                       std::to_string(x) + "," + std::to_string(y));
    };
  }
  void TearDown() override {
    events_.ClearSceneEvents();
    ClearMapNpcs();
    ResetEventLinks();
    EventManage = nullptr;
    LocalPlayer = nullptr;
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }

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

  fixtures::TempDir dir_;
  RecordedBoxes boxes_;
  platform::SteppedClock clock_;
  platform::ScriptedRng rng_;
  TPlayer player_;
  TEventManage events_;
  std::vector<std::tuple<uint8_t, uint8_t, uint32_t>> sent_;
  std::vector<std::string> music_;
  std::vector<std::string> calls_;
};

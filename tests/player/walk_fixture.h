#pragma once
// The world the walking tests share: an open field of cells, the local
// player standing on a known cell, the mouse, the walking family's request
// builders behind the composer, and hooks that record what they are asked
// or answer what the test sets (a running event, hidden city or castle
// actors).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/path_build.h"
#include "data/map_rules.h"
#include "gui/input/input_device.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/installation.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "player/traffic_manage.h"
#include "player/walk_messages.h"
#include "player/walk_requests.h"
#include "tests/player/player_fixture.h"
#include "tests/support/timed_msg_box.h"

class WalkTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    TWalkLinks& walk = WalkLinks();
    walk.EventRunning = [this] { return eventRunning_; };
    walk.CityActorsHidden = [this] { return cityActorsHidden_; };
    walk.CastleActorsHidden = [this] { return castleActorsHidden_; };
    // A fresh map blocks every cell; open a field around the screen.
    for (int32_t c = 0; c <= 120; ++c)
      for (int32_t r = 0; r <= 120; ++r)
        world_.Cells().SetCell(c, r, 0);
    world_.View.HasMap = true;
    player_ = std::make_unique<TPlayer>(0);
    player_->CharId = 5;
    LocalPlayer = player_.get();
    // No mini-game runs; the rest is the local player's own.
    MapRulesLinks().Flight = [] {
      FlightState state;
      if (LocalPlayer) {
        state.BattleRole = LocalPlayer->BattleRole;
        state.RobotStyleSwitch = LocalPlayer->RobotStyle != 0;
        state.WearsRobotLook = LocalPlayer->WearsRobotLook != 0;
      }
      return state;
    };
    StandOnCell(5, 5);
    InputDevice = &input_;
    if (!builders_.find(6, 1)) RegisterWalkMessages(handlers_, builders_);
    if (!builders_.find(15, 14)) RegisterTrafficMessages(handlers_, builders_);
    TrafficManage = &traffic_;
    // Kinds whose family has landed go through their builders (a refusal
    // sends nothing); the others are recorded as they are asked.
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t arg) {
      net::BodyList out;
      if (builders_.find(major, minor)) {
        builders_.Build(major, minor, uint32_t(arg), out);
        if (out.empty()) return std::string();
      }
      sent_.emplace_back(major, minor);
      bodies_.push_back(out.empty() ? std::string() : out.entries()[0].Body);
      return std::string();
    });
    platform::ClientSettings().Set("walk.check", "0,1");
    for (const char* key : {"walk.marker", "walk.marker_same_address"})
      platform::ClientSettings().Set(key, "0x90,0x90");
    platform::SetRng(&rng_);
    savedLevel_ = ExpansionLevel;
    ExpansionLevel = 6;
    WalkExpansionNoticeShown = 0;
  }

  void TearDown() override {
    for (const char* key : {"walk.check", "walk.marker", "walk.marker_same_address"})
      platform::ClientSettings().Set(key, platform::Settings::Default(key));
    platform::SetRng(nullptr);
    ExpansionLevel = savedLevel_;
    WalkExpansionNoticeShown = 0;
    sent_.clear();
    bodies_.clear();
    shown_.clear();
    TrafficManage = nullptr;
    traffic_.Reset();
    WalkLinks() = {};
    MapRulesLinks() = {};
    pathbuild::PathBuildLinks() = {};
    InputDevice = nullptr;
    eventRunning_ = cityActorsHidden_ = castleActorsHidden_ = false;
    player_.reset();
    PlayerWorldTest::TearDown();
  }

  // Map pixels of a cell's path point (the map origin is (0, 0)).
  static int32_t PixelX(int32_t c) { return c * 20 + 2; }
  static int32_t PixelY(int32_t r) { return r * 20 + 15; }

  void StandOnCell(int32_t c, int32_t r) { StandAt(*player_, PixelX(c), PixelY(r)); }
  // A click on the screen point over a cell (the view is at (0, 0)).
  void ClickCell(int32_t c, int32_t r) {
    input_.SetMousePos(c * 20 + 5, r * 20 + 5);
    player_->WalkTo();
  }
  // The byte of cell (c, r) lives at grid index (c + 1, r + 1).
  void Put(int32_t c, int32_t r, uint8_t b) { world_.Cells().SetCell(c + 1, r + 1, b); }

  int Count(int major, int minor) const {
    int n = 0;
    for (const auto& [ma, mi] : sent_)
      n += ma == major && mi == minor;
    return n;
  }
  // The body of the last request of a kind; empty when none.
  std::string LastBody(int major, int minor) const {
    for (size_t i = sent_.size(); i-- > 0;)
      if (sent_[i] == std::pair<int, int>(major, minor)) return bodies_[i];
    return {};
  }

  std::unique_ptr<TPlayer> player_;
  TFq_HInputDevice input_;
  net::Dispatcher handlers_;
  net::Composer builders_;
  platform::ScriptedRng rng_;
  std::vector<std::string> bodies_;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox msgBox_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  uint8_t savedLevel_ = 0;
  bool eventRunning_ = false;
  bool cityActorsHidden_ = false;
  bool castleActorsHidden_ = false;
  Pv_TTrafficManage traffic_;
};

// Bytes from a list of values.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values)
    s.push_back(char(uint8_t(v)));
  return s;
}

#pragma once
// The three GPS windows over the sample pictures, the GPS messages on a
// captured send queue, the local player on a known scene, the question box
// and a recording of the timed texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/scene_table.h"
#include "features/travel/gps_form.h"
#include "features/travel/gps_list_form.h"
#include "features/travel/new_gps_form.h"
#include "fixtures/gps_writers.h"
#include "fixtures/sample_gps.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace gps_test {

constexpr uint16_t kScene = 10001;

class GpsTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleGpsPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    session_ = std::make_unique<nettest::NetSession>(
        std::initializer_list<nettest::Family>{RegisterGpsMessages});
    scenes_.AddScene(kScene, 0);
    SceneTable = &scenes_;
    player_.CharId = 500;
    player_.Name = "Me";
    player_.SceneNumber = kScene;
    player_.PosX = player_.PosY = 100;
    LocalPlayer = &player_;
    MsgBox = &box_;
    points_ = std::make_unique<TGPSForm>();
    list_ = std::make_unique<TGPS2Form>();
    goTo_ = std::make_unique<TNewGpsForm>();
    GPSForm = points_.get();
    GPS2Form = list_.get();
    NewGpsForm = goTo_.get();
  }
  void TearDown() override {
    goTo_.reset();
    list_.reset();
    points_.reset();
    GpsLinks() = {};
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    SceneTable = nullptr;
    if (WHumManage) {
      delete WHumManage;
      WHumManage = nullptr;
      FreeWorldPlayers();
    }
    session_.reset();
    PicDbTest::TearDown();
  }

  // A reply through the dispatcher, body from the major on.
  void Receive(const std::string& body) {
    session_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  std::vector<std::string> Sent() const { return session_->Sent(); }
  void ClearSent() { session_->ClearSent(); }
  // The bodies sent of one major and minor.
  std::vector<std::string> SentOf(uint8_t major, uint8_t minor) const {
    std::vector<std::string> out;
    for (const std::string& b : Sent())
      if (b.size() >= 2 && uint8_t(b[0]) == major && uint8_t(b[1]) == minor) out.push_back(b);
    return out;
  }
  // Another player of the world list.
  void AddWorldPlayer(uint32_t id, const std::string& name, uint16_t map) {
    if (!WHumManage) WHumManage = new TWHumManage();
    auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
    entry->MapNumber = map;
  }

  std::vector<std::pair<std::string, int32_t>> texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TFq_TalkMsgFormPlus box_;
  TFSceneData scenes_;
  TPlayer player_;
  std::unique_ptr<nettest::NetSession> session_;
  std::unique_ptr<TGPSForm> points_;
  std::unique_ptr<TGPS2Form> list_;
  std::unique_ptr<TNewGpsForm> goTo_;
};

}  // namespace gps_test

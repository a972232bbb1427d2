#pragma once
// The stage windows made the way the loading routine makes them (their
// classes' factories, in the window table's order), the stage messages and
// the requests they lean on over a captured send queue, a developer as the
// local player, the question box, the system window and a recording of the
// timed texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/travel/dup_mis_form.h"
#include "features/travel/stage_aux_forms.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "features/travel/stage_pages.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/route_walk.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/recorded_windows.h"
#include "tests/support/timed_msg_box.h"

namespace stage_test {

constexpr uint32_t kDeveloperId = 7;  // an account id of the developers' range
constexpr uint16_t kScene = 10001;

// The team's leave requests, as the team registers them: codes only.
inline void TeamLeaveRequests(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      88, {5, 6},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(88, minor).take()); },
      "team");
}

class StageTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    session_ = std::make_unique<nettest::NetSession>(std::initializer_list<nettest::Family>{
        RegisterStageMessages, RegisterRouteWalkMessages, TeamLeaveRequests});
    player_.CharId = kDeveloperId;
    player_.SceneNumber = kScene;
    player_.PosX = 300;
    player_.PosY = 200;
    LocalPlayer = &player_;
    SystemForm = &system_;
    MsgBox3 = &question_;
    RegisterWindowClasses_stage(factories_);
    // The window table's rows, in order; the mission page is its owner's.
    Make("THb_LoadingForm", 0);
    Make("THb_Stage_DupSubForm", 0);
    Make("THb_Stage_Info_BattleSubForm", 0);
    Make("THb_StageForm", 0);
    StageMissionPage = new THb_Stage_MissionSubForm();
    windows_.emplace_back(StageMissionPage);
    Make("THb_Stage_Info_TeleportSubForm", 0);
    Make("THb_MenuForm", 0);
    Make("THb_HelpModeForm", 0);
    Make("THb_StageForm", 1);
    dup_ = std::make_unique<TDupMisForm>();
    DupMisForm = dup_.get();
  }
  void TearDown() override {
    DupMisForm = nullptr;
    dup_.reset();
    while (!windows_.empty())
      windows_.pop_back();
    StageMissionPage = nullptr;
    MsgBox3 = nullptr;
    SystemForm = nullptr;
    LocalPlayer = nullptr;
    session_.reset();
    PicDbTest::TearDown();
  }

  void Make(const char* cls, int32_t instance) {
    const registration::WindowFactory* f = factories_.FindWindow(cls);
    ASSERT_NE(f, nullptr) << cls;
    TFq_Component* w = f->Create();
    f->Bind(w, instance);
    windows_.emplace_back(w);
  }

  // A reply through the dispatcher, body from the major on.
  void Receive(const std::string& body) {
    session_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  std::vector<std::string> Sent() const { return session_->Sent(); }
  void ClearSent() { session_->ClearSent(); }
  // The bodies sent of one major.
  std::vector<std::string> SentOf(uint8_t major) const {
    std::vector<std::string> out;
    for (const std::string& b : Sent())
      if (!b.empty() && uint8_t(b[0]) == major) out.push_back(b);
    return out;
  }
  void Step(uint32_t ms) { session_->Clock.Advance(ms); }

  std::vector<std::pair<std::string, int32_t>> texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TFq_TalkMsgFormPlus question_;
  TFq_SystemForm system_;
  TPlayer player_;
  std::unique_ptr<nettest::NetSession> session_;
  fixtures::RecordedWindows factories_;
  std::vector<std::unique_ptr<TFq_Component>> windows_;
  std::unique_ptr<TDupMisForm> dup_;
};

}  // namespace stage_test

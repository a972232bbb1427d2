// The service panels' end-to-end road (--demo-service-panels): the scripted
// server with the demo's entry and the road's own replies, or the demo
// server itself, into the world; then the road's steps, which the bag and
// the timed box serve.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_service_panels.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "tests/e2e/e2e_client.h"

namespace e2e {

class ServicePanelsFixture : public InputClientFixture {
 protected:
  using Server = fixtures::FakeGameServer;
  // The steps of a road against a server; golden: compare the drawn
  // frames with the road's pictures.
  using Steps = std::function<void(Server& server, bool golden)>;

  // The scripted server sends the demo's entry, then what Replies adds
  // (the bodies it expects and answers); the steps run with goldens.
  void PlayScripted(const std::function<void(Server&)>& Replies, const Steps& Play) {
    const fixtures::DemoWorld world = fixtures::ServicePanelsWorld();
    Start();
    Server server(UnhurriedScript());
    ScriptDemoWorldEntry(server, world);
    for (const std::string& body : fixtures::ServicePanelsEntryBodies())
      server.Send(body);
    Replies(server);
    server.Start();
    WalkRoadIntoWorld(server);
    if (HasFatalFailure()) return;
    StartSessionClock(session_.Clock());
    Play(server, true);
    EXPECT_EQ(FirstFailure(server), "");
  }

  // The demo server plays the same steps; After then tries what it must
  // leave unanswered or answer in its own way.
  void PlayDemo(const Steps& Play, const std::function<void(Server&)>& After = nullptr) {
    const ServerChoice choice("", true, {.ServicePanels = true});
    Server* demo = choice.Demo();
    ASSERT_TRUE(demo);
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return;
    Play(*demo, false);
    if (HasFatalFailure()) return;
    if (After) After(*demo);
    EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  }

  // Ctrl+I, the pointer left at `away`.
  void OpenTheBag(const std::string& away = "700 100") {
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move " + away + "\n", nullptr,
        [] { return EquipForm->Visible; }, 20));
    Frame();
  }

  // The timed box shows the text as its newest line.
  static bool Told(const std::string& text) {
    if (!TimedMsgBox || !TimedMsgBox->Visible) return false;
    const std::string& shown = TimedMsgBox->Text;
    return shown.size() >= text.size() &&
           shown.compare(shown.size() - text.size(), text.size(), text) == 0;
  }
};

}  // namespace e2e

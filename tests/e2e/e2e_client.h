// The client as the program builds it, headless, with the sample
// installation, a stepped clock and a server list naming 127.0.0.1: the
// fixture of the end-to-end tests against the scripted server.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/registrations.h"
#include "app/sample_install.h"
#include "data/item_table.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/server_ini_writer.h"
#include "hud/chat_window.h"
#include "login/login_messages.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/message_box.h"
#include "platform/sdl_input.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/frame/shell_links.h"
#include "shell/input/form_input.h"
#include "shell/input/input_script.h"
#include "shell/main_form.h"
#include "shell/net/socket_events.h"
#include "shell/start/startup_tables.h"
#include "shell/world/game_control.h"
#include "tests/e2e/session_client.h"

namespace e2e {

class ClientFixture : public ::testing::Test {
 protected:
  ClientFixture() : session_(dir_.Path()), boxes_(session_.Boxes()), form_(&session_.Form()) {}

  // Runs the set-up and waits for the loading routine.
  void Start() {
    std::string why;
    ASSERT_TRUE(session_.Start(why)) << why;
  }

  void ProvideLoginWindows() { session_.ProvideLoginWindows(); }

  // The headless main loop: socket events, then a frame 30 ms later, until
  // done() holds; false after the frame budget or 5 s of real time.
  bool Pump(const std::function<bool()>& done) { return session_.Pump(done); }
  void Frame() { session_.Frame(); }

  // Frames while a screen transition runs, at most 30; true when none runs
  // any more.
  bool FramesUntilTransitionEnds() {
    for (int i = 0; i < 30 && form_->TransKind != 0; ++i)
      Frame();
    return form_->TransKind == 0;
  }

  // The client's side of the road into the world against a server playing
  // ScriptRoadIntoWorld: server list, login, character list, the choice,
  // until the client is in the world.
  void WalkRoadIntoWorld(fixtures::FakeGameServer& server) {
    std::string why;
    ASSERT_TRUE(session_.RoadIntoWorld(server, why)) << why;
  }

  // The shown part of the last frame presented (800 x 600 from the top left).
  std::vector<uint16_t> ShownFrame() const {
    const auto* display = dynamic_cast<const platform::NullDisplay*>(form_->DXDraw1);
    if (!display) return {};
    const std::vector<uint16_t> all = display->LastFrameAs565();
    std::vector<uint16_t> shown;
    shown.reserve(800 * 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        shown.push_back(all[size_t(y) * size_t(display->Width()) + size_t(x)]);
    return shown;
  }

  fixtures::TempDir dir_;
  SessionClient session_;
  platform::RecordingMessageBox& boxes_;
  TForm1* form_;
};

// The client driven by input events only: scripts played through the
// program's input path.
class InputClientFixture : public ClientFixture {
 protected:
  InputClientFixture() : sink_(*form_), input_(sink_) {}

  // Plays script lines (frames from 2, so the frame before each press draws
  // with the pointer on its place) and runs the frames they name.
  void Play(std::string_view lines) {
    std::vector<std::string> errors;
    shell::InputScript script = shell::InputScript::Parse(lines, errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    int32_t frame = 0;
    session_.BeforeFrame = [&] { script.DeliverDue(++frame, input_); };
    const bool played = Pump([&] { return script.Finished(); });
    session_.BeforeFrame = nullptr;
    ASSERT_TRUE(played);
  }

  shell::FormInputSink sink_;
  platform::InputTranslator input_;
};

}  // namespace e2e

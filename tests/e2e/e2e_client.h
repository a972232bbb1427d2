// The client as the program builds it, headless, with the sample
// installation, a stepped clock and a server list naming 127.0.0.1: the
// fixture of the end-to-end tests against the scripted server.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
#include "gui/base/gr_basic.h"
#include "hud/chat_window.h"
#include "items/equip_form.h"
#include "login/login_messages.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "net/queues.h"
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
#include "world/actor_set.h"
#include "world/map.h"

namespace e2e {

class ClientFixture : public ::testing::Test {
 protected:
  ClientFixture() : session_(dir_.Path()), boxes_(session_.Boxes()), form_(&session_.Form()) {
    if (const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info())
      session_.Label = std::string(t->test_suite_name()) + "." + t->name();
  }

  // Runs the set-up and waits for the loading routine.
  void Start() {
    std::string why;
    ASSERT_TRUE(session_.Start(why)) << why;
  }

  void ProvideLoginWindows() { session_.ProvideLoginWindows(); }

  // The road into the world against the demo server that the server list
  // names, by the login windows' own calls: any account, the first
  // character.
  void EnterDemoWorld() {
    ASSERT_TRUE(SelectServerForm && FCtrl && ClientSocket1);
    ProvideLoginWindows();
    SelectServerForm->Show();
    SelectServerForm->SelectGroup(0);
    SelectServerForm->ConnectServer(0);
    ASSERT_TRUE(Pump([] { return LocalPlayer && LocalPlayer->WelcomeLine == 1; }));
    IDPassoredForm->AccountText = "Xy1234";
    IDPassoredForm->PasswordText = "anything";
    ASSERT_TRUE(IDPassoredForm->Login());
    ASSERT_TRUE(Pump([] { return !SelectCharacterForm->CharacterListBody.empty(); }));
    SelectCharacterForm->ButtonClick(1);
    ASSERT_TRUE(Pump([] { return FCtrl->InWorld == 1; }));
  }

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

  // The pixels of the last frame shown under a control, row by row.
  std::vector<uint16_t> PixelsOf(const TFq_GrBasic& control) const {
    const std::vector<uint16_t> frame = ShownFrame();
    const TRect r = control.AbsoluteRect();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, 600); ++y)
      for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, 800); ++x)
        if (!frame.empty()) out.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return out;
  }

  fixtures::TempDir dir_;
  SessionClient session_;
  platform::RecordingMessageBox& boxes_;
  TForm1* form_;
};

// A script's time limit is a guard against a hang only: a loaded machine
// plays the road into the world far slower than the default allows.
inline fixtures::FakeGameServer::Options UnhurriedScript() {
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  return options;
}

// A point of the shown frame.
struct ScreenPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// A screen point as an input script writes it.
inline std::string PointText(int32_t x, int32_t y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// The middle of a control on the screen.
inline std::string Centre(const TFq_GrBasic& control) {
  const TRect r = control.AbsoluteRect();
  return PointText((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// A click as a person gives it: the pointer there first, press, release,
// then away from every window.
inline std::string ClickAt(const std::string& p) {
  return "2 move " + p + "\n3 press " + p + " left\n4 release " + p + " left\n6 move 700 560\n";
}

// The requests of one major and minor the server received, in order.
inline std::vector<std::string> Requests(const fixtures::FakeGameServer& server, uint8_t major,
                                         uint8_t minor) {
  std::vector<std::string> out;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && uint8_t(body[0]) == major && uint8_t(body[1]) == minor)
      out.push_back(body);
  return out;
}

// The client driven by input events only: scripts played through the
// program's input path.
class InputClientFixture : public ClientFixture {
 protected:
  InputClientFixture() : sink_(*form_), input_(sink_) {}

  // The road into the demo server's world, then frames until the entry's
  // own messages have arrived; null (with the failure added) otherwise.
  fixtures::FakeGameServer* EnterDemoWorldUntil(fixtures::FakeGameServer* demo,
                                                const std::function<bool()>& arrived,
                                                std::string_view what) {
    if (!demo) {
      ADD_FAILURE() << "no demo server";
      return nullptr;
    }
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return nullptr;
    if (!Pump(arrived)) {
      ADD_FAILURE() << what << " did not arrive " << FirstFailure(*demo);
      return nullptr;
    }
    return demo;
  }

  // The bodies the server sent after the first `from` of them, but the
  // keep-alive echoes.
  static std::vector<std::string> AnsweredSince(const fixtures::FakeGameServer& server,
                                                size_t from) {
    const std::vector<std::string> all = server.Answered();
    std::vector<std::string> since;
    for (size_t i = from; i < all.size(); ++i)
      if (!all[i].empty() && uint8_t(all[i][0]) != 201) since.push_back(all[i]);
    return since;
  }

  // Runs frames until the server has sent nothing for ten of them (at most
  // 300).
  void Settle(const fixtures::FakeGameServer& server) {
    size_t seen = server.Answered().size();
    for (int quiet = 0, frames = 0; quiet < 10 && frames < 300; ++frames) {
      Frame();
      const size_t now = server.Answered().size();
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
    }
  }

  // Sends the request as the client would and runs frames until the server
  // has answered it. Its answers must be `answers` exactly, or with
  // `thenMore` begin with them (what the client's windows ask on their own
  // may follow); no answers always means none at all.
  void ExpectAnswers(fixtures::FakeGameServer& server, const std::string& request,
                     const std::vector<std::string>& answers, bool thenMore = false) {
    Settle(server);
    const size_t before = server.Answered().size();
    const size_t asked = server.Received().size();
    ASSERT_TRUE(net::Wk_AddSedQueue(request));
    ASSERT_TRUE(Pump([&] { return server.Received().size() > asked; })) << FirstFailure(server);
    Settle(server);
    std::vector<std::string> since = AnsweredSince(server, before);
    if (thenMore && !answers.empty() && since.size() > answers.size()) since.resize(answers.size());
    EXPECT_EQ(since, answers) << fixtures::Hex(request);
  }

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

  // The pointer parked in the corner, off every window, then `frames`
  // frames. After twenty of them what runs is steady (a light or window
  // that opened has shown all its pictures): a frame then touches no file.
  void Still(int frames) {
    Play("2 move 790 590\n");
    uint64_t looked = 0;
    for (int i = 0; i < frames; ++i) {
      if (i == kSteadyAfter) looked = platform::LookupCount();
      Frame();
    }
    if (frames > kSteadyAfter) {
      EXPECT_EQ(platform::LookupCount(), looked) << "steady frames looked for or opened files";
    }
  }
  // The screen as it stands, left alone for a second and a half: its
  // steady frames touch no file.
  void ExpectSteadyFrames() { Still(kSteadyAfter + 25); }
  static constexpr int kSteadyAfter = 20;

  // The open status window dragged 200 pixels right by its title, clear of
  // the window it covered.
  bool MoveStatusWindowRight() {
    const int32_t left = EquipForm->Left;
    return Run(
        "2 move 300 78\n3 press 300 78 left\n5 move 400 78\n6 move 500 78\n8 release 500 "
        "78 left\n9 move 700 560\n",
        nullptr, [left] { return EquipForm->Left == left + 200; });
  }

  // Plays script lines (frames counted from 1) and runs frames until done()
  // holds; each frame first runs sync, then delivers its events.
  bool Run(std::string_view lines, const std::function<void()>& sync,
           const std::function<bool()>& done, int maxFrames = 600) {
    std::vector<std::string> errors;
    shell::InputScript script = shell::InputScript::Parse(lines, errors);
    if (!errors.empty()) {
      ADD_FAILURE() << errors[0];
      return false;
    }
    int32_t frame = 0;
    session_.BeforeFrame = [&] {
      if (sync) sync();
      script.DeliverDue(++frame, input_);
    };
    const bool ok = session_.Pump([&] { return script.Finished() && done(); }, maxFrames,
                                  std::chrono::seconds(120));
    session_.BeforeFrame = nullptr;
    return ok;
  }

  // Runs frames until done() holds, the server's messages sent before its
  // hold taken in on frame 25 and the server released then, so every run
  // meets them on the same frame.
  bool RunUntilReleased(fixtures::FakeGameServer& server, const std::function<bool()>& done) {
    int32_t frame = 0;
    return Run(
        "",
        [&] {
          if (++frame != 25) return;
          ASSERT_TRUE(WaitFor([&server] { return server.Holding(); }))
              << "the server took " << server.Received().size() << " requests, the last "
              << (server.Received().empty() ? "" : fixtures::Hex(server.Received().back())) << " "
              << (server.Failures().empty() ? "" : server.Failures()[0]);
          TakeInMessages();
          server.Release();
        },
        [&] { return frame > 25 && done(); });
  }

  // The pointer over an actor: the first of a few points above its feet
  // (screen x, y) at which the frame's drawing hovers what `over` accepts.
  std::optional<ScreenPoint> PointOver(int32_t x, int32_t y,
                                       const std::function<bool(const TTargetRecord&)>& over) {
    for (int32_t up : {30, 20, 40, 10, 50, 60}) {
      const ScreenPoint p{x, y - up};
      if (!Run("2 move " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n", nullptr,
               [] { return true; }))
        return std::nullopt;
      if (HumManage && over(HumManage->HoverTarget)) return p;
    }
    return std::nullopt;
  }

  // Frames until the view has stood still for five frames: what is aimed at
  // afterwards stays where it was seen.
  bool WaitForViewAtRest() {
    int32_t still = 0;
    TPoint lastView{-1, -1};
    return Run("", nullptr, [&] {
      if (!SceneMap) return false;
      const TPoint view{SceneMap->ViewX, SceneMap->ViewY};
      still = view == lastView ? still + 1 : 0;
      lastView = view;
      return still >= 5;
    });
  }

  // The server holds after each request that has an answer. Once the
  // request has left (left() holds and nothing waits in the send queue),
  // the server is let go and its answer taken in before this frame, so the
  // frames after are the same on every run.
  std::function<void()> AnswerWhenLeft(fixtures::FakeGameServer& server, std::function<bool()> left,
                                       bool& answered) {
    answered = false;
    return [&server, left = std::move(left), &answered] {
      if (answered || !server.Failures().empty()) return;
      if (!left() || !SendQueue || !SendQueue->empty()) return;
      if (!WaitFor([&server] { return server.Holding(); })) return;
      server.Release();
      TakeInMessages();
      answered = true;
    };
  }

  // A map point as the script's screen coordinates.
  static std::string ScreenText(int32_t x, int32_t y) {
    return std::to_string(x - SceneMap->ViewX) + " " + std::to_string(y - SceneMap->ViewY);
  }

  shell::FormInputSink sink_;
  platform::InputTranslator input_;
};

}  // namespace e2e

// The client as the program builds it, headless, with the sample
// installation, a stepped clock and a server list naming 127.0.0.1: the
// fixture of the end-to-end tests against the scripted server.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/registrations.h"
#include "app/sample_install.h"
#include "data/item_table.h"
#include "hud/chat_window.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "net/messages/enter_world_messages.h"
#include "net/messages/families.h"
#include "net/messages/login_messages.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/frame/shell_hooks.h"
#include "shell/main_form.h"
#include "shell/net/game_sockets.h"
#include "shell/start/startup_tables.h"
#include "shell/world/game_control.h"
#include "tests/e2e/session_client.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/fixture_writers.h"
#include "tests/support/frame_writer.h"
#include "tests/support/server_ini_writer.h"

namespace e2e {

inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(char(uint8_t(b)));
  return s;
}

// One record of the character list: slot, name, level and element, then
// the fixed fields with a few values to recognise.
inline std::string CharacterRecord(uint8_t slot, const std::string& name, uint8_t level) {
  fixtures::BodyWriter w(0);
  w.u8(slot).pstr(name).u8(level).u8(2);
  w.u32(120).u32(150).u32(30).u32(40).i32(777).u32(9'000);  // HP, SP, Exp, gold
  w.u8(1).u8(3).u8(4).u8(5);                                // body, head, face, figure
  w.u32(0).u32(0).u8(0).u8(0).u32(0).u8(1);                 // looks, curve, rank, job
  for (int i = 0; i < 6; ++i)
    w.u16(0).u16(0);  // nothing worn
  return w.take().substr(1);
}

// The requests of the road into the world the tests look at.
inline std::string EnteringBody() {
  return B({0x3F, 0x02, 0x01});
}
inline std::string WorldPlayersBody() {
  return B({37, 1}) + "127.0.0.1";
}

// The server's side of the road from the hello into the world: server
// information, the login of "Xy5000", the character list with "Ann", the
// choice of slot 1, the own character's record, then the world entry's
// requests in order.
inline void ScriptRoadIntoWorld(fixtures::FakeGameServer& server, const std::string& ownRecord) {
  const std::string check = ItemFileCheck(ItemFileSize, kMask);
  const std::string login = B({0x3F, 0x01, 0x04, 0x88, 0x13, 0x00, 0x00, 'X', 'y', 0x8B, 0x04, 'a',
                               'b', 'c', 'd', int(check.size()), kMask}) +
                            check;
  server.ExpectBody(B({0}))
      .Send(fixtures::BodyWriter(1, 9).u16(1'101).u8(0).bytes("Test").take())
      .ExpectBody(login)
      .Send(fixtures::BodyWriter(63, 2).u32(kAccountNumber).take())
      .Send(fixtures::BodyWriter(63, 1).bytes(CharacterRecord(1, "Ann", 10)).take())
      .ExpectBody(EnteringBody())
      .Send(ownRecord)
      .ExpectBody(WorldPlayersBody())
      .ExpectBody(B({23, 66}))
      .ExpectBody(B({23, 52}))
      .ExpectBody(B({23, 54}));
}

inline std::string FirstFailure(const fixtures::FakeGameServer& server) {
  const std::vector<std::string> failures = server.Failures();
  return failures.empty() ? "" : failures[0];
}

class ClientFixture : public ::testing::Test {
 protected:
  ClientFixture() : session_(dir_.Path()), boxes_(session_.Boxes()), form_(&session_.Form()) {}

  // Runs the set-up and waits for the loading routine.
  void Start() {
    std::string why;
    ASSERT_TRUE(session_.Start(why)) << why;
  }

  void ProvideLoginWindows() { session_.ProvideLoginWindows(); }
  void ProvideFamilies(uint8_t major, const std::string& probe,
                       const std::function<void(TFConnect&)>& addFamilies) {
    session_.ProvideFamilies(major, probe, addFamilies);
  }

  // The headless main loop: socket events, then a frame 30 ms later, until
  // done() holds; false after the frame budget or 5 s of real time.
  bool Pump(const std::function<bool()>& done) { return session_.Pump(done); }
  void Frame() { session_.Frame(); }

  // The client's side of the road into the world against a server playing
  // ScriptRoadIntoWorld: server list, login, character list, the choice,
  // until the client is in the world.
  void WalkRoadIntoWorld(fixtures::FakeGameServer& server) {
    ProvideFamilies(3, std::string(4, '\0'),
                    [](TFConnect& c) { RegisterEnterWorldMessages(c.Handlers, c.Builders); });
    std::string why;
    ASSERT_TRUE(session_.RoadIntoWorld(server, why)) << why;
  }

  fixtures::TempDir dir_;
  SessionClient session_;
  platform::RecordingMessageBox& boxes_;
  TForm1* form_;
};

}  // namespace e2e

// The client as the program builds it, headless, against two scripted
// servers: in the world the first one orders a move to the interserver
// (103/1); the client logs out there (23/52, 23/54), waits 3 s of the
// stepped clock on the loading screen, then connects to the interserver the
// local server list names, logs in with the kept account and enters the
// same slot by itself, now marked as on the interserver.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/server_ini_writer.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/tcp_socket.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"

namespace {

using e2e::B;
using e2e::kAccountNumber;

class E2eInterserver : public e2e::InputClientFixture {};

TEST_F(E2eInterserver, TheMoveLogsOutAndEntersTheListedInterserverAfterThreeSeconds) {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = 100;
  own.X = 420;
  own.Y = 330;
  own.Name = "Ann";
  Start();

  fixtures::FakeGameServer home(e2e::UnhurriedScript());
  e2e::ScriptRoadIntoWorld(home, own.Body());
  home.Send(B({103, 1, 1})).ExpectBody(B({23, 52})).ExpectBody(B({23, 54}));
  fixtures::FakeGameServer inter(e2e::UnhurriedScript());
  e2e::ScriptRoadIntoWorld(inter, own.Body());
  home.Start();
  inter.Start();
  // The interserver is the list's group 95; the home server's row takes the
  // home server's port from the road.
  fixtures::WriteServerIni(dir_.Path(), {"01[Test]", "Local*127.0.0.1", "95[Inter]",
                                         "Inter*127.0.0.1:" + std::to_string(inter.Port())});
  WalkRoadIntoWorld(home);
  if (HasFatalFailure()) return;

  // The order comes: out of the world, the leave requests sent, the server
  // list kept hidden while the move waits.
  ASSERT_TRUE(Pump([] { return SystemForm->SwitchState == 1; })) << e2e::FirstFailure(home);
  const uint32_t orderedAt = GetTickCount();
  EXPECT_EQ(FCtrl->InWorld, 0);
  EXPECT_EQ(SystemForm->SwitchAddress, "127.0.0.1:" + std::to_string(inter.Port()));
  EXPECT_TRUE(SystemForm->OnInterserver);
  ASSERT_TRUE(Pump([&] { return home.Done(); })) << e2e::FirstFailure(home);
  EXPECT_TRUE(home.Wait()) << e2e::FirstFailure(home);
  EXPECT_FALSE(SelectServerForm->Visible);

  // Nothing is connected before the 3 s have passed on the clock.
  ASSERT_TRUE(Pump([] { return SystemForm->SwitchState == 2; }));
  const uint32_t waited = GetTickCount() - orderedAt;
  EXPECT_GE(waited, 3'000u);
  EXPECT_LT(waited, 3'000u + 2 * e2e::SessionClient::kFrameMs);
  EXPECT_EQ(ClientSocket1->Port, inter.Port());

  // The interserver: hello, the same login, the same slot, into the world.
  ASSERT_TRUE(Pump([] { return FCtrl->InWorld == 1; })) << e2e::FirstFailure(inter);
  EXPECT_EQ(SystemForm->SwitchState, 0);
  EXPECT_TRUE(SystemForm->OnInterserver);
  EXPECT_EQ(SystemForm->SwitchAddress, "");
  EXPECT_FALSE(SelectCharacterForm->Visible) << "entered by itself, the list goes";
  ASSERT_TRUE(Pump([&] { return inter.Done(); })) << e2e::FirstFailure(inter);
  EXPECT_TRUE(inter.Wait()) << e2e::FirstFailure(inter);
  EXPECT_EQ(inter.Connections(), 1);
}

}  // namespace

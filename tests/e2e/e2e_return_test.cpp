// The client as the program builds it, headless, against the demo server's
// rules on 127.0.0.1: into the world, a declined close, the settings
// window's log-out back to the server list, and into the world again with
// the same requests and nothing left of the first stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"

namespace {

using Bodies = std::vector<std::string>;
using E2eReturn = e2e::ClientFixture;

// The requests without the keep-alive, which comes whenever it is due.
Bodies Requests(const fixtures::FakeGameServer& server) {
  Bodies out;
  for (const std::string& body : server.Received())
    if (body.empty() || uint8_t(body[0]) != 201) out.push_back(body);
  return out;
}

// The requests of one stay: from the entering request up to the last one.
Bodies Stay(const Bodies& all, size_t from, size_t to) {
  return Bodies(all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(to));
}

// The players HumManage holds.
int32_t PlayersHeld() {
  int32_t held = 0;
  for (size_t slot = 1; slot < PlayersArray.size(); ++slot)
    if (PlayersArray[slot]) ++held;
  return held;
}

TEST_F(E2eReturn, LogOutToTheServerListAndEnterAgain) {
  const fixtures::DemoWorld world;
  if (!platform::FileExists("sound\\soundtabel.txt"))
    dir_.Write("sound/soundtabel.txt", std::string("music\r\nBGM0001\r\n"));
  fixtures::FakeGameServer server;
  fixtures::AddDemoRules(server, world);
  server.Start();
  Start();
  ASSERT_TRUE(SystemForm && SelectServerForm && ClientSocket1 && HumManage);

  // Into the world; the server's answer to 23/54 brings the other character.
  WalkRoadIntoWorld(server);
  ASSERT_TRUE(Pump([&] { return HumManage->PlayerSlotById(world.OtherId) != 0; }));
  const Bodies first = Requests(server);
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first.back(), e2e::B({23, 54}));
  TPlayer* firstPlayer = LocalPlayer;

  // The window's close, declined: the question, nothing sent, still in.
  boxes_.Answer = 1;
  form_->Close();
  for (int i = 0; i < 10; ++i)
    Frame();
  ASSERT_EQ(boxes_.Log.size(), 1u);
  EXPECT_EQ(boxes_.Log[0].Text, "Want to quit?");
  EXPECT_FALSE(form_->Closed);
  EXPECT_EQ(FCtrl->InWorld, 1);
  EXPECT_EQ(Requests(server), first);

  // The settings window's log-out.
  SystemForm->Logout();
  EXPECT_FALSE(ClientSocket1->Active());
  EXPECT_EQ(FCtrl->LoggedIn, 0);
  EXPECT_EQ(FCtrl->InWorld, 0);
  EXPECT_TRUE(SelectServerForm->Visible);
  EXPECT_EQ(PlayersHeld(), 0);
  EXPECT_TRUE(SendQueue->empty());
  EXPECT_TRUE(ReceiveQueue->empty());
  EXPECT_NE(LocalPlayer, firstPlayer);
  EXPECT_EQ(LocalPlayer->Name, "Ann");
  ASSERT_TRUE(Pump([&] { return Requests(server).size() >= first.size() + 2; }));
  const Bodies afterLogout = Requests(server);
  EXPECT_EQ(Stay(afterLogout, first.size(), afterLogout.size()),
            (Bodies{e2e::B({23, 52}), e2e::B({23, 54})}));
  // The server saw the connection end.
  ASSERT_TRUE(Pump([&] { return server.Connections() == 1 && !ClientSocket1->Active(); }));

  // The server list shows (over the login background once it draws).
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/return_server_list.png", ShownFrame(), 800, 600), "");

  // In again: the same requests as the first time, one local player and
  // only the players the server sends now.
  WalkRoadIntoWorld(server);
  ASSERT_TRUE(Pump([&] { return HumManage->PlayerSlotById(world.OtherId) != 0; }));
  ASSERT_TRUE(Pump([&] { return Requests(server).size() >= afterLogout.size() + first.size(); }));
  const Bodies all = Requests(server);
  EXPECT_EQ(Stay(all, afterLogout.size(), all.size()), first);
  EXPECT_EQ(server.Connections(), 2);
  EXPECT_EQ(PlayersHeld(), 1);
  EXPECT_EQ(LocalPlayer->Name, "Ann");
  EXPECT_EQ(FCtrl->InWorld, 1);
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
  EXPECT_EQ(boxes_.Log.size(), 1u);
}

}  // namespace

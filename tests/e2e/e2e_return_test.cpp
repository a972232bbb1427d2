// The client as the program builds it, headless, against the demo server's
// rules on 127.0.0.1: into the world, a declined close, the settings
// window's log-out back to the server list with its music, into the world
// again with the same requests and nothing left of the first stay, and a
// screenshot with its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "gui/base/gui_types.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "tests/support/screenshot_reader.h"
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

// The screenshot files under the installation's photo folder, the picture
// before its record.
std::vector<std::string> PhotoFiles() {
  std::vector<std::string> files;
  const auto folder = platform::ResolvePath("photo");
  if (!folder) return files;
  for (const auto& e : std::filesystem::directory_iterator(*folder))
    files.push_back(e.path().string());
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return a.ends_with(".bmp") > b.ends_with(".bmp") ||
           (a.ends_with(".bmp") == b.ends_with(".bmp") && a < b);
  });
  return files;
}

TEST_F(E2eReturn, LogOutToTheServerListAndEnterAgain) {
  const fixtures::DemoWorld world;
  fixtures::FakeGameServer server;
  fixtures::AddDemoRules(server, world);
  server.Start();
  Start();
  ASSERT_TRUE(SystemForm && SelectServerForm && ClientSocket1 && HumManage);

  // Into the world; the server's answer to 23/54 brings the other character.
  WalkRoadIntoWorld(server);
  ASSERT_TRUE(Pump([&] {
    return HumManage->PlayerSlotById(world.OtherId) != 0 &&
           Requests(server).back() == e2e::B({39, 61, 0});
  }));
  const Bodies first = Requests(server);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[first.size() - 2], e2e::B({23, 54}));
  EXPECT_EQ(first.back(), e2e::B({39, 61, 0}));
  // A mark the fresh player made at log-out does not carry (the allocator
  // may hand it the same address).
  LocalPlayer->AutoHealPills = 77;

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
  EXPECT_NE(LocalPlayer->AutoHealPills, 77);
  EXPECT_EQ(LocalPlayer->Name, "Ann");
  // The log-out stops any express delivery first.
  ASSERT_TRUE(Pump([&] { return Requests(server).size() >= first.size() + 3; }));
  const Bodies afterLogout = Requests(server);
  EXPECT_EQ(Stay(afterLogout, first.size(), afterLogout.size()),
            (Bodies{e2e::B({25, 21}), e2e::B({23, 52}), e2e::B({23, 54})}));
  // The server saw the connection end.
  ASSERT_TRUE(Pump([&] { return server.Connections() == 1 && !ClientSocket1->Active(); }));

  // The server list shows over the login background, and the login music
  // the world entry closed plays again.
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/return_server_list.png", ShownFrame(), 800, 600), "");
  ASSERT_NE(form_->MediaPlayer1, nullptr);
  EXPECT_TRUE(form_->MediaPlayer1->Enabled());
  EXPECT_TRUE(form_->MediaPlayer1->Playing());

  // In again: the same requests as the first time, one local player and
  // only the players the server sends now.
  WalkRoadIntoWorld(server);
  ASSERT_TRUE(Pump([&] { return HumManage->PlayerSlotById(world.OtherId) != 0; }));
  ASSERT_TRUE(Pump([&] { return Requests(server).size() >= afterLogout.size() + first.size(); }));
  const Bodies all = Requests(server);
  EXPECT_EQ(Stay(all, afterLogout.size(), all.size()), first);
  EXPECT_EQ(server.Connections(), 2);
  EXPECT_FALSE(SelectCharacterForm->Visible);
  EXPECT_EQ(PlayersHeld(), 1);
  EXPECT_EQ(LocalPlayer->Name, "Ann");
  EXPECT_EQ(FCtrl->InWorld, 1);
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
  EXPECT_EQ(boxes_.Log.size(), 1u);

  // Alt+P: the picture on screen under the two stamp lines, and a record
  // the checking tool reads.
  ASSERT_TRUE(FramesUntilTransitionEnds());
  Frame();
  const std::vector<uint16_t> shown = ShownFrame();
  uint16_t key = 'P';
  form_->FormKeyDown(key, ssAlt);
  const auto shots = PhotoFiles();
  ASSERT_EQ(shots.size(), 2u);  // the picture and its record
  const screenshots::ReadBmp bmp = screenshots::ReadBmpFile(shots[0]);
  ASSERT_EQ(bmp.Width, 800);
  ASSERT_EQ(bmp.Height, 600);
  int32_t differing = 0;
  for (int32_t y = 32; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const platform::Rgb888 c = platform::Widen565(shown[size_t(y) * 800 + size_t(x)]);
      const uint8_t* px = bmp.At(x, y);
      if (px[2] != c.R || px[1] != c.G || px[0] != c.B) ++differing;
    }
  EXPECT_EQ(differing, 0);
  const screenshots::ReadRecord record = screenshots::ReadRecordFile(
      shots[1], uint8_t(platform::ClientSettings().GetInt("screenshot.key")));
  EXPECT_EQ(record.PlayerId, int32_t(LocalPlayer->Id));
  EXPECT_EQ(record.MapNo, LocalPlayer->MapNo);
  ASSERT_EQ(record.N, 1);
  EXPECT_EQ(record.Entries[0].Id, int32_t(world.OtherId));
}

}  // namespace

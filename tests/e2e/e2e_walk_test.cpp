// The client as the program builds it, headless, against the scripted
// server: it enters the world, an input script clicks a ground point, the
// character walks there along its path and sends the walking request with
// the exact body, another character walks at the server's word, and the last
// frame matches its golden image.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "fixtures/fake_game_server.h"
#include "player/player.h"
#include "player/walk_requests.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/walk_session.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Plan = e2e::WalkSessionPlan;
using E2eWalk = e2e::ClientFixture;

TEST_F(E2eWalk, AClickWalksTheCharacterAndAnotherWalksAtTheServersWord) {
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(60);
  fixtures::FakeGameServer server(options);
  e2e::ScriptWalkSession(server);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SceneMap);
  const int32_t viewX = SceneMap->ViewX, viewY = SceneMap->ViewY;
  const int32_t destX = viewX + Plan::kClickX, destY = viewY + Plan::kClickY;

  std::string why;
  ASSERT_TRUE(e2e::PlayWalkSession(session_, server, why)) << why;
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);

  // The walking request: facing, the destination, check and marker bytes.
  const std::vector<std::string> received = server.Received();
  const auto walk = std::find_if(received.begin(), received.end(), [](const std::string& b) {
    return b.size() >= 2 && b[0] == 6 && b[1] == 1;
  });
  ASSERT_NE(walk, received.end());
  ASSERT_EQ(walk->size(), 9u);
  const auto byte = [&walk](size_t i) { return uint8_t((*walk)[i]); };
  EXPECT_LE(byte(2), 7);  // a direction code
  const int32_t sentX = byte(3) | byte(4) << 8, sentY = byte(5) | byte(6) << 8;
  EXPECT_EQ(sentX / 20, destX / 20);
  EXPECT_EQ(sentY / 20, destY / 20);
  EXPECT_EQ(byte(7), WalkCheckByte(e2e::kAccountNumber, LocalPlayer->GetAttribute(35)));
  // Over loopback both ends have one address: the marker's second range.
  EXPECT_GE(byte(8), 0x01);
  EXPECT_LE(byte(8), 0x7F);
  // One request for one click.
  EXPECT_EQ(
      std::count_if(received.begin(), received.end(),
                    [](const std::string& b) { return b.size() >= 2 && b[0] == 6 && b[1] == 1; }),
      1);

  // The character walked its path to the clicked cell and stands where it
  // told the server; Ben walked his.
  const auto cell = [](int32_t pixel) { return pixel / 20; };
  EXPECT_EQ(LocalPlayer->PosX, sentX);
  EXPECT_EQ(LocalPlayer->PosY, sentY);
  EXPECT_EQ(cell(LocalPlayer->PosX), cell(destX));
  EXPECT_EQ(cell(LocalPlayer->PosY), cell(destY));
  const int32_t ben = HumManage->PlayerSlotById(Plan::kBen);
  ASSERT_GE(ben, 1);
  EXPECT_EQ(cell(PlayersArray[size_t(ben)]->PosX), cell(Plan::kBenToX));
  EXPECT_EQ(cell(PlayersArray[size_t(ben)]->PosY), cell(Plan::kBenToY));
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;

  Frame();
  auto* display = dynamic_cast<platform::NullDisplay*>(form_->DXDraw1);
  ASSERT_TRUE(display);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/walk_last_frame.png", ShownFrame(), 800, 600),
            "");
}

}  // namespace

// The client as the program builds it, headless, against the scripted
// server: in the demo world the server opens Ben's item stall (23/31); his
// stall booth and the name plate with the stall's name show over him; a
// double click on the plate asks for his goods (23/32 with his id); the
// server closes his stall (23/32) and the sign goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/sample_stalls.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

constexpr uint16_t P565(fixtures::Rgb c) {
  return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
}

TPlayers* Ben(const fixtures::DemoWorld& world) {
  return PlayerInSlot(PlayerSlotById(world.OtherId));
}

bool HasRequest(const fixtures::FakeGameServer& server, const std::string& body) {
  for (const std::string& r : server.Received())
    if (r == body) return true;
  return false;
}

class E2eStalls : public e2e::InputClientFixture {};

TEST_F(E2eStalls, BensStallSignShowsAsksForHisGoodsAndGoes) {
  fixtures::DemoWorld world;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.Send(fixtures::StallSignsBody(31, {{world.OtherId, "Ben's Wares", 1}}));
  server.Hold();
  const std::string view = fixtures::StallViewRequest(32, world.OtherId);
  server.ExpectBody(view).Send(fixtures::StallClosedBody(32, world.OtherId)).Hold();
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());

  ASSERT_TRUE(RunUntilReleased(server, [&] {
    const TPlayers* ben = Ben(world);
    return ben && ben->ItemStallOpen == 1 && ben->StallSign;
  })) << e2e::FirstFailure(server);
  Frame();
  const TPlayers& ben = *Ben(world);
  EXPECT_EQ(ben.StallName, "Ben's Wares");
  const TVenderItem& sign = *ben.StallSign;
  ASSERT_EQ(std::tuple(sign.Width, sign.Height),
            std::tuple(fixtures::kStallPlateWidth, fixtures::kStallPlateHeight));
  ASSERT_GE(sign.Left, 0);
  ASSERT_GE(sign.Top, 0);
  ASSERT_LE(sign.Left + sign.Width, 800);

  // The plate's frame and fill stand where the sign was placed.
  const std::vector<uint16_t> shown = ShownFrame();
  const auto at = [&](int32_t x, int32_t y) { return shown[size_t(y) * 800 + size_t(x)]; };
  EXPECT_EQ(at(sign.Left, sign.Top), P565(fixtures::kStallPlateFrame));
  EXPECT_EQ(at(sign.Left + 3, sign.Top + 3), P565(fixtures::kStallPlateFill));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/stall_sign_frame.png", shown, 800, 600), "");

  // A double click on the plate asks for his goods; the server closes the
  // stall and the plate goes.
  const int32_t x = sign.Left + sign.Width / 2, y = sign.Top + sign.Height / 2;
  const std::string point = std::to_string(x) + " " + std::to_string(y);
  ASSERT_TRUE(Run("2 move " + point + "\n3 dblclick " + point + "\n", nullptr, [&] {
    return HasRequest(server, view);
  })) << e2e::FirstFailure(server);
  ASSERT_TRUE(Pump([&] { return Ben(world) && !Ben(world)->StallSign; }));
  EXPECT_EQ(Ben(world)->ItemStallOpen, 0);
  Frame();
  EXPECT_NE(ShownFrame()[size_t(y) * 800 + size_t(x)], P565(fixtures::kStallPlateFill));
  EXPECT_EQ(e2e::FirstFailure(server), "");
  server.Release();
}

}  // namespace

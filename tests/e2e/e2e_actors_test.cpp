// The client as the program builds it, headless, against the scripted
// server: after the world entry the server sends the own attribute record,
// a pose list naming Ben and then the local player, an emoticon over Ben and
// Ben's transformation into the merchant and back. The model takes each
// message, exactly one pose request goes back (one byte, the frame set),
// and the last frame shows the local player, both map NPCs and Ben under
// their names, with the emoticon over Ben.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/calculator.h"
#include "fixtures/fake_game_server.h"
#include "graphics/pic_db.h"
#include "player/player.h"
#include "tests/e2e/actors_session.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"

namespace {

using Plan = e2e::ActorsSessionPlan;
using E2eActors = e2e::ClientFixture;

constexpr int32_t kAttrHp = 25;
constexpr int32_t kAttrStr = 28;
constexpr int32_t kAttrJob = 31;
constexpr int32_t kAttrLevel = 35;
constexpr uint8_t kStandAction = 8;

TEST_F(E2eActors, PosesEmoticonAndTransformationReachTheModelAndTheFrame) {
  const fixtures::DemoWorld world = Plan::World();
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(60);
  fixtures::FakeGameServer server(options);
  e2e::ScriptActorsSession(server);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;

  e2e::ActorsSessionSeen seen;
  std::string why;
  ASSERT_TRUE(e2e::PlayActorsSession(session_, server, seen, why)) << why;
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);

  // 5/3: the record's values, the level from the EXP (the record says 1).
  ASSERT_TRUE(LocalPlayer);
  EXPECT_EQ(LocalPlayer->GetAttribute(kAttrHp), 100);
  EXPECT_EQ(LocalPlayer->GetAttribute(kAttrStr), 12);
  EXPECT_EQ(LocalPlayer->GetAttribute(kAttrJob), 2);
  EXPECT_EQ(LocalPlayer->GetAttribute(kAttrLevel), TCalculator().LevelOfExp(5'000, 0, 1));

  // 32/2: both take their frame set and hold it as an emote.
  const int32_t slot = HumManage->PlayerSlotById(world.OtherId);
  ASSERT_GE(slot, 1);
  const TPlayers& ben = *PlayersArray[size_t(slot)];
  EXPECT_EQ(ben.FrameSet, world.OtherPose);
  EXPECT_EQ(ben.Action, kStandAction);
  EXPECT_EQ(ben.EmotePlaying, 1);
  EXPECT_EQ(LocalPlayer->FrameSet, world.OwnPose);
  EXPECT_EQ(LocalPlayer->EmotePlaying, 1);

  // One echo of the local player's pose, one byte: its frame set; nothing
  // ends the emote.
  const std::vector<std::string> received = server.Received();
  const auto count = [&received](uint8_t minor) {
    return std::count_if(received.begin(), received.end(), [minor](const std::string& b) {
      return b.size() >= 2 && b[0] == 32 && uint8_t(b[1]) == minor;
    });
  };
  EXPECT_EQ(count(2), 1);
  EXPECT_EQ(count(3), 0);
  const auto echo = std::find_if(received.begin(), received.end(), [](const std::string& b) {
    return b.size() >= 2 && b[0] == 32 && b[1] == 2;
  });
  ASSERT_NE(echo, received.end());
  EXPECT_EQ(*echo, e2e::B({32, 2, world.OwnPose}));

  // 32/1: the emoticon over Ben, from its strip.
  EXPECT_EQ(ben.EmoticonNumber, world.Emoticon);
  ASSERT_TRUE(PicDB);
  EXPECT_EQ(ben.EmoticonPicture, PicDB->IndexOfName("E" + std::to_string(world.Emoticon)));
  EXPECT_GE(ben.EmoticonPicture, 0);

  // 5/5: the merchant's body (picture word 1002), then his own again.
  ASSERT_TRUE(seen.Transformed.Present);
  EXPECT_EQ(seen.Transformed.TransformNpcId, world.TransformNpc);
  EXPECT_EQ(seen.Transformed.BodyType, 0);
  EXPECT_EQ(seen.Transformed.BodyPicture, 2);
  ASSERT_TRUE(seen.Back.Present);
  EXPECT_EQ(seen.Back.TransformNpcId, 0);
  EXPECT_EQ(seen.Back.BodyType, 3);
  EXPECT_EQ(seen.Back.BodyPicture, 5);
  EXPECT_EQ(ben.TransformNpcId, 0);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;

  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/actors_frame.png", ShownFrame(), 800, 600), "");
}

}  // namespace

// The client as the program builds it, headless, against the demo server's
// rules with its event notices on 127.0.0.1: after the world entry the
// server announces festivals, rankings, PVP and challenge notices, winners
// and a bouquet; the chat log holds every line as the client's Big5 bytes,
// the timed box shows the box notices for their times, the flags are
// switched, and the chat log is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "tests/support/timed_msg_box.h"
#include "text/offer_flags.h"

namespace {

using E2eEventTexts = e2e::ClientFixture;

struct ShownBox {
  std::string Text;
  int32_t Ms;
  bool operator==(const ShownBox&) const = default;
};

// The chat log's stored messages, without the world entry's welcome.
std::vector<std::string> EventLines() {
  std::vector<std::string> lines;
  for (const Tfq_MsgData& message : TalkMsgForm->ChatList->Store)
    if (message.Text.find("Welcome") == std::string::npos) lines.push_back(message.Text);
  return lines;
}

TEST_F(E2eEventTexts, EventNoticesAfterTheWorldEntry) {
  fixtures::DemoWorld world;
  world.EventNotices = true;
  fixtures::FakeGameServer server;
  fixtures::AddDemoRules(server, world);
  server.Start();
  Start();
  ASSERT_TRUE(TalkMsgForm && TalkMsgForm->ChatList && SpecActionSet);
  std::vector<ShownBox> boxes;
  const fixtures::RecordingTimedMsgBox timedBox([&](const std::string& text, int32_t ms) {
    boxes.push_back({text, ms});
  });

  WalkRoadIntoWorld(server);
  const std::string bouquet = std::string("\xb1z\xa6\xac\xa8\xec") + world.OtherName +
                              "\xb1H\xb0"
                              "e\xaa\xba\xaa\xe1\xa7\xf4";
  ASSERT_TRUE(Pump([&] {
    const std::vector<std::string> lines = EventLines();
    return !lines.empty() && lines.back().ends_with(bouquet);
  }));
  FramesUntilTransitionEnds();
  Frame();

  EXPECT_EQ(
      EventLines(),
      (std::vector<std::string>{
          "(System):Until 23:59 Dec 25th help old man on Fountain Plaza. Get his hat, belt, shoes, "
          "pants, clothes and receive a gift.",
          "(System):New Year Mall discount has begun! 20% off for Bags section of Point Mall!",
          "(System):Buy 2 Get 1 free event for Bags in Points Mall has started! Period is from "
          "now to October 16, 2013 (Wed) 23:59!",
          "(System):"
          "\xc2I\xbc\xc6\xb0\xd3\xab\xb0\xb9"
          "C\xbc\xd6\xb3\xf5\xc0u\xab\xdd\xac\xa1\xb0\xca\xb6}\xa9l\xc5o\xa1"
          "A\xa7Y\xa4\xe9\xb0_\xa8\xec"
          "2018\xa6~12\xa4\xeb"
          "12\xa4\xe9\xa1]\xa4T\xa1^23\xa1G59\xac\xb0\xa4\xee\xa1"
          "A\xb4\xc1\xb6\xa1\xc2I\xbc\xc6\xb0\xd3\xab\xb0\xb9"
          "C\xbc\xd6\xb3\xf5\xb1m\xc6p\xa9\xd4\xc5Q\xbe\xf7\xa4@\xab\xdf\xbc\xfa\xc0y\xa5[\xad"
          "\xbf\xa1"
          "A\xbd\xd0\xa6U\xa6\xec\xbf\xcb\xb7R\xaa\xba\xaa\xb1\xae"
          "a\xa4"
          "d\xb8U\xa4\xa3\xadn\xbf\xf9\xb9L\xc5o\xa1"
          "C",
          "(System):Arena Challenge event has begun! Come to Ring Arena!",
          // The ranks come from the local player.
          "Rank1 :  Rank3Team ",
          "Rank2 :  Rank5Team Rank8Team ",
          "(System):Group PVP event has begun! Players LV10+ may go to Mill Village Activity "
          "Center 2F to sign up. Winners will get valueable prizes!",
          "(System):Interserver PVP has ended. Log out and return to your server for the "
          "results.",
          "(System):First place: Ann,Ben,(2 ",
          "(System):Second place: Cal,(1 ",
          "(System):Third place: (0 ",
          "(System):The four-player challenge has begun! Good luck!",
          "(System):Congrats to winners: Ann, Ben",
          "(System):" + bouquet,
      }));
  EXPECT_EQ(boxes, (std::vector<ShownBox>{{"Below LV10 can't join Group PVP", 2000},
                                          {"PVP matchmaking...", 0},
                                          {"This is not your member", 2000}}));
  EXPECT_EQ(LocalPlayer->ChristmasEvent, 1);
  EXPECT_EQ(LocalPlayer->InterserverPvpEnded, 1);
  EXPECT_EQ(*SpecActionSet->FlagAtByte(10), 1);  // buy 2 get 1 free
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];

  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/event_texts_chat_log.png", ShownFrame(), 800, 600),
      "");
}

}  // namespace

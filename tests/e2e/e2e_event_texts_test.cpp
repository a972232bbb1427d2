// The client as the program builds it, headless, against the demo server's
// rules with its event notices on 127.0.0.1, played as a person plays it:
// each click on the ground walks, and each walk brings the server's next
// notice (festivals, rankings, PVP and challenge notices, winners and a
// bouquet). The chat log holds every line as the client's Big5 bytes and
// its drawing changes with each line, the timed box shows the box notices
// for their times, and the flags are switched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/timed_msg_box.h"
#include "text/offer_flags.h"
#include "world/map.h"

namespace {

class E2eEventTexts : public e2e::InputClientFixture {
 protected:
  // Runs this many frames.
  bool Frames(int count) {
    int left = count;
    return Run(
        "", nullptr, [&left] { return --left <= 0; }, count + 1);
  }
};

struct ShownBox {
  std::string Text;
  int32_t Ms;
  bool operator==(const ShownBox&) const = default;
  friend void PrintTo(const ShownBox& b, std::ostream* os) {
    *os << '"' << b.Text << "\" " << b.Ms;
  }
};

// The pixels of the shown frame in the rectangle.
std::vector<uint16_t> Region(const std::vector<uint16_t>& shown, const TRect& r) {
  std::vector<uint16_t> out;
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, 600); ++y)
    for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, 800); ++x)
      out.push_back(shown[size_t(y) * 800 + size_t(x)]);
  return out;
}

// The chat log's stored messages, without the world entry's welcome.
std::vector<std::string> EventLines() {
  std::vector<std::string> lines;
  for (const Tfq_MsgData& message : TalkMsgForm->ChatList->Store)
    if (message.Text.find("Welcome") == std::string::npos) lines.push_back(message.Text);
  return lines;
}

TEST_F(E2eEventTexts, EachWalkBringsTheNextNotice) {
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
  if (HasFatalFailure()) return;
  FramesUntilTransitionEnds();
  // Nothing is announced before the first walk.
  ASSERT_TRUE(Frames(30));
  EXPECT_EQ(EventLines(), std::vector<std::string>{});

  const size_t kNotices = fixtures::EventNoticeBodies(world).size();
  const TRect log = TalkMsgForm->ChatList->AbsoluteRect();
  for (size_t n = 0; n < kNotices; ++n) {
    SCOPED_TRACE(n);
    const size_t lines = EventLines().size();
    const size_t seen = lines + boxes.size();
    const std::vector<uint16_t> before = Region(ShownFrame(), log);
    // A ground point 60 px right or left of the character, by turns (the
    // guard stands above the entry point), once the last walk has ended.
    ASSERT_TRUE(WaitForViewAtRest());
    const int32_t x = LocalPlayer->PosX + (n % 2 == 0 ? 60 : -60);
    const int32_t y = LocalPlayer->PosY + 20;
    ASSERT_TRUE(Run(
        "2 click " + ScreenText(x, y) + "\n", nullptr,
        [&] { return EventLines().size() + boxes.size() > seen; }, 300))
        << "notice " << n << " did not come; " << server.Received().size() << " requests at "
        << LocalPlayer->PosX << "," << LocalPlayer->PosY;
    ASSERT_TRUE(Frames(2));
    // A line notice changes the log as drawn.
    if (EventLines().size() > lines) {
      EXPECT_NE(Region(ShownFrame(), log), before) << EventLines().back();
    }
  }
  // The notices are all told: more walks bring nothing.
  const size_t told = EventLines().size() + boxes.size();
  ASSERT_TRUE(WaitForViewAtRest());
  ASSERT_TRUE(Run("2 click " + ScreenText(LocalPlayer->PosX + 60, LocalPlayer->PosY) + "\n",
                  nullptr, [] { return true; }));
  ASSERT_TRUE(Frames(60));
  EXPECT_EQ(EventLines().size() + boxes.size(), told);
  const std::string bouquet = std::string("\xb1z\xa6\xac\xa8\xec") + world.OtherName +
                              "\xb1H\xb0"
                              "e\xaa\xba\xaa\xe1\xa7\xf4";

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
          "Rank 1:  Team 3",
          "Rank 2:  Team 5  Team 8",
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
  // The first walk tells of the expansion the sample installation lacks.
  EXPECT_EQ(boxes, (std::vector<ShownBox>{{"A expansion not installed!", 3000},
                                          {"Below LV10 can't join Group PVP", 2000},
                                          {"PVP matchmaking...", 0},
                                          {"This is not your member", 2000}}));
  EXPECT_EQ(LocalPlayer->ChristmasEvent, 1);
  EXPECT_EQ(LocalPlayer->InterserverPvpEnded, 1);
  EXPECT_EQ(*SpecActionSet->FlagAtByte(10), 1);  // buy 2 get 1 free
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

}  // namespace

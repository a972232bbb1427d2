/*
 * Feeds message 103/2 through a net session and tells its two readings apart by length: a lone
 * code byte puts a timed text in the recording box, and a longer body sets the player's HomeServer
 * and shows nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_list_messages.h"
#include "world/world_players.h"

namespace {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// 103/2 is both the interserver's refusal (the code alone) and the home
// server number (a kind byte followed by the number).
TEST(InterserverRefusal, CodeAloneIsTimedTextLongerBodyIsTheHomeServer) {
  nettest::NetSession net{RegisterWorldListMessages};
  Shown shown;
  fixtures::RecordingTimedMsgBox box{
      [&](const std::string& text, int32_t ms) { shown.emplace_back(text, ms); }};
  TPlayer player;
  TWHumManage list;
  LocalPlayer = &player;
  WHumManage = &list;

  // Codes 0 and 9 lie outside 1 to 4 and fall back to the text of code 1.
  for (const int code : {1, 2, 3, 4, 0, 9})
    EXPECT_TRUE(net.Connect.DispatchBody(B({103, 2, code})));
  const Shown want{{"Server is busy, try again", 2000},
                   {"Doesn't work on Interserver", 2000},
                   {"Interserver PVP time:\nFri 10:00 to 11:00 PM\nSat 3:00 to 5:00 PM\n"
                    "Sun 3:00 to 5:00 PM",
                    2000},
                   {"Intersrv event suspended", 2000},
                   {"Server is busy, try again", 2000},
                   {"Server is busy, try again", 2000}};
  EXPECT_EQ(shown, want);

  shown.clear();
  // Kind byte 1 alone would show the busy text, so only the two bytes after it change the reading:
  // 33, 0 is 33, low byte first.
  EXPECT_TRUE(net.Connect.DispatchBody(B({103, 2, 1, 33, 0})));
  EXPECT_EQ(player.HomeServer, 33);
  EXPECT_TRUE(shown.empty());

  WHumManage = nullptr;
  FreeWorldPlayers();
  LocalPlayer = nullptr;
}

}  // namespace

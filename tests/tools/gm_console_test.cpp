/*
 * Runs the GM console's 199 messages in both directions against a GmWorld. Connect.Send builds a
 * request from the player, target and console state and Sent() shows its bytes; DispatchBody feeds
 * an answer that reads or changes GmMessageTable. A queued message goes out when its player is
 * reported online and leaves the table when its delivery is confirmed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/body_writer.h"
#include "tests/tools/gm_world.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"

namespace {

struct GmConsoleTest : ::testing::Test {
  GmWorld w;
  GmConsoleTest() {
    w.Player.Id = 0x01020304;
    // The bytes of both ids all differ, so a swapped id or byte order shows up in the bodies:
    // 0x0A0B0C0D goes out as 0D 0C 0B 0A.
    w.GmTarget.TargetId = 0x0A0B0C0D;
    w.GmConsole.StrEdit = "hi";
  }
  // Queues a message for a player in the given entry.
  void Queue(uint16_t entry, uint32_t target, const std::string& text) {
    // An entry in use holds its own number as Index; Index 0 marks it free.
    w.Gm.GmMessageTable[entry] = {entry, target, text, 46'000.5};
  }
};

TEST_F(GmConsoleTest, RequestBodies) {
  w.Connect.Send(199, 1, 0);
  w.Connect.Send(199, 4, 0);
  w.Connect.Send(199, 6, 0);
  for (const uint8_t other : {0, 2, 5, 7, 255})
    w.Connect.Send(199, other, 0);
  EXPECT_EQ(w.Sent(), (Strings{B({199, 1, 0x0D, 0x0C, 0x0B, 0x0A, 4, 3, 2, 1}),
                               B({199, 4, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 'h', 'i'}),
                               B({199, 6, 4, 3, 2, 1, 'h', 'i'})}));
}

TEST_F(GmConsoleTest, QueuedMessagesGoOutWhenThePlayerIsOnline) {
  Queue(3, 77, "first");
  Queue(9, 78, "someone else");
  Queue(40, 77, "second");
  Queue(1'500, 77, "third");
  EXPECT_EQ(w.Gm.FirstFreeEntry(), 1);
  // The answer names player 77, so entries 3, 40 and 1,500 go out in table order, while entry 9
  // waits for player 78.
  EXPECT_TRUE(w.Connect.DispatchBody(B({199, 1, 77, 0, 0, 0})));
  const std::vector<std::string> sent = w.Sent();
  ASSERT_EQ(sent.size(), 3u);
  const auto delivery = [](uint16_t entry, const std::string& text) {
    return net::Body(199, 3).u32(0x01020304).u16(entry).u32(77).f64(46'000.5).rest(text).take();
  };
  EXPECT_EQ(sent,
            (Strings{delivery(3, "first"), delivery(40, "second"), delivery(1'500, "third")}));

  // A delivery frees only the entry that matches both index and player.
  w.Connect.DispatchBody(B({199, 7, 77, 0, 0, 0, 9, 0}));
  EXPECT_EQ(w.Gm.GmMessageTable[9].Index, 9);
  w.Connect.DispatchBody(B({199, 7, 77, 0, 0, 0, 40, 0}));
  EXPECT_EQ(w.Gm.GmMessageTable[40].Index, 0);
  EXPECT_EQ(w.Gm.GmMessageTable[40].Text, "");
  EXPECT_EQ(w.Gm.GmMessageTable[40].Queued, 0.0);
}

TEST_F(GmConsoleTest, DeliveryOfAnEntryOutOfRangeRaisesAndSendsNothing) {
  // These values sit just below, just above and far beyond the usable entries 1 to 1,500.
  for (const uint16_t entry : {0, 1'501, 65'535}) {
    w.Gm.CurrentEntry = entry;
    EXPECT_THROW(w.Connect.Send(199, 3, 0), net::RangeError) << entry;
  }
  EXPECT_TRUE(w.Sent().empty());
  // A full table has no free entry.
  for (uint16_t i = 1; i <= TGmManage::kEntries; ++i)
    w.Gm.GmMessageTable[i].Index = i;
  EXPECT_EQ(w.Gm.FirstFreeEntry(), 0);
}

}  // namespace

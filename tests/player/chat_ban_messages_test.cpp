// The server's chat bans and chat refusals, through the dispatcher: the
// channel blocks and the mute the input bars read, the chat-log notices and
// the timed refusal of a switched-off channel.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "player/chat_ban_messages.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Lines = std::vector<std::string>;
using Blocks = std::array<uint8_t, 8>;

// Sends message bodies through the dispatcher to the chat ban handlers and records what they show:
// chat-log lines in lines_, timed boxes in timed_ as the text, a slash and the milliseconds.
class ChatBans : public ::testing::Test {
 protected:
  ChatBans() {
    RegisterChatBanMessages(w_.Connect.Handlers);
    ChatBanLinks().AddSystemLine = [this](const std::string& text) { lines_.push_back(text); };
  }
  // The callback captures this fixture, so the global links are emptied before it goes away.
  ~ChatBans() override { ChatBanLinks() = {}; }

  // The result is the dispatcher's: false means that the body was too short to be read.
  bool Send(BodyWriter body) { return w_.Connect.DispatchBody(body.take()); }
  bool Ban(uint8_t kind, uint8_t bits, int32_t minutes) {
    return Send(BodyWriter(16, 7).u8(kind).u8(bits).i32(minutes));
  }
  TPlayer& P() { return w_.Player; }

  PlayerNet w_;
  Lines lines_;
  Lines timed_;
  // Declared after timed_, so it is destroyed before the list its callback writes to.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ChatBans, BanBlocksTheNamedChannelsAndSaysForHowLong) {
  struct Case {
    uint8_t Kind;
    uint8_t Bits;
    int32_t Minutes;
    Blocks Blocked;
    std::string Line;  // empty: no line
    uint8_t Muted;
  };
  // Bit n blocks entry n + 1, and entry 0 stays clear: 5 is bits 0 and 2, which gives entries 1
  // and 3, World and Whisper. 0xC0 sets bits 6 and 7, and only bit 6 has a channel, GM. Kinds 1
  // and 2 mute and write a line even when no channel is named.
  const Case cases[] = {
      {2, 5, 30, {0, 1, 0, 1, 0, 0, 0, 0}, "Chat banned30min (Forbidden:World,Whisper)", 1},
      {1, 0, 30, {}, "System muted30min (Forbidden:)", 1},
      // The eighth bit names no channel.
      {1, 0xC0, 5, {0, 0, 0, 0, 0, 0, 0, 1}, "System muted5min (Forbidden:GM)", 1},
      {2,
       0x7F,
       1,
       {0, 1, 1, 1, 1, 1, 1, 1},
       "Chat banned1min (Forbidden:World,Local,Whisper,Team,Guild,Alliance,GM)",
       1},
      // Other kinds only set the blocks.
      {3, 2, 10, {0, 0, 1, 0, 0, 0, 0, 0}, "", 0},
  };
  for (const Case& c : cases) {
    P().ChannelBlocked.fill(1);  // an earlier ban is replaced whole
    P().ChatBlocked = 0;
    lines_.clear();
    ASSERT_TRUE(Ban(c.Kind, c.Bits, c.Minutes));
    EXPECT_EQ(P().ChannelBlocked, c.Blocked) << c.Line;
    EXPECT_EQ(lines_, c.Line.empty() ? Lines{} : Lines{c.Line});
    EXPECT_EQ(P().ChatBlocked, c.Muted) << c.Line;
  }
}

TEST_F(ChatBans, ShortBanBodyChangesNothing) {
  P().ChannelBlocked[2] = 1;
  // The bodies end before the kind, before the bits and halfway through the four-byte minutes. A
  // handler must have read all fields before it changes the player, or the block set above would
  // be lost.
  for (const std::string& body : {BodyWriter(16, 7).take(), BodyWriter(16, 7).u8(2).take(),
                                  BodyWriter(16, 7).u8(2).u8(1).u16(30).take()})
    EXPECT_FALSE(w_.Connect.DispatchBody(body));
  EXPECT_EQ(P().ChannelBlocked, (Blocks{0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(P().ChatBlocked, 0);
  EXPECT_TRUE(lines_.empty());
}

// Both lifts clear the channel blocks and write the same line, but only message 8 also ends the
// mute. The second ban sets the blocks again so that message 8 has something to clear.
TEST_F(ChatBans, BanLiftedClearsTheMuteWhileTheRecordLiftKeepsIt) {
  ASSERT_TRUE(Ban(2, 0x7F, 30));
  ASSERT_TRUE(Send(BodyWriter(16, 13)));
  EXPECT_EQ(P().ChannelBlocked, Blocks{});
  EXPECT_EQ(P().ChatBlocked, 1);

  ASSERT_TRUE(Ban(2, 0x7F, 30));
  ASSERT_TRUE(Send(BodyWriter(16, 8)));
  EXPECT_EQ(P().ChannelBlocked, Blocks{});
  EXPECT_EQ(P().ChatBlocked, 0);
  EXPECT_EQ(lines_.size(), 4u);
  EXPECT_EQ(lines_[1], "Lift ban");
  EXPECT_EQ(lines_[3], "Lift ban");
}

TEST_F(ChatBans, WarningsAreSystemLines) {
  ASSERT_TRUE(Send(BodyWriter(16, 20)));
  ASSERT_TRUE(Send(BodyWriter(16, 30)));
  EXPECT_EQ(lines_, (Lines{"You're speaking too often! Please stop for a while!",
                           "You're repeating! System muted you now"}));
  // The second text speaks of a mute, but the flag is left alone here; a ban message of kind 1 or
  // 2 sets it.
  EXPECT_EQ(P().ChatBlocked, 0);
}

TEST_F(ChatBans, ChannelOffRefusalNamesTheChannel) {
  // Channels count from 0 here, so World is 0 and not 1 as in ChannelBlocked. Channels 5, 6, 7 and
  // 255 are accepted without a box, so nine messages give five boxes.
  for (const uint8_t channel : {0, 1, 2, 3, 4, 5, 6, 7, 255})
    ASSERT_TRUE(Send(BodyWriter(2, 13).u8(channel))) << int(channel);
  EXPECT_EQ(timed_, (Lines{"Can't speak, World is off/2000", "Can't speak, Local is off/2000",
                           "Can't speak, Whisper is off/2000", "Can't speak, Team is off/2000",
                           "Guild channel is off!/2000"}));
  EXPECT_FALSE(Send(BodyWriter(2, 13)));
  EXPECT_EQ(timed_.size(), 5u);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ChatBans, WithoutTheLocalPlayerOnlyTheLiftNoticeShows) {
  // The messages still count as handled without a player, but the ban and the refusal then do
  // nothing at all.
  LocalPlayer = nullptr;
  EXPECT_TRUE(Ban(1, 1, 3));
  EXPECT_TRUE(Send(BodyWriter(2, 13).u8(1)));
  EXPECT_TRUE(Send(BodyWriter(16, 8)));
  LocalPlayer = &w_.Player;
  EXPECT_EQ(lines_, Lines{"Lift ban"});
  EXPECT_TRUE(timed_.empty());
  EXPECT_EQ(P().ChannelBlocked, Blocks{});
}

}  // namespace

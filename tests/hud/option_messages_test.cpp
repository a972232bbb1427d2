// Major 33 through the real dispatcher and composer: the refusals shown, the
// stored switches taken from 33/2, and the switch and channel bytes the
// requests carry.
#include "hud/option_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/mouse_info.h"
#include "hud/channel_forms.h"
#include "hud/chat_messages.h"
#include "hud/system_form.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

class OptionMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOptionMessages(net_.Connect.Handlers, net_.Connect.Builders);
    SystemForm = &system_;
    MouseInfo = &mouse_;
    ChatChannelSwitches() = {};
  }
  void TearDown() override {
    SystemForm = nullptr;
    MouseInfo = nullptr;
    ChatChannelSwitches() = {};
  }

  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_;
  TFq_SystemForm system_;
  TMouseInfo mouse_;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(OptionMessagesTest, RefusalsShowTheirTextAndAlwaysResetTheCursor) {
  const std::pair<int, Lines> cases[] = {
      {0, {}},
      {1, {"Target's PK is off/2000"}},
      {2, {"Target's join is off/2000"}},
      {9, {"Battle forbidden/2000"}},
      {11,
       {"\xAD\x78\xB9\xCE\xA4\x48\xBC\xC6\xA4\x77\xBA\xA1\xB5\x4C\xAA\x6B\xA5\x5B\xA4\x4A/2000"}},
      {12, {}},
      {255, {}},
  };
  for (const auto& [reason, shown] : cases) {
    SCOPED_TRACE(reason);
    mouse_.NormalKind = 7;
    EXPECT_TRUE(Receive(B({33, 1, reason})));
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(mouse_.NormalKind, 0);
  }
  // Every reason from 1 to 11 has a text.
  for (int reason = 1; reason <= 11; ++reason)
    EXPECT_NE(RefusalText(uint8_t(reason)), nullptr) << reason;
  // Without a reason byte nothing is shown and the cursor stays.
  mouse_.NormalKind = 7;
  EXPECT_FALSE(Receive(B({33, 1})));
  EXPECT_EQ(mouse_.NormalKind, 7);
}

TEST_F(OptionMessagesTest, StoredSwitchesSetTheSettingsWindowAndTheChannels) {
  const TChatChannelSwitches& s = ChatChannelSwitches();
  EXPECT_TRUE(Receive(B({33, 2, 2, 1, 2, 5})));
  EXPECT_EQ(system_.Switches[1], 2);
  EXPECT_EQ(system_.Switches[2], 1);
  EXPECT_EQ(system_.Switches[6], 2);
  // Bits 1 and 3: Local and Team only.
  EXPECT_TRUE(s.Local && s.Team);
  EXPECT_FALSE(s.Whisper || s.Guild || s.World || s.Alliance);
  EXPECT_EQ(CommittedChannelBits(), 5);

  EXPECT_TRUE(Receive(B({33, 2, 1, 1, 1, 63})));
  EXPECT_EQ(CommittedChannelBits(), 63);
  EXPECT_TRUE(s.World && s.Alliance && s.Guild);
  // The two high bits are not channels.
  EXPECT_TRUE(Receive(B({33, 2, 1, 1, 1, 0xC0})));
  EXPECT_EQ(CommittedChannelBits(), 0);

  // A short body keeps what it carried and is dropped there; the channels
  // stay as they were.
  EXPECT_FALSE(Receive(B({33, 2, 2, 2})));
  EXPECT_EQ(system_.Switches[1], 2);
  EXPECT_EQ(system_.Switches[2], 2);
  EXPECT_EQ(system_.Switches[6], 1);
  EXPECT_EQ(CommittedChannelBits(), 0);
  // Other minors are ignored.
  EXPECT_TRUE(Receive(B({33, 3, 1})));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(OptionMessagesTest, RequestsCarryTheSwitchStatesAndTheChannelBits) {
  system_.Switches[1] = 2;
  system_.Switches[2] = 1;
  system_.Switches[6] = 2;
  ChatChannelSwitches().Whisper = false;
  ChatChannelSwitches().Alliance = false;
  // The argument is not used.
  FConnect->Send(33, 1, 77);
  FConnect->Send(33, 2, 0);
  FConnect->Send(33, 3, 0);
  FConnect->Send(33, 4, 0);
  FConnect->Send(33, 5, 0);  // nothing
  EXPECT_EQ(net_.Sent(),
            (Lines{B({33, 1, 2}), B({33, 2, 1}), B({33, 3, 1 + 4 + 8 + 16}), B({33, 4, 2})}));
}

}  // namespace

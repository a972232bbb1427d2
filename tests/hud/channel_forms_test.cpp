// The two chat channel windows: the server-kept switches edited, sent (33/3)
// and followed (33/2), and the client-only switches with the headset rule,
// driven through their buttons.
#include "hud/channel_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/base_player.h"
#include "gui/components/button.h"
#include "gui/manager/window_facade.h"
#include "hud/chat_messages.h"
#include "hud/option_messages.h"
#include "hud/system_form.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

class ChannelFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOptionMessages(net_.Connect.Handlers, net_.Connect.Builders);
    ChatChannelSwitches() = {};
    Zi_channelForm = &server_;
    Kq_ChannelForm = &local_;
    LocalPlayer = &player_;
  }
  void TearDown() override {
    Zi_channelForm = nullptr;
    Kq_ChannelForm = nullptr;
    LocalPlayer = nullptr;
    ChatChannelSwitches() = {};
    gui::ResetWindowFacades();
  }

  // A click on a button as the router delivers it.
  static void Click(TFq_Button* b) { b->OnLeftUp(); }
  std::string Pictures(const TZi_channelForm& f) {
    std::string s;
    for (int32_t i = 1; i <= 6; ++i)
      s += f.SwitchButtons[size_t(i)]->PictureName == "Btn_On_1" ? '1' : '0';
    return s;
  }
  std::string Pictures(const TKq_ChannelForm& f) {
    std::string s;
    for (int32_t i = 0; i < 6; ++i)
      s += f.SwitchButtons[size_t(i)]->PictureName == "btn_on" ? '1' : '0';
    return s;
  }

  nettest::NetSession net_;
  TZi_channelForm server_;
  TKq_ChannelForm local_;
  TPlayer player_;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ChannelFormsTest, OkSendsTheEditedChannelsAndCancelDropsThem) {
  server_.Show();
  EXPECT_EQ(Pictures(server_), "111111");
  // All on: the byte 63.
  server_.Commit();
  EXPECT_FALSE(server_.Visible);
  EXPECT_EQ(net_.Sent(), Lines{B({33, 3, 63})});
  EXPECT_EQ(server_.SentFlags, std::string(1, char(63)));

  // Whisper and World off by clicks, then closed without OK: nothing sent,
  // nothing changed, and the next showing starts from the switches again.
  net_.ClearSent();
  server_.Show();
  Click(server_.SwitchButtons[2]);
  Click(server_.SwitchButtons[5]);
  EXPECT_EQ(Pictures(server_), "101101");
  EXPECT_TRUE(ChatChannelSwitches().Whisper);
  server_.Hide();
  EXPECT_TRUE(net_.Sent().empty());
  server_.Show();
  EXPECT_EQ(Pictures(server_), "111111");

  // The same edits confirmed: the chat's switches follow and 33/3 carries
  // bits 1, 3, 4 and 6.
  Click(server_.SwitchButtons[2]);
  Click(server_.SwitchButtons[5]);
  server_.Commit();
  const TChatChannelSwitches& s = ChatChannelSwitches();
  EXPECT_FALSE(s.Whisper || s.World);
  EXPECT_TRUE(s.Local && s.Team && s.Guild && s.Alliance);
  EXPECT_EQ(net_.Sent(), Lines{B({33, 3, 1 + 4 + 8 + 32})});
  // Switch numbers outside 1..6 change nothing.
  server_.SwitchClick(0);
  server_.SwitchClick(7);
  EXPECT_EQ(CommittedChannelBits(), 1 + 4 + 8 + 32);
}

TEST_F(ChannelFormsTest, StoredChannelsSetBothCopiesAndThePictures) {
  server_.Show();
  Click(server_.SwitchButtons[1]);  // an edit the server's word replaces
  ASSERT_TRUE(net_.Connect.DispatchBody(B({33, 2, 1, 1, 1, 5})));
  EXPECT_EQ(Pictures(server_), "101000");
  EXPECT_EQ(CommittedChannelBits(), 5);
  server_.Commit();
  EXPECT_EQ(net_.Sent(), Lines{B({33, 3, 5})});
  // Without the window the chat's switches still follow.
  Zi_channelForm = nullptr;
  ASSERT_TRUE(net_.Connect.DispatchBody(B({33, 2, 1, 1, 1, 0x30})));
  EXPECT_TRUE(ChatChannelSwitches().World && ChatChannelSwitches().Alliance);
  EXPECT_FALSE(ChatChannelSwitches().Local);
}

TEST_F(ChannelFormsTest, LocalSwitchesFlipExceptWorldUnderTheHeadset) {
  local_.Show();
  EXPECT_EQ(Pictures(local_), "111111");
  Click(local_.SwitchButtons[0]);
  Click(local_.SwitchButtons[3]);
  EXPECT_EQ(Pictures(local_), "011011");
  EXPECT_FALSE(ChatChannelSwitches().ShowLocal);
  EXPECT_FALSE(ChatChannelSwitches().ShowGuild);

  // The headset keeps World on: refused with a message, nothing changes.
  LocalPlayerBase()->EquipLooks[6].ItemId = 46006;
  Click(local_.SwitchButtons[5]);
  EXPECT_TRUE(ChatChannelSwitches().ShowWorld);
  EXPECT_EQ(shown_, Lines{"Can't off, headset is on/5000"});
  // Worn elsewhere it does not count.
  LocalPlayerBase()->EquipLooks[6].ItemId = 0;
  LocalPlayerBase()->EquipLooks[5].ItemId = 46006;
  Click(local_.SwitchButtons[5]);
  EXPECT_FALSE(ChatChannelSwitches().ShowWorld);
  // Switched off, it can be switched on with the headset worn.
  LocalPlayerBase()->EquipLooks[6].ItemId = 46006;
  Click(local_.SwitchButtons[5]);
  EXPECT_TRUE(ChatChannelSwitches().ShowWorld);
  EXPECT_EQ(Pictures(local_), "011011");

  // Forced on by the equipment reply; numbers outside 0..5 do nothing.
  local_.ForceOn(0);
  local_.ForceOn(6);
  local_.SwitchClick(-1);
  EXPECT_EQ(Pictures(local_), "111011");
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(ChannelFormsTest, TheBlockListButtonTogglesTheList) {
  local_.Show();
  local_.ToggleBlockList();
  EXPECT_EQ(gui::WindowFacade("TFq_BlockMsgList").Calls, Lines{"Toggle"});
}

}  // namespace

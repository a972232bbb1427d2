// The player-information switches and the headset under the program's
// wiring: each reader of the map gets its own switch, and the equipment
// reply puts the World channel back on.
#include <gtest/gtest.h>

#include "actors/follow_npc.h"
#include "actors/head_text.h"
#include "app/links.h"
#include "gui/components/button.h"
#include "hud/channel_forms.h"
#include "hud/chat_messages.h"
#include "hud/system_form.h"
#include "items/equip_messages.h"
#include "world/camp_manage.h"

namespace {

class PlayerOptionLinks : public ::testing::Test {
 protected:
  PlayerOptionLinks() {
    WireHudLinks();
    SystemForm = &system_;
  }
  ~PlayerOptionLinks() override {
    SystemForm = nullptr;
    Kq_ChannelForm = nullptr;
    HeadTextLinks() = {};
    FollowerLinks() = {};
    CampLinks() = {};
    EquipMessageLinks() = {};
    ChatChannelSwitches() = {};
  }
  TFq_SystemForm system_;
};

TEST_F(PlayerOptionLinks, EachReaderFollowsItsOwnSwitch) {
  for (int32_t off = 1; off <= 11; ++off) {
    SCOPED_TRACE(off);
    system_.HumInfo.fill(true);
    system_.HumInfo[size_t(off - 1)] = false;
    for (int32_t n = 1; n <= 11; ++n)
      EXPECT_EQ(HeadTextLinks().Option(n), n != off) << n;
    EXPECT_EQ(FollowerLinks().OtherPetsShown(), off != 3);
    EXPECT_EQ(CampLinks().FlightShowsAllCamps(), off != 9);
  }
}

TEST_F(PlayerOptionLinks, PuttingTheHeadsetOnSwitchesWorldChatOn) {
  ChatChannelSwitches().ShowWorld = false;
  ChatChannelSwitches().ShowAllyNotice = false;
  EquipMessageLinks().EnableChannelEntry4();
  EXPECT_TRUE(ChatChannelSwitches().ShowWorld);
  EXPECT_FALSE(ChatChannelSwitches().ShowAllyNotice);
  // With the window, its button follows.
  TKq_ChannelForm window;
  Kq_ChannelForm = &window;
  ChatChannelSwitches().ShowWorld = false;
  window.RefreshSwitches();
  EquipMessageLinks().EnableChannelEntry4();
  EXPECT_TRUE(ChatChannelSwitches().ShowWorld);
  EXPECT_EQ(window.SwitchButtons[TKq_ChannelForm::kWorld]->PictureName, "btn_on");
}

}  // namespace

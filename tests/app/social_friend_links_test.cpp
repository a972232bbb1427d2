// The friend table behind the chat, the button bar and the world list, as
// the program wires them.
#include <gtest/gtest.h>

#include <string>

#include "app/links.h"
#include "features/social/friend_list.h"
#include "hud/chat_links.h"
#include "hud/main_buttons.h"
#include "world/actor_click.h"
#include "world/enter_world_messages.h"
#include "world/look_messages.h"
#include "world/player_state_messages.h"
#include "world/world_players.h"

namespace {

class SocialFriendLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireSocialFriendLinks();
    ClearFriendTable();
    ResetFriendStates();
    for (int32_t i = 1; i <= 2; ++i) {
      FriendTable[size_t(i)].Id = uint32_t(1000 + i);
      FriendTable[size_t(i)].Name = "F" + std::to_string(i);
    }
    FriendCount = 2;
    WHumManage = &worldList_;
  }
  void TearDown() override {
    WHumManage = nullptr;
    FreeWorldPlayers();
    ClearFriendTable();
    ResetFriendStates();
    ChatLinks() = {};
    MainButtonsLinks() = {};
    WorldListLinks() = {};
    ActorClickLinks() = {};
    EnterWorldLinks() = {};
    LookMessageLinks() = {};
    PlayerStateLinks() = {};
  }
  TWHumManage worldList_;
};

TEST_F(SocialFriendLinks, ChatAndButtonsFindTheFriends) {
  EXPECT_EQ(ChatLinks().FriendName(1002), "F2");
  EXPECT_EQ(ChatLinks().FriendName(77), "");
  uint32_t id = 0;
  bool offline = false;
  EXPECT_TRUE(ChatLinks().FriendByName("F1", id, offline));
  EXPECT_EQ(id, 1001u);
  EXPECT_TRUE(offline) << "not in the world list";
  EXPECT_FALSE(ChatLinks().FriendByName("Zed", id, offline));
  EXPECT_EQ(MainButtonsLinks().FriendCount(), 2);
}

// With the server's info flag, 5/8 states of friends go to the friend
// states, others to the world list.
TEST_F(SocialFriendLinks, PresenceOfAFriendGoesToTheFriendStates) {
  WorldListLinks().ServerInfoFlag = [] { return true; };
  worldList_.RevPresence(std::string("\x08\xEA\x03\x00\x00\x01", 6));
  EXPECT_EQ(FriendStates[2], 1) << "1002 is entry 2";
  EXPECT_FALSE(WorldListLinks().SetFriendPresence(77, 1));
}

}  // namespace

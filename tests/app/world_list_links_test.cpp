// The world list's family beside the families that share its messages: no
// kind is registered twice, majors 4 and 1/1 reach the list and the actor
// set through the program's wiring, and the list's own replies are routed.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/players_array.h"
#include "app/links.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "login/login_replies.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"
#include "shell/world/world_entry.h"
#include "world/actor_set.h"
#include "world/enter_world_messages.h"
#include "world/map_enter_messages.h"
#include "world/world_list_messages.h"
#include "world/world_players.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values)
    s.push_back(char(uint8_t(v)));
  return s;
}

std::string U32(uint32_t v) {
  return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

// A major-4 record of a player without equipment on map 10001 at (300, 400).
std::string Record(uint32_t id, const std::string& name) {
  std::string r = U32(id) + Bytes({0, 2, 30, 0x11, 0x27, 0x2C, 1, 0x90, 1, 0, 0, 0});
  r += U32(0) + U32(0) + Bytes({0, 0, 0, 0, 0, 1, 1, 1, 0}) + Bytes({int(name.size())}) + name;
  r += Bytes({0, 0}) + U32(1) + U32(2) + U32(3) + Bytes({7});
  return r;
}

class WorldListFamily : public ::testing::Test {
 protected:
  WorldListFamily() {
    player_.CharId = 1;
    player_.SceneNumber = 10001;
    LocalPlayer = &player_;
    WHumManage = &list_;
    RegisterLoginReplies(handlers_, builders_);
    RegisterEnterWorldMessages(handlers_, builders_);
    RegisterMapEnterMessages(handlers_, builders_);
    RegisterWorldListMessages(handlers_, builders_);
    shell::ResetWorldEntry();
    WireActorsLinks();
    WireWorldLinks();
    WireLoginLinks();
  }
  ~WorldListFamily() override {
    list_.Clear();
    FreePlayersArray();
    FreeWorldPlayers();
    MapPresenceLinks() = {};
    EnterWorldLinks() = {};
    LoginReplyLinks() = {};
    ActorContextLinks() = {};
    ResetActorSetLinks();
    shell::ResetWorldEntry();
    WHumManage = nullptr;
    LocalPlayer = nullptr;
  }

  TPlayer player_{-1};
  TWHumManage list_;
  THumManage actors_;
  net::Dispatcher handlers_;
  net::Composer builders_;
};

TEST_F(WorldListFamily, PlayersComeIntoTheListAndTheMapAndLeaveBoth) {
  handlers_.DispatchMessage(4, Record(500, "Bob"));
  ASSERT_EQ(list_.WorldSlotById(500), 1);
  const int32_t slot = PlayerSlotById(500);
  ASSERT_GT(slot, 0);
  EXPECT_EQ(PlayerInSlot(slot)->Name, "Bob");  // refreshed from the list
  EXPECT_EQ(PlayerInSlot(slot)->GetAttribute(35), 30);

  handlers_.DispatchMessage(1, Bytes({1}) + U32(500));
  EXPECT_EQ(list_.WorldSlotById(500), 0);
  EXPECT_EQ(PlayerSlotById(500), 0);
}

TEST_F(WorldListFamily, AnotherCharactersRecordReachesTheListAndTheMap) {
  handlers_.DispatchMessage(3, Record(600, "Cat"));
  ASSERT_NE(list_.WorldSlotById(600), 0);
  const int32_t slot = PlayerSlotById(600);
  ASSERT_GT(slot, 0);
  EXPECT_EQ(PlayerInSlot(slot)->Name, "Cat");
  EXPECT_EQ(PlayerInSlot(slot)->Entered, 0);  // continued from the third step
}

TEST_F(WorldListFamily, OwnRepliesReachTheList) {
  handlers_.DispatchMessage(4, Record(500, "Bob"));
  handlers_.DispatchMessage(37, Bytes({1}) + U32(500) + Bytes({0x34, 0x12}));
  handlers_.DispatchMessage(37, Bytes({2}) + U32(500) + Bytes({6}));
  handlers_.DispatchMessage(103, Bytes({2, 2}) + U32(500) + Bytes({9, 0}));
  const TWorldPlayer* e = list_.WorldPlayerById(500);
  EXPECT_EQ(e->ArenaNumber(), 0x1234);
  EXPECT_EQ(e->Look[kLookArenaRank], 6);
  EXPECT_EQ(e->HomeServer, 9);
  EXPECT_EQ(PlayerInSlot(PlayerSlotById(500))->PvpWins, 0x1234);
  EXPECT_EQ(handlers_.ownerOf(5, Bytes({32})), "world list");
  // The event notices are the list's too; other minors of 37 stay free.
  EXPECT_EQ(handlers_.ownerOf(37, Bytes({3})), "world list");
  EXPECT_EQ(handlers_.ownerOf(37, Bytes({7})), "");
}

// The chat bar's reaction to 1/1 runs beside the list's: the partner who
// left is no longer whispered to.
TEST_F(WorldListFamily, TheWhisperPartnerWhoLeavesIsForgottenBesideTheList) {
  TTalkMsgForm log;
  TalkMsgForm = &log;
  TFq_InputBar bar;
  InputBar = &bar;
  handlers_.DispatchMessage(4, Record(5000, "Bob"));
  bar.SetWhisperTarget(5000);
  ASSERT_EQ(bar.NameBox->Text, "Bob");

  handlers_.DispatchMessage(1, Bytes({1}) + U32(5000));
  EXPECT_EQ(list_.WorldSlotById(5000), 0);
  EXPECT_EQ(bar.WhisperTarget, 0u);
  EXPECT_EQ(bar.NameBox->Text, "");
  EXPECT_EQ(log.ChatList->Lines.back(), "Whisper: Bob offline");
  InputBar = nullptr;
  TalkMsgForm = nullptr;
}

}  // namespace

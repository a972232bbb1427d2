// The program's wiring of the chat logs' table: the server-info flag of the
// login phase opens the friend and guild name look-ups for unknown senders;
// the screening drops unclean lines of players and masks outgoing ones.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/links.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "hud/account/account_links.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/hotkey_links.h"
#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "hud/system_form_links.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "player/player.h"
#include "shell/world/game_control.h"

namespace {

TEST(HudLinks, TheServerInfoFlagLetsTheFriendListNameASender) {
  WireHudLinks();
  ChatLinks().FriendName = [](uint32_t id) { return id == 9 ? std::string("Pal") : std::string(); };
  TTalkMsgForm log;
  for (const uint8_t flag : {0, 1}) {
    ChosenServerFlag = flag;
    log.ClearAll();
    log.AddMessage(9, "hi", 5, 255, 0);
    ASSERT_EQ(log.ChatList->Count(), 1);
    EXPECT_EQ(log.ChatList->Lines[0], flag ? "(Team)Pal:hi" : "(Team):hi") << int(flag);
  }
  ChosenServerFlag = 0;
  ResetChatLinks();
}

TEST(HudLinks, ChatLinesAreScreened) {
  WireHudLinks();
  TTalkMsgForm log;
  log.AddMessage(9, "you damn fool", 5, 255, 0);
  log.AddMessage(9, "well met", 5, 255, 0);
  ASSERT_EQ(log.ChatList->Count(), 1);
  EXPECT_EQ(log.ChatList->Lines[0], "(Team):well met");
  EXPECT_EQ(ChatLinks().MaskBannedWords("  damn it "), "**** it");
  ResetChatLinks();
}

// The victory medals are refused to a player on the enemy side of the
// castle war.
TEST(HudLinks, TheHotKeyBarAsksTheCastleWarAboutThePlayer) {
  WireHudLinks();
  const auto enemy = [] { return HotKeyLinks().IsWarEnemy(); };
  EXPECT_FALSE(enemy()) << "no player";
  TPlayer player;
  player.CharId = 42;
  LocalPlayer = &player;
  EXPECT_FALSE(enemy()) << "no castle war";
  TCastleManage castle;
  CastleManage = &castle;
  player.SceneNumber = 10065;
  player.CastleWarFlag = 1;
  EXPECT_FALSE(enemy()) << "the player is never his own enemy";
  CastleManage = nullptr;
  LocalPlayer = nullptr;
  HotKeyLinks() = {};
}

// With its auto-reconnect option on, the settings window keeps the login's
// reconnect data in memory once the account, the password and the slot are
// known; with the option off it drops them.
TEST(HudLinks, TheSettingsWindowKeepsTheLoginsReconnectData) {
  WireHudLinks();
  ClearReconnectRecords();
  TPlayer player;
  player.Id = 321;
  LocalPlayer = &player;
  TFq_SystemForm system;
  system.ChosenGroup = 1;
  system.ChosenRow = 2;
  SystemForm = &system;
  TFq_IDPassored login;
  IDPassoredForm = &login;
  TFq_SelectCharacter list;
  list.LastSlot = 2;
  SelectCharacterForm = &list;
  const int64_t key = ReconnectKeyOf(321);

  system.AutoReconnect = 1;
  system.SaveReconnect();
  EXPECT_FALSE(FindReconnectRecord(key)) << "no account yet";
  login.SetReconnect("Xy1234", "secret");
  system.SaveReconnect();
  const std::optional<TReconnectRecord> kept = FindReconnectRecord(key);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Account, "Xy1234");
  EXPECT_EQ(kept->Password, "secret");
  EXPECT_EQ(kept->Slot, 2);
  EXPECT_EQ(kept->GroupRow, 1);
  EXPECT_EQ(kept->ServerRow, 2);
  system.AutoReconnect = 0;
  system.SaveReconnect();
  EXPECT_FALSE(FindReconnectRecord(key));

  SelectCharacterForm = nullptr;
  IDPassoredForm = nullptr;
  SystemForm = nullptr;
  LocalPlayer = nullptr;
  ClearReconnectRecords();
  ResetQuitLinks();
  SystemFormLinks() = {};
}

}  // namespace

namespace {

// A changed password reaches both kept copies the reconnections log in
// with: the login window's and the record kept for the character.
TEST(HudLinks, AChangedPasswordIsWhatTheReconnectionsLogInWith) {
  WireHudLinks();
  TPlayer player;
  player.Id = 4711;
  LocalPlayer = &player;
  TFq_IDPassored login;
  IDPassoredForm = &login;
  login.SetReconnect("Xy1234", "old1");
  const int64_t key = ReconnectKeyOf(player.Id);
  SaveReconnectRecord(key, TReconnectRecord(1, 2, "Xy1234", "old1", 1));

  AccountLinks().UpdateReconnectPassword("new1");
  EXPECT_EQ(login.ReconnectAccount, "Xy1234");
  EXPECT_EQ(login.ReconnectPassword, "new1");
  const std::optional<TReconnectRecord> record = FindReconnectRecord(key);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Password, "new1");
  EXPECT_EQ(record->Slot, 1);

  // Without a kept record none is made.
  ClearReconnectRecords();
  AccountLinks().UpdateReconnectPassword("new2");
  EXPECT_FALSE(FindReconnectRecord(key));
  IDPassoredForm = nullptr;
  LocalPlayer = nullptr;
  AccountLinks() = {};
}

}  // namespace

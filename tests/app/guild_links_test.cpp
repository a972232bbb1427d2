// The program's wiring of the guild member list into the mall's gift window:
// the members are offered as receivers, without the empty slots and the
// player's own record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_gift_form.h"
#include "gui/lists/select_text.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

TEST(GuildLinks, TheGiftWindowOffersTheGuildsMembers) {
  WireGuildLinks();
  GuildMemberList = {};
  GuildMemberList[1] = {7, "Ben", 0};
  GuildMemberList[3] = {500, "Me", 0};
  GuildMemberList[100] = {9, "Cid", 0};
  TPlayer self;
  self.CharId = 500;
  LocalPlayer = &self;
  {
    THv_ShoppingGiftForm window;
    window.Show();
    EXPECT_EQ(window.NameList->Lines, (std::vector<std::string>{"Ben", "Cid"}));
  }
  LocalPlayer = nullptr;
  GuildMemberList = {};
  MallLinks().GuildNames = nullptr;
}

}  // namespace

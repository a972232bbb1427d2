// The guild window's neighbours as the program wires them: the donation
// window and the weapon bank its buttons toggle, the member list refreshed
// when a member comes into or leaves the world list.
#include <gtest/gtest.h>

#include <memory>

#include "app/links.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_member_list.h"
#include "features/guild/guild_members.h"
#include "login/login_replies.h"
#include "panels/donate_forms.h"
#include "world/enter_world_messages.h"
#include "world/world_players.h"

namespace {

// Calls the wired hooks and reads their effect on real windows. SetUp fills the links and empties
// the member table. The tests point the window globals at their own locals, so TearDown nulls
// those pointers and clears the hooks, the members and the world list before the next test.
class GuildWindowLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGuildWindowLinks();
    WireSocialFriendLinks();
    WireLoginLinks();
    ResetGuildMembers();
  }
  void TearDown() override {
    ArmyList = nullptr;
    DonateForm = nullptr;
    ArmyWeaponBank = nullptr;
    WHumManage = nullptr;
    OrganManage = nullptr;
    ResetGuildMembers();
    FreeWorldPlayers();
    GuildLinks() = {};
    EnterWorldLinks() = {};
    LoginReplyLinks() = {};
  }
};

TEST_F(GuildWindowLinks, DonateAndTheWeaponBankToggleTheirWindows) {
  TFq_DonateForm donate;
  TFq_ArmyWeaponBank bank;
  DonateForm = &donate;
  ArmyWeaponBank = &bank;
  // The bank is opened first so that the hide below has a visible window to close.
  GuildLinks().ToggleWeaponBank();
  EXPECT_TRUE(bank.Visible);
  GuildLinks().HideGuildStoreWindows(false);
  EXPECT_FALSE(bank.Visible);
  GuildLinks().ToggleDonation(true, 340);
  EXPECT_EQ(donate.CurrentContribution, 340);
  EXPECT_FALSE(GuildLinks().MiniGameRunning()) << "no mini-game made";
}

TEST_F(GuildWindowLinks, AMemberComingOrGoingRefreshesTheShownList) {
  TWHumManage world;
  WHumManage = &world;
  TFq_ArmyList list;
  ArmyList = &list;
  GuildMemberCount = 7;
  // With a count of 7 this is the last member, and after one NextPage it stands in row 2.
  GuildMembers[7].Id = 7007;
  list.Show();
  list.NextPage();
  ASSERT_EQ(list.RowOnline[2], 0);
  auto e = std::make_unique<TWorldPlayer>();
  e->Id = 7007;
  WorldPlayers[1] = std::move(e);
  // The world list changes before the hook runs, both ways: filled, row 2 goes from 0 to 1;
  // emptied, back to 0.
  EnterWorldLinks().RefreshSocialLists(7007);
  EXPECT_EQ(list.RowOnline[2], 1);
  WorldPlayers[1].reset();
  LoginReplyLinks().PlayerLeft(7007);
  EXPECT_EQ(list.RowOnline[2], 0);
}

}  // namespace

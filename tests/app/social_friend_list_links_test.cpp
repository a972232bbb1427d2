// The friends window's guild list as the program wires it to the guild
// model, and the world list's refreshes of the window.
#include <gtest/gtest.h>

#include <string>

#include "app/links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/social/friend_list.h"
#include "features/social/friend_list_links.h"
#include "login/login_replies.h"
#include "world/enter_world_messages.h"

namespace {

TGuildMemberRec FriendListGuildMember(uint32_t Id, const char* Name) {
  TGuildMemberRec m;
  m.Id = Id;
  m.Name = Name;
  return m;
}

class SocialFriendListLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireSocialFriendLinks();
    WireSocialFriendListLinks();
    WireLoginLinks();
    GuildMembers = {};
    GuildMemberCount = 0;
    ClearFriendTable();
  }
  void TearDown() override {
    FriendList = nullptr;
    OrganManage = nullptr;
    GuildMembers = {};
    GuildMemberCount = 0;
    ClearFriendTable();
    FriendListLinks() = {};
    EnterWorldLinks() = {};
    LoginReplyLinks() = {};
  }
};

TEST_F(SocialFriendListLinks, TheGuildListReadsTheMemberTableAndTheGuildState) {
  EXPECT_EQ(FriendListLinks().GuildLeaderId(), 0u) << "no guild";
  GuildMemberCount = 3;
  GuildMembers[1] = FriendListGuildMember(601, "Ann");
  GuildMembers[1].Level = 31;
  GuildMembers[1].Look1 = 2;
  GuildMembers[1].Look2 = 4;
  GuildMembers[1].Look3 = 6;
  GuildMembers[1].LookCode1 = 123456789;
  GuildMembers[1].LookCode2 = 987654321;
  GuildMembers[3] = FriendListGuildMember(603, "Cid");
  GuildMembers[4] = FriendListGuildMember(604, "Dee");  // past the count
  TWk_OrganManage organ;
  organ.GuildName = "Lions";
  organ.SizeCountByte = 2;
  organ.OnlineCount = 1;
  organ.EstablishedDate = 38781;
  OrganManage = &organ;
  TFriendListGuild g = FriendListLinks().Guild();
  EXPECT_EQ(FriendListLinks().GuildLeaderId(), 601u);
  ASSERT_EQ(g.Members.size(), 4u);
  EXPECT_EQ(g.MemberCount, 3);
  const TFriendListMember& leader = g.Members[1];
  EXPECT_EQ(leader.Name, "Ann");
  EXPECT_EQ(std::to_string(leader.Level) + " " + std::to_string(leader.Element) + " " +
                std::to_string(leader.BodyType) + " " + std::to_string(leader.Head),
            "31 2 4 6");
  EXPECT_EQ(leader.Look1, 123456789);
  EXPECT_EQ(leader.Look5, 987654321);
  EXPECT_EQ(g.Members[2].Id, 0u);
  EXPECT_EQ(g.Members[3].Id, 603u);
  EXPECT_EQ(g.Name, "Lions");
  EXPECT_EQ(g.OfficerIds[1], 601u);
  EXPECT_EQ(g.OfficerIds[3], 603u);
  EXPECT_EQ(g.OfficerIds[4], 0u) << "past the count";
  EXPECT_EQ(g.SizeCountByte, 2);
  EXPECT_EQ(g.OnlineCount, 1);
  EXPECT_EQ(g.Established, 38781);
  // Without the guild manager the members still list; a count past the
  // table lists the table.
  OrganManage = nullptr;
  GuildMemberCount = 500;
  g = FriendListLinks().Guild();
  EXPECT_EQ(g.Name, "");
  EXPECT_EQ(g.MemberCount, kGuildMemberSlots);
  EXPECT_EQ(g.Members.size(), size_t(kGuildMemberSlots) + 1);
}

// A friend or guild member entering the world refreshes the window; one
// leaving refreshes it only while it is shown. A refresh shows in the
// friend page lowered to the shrunk list.
TEST_F(SocialFriendListLinks, PlayersEnteringOrLeavingRefreshTheWindow) {
  TVu_FriendList window;
  FriendList = &window;
  GuildMemberCount = 6;
  GuildMembers[6] = FriendListGuildMember(606, "Fay");
  GuildMembers[7] = FriendListGuildMember(607, "Gus");  // past the count: no member
  const auto onSecondPage = [] {
    FriendCount = 6;
    for (int32_t i = 1; i <= 6; ++i)
      FriendTable[size_t(i)].Id = uint32_t(1000 + i);
    FriendList->Refresh();
    FriendList->NextPage();
    FriendCount = 2;
  };
  struct Case {
    bool Shown, Entering;
    uint32_t Id;
    int32_t Page;
  };
  for (const Case& c :
       {Case{false, true, 606, 0}, Case{false, true, 1001, 0}, Case{false, true, 607, 1},
        Case{true, false, 606, 0}, Case{true, false, 1002, 0}, Case{true, false, 607, 1},
        Case{false, false, 606, 1}}) {
    SCOPED_TRACE(std::to_string(c.Id) + (c.Entering ? " enters" : " leaves") +
                 (c.Shown ? ", shown" : ""));
    window.Hide();
    if (c.Shown) window.Show();
    onSecondPage();
    ASSERT_EQ(window.FriendPage, 1);
    if (c.Entering)
      EnterWorldLinks().RefreshSocialLists(c.Id);
    else
      LoginReplyLinks().PlayerLeft(c.Id);
    EXPECT_EQ(window.FriendPage, c.Page);
  }
}

}  // namespace

// The guild member table behind the chat, the looks, the personal card and
// the map's guild invitation, and the social window's guild tab, as the
// program wires them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_requests.h"
#include "features/social/personal_page.h"
#include "features/social/social_form.h"
#include "features/social/social_form_links.h"
#include "fixtures/guild_writers.h"
#include "graphics/mouse_info.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_links.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_click.h"
#include "world/look_messages.h"

namespace {

using Lines = std::vector<std::string>;

// Calls the wired links as their owners would and checks the results in the member table, the sent
// bodies and the recorded box texts. The fixture fills slots 1 to 3 with ids 70001 to 70003 and
// makes the local player the member in slot 2. The links, the table and the global pointers
// outlive a test, so SetUp installs them and TearDown clears them. The window test also wires the
// frame links, which have to be in place before its form is built.
class SocialGuildLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireSocialGuildLinks();
    ResetGuildMembers();
    GuildMemberCount = 3;
    for (int32_t s = 1; s <= 3; ++s) {
      GuildMembers[size_t(s)].Id = uint32_t(70000 + s);
      GuildMembers[size_t(s)].Name = "G" + std::to_string(s);
    }
    me_.CharId = 70002;
    me_.GuildId = 9;
    LocalPlayer = &me_;
    organ_.GuildName = "Owls";
    OrganManage = &organ_;
  }
  // The globals point at me_ and organ_, which die with the fixture, and the link tables are
  // emptied so that no later test calls into this wiring.
  void TearDown() override {
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    MouseMode = 0;
    ResetGuildMembers();
    ChatLinks() = {};
    LookMessageLinks() = {};
    ActorClickLinks() = {};
    PersonalPageLinks() = {};
    SocialFormLinks() = {};
  }
  // Only builders are registered: these tests send guild requests but receive no replies.
  nettest::NetSession net_{
      [](net::Dispatcher&, net::Composer& builders) { RegisterGuildPageRequests(builders); }};
  TPlayer me_;
  TWk_OrganManage organ_;
  Lines shown_;
  // Text and duration are joined into one line, so a refusal shown for 1200 ms reads "Can't invite
  // here 1200".
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(SocialGuildLinks, ChatLooksAndTheCardReadTheMemberTable) {
  EXPECT_EQ(ChatLinks().GuildListName(70003), "G3");
  EXPECT_EQ(ChatLinks().GuildListName(0), "") << "id 0 is an empty slot, not a member";
  uint32_t id = 0;
  bool offline = false;
  EXPECT_TRUE(ChatLinks().GuildMemberByName("G1", id, offline));
  EXPECT_EQ(id, 70001u);
  EXPECT_TRUE(offline) << "not in the world list";
  // The name has to match in case: "g1" does not find G1.
  EXPECT_FALSE(ChatLinks().GuildMemberByName("g1", id, offline));
  LookMessageLinks().SetGuildMemberLevel(70003, 42);
  LookMessageLinks().SetGuildMemberPattern(70003, 2, 123456789);
  LookMessageLinks().SetGuildMemberPattern(70009, 1, 5);  // no such member
  EXPECT_EQ(GuildMembers[3].Level, 42);
  EXPECT_EQ(GuildMembers[3].LookCode2, 123456789);
  EXPECT_EQ(GuildMembers[3].LookCode1, 0);
  EXPECT_EQ(PersonalPageLinks().GuildCard(), (std::pair<std::string, std::string>{"Owls", "Vice"}));
  // Without a guild id the card is empty, although OrganManage still holds the name "Owls".
  me_.GuildId = 0;
  EXPECT_EQ(PersonalPageLinks().GuildCard(), (std::pair<std::string, std::string>{}));
}

TEST_F(SocialGuildLinks, TheMapsGuildInvitationChecksBeforeItSends) {
  TPlayers other(0);
  other.CharId = 90001;
  ActorClickLinks().InviteToGuild(other);  // not in the pick mode: nothing, not even a text
  // Set once for the whole test: each refusal below leaves the pick mode on, otherwise the next
  // call would be silent.
  MouseMode = 18;
  me_.MapNo = 10079;
  ActorClickLinks().InviteToGuild(other);
  me_.MapNo = 100;
  other.Busy = 1;
  ActorClickLinks().InviteToGuild(other);
  other.Busy = 0;
  // This target is not busy and the map is allowed, so its id 150 alone brings the refusal.
  TPlayers cupid(0);
  cupid.CharId = 150;
  ActorClickLinks().InviteToGuild(cupid);
  EXPECT_EQ(shown_, (Lines{"Can't invite here 1200", "Unable to apply, player is busy 1500",
                           "Can't invite Cupid 1500"}));
  // The refusals end before a request is composed; the one body expected below belongs to the last
  // call.
  EXPECT_TRUE(net_.Sent().empty());
  ActorClickLinks().InviteToGuild(other);
  EXPECT_EQ(net_.Sent(), (Lines{fixtures::GuildTargetBody(2, 90001)}));
}

TEST_F(SocialGuildLinks, TheSocialWindowsGuildTabOpensTheGuildPages) {
  // Wired before the form is constructed, because the form is expected to own its guild pages from
  // the start and the global to point at them.
  WireSocialFrameLinks();
  TFq_EmotiomForm form;
  ASSERT_TRUE(form.GuildPages);
  ASSERT_EQ(GuildPages, form.GuildPages.get());
  form.ShowGuildTab();
  EXPECT_TRUE(form.GuildTabShown);
  EXPECT_EQ(form.WindowMode, TFq_EmotiomForm::kGuildMode);
  EXPECT_TRUE(GuildPages->SubTabs[1]->Visible);
  EXPECT_TRUE(GuildPages->SubTabs[1]->StayDown);
  GuildPages->ShowGuildMemberPage();
  // The tick is kept in the shared member table as MailMark, not only in the page.
  GuildPages->ToggleMemberTick(3);
  EXPECT_TRUE(GuildMembers[3].MailMark);
  form.ShowFriendsTab();
  EXPECT_FALSE(form.GuildTabShown);
  EXPECT_FALSE(GuildPages->SubTabs[2]->Visible);
  EXPECT_FALSE(GuildPages->KickButton->Visible);
  form.ShowGuildTab();
  EXPECT_EQ(GuildPages->GuildPage, 2) << "the tab reopens on its last page";
  EXPECT_EQ(form.GuildPage, 2) << "the frame follows the page";
  GuildPages->ShowGuildNoticePage();
  EXPECT_EQ(form.GuildPage, 4);
  // The alliance page gives the window's place to the alliance window; the
  // social window opened again stays, on the guild's first page.
  form.Show();
  GuildPages->ShowAlliancePage();
  EXPECT_FALSE(form.Visible);
  form.Show();
  form.ShowGuildTab();
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.GuildPage, 1);
  form.Visible = false;
  // World entry forgets the ticks and the states.
  form.ResetSocialState();
  // The reset reaches through the pages into the member table; a reset presence reads 3, not 0.
  EXPECT_FALSE(GuildMembers[3].MailMark);
  EXPECT_EQ(GuildPages->MemberTickedCount, 0);
  EXPECT_EQ(GuildMembers[2].Presence, 3);
}

}  // namespace

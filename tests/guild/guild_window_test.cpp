// The guild window, the member list and the member command window on their
// own: the commands each office sees and what they send, the refusals, the
// member list's pages and row buttons, the question's member taken when it
// is asked, the presence choice and the command window's kinds and values.
#include "features/guild/guild_window.h"
#include "features/guild/weapon_info_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/guild/alliance_list_form.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_member_list.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_prompts.h"
#include "features/guild/guild_records.h"
#include "features/guild/guild_requests.h"
#include "features/guild/member_command_form.h"
#include "features/social/friend_list.h"
#include "features/social/personal_profile.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace guild_window_test {
namespace {

using Lines = std::vector<std::string>;
using nettest::B;

// The player's id lies outside the 6000 + slot range of the other members, so he cannot be
// mistaken for one. In the raw bodies below 5001 appears as 0x89, 0x13, 0, 0, low byte first.
constexpr uint32_t kMe = 5001;

// Gives the buttons' visibility as one list, so a failure prints all four states of a row
// together.
std::vector<bool> ShownOf(const std::array<TFq_FixedButton*, 4>& buttons) {
  std::vector<bool> v;
  for (const TFq_FixedButton* b : buttons)
    v.push_back(b->Visible);
  return v;
}

// The windows find each other and the model through globals, and hiding one or opening another
// goes that way too. All three are therefore set up even when a test opens just one.
class GuildWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    me_.CharId = kMe;
    LocalPlayer = &me_;
    OrganManage = &organ_;
    WHumManage = &world_;
    savedBox_ = MsgBox;
    MsgBox = &question_;
    ArmyForm = &form_;
    ArmyList = &list_;
    ArmyCommand = &command_;
    OwnOnline() = {};
    // Stands in for the donation window and notes whether the player was found in the table and
    // with which contribution, as "1 70".
    GuildLinks().ToggleDonation = [this](bool found, int32_t contribution) {
      donations_.push_back(std::to_string(found) + " " + std::to_string(contribution));
    };
  }
  void TearDown() override {
    // The donation hook captures the fixture, so the links are emptied before the fixture is gone.
    GuildLinks() = {};
    ArmyForm = nullptr;
    ArmyList = nullptr;
    ArmyCommand = nullptr;
    MsgBox = savedBox_;
    // The world entries are global and would still show members as online in the next test.
    FreeWorldPlayers();
    WHumManage = nullptr;
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    OwnOnline() = {};
    OrganAlliance().Reset();
    ResetGuildMembers();
  }
  // Slot s holds member 6000 + s, the leader in slot 1, vices in 2..1+vices,
  // the own player in slot `own`; members of `online` are on the world list.
  void Guild(int32_t count, int32_t vices, int32_t own, std::vector<int32_t> online = {}) {
    ResetGuildMembers();
    GuildMemberCount = count;
    organ_.ViceCount = uint8_t(vices);
    organ_.OfficerIds.fill(0);
    for (int32_t s = 1; s <= count; ++s) {
      // Vacant vice places keep their reset record: with one vice leader slots 3 to 5 are skipped,
      // although they still count towards `count`.
      if (s >= 2 && s <= 5 && s - 1 > vices) continue;
      TGuildMemberRec& m = GuildMembers[size_t(s)];
      m.Id = s == own ? kMe : uint32_t(6000 + s);
      m.Name = "M" + std::to_string(s);
      // Ten times the slot, so a contribution tells whose it is: slot 7 has 70.
      m.Contribution = 10 * s;
      if (s <= 5) organ_.OfficerIds[size_t(s)] = int32_t(m.Id);
    }
    organ_.GuildLeaderId = GuildMembers[1].Id;
    int32_t slot = 1;
    // World entries fill places from 1 on in the order of `online`, whatever the guild slot. They
    // are named "W" and not "M", so a text shows whether the name came from the world list or the
    // member table.
    for (int32_t s : online) {
      auto e = std::make_unique<TWorldPlayer>();
      e->Id = GuildMembers[size_t(s)].Id;
      e->Name = "W" + std::to_string(s);
      WorldPlayers[size_t(slot++)] = std::move(e);
    }
  }
  Lines Sent() const { return net_.Sent(); }

  nettest::NetSession net_{[](net::Dispatcher& handlers, net::Composer& builders) {
    RegisterGuildPageRequests(builders);
    RegisterGuildPromptMessages(handlers, builders);
    RegisterGuildRecordMessages(handlers);
  }};
  TPlayer me_;
  TWk_OrganManage organ_;
  TWHumManage world_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  TFq_ArmyForm form_;
  TFq_ArmyList list_;
  TFq_ArmyCommand command_;
  Lines shown_;  // "text ms"
  Lines donations_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// --- Guild window ---------------------------------------------------------------------------

TEST_F(GuildWindowTest, EachOfficeSeesItsCommands) {
  // The leader has no leave command but may edit the rules. Disbanding needs both the leader and a
  // disband date other than 0, which is why a vice leader with the same date does not see it.
  const struct {
    const char* Who;
    int32_t Own;
    double DisbandDate;
    std::vector<bool> Shown;  // guild list, members, leave, rules, allies, disband
  } cases[] = {
      {"an ordinary member", 7, 0, {true, true, true, false, true, false}},
      {"a vice leader", 2, 46'000, {true, true, true, false, true, false}},
      {"the leader", 1, 0, {true, true, false, true, true, false}},
      {"the leader of a guild to be disbanded", 1, 46'000, {true, true, false, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Who);
    Guild(8, 2, c.Own);
    organ_.DisbandDate = c.DisbandDate;
    form_.Show();
    std::vector<bool> shown;
    for (const TFq_FixedButton* b : form_.Commands)
      shown.push_back(b->Visible);
    EXPECT_EQ(shown, c.Shown);
    // Closed after each case so that the next Show works out the buttons for the new office.
    form_.Hide();
  }
  // Only the Info page has commands; the weapon bank is the officers'.
  Guild(8, 2, 2);
  form_.Show();
  form_.SelectPage(TFq_ArmyForm::kWeaponry);
  EXPECT_FALSE(form_.Commands[0]->Visible);
  EXPECT_TRUE(form_.WeaponBankButton->Visible);
  EXPECT_TRUE(form_.WeaponButtons[10]->Visible);
  // The buttons are worked out again while the weapon page is open. Without a look at the page
  // this would bring the commands back over it.
  form_.UpdateMainButtons();
  EXPECT_FALSE(form_.Commands[0]->Visible) << "no commands off the Info page";
  Guild(8, 2, 7);
  // The office changed while the window was open, and choosing the page again is what updates the
  // bank button.
  form_.SelectPage(TFq_ArmyForm::kWeaponry);
  EXPECT_FALSE(form_.WeaponBankButton->Visible);
  // Shown again, it opens on the Info page.
  form_.Hide();
  form_.Show();
  EXPECT_EQ(form_.Page, TFq_ArmyForm::kInfo);
  EXPECT_TRUE(form_.RulesPanel->Visible);
}

TEST_F(GuildWindowTest, TheClosedSceneKeepsTheWindowShut) {
  // The scene is checked inside Show itself, so the window stays closed and the reason appears as
  // a timed message.
  me_.SceneNumber = TFq_ArmyForm::kClosedScene;
  form_.Show();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(shown_, Lines({"Temporarily unavailable here 1200"}));
}

TEST_F(GuildWindowTest, LeaveAndDisbandAskFirst) {
  Guild(8, 2, 1);
  // The click is called directly with the button's number, 5 for disband and 2 for leave, so it
  // works here even for a button this office does not show.
  form_.MainButtonClick(5);
  EXPECT_EQ(question_.Text, "Disband the guild?");
  EXPECT_TRUE(Sent().empty());
  question_.OkClick();
  form_.MainButtonClick(2);
  EXPECT_EQ(question_.Text, "Leave this guild?");
  // A cancelled question sends nothing, so the list below holds one disband (39/8) and one leave
  // (39/6), although leaving was asked twice.
  question_.CancelClick();
  form_.MainButtonClick(2);
  question_.OkClick();
  EXPECT_EQ(Sent(), Lines({B({39, 8}), B({39, 6})}));
}

TEST_F(GuildWindowTest, TheGuildListButtonNeedsAGuild) {
  TVu_FriendList friends;
  FriendList = &friends;
  Guild(8, 2, 7);
  // Leader id 0 is how the model says "no guild". The table is still full at this point, so the
  // refusal can only come from the leader id.
  organ_.GuildLeaderId = 0;
  form_.MainButtonClick(0);
  EXPECT_FALSE(friends.Visible);
  organ_.GuildLeaderId = 6001;
  form_.MainButtonClick(0);
  EXPECT_TRUE(friends.Visible);
  form_.MainButtonClick(1);
  EXPECT_TRUE(list_.Visible) << "the member list";
  FriendList = nullptr;
}

TEST_F(GuildWindowTest, DonateIsRefusedDuringAMiniGameAndCarriesTheContribution) {
  Guild(8, 2, 7);
  GuildLinks().MiniGameRunning = [] { return true; };
  form_.DonateClick();
  EXPECT_EQ(shown_, Lines({"Disabled for now 1200"}));
  EXPECT_TRUE(donations_.empty());
  // An unset hook counts as no mini game, so the donation window opens without it.
  GuildLinks().MiniGameRunning = nullptr;
  form_.DonateClick();
  // Id 1 is in no slot, so the hook gets "not found" and 0 instead of the contribution of whatever
  // record was looked at last.
  me_.CharId = 1;  // in no slot: the window opens without a contribution
  form_.DonateClick();
  EXPECT_EQ(donations_, Lines({"1 70", "0 0"}));
}

TEST_F(GuildWindowTest, WeaponButtonsShowTheirKind) {
  TFq_ArmyWeaponInfo info;
  ArmyWeaponInfo = &info;
  // There are eleven buttons, 0 to 10, and the kind is the button's number plus 1. 11 is the first
  // number past them and must leave the window closed.
  form_.WeaponClick(11);  // no such button
  EXPECT_FALSE(info.Visible);
  form_.WeaponClick(0);
  EXPECT_TRUE(info.Visible);
  EXPECT_EQ(info.Kind, 1);
  form_.WeaponClick(10);
  EXPECT_EQ(info.Kind, 11);
  ArmyWeaponInfo = nullptr;
}

TEST_F(GuildWindowTest, SizeAndOnlineCountsFollowTheTable) {
  Guild(9, 1, 1);
  EXPECT_EQ(GuildSizeShown(), 7);
  CountOnlineMembers();
  // The player has no world entry in this test, so he has to be counted without one.
  EXPECT_EQ(OnlineMemberCount, 1) << "the player alone";
  // Slots 2 and 8 are now on the world list, which makes three with the player himself.
  Guild(9, 1, 1, {2, 8});
  CountOnlineMembers();
  EXPECT_EQ(OnlineMemberCount, 3);
  EXPECT_EQ(organ_.OnlineCount, 3) << "the friends window's copy";
}

TEST_F(GuildWindowTest, TheModelHidesTheWindowsOfAPlayerWhoLeft) {
  Guild(8, 2, 7);
  form_.Show();
  list_.Show();
  command_.ShowFor(7);
  // An alliance entry is added so that its disappearance can be seen; the check would otherwise
  // pass on an empty list.
  OrganAlliance().AddAllianceEntry(880, 301, 6001, "M1", "Ours", 8, 0, 1, 0);
  net_.Connect.Handlers.DispatchMessage(39, B({7, 0, 0x89, 0x13, 0, 0}));  // 5001 left
  EXPECT_TRUE(OrganAlliance().AllyList.empty()) << "the alliance goes with the guild";
  EXPECT_FALSE(form_.Visible);
  EXPECT_FALSE(list_.Visible);
  EXPECT_FALSE(command_.Visible);
  // Removed from the table (39/6): the guild window and the command window
  // go; another member's removal only refreshes the list.
  Guild(8, 2, 7);
  form_.Show();
  list_.Show();
  command_.ShowFor(6);
  // 0x7E, 0x17 is 6014, and the guild has eight slots, so nobody is removed and no window may
  // close.
  net_.Connect.Handlers.DispatchMessage(39, B({6, 0x7E, 0x17, 0, 0}));  // 6014: nobody
  EXPECT_TRUE(form_.Visible && command_.Visible);
  net_.Connect.Handlers.DispatchMessage(39, B({6, 0x89, 0x13, 0, 0}));  // 5001
  EXPECT_FALSE(form_.Visible);
  EXPECT_FALSE(command_.Visible);
  // Unlike after 39/7, the list stays open when the player himself is removed by 39/6.
  EXPECT_TRUE(list_.Visible);
}

// --- Member list ----------------------------------------------------------------------------

TEST_F(GuildWindowTest, RowButtonsFollowTheOffice) {
  // 12 slots: page 0 entries 0..4, page 1 entries 5..9, page 2 10..12.
  Guild(12, 2, 7);
  // A row's four buttons are, from 0: hand over leadership, appoint or remove a vice, expel, and
  // command.
  list_.Show();
  for (int32_t r = 0; r < TFq_ArmyList::kRows; ++r)
    EXPECT_EQ(ShownOf(list_.RowButtons[size_t(r)]), std::vector<bool>(4, false))
        << "an ordinary member, row " << r;
  // The leader: his own row only the command; page 0's vices removable.
  Guild(12, 2, 1);
  list_.Refresh();
  EXPECT_EQ(ShownOf(list_.RowButtons[1]), std::vector<bool>({false, false, false, true}));
  // Row 2 of page 0 is entry 2, a vice leader. The leader may hand over to him, remove or expel
  // him, but gets no command button on this page.
  EXPECT_EQ(ShownOf(list_.RowButtons[2]), std::vector<bool>({true, true, true, false}));
  EXPECT_EQ(ShownOf(list_.RowButtons[0]), std::vector<bool>(4, false)) << "entry 0";
  EXPECT_EQ(ShownOf(list_.RowButtons[4]), std::vector<bool>(4, false)) << "an empty vice place";
  list_.NextPage();
  // Row 2 of page 1 is entry 5 + 2 = 7, an ordinary member, for whom the leader has all four.
  EXPECT_EQ(ShownOf(list_.RowButtons[2]), std::vector<bool>({true, true, true, true}));
  // A vice leader, on pages above 0: expel and command only; on page 0
  // the command on his own row.
  Guild(12, 2, 2);
  list_.Page = 0;
  list_.Refresh();
  EXPECT_EQ(ShownOf(list_.RowButtons[1]), std::vector<bool>(4, false)) << "the leader's row";
  EXPECT_EQ(ShownOf(list_.RowButtons[2]), std::vector<bool>({false, false, false, true}));
  EXPECT_EQ(ShownOf(list_.RowButtons[3]), std::vector<bool>(4, false)) << "another vice";
  list_.NextPage();
  // Row 1 here is entry 6. A vice leader may neither hand over the leadership nor appoint, so the
  // first two stay hidden.
  EXPECT_EQ(ShownOf(list_.RowButtons[1]), std::vector<bool>({false, false, true, true}));
}

TEST_F(GuildWindowTest, NineSlotsMakeTwoPagesAndTheLastPageFollowsTheTable) {
  Guild(9, 1, 1);
  list_.Show();
  list_.NextPage();
  // Nine slots are entries 0 to 9, two pages of five, so the second NextPage must stop at page 1.
  // Going back stops at 0 in the same way.
  list_.NextPage();
  EXPECT_EQ(list_.Page, 1);
  list_.PreviousPage();
  list_.PreviousPage();
  EXPECT_EQ(list_.Page, 0);
  // Entries 0 to 14 fill three pages, so page 2 can be reached now.
  Guild(14, 1, 1);
  list_.NextPage();
  list_.NextPage();
  EXPECT_EQ(list_.Page, 2);
  GuildMemberCount = 6;  // the table shrank
  // Entries 0 to 6 need only two pages. Refresh has to pull Page back from 2 to 1, or the rows
  // would point past the members left.
  list_.Refresh();
  EXPECT_EQ(list_.Page, 1);
}

TEST_F(GuildWindowTest, RowQuestionsSendTheMemberAskedAbout) {
  Guild(9, 1, 1, {7});
  list_.Show();
  list_.NextPage();  // entries 5..9
  // Expel entry 8 (row 3); a member leaves before the answer: OK still
  // kicks the member the question named.
  list_.RowButtonClick(2 + 10 * 3);
  EXPECT_EQ(question_.Text, "Kick this member?");
  // Member 6009 moves into slot 8 while the question is open. The request still carries 0x78,
  // 0x17, that is 6008, so the question must hold the member's id and not his slot.
  GuildMembers[8] = GuildMembers[9];
  GuildMembers[9] = TGuildMemberRec{};
  question_.OkClick();
  // Entry 7 is online: hand over and appoint ask with the world name.
  list_.RowButtonClick(0 + 10 * 2);
  EXPECT_EQ(question_.Text, "Give Leader to W7 ?");
  question_.OkClick();
  list_.RowButtonClick(1 + 10 * 2);
  EXPECT_EQ(question_.Text, "  Make W7 become a Vice?");
  question_.OkClick();
  // Entry 6 is offline.
  list_.RowButtonClick(0 + 10 * 1);
  // Both questions need the member's world name, so an offline member gets a message instead and
  // nothing is sent.
  list_.RowButtonClick(1 + 10 * 1);
  EXPECT_EQ(shown_, Lines({"Player offline 6000", "Player offline 6000"}));
  // Member 7 is online, so only the vice count can refuse the appointment here.
  organ_.ViceCount = 3;
  list_.RowButtonClick(1 + 10 * 2);
  EXPECT_EQ(shown_.back(), "Vices are at max 6000");
  EXPECT_EQ(Sent(), Lines({B({39, 7, 0x78, 0x17, 0, 0}), B({39, 12, 0x77, 0x17, 0, 0}),
                           B({39, 10, 0x77, 0x17, 0, 0})}));
  // Page 0: the vice's button removes.
  list_.PreviousPage();
  // Button 1 does two things: on page 0, where the officers are, it removes a vice leader and does
  // not appoint one. Row 2 is entry 2, id 6002, sent as 0x72, 0x17.
  list_.RowButtonClick(1 + 10 * 2);
  EXPECT_EQ(question_.Text, "Remove Vice leader?");
  question_.OkClick();
  EXPECT_EQ(Sent().back(), B({39, 11, 0x72, 0x17, 0, 0}));
  // The command button opens the command window on the row's entry.
  list_.NextPage();
  // Row 2 of page 1 again means entry 7; the command window takes the entry's number, not the
  // row's.
  list_.RowButtonClick(3 + 10 * 2);
  EXPECT_TRUE(command_.Visible);
  EXPECT_EQ(command_.Entry, 7);
}

TEST_F(GuildWindowTest, LongNamesAreCutBeforeTheQuestionMark) {
  Guild(9, 1, 1, {7});
  // The 26 letters are cut to fit each question: the first 19, up to s, for the handover and the
  // first 17, up to q, for the appointment. The words after the name stay whole.
  WorldPlayers[1]->Name = "Abcdefghijklmnopqrstuvwxyz";
  list_.Show();
  list_.NextPage();
  list_.RowButtonClick(0 + 10 * 2);
  EXPECT_EQ(question_.Text, "Give Leader to Abcdefghijklmnopqrs ?");
  list_.RowButtonClick(1 + 10 * 2);
  EXPECT_EQ(question_.Text, "  Make Abcdefghijklmnopq become a Vice?");
}

TEST_F(GuildWindowTest, TheStateButtonOpensThreeChoicesAndSendsTheOneTaken) {
  Guild(9, 1, 1);
  list_.Show();
  // The first choice lies exactly on the closed button, so button 0 has to be hidden while the
  // three choices are shown.
  EXPECT_EQ(list_.StateButtons[1]->Left, list_.StateButtons[0]->Left);
  EXPECT_EQ(list_.StateButtons[1]->Top, list_.StateButtons[0]->Top);
  list_.StateButtonClick(0);
  EXPECT_EQ(ShownOf(list_.StateButtons), std::vector<bool>({false, true, true, true}));
  // Choices 1 to 3 stand for states 0 to 2, so button 3 stores state 2. The closed button comes
  // back with that state's hint.
  list_.StateButtonClick(3);
  EXPECT_EQ(ShownOf(list_.StateButtons), std::vector<bool>({true, false, false, false}));
  EXPECT_EQ(OwnOnline().State, 2);
  EXPECT_EQ(list_.StateButtons[0]->Hint, "Busy");
}

TEST_F(GuildWindowTest, TheFirstArmyMarkSetGivesTheType) {
  Guild(9, 1, 1);
  EXPECT_EQ(GuildMemberArmyType(7), 0);
  // Marks 2 and 4 are both set and the lower one decides, so the type is 2. Index 101 is past the
  // members and gives 0 instead of reading outside the table.
  GuildMembers[7].Marks[2] = 1;  // byte 56
  GuildMembers[7].Marks[4] = 1;
  EXPECT_EQ(GuildMemberArmyType(7), 2);
  EXPECT_EQ(GuildMemberArmyType(101), 0);
}

// --- Member command window -----------------------------------------------------------------

TEST_F(GuildWindowTest, CommandsStepTheMarkAndTheArmyType) {
  Guild(9, 1, 1, {7});
  command_.ShowFor(1);
  EXPECT_FALSE(command_.Commands[0]->Visible) << "the leader's own entry";
  EXPECT_TRUE(command_.Commands[1]->Visible);
  command_.ShowFor(7);
  EXPECT_TRUE(command_.Commands[0]->Visible);
  const struct {
    int32_t MarkByte;  // the mark set before, 0 none
    uint8_t Kind, Value;
  } types[] = {{0, 2, 1}, {1, 3, 1}, {2, 4, 1}, {3, 5, 1}, {4, 2, 0}};
  for (const auto& t : types) {
    // The command works out the next step from the marks in the table, so they are cleared and one
    // is set before each click.
    GuildMembers[7].Marks.fill(0);
    if (t.MarkByte) GuildMembers[7].Marks[size_t(t.MarkByte)] = 1;
    net_.ClearSent();
    command_.CommandClick(1);
    EXPECT_EQ(Sent(), Lines({B({39, 16, 0x77, 0x17, 0, 0, 1, t.Kind, t.Value})})) << t.MarkByte;
  }
  GuildMembers[7].Marks.fill(0);
  net_.ClearSent();
  command_.CommandClick(0);
  // The mark is set by hand between two equal clicks. The first sends kind 1 with value 1, and the
  // second finds the mark set and sends value 0 to take it away.
  GuildMembers[7].Marks[0] = 1;
  command_.CommandClick(0);
  EXPECT_EQ(Sent(), Lines({B({39, 16, 0x77, 0x17, 0, 0, 1, 1, 1}),
                           B({39, 16, 0x77, 0x17, 0, 0, 1, 1, 0})}));
}

TEST_F(GuildWindowTest, TheTaskMasterCommandWantsTheMemberOnline) {
  // No member is on the world list here, so 8 is offline. The first command is refused with a
  // message.
  Guild(9, 1, 1);
  command_.ShowFor(8);
  command_.CommandClick(0);
  EXPECT_EQ(shown_, Lines({"Player offline 6000"}));
  EXPECT_TRUE(Sent().empty());
  // The army type does not need the member online: the same offline member gets kind 2, value 1,
  // sent to id 6008.
  command_.CommandClick(1);
  EXPECT_EQ(Sent(), Lines({B({39, 16, 0x78, 0x17, 0, 0, 1, 2, 1})}));
}

}  // namespace
}  // namespace guild_window_test

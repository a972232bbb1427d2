// The guild tab of the social window on a host window: the member list's
// paging, ticks and commands, the permission windows and what they send, the
// stronghold teleport, and a picture of the member page.
#include "features/guild/guild_page.h"
#include "features/social/guild_battle_page.h"
#include "features/social/guild_page_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_permissions.h"
#include "features/guild/guild_requests.h"
#include "features/social/mail_windows.h"
#include "fixtures/guild_writers.h"
#include "fixtures/sample_friends_page.h"
#include "fixtures/sample_guild_pages.h"
#include "fixtures/sample_screens.h"
#include "graphics/ensign.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace guild_page_test {
namespace {

using Lines = std::vector<std::string>;
using Rights = std::array<uint8_t, 7>;

// The player's id lies outside the 6000 + slot ids of the other members, so a sent body that names
// a target never matches the player by chance.
constexpr uint32_t kMe = 5001;

// Slot s holds member 5000 + s named "M<s>", online; the player in slot
// `own`; slots listed in `empty` have no member.
void HaveMembers(int32_t count, int32_t own, std::initializer_list<int32_t> empty = {}) {
  // Tests call this again halfway through, so marks, rights and names from the earlier table must
  // go before the new one is filled.
  ResetGuildMembers();
  // The count covers empty slots too: a count of 12 with slots 3 and 4 empty leaves 10 real
  // members.
  GuildMemberCount = count;
  for (int32_t s = 1; s <= count; ++s) {
    if (std::find(empty.begin(), empty.end(), s) != empty.end()) continue;
    TGuildMemberRec& m = GuildMembers[size_t(s)];
    // With `own` 1, slot 1 gets 5001 and slot 4 gets 6004; the expected request bodies rely on
    // this sum.
    m.Id = s == own ? kMe : uint32_t(6000 + s);
    m.Name = "M" + std::to_string(s);
    // 0 is the online state: GiveLeadership accepts such a member and turns down one with 2.
    m.Presence = 0;
  }
}

// Members are built in the order declared, which matters here: host_ must exist before page_ takes
// it, and shown_ before box_, whose callback appends to it.
class GuildPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    me_.CharId = kMe;
    me_.GuildId = 77;
    LocalPlayer = &me_;
    OrganManage = &organ_;
    // The message box is swapped for question_, so a test can read the text of a question and
    // answer it with OkClick or CancelClick. The earlier box is put back in TearDown.
    savedBox_ = MsgBox;
    MsgBox = &question_;
    SetAuthorityForm = &rights_;
    MyAuthorityForm = &myRights_;
    host_.SetPicture("", 0, 0, 334, 538, false, 0, 0, 0, 0);
    // This state is shared by the whole program, so it starts fresh here; otherwise the
    // InsideStronghold set by one test could reach the next.
    StrongholdRequest() = {};
    // The member states come from the member table.
    WorldListLinks().ServerInfoFlag = [] { return true; };
    // The default table: eight members, all online, with the player as leader in slot 1.
    HaveMembers(8, 1);
  }
  // The global pointers refer to members of this fixture, which die right after TearDown, so they
  // are unset here. The links and the guild battle table outlive a test and are emptied for the
  // same reason.
  void TearDown() override {
    WorldListLinks() = {};
    GuildPageLinks() = {};
    GuildBattleTable().Clear();
    SetAuthorityForm = nullptr;
    MyAuthorityForm = nullptr;
    MsgBox = savedBox_;
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    ResetGuildMembers();
  }
  // The list grows through the whole test and is not emptied by reading, so later expectations
  // repeat earlier bodies or compare only the tail.
  Lines Sent() const { return net_.Sent(); }
  // Takes rows of the page on show, counted from 1, not table slots. Each call toggles, so naming
  // a row a second time unticks it.
  void Tick(std::initializer_list<int32_t> rows) {
    for (int32_t r : rows)
      page_.ToggleMemberTick(r);
  }

  // Only the guild page's request builders are registered; what they compose is what Sent returns.
  nettest::NetSession net_{
      [](net::Dispatcher&, net::Composer& builders) { RegisterGuildPageRequests(builders); }};
  TPlayer me_;
  TWk_OrganManage organ_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  TFq_FixedForm host_;
  TSocialGuildPage page_{host_};
  TZi_setauthorityForm rights_;
  TZi_MYauthorityForm myRights_;
  Lines shown_;  // "text ms"
  // Timed messages are recorded as text, a space and the milliseconds, for example "Open
  // permission 1200", so one comparison checks both the wording and the duration.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// --- Member list ---------------------------------------------------------------------------

TEST_F(GuildPageTest, TheListSkipsEmptyViceSlotsPagesByFiveAndFollowsAShrinkingTable) {
  // 12 slots, vice places 3 and 4 empty: 10 listed, two full pages.
  HaveMembers(12, 1, {3, 4});
  organ_.ViceCount = 2;
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  EXPECT_EQ(page_.ListedCount, 10);
  EXPECT_EQ(page_.MemberPageCount, 2);
  // The number of members leaves out the empty slots as well, so it is 10 and not the 12 of
  // GuildMemberCount.
  EXPECT_EQ(organ_.MemberNumber(), 10);
  EXPECT_EQ(page_.Rows[2].Figure->Name, "M2");
  EXPECT_EQ(page_.Rows[3].Figure->Name, "M5") << "the empty vice places are not listed";
  // Rank goes by slot, not by row: row 3 shows slot 5, still a vice place, while row 4 shows slot
  // 6, an ordinary member.
  EXPECT_EQ(page_.Rows[3].Rank->Text, "Vice");
  EXPECT_EQ(page_.Rows[4].Rank->Text, "");
  EXPECT_EQ(page_.Rows[1].Rank->Text, "Leader");
  EXPECT_FALSE(page_.Rows[1].Tick->Visible) << "the player's own row";
  EXPECT_FALSE(page_.Rows[1].Mail->Visible);
  EXPECT_TRUE(page_.Rows[2].Tick->Visible);
  page_.NextMemberPage();
  // The second call has nowhere to go, as 10 members fill just two pages. Page 2 then lists M8 to
  // M12, and its rows are already filled without another paint.
  page_.NextMemberPage();
  EXPECT_EQ(page_.MemberPage, 2) << "no page beyond the last";
  EXPECT_EQ(page_.Rows[5].Figure->Name, "M12");
  EXPECT_TRUE(page_.Rows[5].Name->Visible);
  // Members leave while the last page shows: the next frame lowers it.
  GuildMemberCount = 6;
  // Six slots less the empty 3 and 4 leave four members on one page, so page 2 no longer exists
  // and row 5 has nobody to show.
  page_.PaintMemberPage();
  EXPECT_EQ(page_.MemberPage, 1);
  EXPECT_EQ(page_.ListedCount, 4);
  EXPECT_FALSE(page_.Rows[5].Name->Visible);
  // A count beyond the table lists the table's hundred slots and no more.
  HaveMembers(100, 1);
  GuildMemberCount = 300;
  page_.PaintMemberPage();
  EXPECT_EQ(page_.ListedCount, 100);
  EXPECT_EQ(page_.MemberPageCount, 20);
  // All hundred are ticked except the player, which gives 99.
  page_.ToggleAllMembers();
  EXPECT_EQ(page_.MemberTickedCount, 99);
  // An empty list still has its one page.
  HaveMembers(0, 1);
  // Zero members would divide into zero pages; the page count is held at 1 so that the current
  // page stays within range.
  page_.PaintMemberPage();
  EXPECT_EQ(page_.MemberPageCount, 1);
  EXPECT_EQ(page_.MemberPage, 1);
  EXPECT_FALSE(page_.Rows[1].Name->Visible);
}

TEST_F(GuildPageTest, TicksLiveInTheTableAndFollowThePages) {
  HaveMembers(12, 1);
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  // Row 1 is the player and is ignored, so only slot 3 is marked and the count is 1.
  Tick({1, 3});  // own row: nothing
  EXPECT_EQ(page_.MemberTickedCount, 1);
  EXPECT_TRUE(GuildMembers[3].MailMark);
  page_.NextMemberPage();
  // MemberRowTicked describes the rows on show: row 3 of page 2 is slot 8, which has no tick. The
  // mark of slot 3 stays in the table and returns with page 1.
  EXPECT_FALSE(page_.MemberRowTicked[3]);
  page_.PrevMemberPage();
  EXPECT_TRUE(page_.MemberRowTicked[3]);
  EXPECT_EQ(page_.Rows[3].Tick->PictureName, "btn_Check_1");
  // Slot 3 was ticked before and stays so: this sets everyone rather than flipping each mark,
  // giving 12 - 1 = 11.
  page_.ToggleAllMembers();
  EXPECT_EQ(page_.MemberTickedCount, 11) << "everyone but the player";
  EXPECT_FALSE(GuildMembers[1].MailMark);
  page_.ToggleMemberTick(2);  // one unticked drops the tick-all mark
  EXPECT_FALSE(page_.AllTicked);
  EXPECT_EQ(page_.TickAllBox->PictureName, "btn_UnCheck_1");
  EXPECT_EQ(page_.MemberTickedCount, 10);
  // While the permission window is open a tick only tells so.
  rights_.Visible = true;
  // Slot 2 was unticked just before, so a toggle that got through would set its mark and raise the
  // count to 11.
  page_.ToggleMemberTick(2);
  EXPECT_EQ(shown_, (Lines{"Open permission 1200"}));
  EXPECT_FALSE(GuildMembers[2].MailMark);
  EXPECT_EQ(page_.MemberTickedCount, 10);
}

TEST_F(GuildPageTest, TheMemberStatesReplyAppliesWholeRecordsOnly) {
  // Two records and three bytes of a third.
  std::string body = fixtures::GuildMemberStatesBody(61, {{6002, 2}, {6003, 1}});
  // The length is given because the last byte is zero; without it the string would end after two
  // bytes.
  body += std::string("\x04\x17\x00", 3);
  // The handler takes the body without its leading byte.
  page_.RecvMemberStates(body.substr(1));
  EXPECT_EQ(GuildMembers[2].Presence, 2);
  EXPECT_EQ(GuildMembers[3].Presence, 1);
  EXPECT_EQ(GuildMembers[4].Presence, 0);
  page_.SetMemberState(0, 1);  // id 0 names no member, not an empty slot
  // Slot 20 lies past the eight members and still has the 3 of a cleared slot. Matching id 0
  // against the table would have changed such a slot to 1.
  EXPECT_EQ(GuildMembers[20].Presence, 3);
}

// --- Member commands -----------------------------------------------------------------------

TEST_F(GuildPageTest, CommandsRefuseWithoutTheRightTicks) {
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  // Nothing is ticked for these four commands, so each gives its own message. The fifth message
  // comes from GiveLeadership with two members ticked, as only one can become leader.
  page_.EditMemberPermissions();
  page_.GiveLeadership();
  page_.KickMembers();
  page_.MailTickedMembers();
  Tick({2, 3});
  page_.GiveLeadership();
  EXPECT_EQ(shown_, (Lines{"Pick guildmate first 2000", "Select guildmate first 2000",
                           "Pick guildmate first 2000", "Pick guildmate first 2000",
                           "Select only single 2000"}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GuildPageTest, LeadershipGoesOnlyToAnOnlineMemberAfterTheQuestion) {
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  // Any value other than the online 0 would do here; 2 makes the member unavailable while keeping
  // the slot filled.
  GuildMembers[3].Presence = 2;
  Tick({3});
  page_.GiveLeadership();
  EXPECT_EQ(shown_, (Lines{"Member is offline 2000"}));
  EXPECT_TRUE(GuildMembers[3].MailMark) << "nothing else happens";
  // Row 3 is still ticked after the refusal, so this unticks it and ticks row 4, leaving exactly
  // one member.
  Tick({3, 4});
  page_.GiveLeadership();
  EXPECT_EQ(question_.Text, "Sure to give leader?");
  // The ticks are dropped when the question appears, before it is answered, so the later request
  // to 6004 cannot depend on them.
  EXPECT_EQ(page_.MemberTickedCount, 0);
  EXPECT_FALSE(GuildMembers[4].MailMark);
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{fixtures::GuildTargetBody(12, 6004)}));
}

TEST_F(GuildPageTest, KicksAskOnceAndGoOutInTableOrder) {
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  Tick({5});
  page_.KickMembers();
  EXPECT_EQ(question_.Text, "Kick this member?");
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{fixtures::GuildTargetBody(7, 6005)}));
  EXPECT_EQ(organ_.TargetId, 0u) << "the target is cleared after the kick";
  // Ticked as 4, then 2, but the requests go out as 6002, then 6004, because the kick walks the
  // table.
  Tick({4, 2});
  page_.KickMembers();
  EXPECT_EQ(question_.Text, "Sure to remove guild members?");
  question_.OkClick();
  // The first body is from the earlier kick; only the last two belong to this question.
  EXPECT_EQ(Sent(), (Lines{fixtures::GuildTargetBody(7, 6005), fixtures::GuildTargetBody(7, 6002),
                           fixtures::GuildTargetBody(7, 6004)}));
  EXPECT_EQ(page_.MemberTickedCount, 0);
}

TEST_F(GuildPageTest, MailGoesToOneMemberOrToTheTickedOnes) {
  TMailSaveBoxForm log;
  TFq_ReadMailForm reader;
  TFq_SendMailForm compose;
  // The mail windows are locals, so the globals that point to them must be cleared again before
  // the test ends.
  MailSaveBoxForm = &log;
  GuildMailForm = &reader;
  SendMailForm = &compose;
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  page_.MailMember(1);  // the player's own row
  EXPECT_FALSE(compose.Visible);
  Tick({2, 4});
  // Only the mailed member loses the tick: of slots 2 and 4, slot 2 stays marked and the count
  // falls to 1.
  page_.MailMember(4);
  EXPECT_TRUE(compose.Visible);
  EXPECT_EQ(compose.RecipientKind, 1);
  EXPECT_EQ(compose.RecipientId, 6004u);
  EXPECT_FALSE(GuildMembers[4].MailMark) << "the mailed member's tick goes";
  EXPECT_EQ(page_.MemberTickedCount, 1);
  // Hidden first, so that the next check on Visible shows the window was opened again and not
  // merely left open.
  compose.Hide();
  page_.MailTickedMembers();
  // Kind 1 above addressed one member by id; kind 3 addresses the members still ticked.
  EXPECT_EQ(compose.RecipientKind, 3);
  EXPECT_TRUE(compose.Visible);
  compose.Hide();
  SendMailForm = nullptr;
  GuildMailForm = nullptr;
  MailSaveBoxForm = nullptr;
}

TEST_F(GuildPageTest, LeaveAndDisbandAskThenSend) {
  page_.LeaveClick();
  EXPECT_EQ(question_.Text, "Want to leave this guild?");
  // Cancelling sends nothing. The list below therefore starts with code 8 from the disband, and
  // code 6 comes only from the second, confirmed leave.
  question_.CancelClick();
  page_.DisbandClick();
  EXPECT_EQ(question_.Text, "Disband the guild?");
  question_.OkClick();
  page_.LeaveClick();
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{fixtures::GuildCodeBody(8), fixtures::GuildCodeBody(6)}));
}

// --- Permissions ---------------------------------------------------------------------------

TEST_F(GuildPageTest, EditingRefusesTheLeaderAndMembersAboveTheEditor) {
  HaveMembers(8, 2);  // the player is a vice leader
  // Slot 5 holds right 1, which the player in slot 2 lacks, so the player may not edit this
  // member.
  GuildMembers[5].Rights[1] = 1;
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  Tick({1});
  page_.EditMemberPermissions();
  // Row 1 is toggled off again and row 5 on, so the second attempt concerns M5 alone and not the
  // leader.
  Tick({1, 5});
  page_.EditMemberPermissions();
  EXPECT_EQ(shown_, (Lines{"Cant edit Leader 2000", "No authority to modify M5's rights 2000"}));
  EXPECT_FALSE(rights_.Visible);
}

TEST_F(GuildPageTest, ThreeTickedMembersGetTheSameSevenPairsAndNoViceRequest) {
  GuildMembers[1].Rights = {0, 1, 1, 1, 1, 1, 1, 1};
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  Tick({3, 4, 5});
  page_.EditMemberPermissions();
  ASSERT_TRUE(rights_.Visible);
  // Several targets are shown by a negative number, here -3 for three ticked members, and the name
  // field stays empty as no single name fits.
  EXPECT_EQ(rights_.TargetIndex, -3);
  EXPECT_EQ(rights_.NameEditor->Text, "");
  rights_.TogglePermission(2);
  rights_.TogglePermission(5);
  rights_.ViceClick();  // several members: never a vice
  rights_.OKClick();
  // Rights are numbered from 1 but sent from index 0, so toggling 2 and 5 sets indexes 1 and 4.
  const Rights want{0, 1, 0, 0, 1, 0, 0};
  EXPECT_EQ(Sent(), (Lines{fixtures::GuildPermissionBody(6003, want),
                           fixtures::GuildPermissionBody(6004, want),
                           fixtures::GuildPermissionBody(6005, want)}));
  EXPECT_FALSE(rights_.Visible);
  EXPECT_EQ(page_.MemberTickedCount, 0);
  EXPECT_FALSE(GuildMembers[4].MailMark);
  EXPECT_FALSE(page_.MemberRowTicked[3]);
}

TEST_F(GuildPageTest, AViceWithoutTheInviteRightCannotGrantIt) {
  HaveMembers(8, 2);
  GuildMembers[2].Rights = {0, 0, 0, 0, 0, 1, 0, 0};  // the player: emblem only
  GuildMembers[5].Rights = {0, 0, 1, 0, 0, 0, 0, 0};  // the target may invite
  page_.ShowGuildMemberPage();
  page_.PaintMemberPage();
  Tick({5});
  page_.EditMemberPermissions();
  ASSERT_TRUE(rights_.Visible);
  EXPECT_EQ(rights_.NameEditor->Text, "M5");
  // A box is offered only for a right the editor holds: the player has 5 but not 2.
  EXPECT_FALSE(rights_.Boxes[2]->Visible);
  EXPECT_TRUE(rights_.Boxes[5]->Visible);
  rights_.TogglePermission(2);
  rights_.TogglePermission(1);  // only the leader
  // The target held right 2, yet the flag is 0 and goes out as 0, so the member no longer has it
  // after this edit.
  EXPECT_EQ(rights_.Flags[2], 0);
  EXPECT_EQ(rights_.Flags[1], 0);
  rights_.ViceClick();  // only the leader
  rights_.OKClick();
  // A single body also shows that ViceClick had no effect, since a changed vice mark would add a
  // second request.
  EXPECT_EQ(Sent(), (Lines{fixtures::GuildPermissionBody(6005, Rights{0, 0, 0, 0, 0, 0, 0})}));
}

TEST_F(GuildPageTest, TheLeaderMovesTheViceMarkWithTheRights) {
  struct Case {
    int32_t Row;  // on page 1: slot = row
    bool ViceClick;
    Lines Extra;
  };
  GuildMembers[1].Rights = {0, 1, 1, 1, 1, 1, 1, 1};
  // Position 3 unticked: 39/11 follows; position 5 is already a vice: kept.
  for (const Case& c : {Case{3, true, {fixtures::GuildTargetBody(11, 6003)}}, Case{5, false, {}}}) {
    page_.ShowGuildMemberPage();
    page_.PaintMemberPage();
    Tick({c.Row});
    page_.EditMemberPermissions();
    EXPECT_EQ(rights_.ViceFlag, 1) << c.Row;
    if (c.ViceClick) rights_.ViceClick();
    rights_.OKClick();
    // The targets hold no rights and no box is toggled, so all seven values are zero.
    Lines want{fixtures::GuildPermissionBody(uint32_t(6000 + c.Row), Rights{})};
    want.insert(want.end(), c.Extra.begin(), c.Extra.end());
    const Lines sent = Sent();
    // Sent still holds the bodies of the earlier round, so only the last ones are compared. For
    // row 5 the rights body must itself be the last, which rules out a vice request after it.
    EXPECT_EQ(Lines(sent.end() - std::ptrdiff_t(want.size()), sent.end()), want) << c.Row;
  }
  // Position 8 ticked as a vice: 39/14 with byte 1.
  HaveMembers(12, 1);
  GuildMembers[1].Rights = {0, 1, 1, 1, 1, 1, 1, 1};
  page_.ShowGuildMemberPage();
  page_.NextMemberPage();
  page_.PaintMemberPage();
  // Page 2 starts after five members, so row 3 there is slot 5 + 3 = 8, an ordinary member whose
  // ViceFlag starts at 0.
  Tick({3});
  ASSERT_TRUE(GuildMembers[8].MailMark);
  page_.EditMemberPermissions();
  EXPECT_EQ(rights_.ViceFlag, 0);
  rights_.ViceClick();
  rights_.OKClick();
  const Lines sent = Sent();
  ASSERT_GE(sent.size(), 2u);
  // The rights go first and the vice request second.
  EXPECT_EQ(Lines(sent.end() - 2, sent.end()), (Lines{fixtures::GuildPermissionBody(6008, Rights{}),
                                                      fixtures::GuildViceBody(6008, 1)}));
}

TEST_F(GuildPageTest, AListedGuildHidesTheMercenaryBoxAndKeepsTheTargetsValue) {
  GuildMembers[1].Rights = {0, 1, 1, 1, 1, 1, 1, 1};
  GuildMembers[4].Rights = {0, 0, 0, 0, 0, 0, 0, 1};
  for (const bool listed : {true, false}) {
    // Listed: the own guild holds an entry of the guild battle table.
    GuildBattleTable().Clear();
    GuildBattleTable().Entries[1].GuildId = 77;
    GuildBattleTable().Entries[1].GuildName = "Lions";
    // The entry carries guild id 77 in both rounds; it is the name that decides, "Lions" matching
    // the entry and "Bears" not.
    GuildPageLinks().GuildName = [listed] { return std::string(listed ? "Lions" : "Bears"); };
    page_.ShowGuildMemberPage();
    page_.PaintMemberPage();
    Tick({4});
    page_.EditMemberPermissions();
    EXPECT_EQ(rights_.Boxes[7]->Visible, !listed);
    if (!listed) rights_.TogglePermission(7);  // the leader holds 7: it may be taken
    rights_.OKClick();
    // When listed, the hidden box leaves the target's 1 untouched. Otherwise the toggle turns that
    // 1 into 0. Right 7 is the last of the seven values.
    const uint8_t seven = listed ? 1 : 0;
    EXPECT_EQ(Sent().back(), fixtures::GuildPermissionBody(6004, Rights{0, 0, 0, 0, 0, 0, seven}))
        << listed;
  }
}

TEST_F(GuildPageTest, TheOwnRightsWindowShowsWhatThePlayerHolds) {
  HaveMembers(8, 3);
  GuildMembers[3].Rights = {0, 1, 1, 0, 0, 0, 1, 1};
  myRights_.Show();
  // Index 0 is a filler. Tick 1 stays hidden even though Rights[1] is set; the others follow the
  // player's rights, and slot 3 being a vice place lights ViceTick.
  const std::vector<bool> want{false, false, true, false, false, false, true, true};
  for (size_t k = 1; k <= 7; ++k)
    EXPECT_EQ(myRights_.Ticks[k]->Visible, want[k]) << k;
  EXPECT_TRUE(myRights_.ViceTick->Visible);
  page_.ToggleOwnPermissions();
  EXPECT_FALSE(myRights_.Visible);
}

// --- Stronghold ----------------------------------------------------------------------------

TEST_F(GuildPageTest, TheStrongholdTeleportRefusesThenSendsItsModes) {
  organ_.StrongholdId = 3001;
  organ_.StrongholdFlag = 1;
  host_.Visible = true;
  // Each obstacle is set alone and lifted before the next, so each refusal has a single cause.
  me_.BattleState = 1;
  page_.GoToStronghold();
  EXPECT_FALSE(host_.Visible) << "a battle hides the window";
  me_.BattleState = 0;
  me_.Fishing = 1;
  page_.GoToStronghold();
  me_.Fishing = 0;
  // Being on the stronghold's own map ends the call silently, which is why four refused calls give
  // only three messages.
  me_.MapNo = 3001;  // there already: nothing
  page_.GoToStronghold();
  // The flag refuses by itself: the player's map is 100, not the stronghold's 3001.
  StrongholdRequest().InsideStronghold = true;
  me_.MapNo = 100;
  page_.GoToStronghold();
  EXPECT_EQ(shown_, (Lines{"Can't use here 1500", "Can't teleport 2000",
                           std::string(kLeaveStrongholdFirst) + " 1500"}));
  EXPECT_TRUE(Sent().empty());
  StrongholdRequest().InsideStronghold = false;
  page_.GoToStronghold();
  organ_.StrongholdFlag = 2;
  page_.GoToStronghold();
  // StrongholdFlag 1 sends the modes 1 and 1, and flag 2 sends 0 and 0.
  EXPECT_EQ(Sent(), (Lines{fixtures::GuildStrongholdBody(kMe, 3001, 1, 1),
                           fixtures::GuildStrongholdBody(kMe, 3001, 0, 0)}));
  organ_.StrongholdId = 0;  // no stronghold: nothing goes out
  page_.GoToStronghold();
  EXPECT_EQ(Sent().size(), 2u);
}

// The buttons each page offers by the player's place and rights.
TEST_F(GuildPageTest, ButtonsFollowThePlayersPlaceAndRights) {
  // Both pages share InviteButton, so it is checked once for each. A leader without right 2 sees
  // it on the info page but not on the member page; a vice with right 1 still gets no
  // SetRightsButton.
  struct Case {
    int32_t Own;
    uint8_t Right1, Right2;
    bool InfoInvite, Leave, Disband, Invite, Kick, SetRights, Abdicate;
  };
  const Case cases[] = {
      // own, right 1, right 2 | info: invite, leave, disband | members: invite, kick,
      // set rights, abdicate
      {1, 1, 1, true, false, true, true, true, true, true},       // the leader
      {1, 0, 0, true, false, true, false, true, false, true},     // a leader without rights
      {3, 1, 1, true, true, false, true, true, false, false},     // a vice who may invite
      {7, 0, 0, false, true, false, false, false, false, false},  // a member
  };
  for (const Case& c : cases) {
    HaveMembers(8, c.Own);
    GuildMembers[size_t(c.Own)].Rights[1] = c.Right1;
    GuildMembers[size_t(c.Own)].Rights[2] = c.Right2;
    page_.ShowGuildInfoPage();
    page_.PaintGuildInfoPage();
    EXPECT_EQ(page_.InviteButton->Visible, c.InfoInvite) << c.Own;
    EXPECT_EQ(page_.InviteGrey->Visible, !c.InfoInvite) << c.Own;
    EXPECT_EQ(page_.LeaveButton->Visible, c.Leave) << c.Own;
    EXPECT_EQ(page_.LeaveGrey->Visible, !c.Leave) << c.Own;
    EXPECT_EQ(page_.DisbandButton->Visible, c.Disband) << c.Own;
    EXPECT_EQ(page_.EditRulesButton->Visible, c.Disband) << c.Own;
    page_.ShowGuildMemberPage();
    page_.PaintMemberPage();
    EXPECT_EQ(page_.InviteButton->Visible, c.Invite) << c.Own;
    EXPECT_EQ(page_.KickButton->Visible, c.Kick) << c.Own;
    EXPECT_EQ(page_.SetRightsButton->Visible, c.SetRights) << c.Own;
    EXPECT_EQ(page_.AbdicateButton->Visible, c.Abdicate) << c.Own;
    EXPECT_TRUE(page_.TickAllBox->Visible);
  }
  // The stronghold button is live only while the guild holds one.
  EXPECT_TRUE(page_.StrongholdGrey->Visible);
  // The state alone makes the button live; StrongholdId is still 0 here.
  organ_.StrongholdState = 2;
  page_.PaintMemberPage();
  EXPECT_TRUE(page_.StrongholdButton->Visible);
  EXPECT_FALSE(page_.StrongholdGrey->Visible);
}

TEST_F(GuildPageTest, SubPagesKeepTheLastPageAndNeedAGuild) {
  page_.ShowGuildMemberPage();
  // Closing hides the tabs but keeps the page number, so Open returns to the member page with its
  // buttons.
  page_.Close();
  EXPECT_FALSE(page_.SubTabs[2]->Visible);
  page_.Open();
  EXPECT_EQ(page_.GuildPage, 2);
  EXPECT_TRUE(page_.SubTabs[2]->StayDown);
  EXPECT_FALSE(page_.SubTabs[1]->StayDown);
  EXPECT_TRUE(page_.KickButton->Visible);
  me_.GuildId = 0;
  page_.ShowGuildBattlePage();
  EXPECT_EQ(page_.GuildPage, 2) << "outside a guild the page stays";
}

// --- Picture -------------------------------------------------------------------------------

class GuildPageGoldenTest : public PicDbTest {};

TEST_F(GuildPageGoldenTest, ThreeMembersAsTheSampleInstallationDrawsThem) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleFriendsPagePictures(dir_.Path());
  fixtures::WriteSampleGuildPagePictures(dir_.Path());
  for (const char* name :
       {"Form_ArmyGrounp_1",   "icon_mail_1",      "icon_mailGary_1",      "Icon_online_1",
        "Icon_Busy_1",         "icon_offline_1",   "btn_UnCheck_1",        "btn_Check_1",
        "Btn_ArrowL_1",        "Btn_ArrowR_1",     "Icon_Element_1_1",     "Icon_Element_3_1",
        "Icon_Berserker_2",    "Num_MainInfo",     "Btn_ArmyGrounpinfo_1", "Btn_ArmyGrounpHum_1",
        "Btn_Emblem_1",        "Btn_OrgNotice",    "Icon_alliance",        "Icon_OrgBattle",
        "btn_Contribution",    "Btn_groupMail_1",  "Btn_setauthority_1",   "Btn_Abdicate",
        "Btn_fireMember_1",    "Btn_InviteJoin_1", "Btn_myauthority_1",    "Btn_GoStronghold_g",
        "btn_exitgroup_gary_1"}) {
    std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened reads as no bytes without any error, so this stops the test at
    // the missing picture instead of at an unclear image difference.
    ASSERT_FALSE(bytes.empty()) << name;
    PicDB->AddPicture(bytes, name, "", 0, true);
  }
  TPlayer me;
  me.CharId = kMe;
  me.GuildId = 77;
  LocalPlayer = &me;
  TWk_OrganManage organ;
  OrganManage = &organ;
  WorldListLinks().ServerInfoFlag = [] { return true; };
  // Three members with differing presence, looks and mail state, so that one picture covers
  // several icons.
  HaveMembers(3, 1);
  GuildMembers[1].Rights = {0, 1, 1, 0, 0, 0, 0, 0};
  GuildMembers[2].Look1 = 1;
  GuildMembers[2].Job = 7;
  GuildMembers[2].Presence = 1;
  GuildMembers[3].Look1 = 3;
  GuildMembers[3].Presence = 3;
  GuildMembers[3].MailWaiting = 1;
  {
    // The inner block destroys the page and its host while the globals they may use are still set.
    TFq_FixedForm host;
    host.SetPicture("", 0, 0, 334, 538, false, 0, 0, 0, 0);
    TSocialGuildPage page(host);
    host.Show();
    page.ShowGuildMemberPage();
    page.ToggleMemberTick(3);
    TFq_HInputDevice device;
    // The pointer is kept off the window so that no button is drawn as hovered.
    device.MouseX = -100;
    // This first paint brings the widgets up to date; its pixels are wiped at once, and the
    // picture comes from the host's tree with the page painted over it.
    page.Paint();
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    host.PaintTree(device);
    page.Paint();
    std::vector<uint16_t> shot;
    for (int32_t y = 40; y < 510; ++y)
      for (int32_t x = 0; x < 334; ++x)
        shot.push_back(Fb(x, y));
    EXPECT_EQ(fixtures::CheckGolden("tests/guild/golden/guild_member_page.png", shot, 334, 470),
              "");
  }
  WorldListLinks() = {};
  OrganManage = nullptr;
  LocalPlayer = nullptr;
  ResetGuildMembers();
}

// The info page draws the guild's emblem in its colours: the pages set the
// palette, which is empty at program start.
TEST_F(GuildPageGoldenTest, TheInfoPageDrawsTheOwnEmblemInThePalettesColours) {
  // Emptied on purpose: colours left by an earlier test would hide a page that fails to set the
  // palette itself.
  EnsignPalette.fill(0);
  TPlayer me;
  me.CharId = kMe;
  me.GuildId = 77;
  me.EnsignIndex = 0;
  LocalPlayer = &me;
  TWk_OrganManage organ;
  TOrgEnsignRec record;
  record.GuildId = 77;
  record.Version = 1;
  SetEnsignPixel(record.Picture, 0, 3);           // (0, 0)
  // The picture is stored column by column, 24 pixels each, so index 24 * 5 + 2 = 122 is x 5, y 2.
  SetEnsignPixel(record.Picture, 24 * 5 + 2, 7);  // (5, 2)
  organ.EnsignList.push_back(record);
  OrganManage = &organ;
  HaveMembers(1, 1);
  {
    TFq_FixedForm host;
    host.SetPicture("", 100, 20, 334, 538, false, 0, 0, 0, 0);
    TSocialGuildPage page(host);
    page.ShowGuildInfoPage();
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    page.Paint();
    // The host stands at (100, 20) and the emblem 25 right and 78 down from it, so its first pixel
    // is at (125, 98) and pixel (5, 2) at (130, 100).
    EXPECT_EQ(Fb(125, 98), EnsignPaletteColor(3));
    EXPECT_EQ(Fb(130, 100), EnsignPaletteColor(7));
    // With an empty palette the expected colour and the drawn pixel could both be 0 and still
    // agree; this check rules that out.
    EXPECT_NE(Fb(130, 100), 0);
    EXPECT_EQ(Fb(126, 98), 0) << "a transparent pixel";
    me.EnsignIndex = -1;  // no emblem: nothing drawn there
    // Wiped so that the emblem from the first paint cannot be mistaken for a new one.
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    page.Paint();
    EXPECT_EQ(Fb(125, 98), 0);
  }
  OrganManage = nullptr;
  LocalPlayer = nullptr;
  ResetGuildMembers();
}

}  // namespace
}  // namespace guild_page_test

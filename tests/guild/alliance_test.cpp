// The alliance of guilds: the list the server sends, invitations both ways,
// leaving and the changes of single entries, with the bodies that go out;
// the information window's entries, stronghold state and buttons; the list
// window's lines, layouts and row clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/guild/alliance_info_form.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_requests.h"
#include "fixtures/alliance_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_input_bar.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace alliance_test {
namespace {

using Lines = std::vector<std::string>;
using nettest::B;

// Every id in these bodies is little-endian: 5001 is 0x1389 and goes out as 0x89, 0x13, 0, 0 in
// the stronghold request tested below.
constexpr uint32_t kMe = 5001;

using AllyRecord = fixtures::AllianceGuildRecord;
using fixtures::AllianceListBody;

// The code under test reaches its surroundings through global pointers, so the fixture owns a real
// object for each and points the globals at its own members. The members die with the fixture, so
// a pointer added in SetUp also needs clearing in TearDown.
class AllianceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    me_.CharId = kMe;
    LocalPlayer = &me_;
    OrganManage = &organ_;
    // Only MsgBox may have had a value before the test, so it is saved here and put back; the
    // other pointers are set to null afterwards.
    savedBox_ = MsgBox;
    MsgBox = &question_;
    AllyAskBox = &ask_;
    AllianceDissolveBox = &dissolve_;
    StrongholdLeaveBox = &leave_;
    WHumManage = &world_;
    AllianceInfoForm = &info_;
    // The reset has to come before the next line, or it would wipe the leader's id again. Slot 1
    // is the leader's place: tests that need an ordinary member write another id there.
    ResetGuildMembers();
    GuildMembers[1].Id = kMe;  // the player leads his guild
    // The alliance model and the stronghold request are shared by all tests, so both are emptied
    // before and after each one.
    OrganAlliance().Reset();
    StrongholdRequest() = {};
    MouseMode = 0;
  }
  void TearDown() override {
    AllyListForm = nullptr;
    AllianceInfoForm = nullptr;
    WHumManage = nullptr;
    FreeWorldPlayers();
    AllyAskBox = AllianceDissolveBox = StrongholdLeaveBox = nullptr;
    MsgBox = savedBox_;
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    InputBar = nullptr;
    OrganAlliance().Reset();
    ResetGuildMembers();
    StrongholdRequest() = {};
    MouseMode = 0;
  }
  // Puts a player into the world list, which is what makes a leader count as online. The list is
  // created on first use, and an entry already in the slot is replaced. Tests that want an offline
  // leader simply leave this call out.
  void Online(uint32_t id, const std::string& name) {
    if (!WorldPlayers[0]) CreateWorldPlayers();
    auto& entry = WorldPlayers[size_t(world_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  // Delivers a body as if the server had sent it. The first byte picks the message and the rest is
  // its content: {43, 5, 20, 0, 0, 0} dispatches message 43 with 5, 20, 0, 0, 0.
  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // The own guild 10 (alliance 900) with allies 20 (12 members) and 30 (4).
  void ReceiveThreeGuilds() {
    // The own guild stands in the middle and the smaller ally comes first, so neither the place of
    // the own guild nor the sorted order can come out right just by keeping the order of the
    // message.
    Receive(AllianceListBody({{900, 30, 7030, "Cy", "Gamma", 4, 1, 2, 300, 1, 0},
                              {900, 10, kMe, "Me", "Alpha", 8, 5, 7, 100, 1, 0},
                              {900, 20, 7020, "", "Beta", 12, 3, 9, 200, 2, 10146}}));
  }
  Lines Sent() const { return net_.Sent(); }

  nettest::NetSession net_{[](net::Dispatcher& h, net::Composer& b) {
    RegisterAllianceMessages(h, b);
    // 43/3 has its builder in the module bar; the same empty body.
    b.on(
        43, 3, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(43, 3).take()); },
        "test");
    RegisterGuildPageRequests(b);
  }};
  TPlayer me_;
  TWk_OrganManage organ_;
  TWHumManage world_;
  TFq_TalkMsgFormPlus question_, ask_, dissolve_, leave_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  TAllianceInfoForm info_;
  Lines shown_;
  // Notes each text with its time, so "Leader offline" shown with 0 reads "Leader offline 0". It
  // is declared after shown_ because members are destroyed in reverse order, and the callback must
  // not outlive the list it writes to.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// --- The model ------------------------------------------------------------------------------

TEST_F(AllianceTest, TheListPutsTheOwnGuildApartAndSortsTheOthersByMembers) {
  // Ben has to be in the world before the list arrives, because Beta's record has an empty leader
  // name that is filled in while the list is handled.
  Online(7020, "Ben");
  ReceiveThreeGuilds();
  const TWk_OrganAlliance& a = OrganAlliance();
  EXPECT_EQ(a.OwnAlliance.GuildId, 10u);
  EXPECT_EQ(a.OwnAlliance.AllianceId, 900u);
  ASSERT_EQ(a.AllyList.size(), 2u);
  EXPECT_EQ(a.AllyList[0].GuildName, "Beta");
  // An empty leader name takes the world list's.
  EXPECT_EQ(a.AllyList[0].LeaderName, "Ben");
  EXPECT_EQ(a.AllyList[1].GuildName, "Gamma");
  // The window's entries in message order, members summed.
  EXPECT_EQ(info_.Entries[1].GuildId, 30);
  EXPECT_EQ(info_.Entries[2].GuildId, 10);
  EXPECT_EQ(info_.Entries[3].GuildId, 20);
  EXPECT_EQ(info_.Entries[3].StrongholdId, 10146);
  // 4 + 8 + 12: the own guild counts towards the total although AllyList leaves it out.
  EXPECT_EQ(info_.MemberTotal, 24);
}

TEST_F(AllianceTest, OwnAllianceEntriesComeFirstThenTheLargerGuild) {
  TWk_OrganAlliance& a = OrganAlliance();
  a.OwnAlliance.AllianceId = 900;
  a.AddAllianceEntry(0, 40, 1, "A", "Big", 30, 0, 1, 0);
  a.AddAllianceEntry(900, 50, 2, "B", "Small", 3, 0, 1, 0);
  a.AddAllianceEntry(800, 60, 3, "C", "Other", 20, 0, 1, 0);
  a.SortAllies();
  ASSERT_EQ(a.AllyList.size(), 3u);
  // Guild 50 has only 3 members but shares alliance 900 with the own guild, so it beats 30 and 20
  // members. The alliances 0 and 800 rank alike, and there the count decides: 40 before 60.
  EXPECT_EQ(a.AllyList[0].GuildId, 50u);
  EXPECT_EQ(a.AllyList[1].GuildId, 40u);
  EXPECT_EQ(a.AllyList[2].GuildId, 60u);
  // Without an own alliance only the member counts order.
  a.OwnAlliance.AllianceId = 0;
  a.SortAllies();
  EXPECT_EQ(a.AllyList[0].GuildId, 40u);
  EXPECT_EQ(a.AllyList[2].GuildId, 50u);
}

TEST_F(AllianceTest, ABadListEndsAtTheNegativeIdAndKeepsWhatCameBefore) {
  EXPECT_THROW(Receive(AllianceListBody({{900, 20, 7020, "Ben", "Beta", 12, 3, 9, 200, 1, 0},
                                         {-1, 30, 7030, "Cy", "Gamma", 4, 1, 2, 300, 1, 0}})),
               net::RangeError);
  // The records are stored one by one while reading, so the first guild is already in the list
  // when the second one throws; nothing is rolled back.
  EXPECT_EQ(OrganAlliance().AllyList.size(), 1u);
  // A record cut inside its names is dropped, nothing read past the body.
  const std::string cut = AllianceListBody({{900, 20, 7020, "Ben", "Beta", 12, 3, 9, 1, 1, 0}});
  EXPECT_THROW(Receive(cut.substr(0, cut.size() - 6)), net::RangeError);
  // Beta from the first message is gone as well: a new list empties the old one before its records
  // are read, so a failed read does not bring the earlier entries back.
  EXPECT_TRUE(OrganAlliance().AllyList.empty());
}

TEST_F(AllianceTest, PruneKeepsTheOwnAllianceOrClearsAll) {
  TWk_OrganAlliance& a = OrganAlliance();
  EXPECT_EQ(a.PruneAlliance(), 0);
  a.AddAllianceEntry(900, 20, 1, "A", "In", 5, 0, 1, 0);
  a.AddAllianceEntry(800, 30, 2, "B", "Out", 5, 0, 1, 0);
  a.OwnAlliance.AllianceId = 900;
  // The result is the number of entries left, not the number removed: the last call below drops
  // one entry and still returns 0.
  EXPECT_EQ(a.PruneAlliance(), 1);
  EXPECT_EQ(a.AllyList[0].GuildId, 20u);
  a.OwnAlliance.AllianceId = 0;
  EXPECT_EQ(a.PruneAlliance(), 0);
  EXPECT_TRUE(a.AllyList.empty());
}

TEST_F(AllianceTest, AReceivedInvitationIsAnsweredWithTheInvitersIds) {
  Online(7020, "Ben");
  // After 43/1 come three four-byte ids: guild 20, leader 7020 (0x1B6C) and 20 again.
  Receive(B({43, 1, 20, 0, 0, 0, 0x6C, 0x1B, 0, 0, 20, 0, 0, 0}));
  EXPECT_EQ(ask_.Text, "Do you want to  be ally?");
  ask_.OkClick();
  // The answer repeats the three ids of the invitation and adds one byte, 1 for accepted. The
  // stored ids and the code are cleared once it has gone out, so a later answer cannot carry them.
  EXPECT_EQ(Sent(), Lines({B({43, 2, 20, 0, 0, 0, 0x6C, 0x1B, 0, 0, 20, 0, 0, 0, 1})}));
  const TWk_OrganAlliance& a = OrganAlliance();
  EXPECT_EQ(a.InviterLeaderId, 0u);
  EXPECT_EQ(a.AskGuildId, 0);
  EXPECT_EQ(a.AnswerCode, 0);
}

TEST_F(AllianceTest, AnInvitationLeftUnansweredAnswersThree) {
  Online(7020, "Ben");
  Receive(B({43, 1, 20, 0, 0, 0, 0x6C, 0x1B, 0, 0, 20, 0, 0, 0}));
  // Hiding the box without a click also counts as an answer and sends code 3, so the inviter still
  // gets a reply.
  ask_.Hide();  // the box's time runs out
  EXPECT_EQ(Sent(), Lines({B({43, 2, 20, 0, 0, 0, 0x6C, 0x1B, 0, 0, 20, 0, 0, 0, 3})}));
  // A join without its alliance id changes nothing.
  EXPECT_THROW(Receive(B({43, 2, 1, 20, 0, 0, 0, 5})), net::RangeError);
  // The body above has one byte where the four-byte alliance id belongs, so the read throws before
  // the own alliance is set.
  EXPECT_FALSE(OrganAlliance().InAlliance());
}

TEST_F(AllianceTest, AnInvitationAnsweredAfterTheLeaderLeftSendsNothing) {
  Receive(B({43, 1, 20, 0, 0, 0, 0x6C, 0x1B, 0, 0, 20, 0, 0, 0}));
  // Player 7020 was never put into the world here. The leader is looked up when the box is
  // answered, not when the invitation arrives, and the check holds for a refusal too: a text
  // appears in place of the 43/2.
  ask_.CancelClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(shown_, Lines({"Leader offline 0"}));
}

TEST_F(AllianceTest, RepliesChangeSingleEntriesAndShowTheirTexts) {
  Online(7020, "Ben");
  ReceiveThreeGuilds();
  InputBar = nullptr;
  // 43/5: Beta leaves the alliance and sorts behind Gamma.
  Receive(B({43, 5, 20, 0, 0, 0}));
  // Beta stays in the list with alliance 0. Its 12 members no longer help, because Gamma with 4 is
  // still in the own alliance 900 and that is compared first.
  EXPECT_EQ(OrganAlliance().AllyList[0].GuildName, "Gamma");
  EXPECT_EQ(OrganAlliance().AllyList[1].AllianceId, 0u);
  // 43/2 result 1: Beta joins alliance 901.
  Receive(B({43, 2, 1, 20, 0, 0, 0, 0x85, 3, 0, 0}));
  // The bytes 0x85, 3 are 901. A successful join sets the alliance of both sides, the own guild's
  // and the ally's.
  EXPECT_EQ(OrganAlliance().OwnAlliance.AllianceId, 901u);
  EXPECT_EQ(OrganAlliance().FindAlly(20)->AllianceId, 901u);
  // 43/2 for an unknown guild: only the result's words.
  Receive(B({43, 2, 2, 99, 0, 0, 0}));
  // 43/3 sub-code 1: Gamma leaves the list.
  Receive(B({43, 3, 0, 1, 30, 0, 0, 0}));
  EXPECT_EQ(OrganAlliance().FindAlly(30), nullptr);
  Receive(B({43, 6, 3}));
  Receive(B({43, 6, 4}));
  Receive(B({43, 7, 11}));
  Receive(B({43, 7, 15}));
  Receive(B({39, 28, 1}));
  EXPECT_EQ(OrganAlliance().AllianceOff, 1);
  // The texts keep the order of the replies, but not every reply has one: 43/5 changes the list
  // silently. Guild 99 is not listed, so no name stands before " Refused ally".
  EXPECT_EQ(shown_, Lines({"Beta Ben join Ally 6000", " Refused ally 6000", "GammaQuit allies 5000",
                           "Can't leave on Guild War 2000", "3 Guilds per Alliance 2000",
                           "Alliance is off 4000"}));
}

TEST_F(AllianceTest, LeavingTheAllianceEmptiesItAndTheChatBarLeavesItsChannel) {
  ReceiveThreeGuilds();
  TFq_InputBar bar;
  InputBar = &bar;
  bar.Channel = 6;
  Receive(B({43, 3, 0, 2}));
  EXPECT_TRUE(OrganAlliance().AllyList.empty());
  EXPECT_FALSE(OrganAlliance().InAlliance());
  // Channel 6 is not usable without an alliance, so the bar falls back to 2. The model reaches the
  // bar through InputBar, which may also be null, as in the test before.
  EXPECT_EQ(bar.Channel, 2);
  // Another channel stays.
  bar.Channel = 5;
  Receive(B({43, 3, 1}));
  EXPECT_EQ(bar.Channel, 5);
  EXPECT_EQ(shown_, Lines({" 5000", "No alliance 5000"}));
  // The bar is a local object and is gone before TearDown runs, so the pointer is cleared here.
  InputBar = nullptr;
}

TEST_F(AllianceTest, PickingAPlayerInvitesHisGuildOnlyForTheLeaderInPickMode) {
  TWk_OrganAlliance& a = OrganAlliance();
  // The first argument is the mouse mode. Only 21, the value InviteClick sets, lets the pick
  // through; 18 sends nothing.
  a.InviteTargetToAlliance(18, 7020, false, 1);
  EXPECT_TRUE(Sent().empty());
  a.InviteTargetToAlliance(21, 7020, true, 1);
  a.InviteTargetToAlliance(21, 7020, false, 1);
  // Of the three calls so far only the last sends: the first has the wrong mode, the second has
  // its third argument set and leads to the busy text. The 43/1 here carries the player's id 7020,
  // whereas AskAlly sends the guild's id under the same number.
  EXPECT_EQ(Sent(), Lines({B({43, 1, 0x6C, 0x1B, 0, 0})}));
  GuildMembers[1].Id = 1;
  net_.ClearSent();
  a.InviteTargetToAlliance(21, 7020, false, 1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(shown_, Lines({"Unable to apply, player is busy 1500"}));
}

TEST_F(AllianceTest, TheSwitchAndTheListRequestsCarryTheirValues) {
  TWk_OrganAlliance& a = OrganAlliance();
  a.ToggleAllianceFunction();
  a.AllianceOff = 1;
  a.ToggleAllianceFunction();
  a.RequestAllianceList();
  // The switch sends the opposite of AllianceOff: 0 sends 1 and 1 sends 0. In play the flag
  // follows the server's 39/28, so the test sets it by hand between the two calls.
  EXPECT_EQ(Sent(), Lines({B({39, 17, 1}), B({39, 17, 0}), B({43, 4})}));
  EXPECT_EQ(a.AnswerCode, 0);
}

TEST_F(AllianceTest, AskingAListedGuildSendsOnlyWhileItsLeaderIsOnline) {
  ReceiveThreeGuilds();
  TWk_OrganAlliance& a = OrganAlliance();
  // The question opens even though the leader is offline, because he is looked up only at OK. That
  // is why the same call with Ben online sends the invitation.
  a.AskAlly(20);
  EXPECT_EQ(question_.Text.substr(10, 4), "Beta");
  question_.OkClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(shown_, Lines({"Leader offline 0"}));
  Online(7020, "Ben");
  a.AskAlly(20);
  question_.OkClick();
  EXPECT_EQ(Sent(), Lines({B({43, 1, 20, 0, 0, 0})}));
  EXPECT_EQ(a.AskGuildId, 0);
}

// --- The information window ------------------------------------------------------------------

TEST_F(AllianceTest, TheWindowsEntriesFollowTheValueRepliesOfTheirGuilds) {
  ReceiveThreeGuilds();
  // After guild 20 come the online count 6, the points in four bytes (0x012C = 300), the state 3
  // and the stronghold in two bytes (0x2710 = 10000).
  Receive(B({43, 8, 20, 0, 0, 0, 6, 0x2C, 1, 0, 0, 3, 0x10, 0x27}));
  Receive(B({43, 9, 20, 0, 0, 0, 11}));
  // Guild 99 has no entry in the window, so its values must not land in another guild's entry.
  Receive(B({43, 8, 99, 0, 0, 0, 6, 1, 0, 0, 0, 3, 1, 0}));
  const TAllianceGuildEntry& e = info_.Entries[3];
  EXPECT_EQ(e.OnlineCount, 6);
  EXPECT_EQ(e.Points, 300);
  EXPECT_EQ(e.StrongholdState, 3);
  EXPECT_EQ(e.StrongholdId, 10000);
  EXPECT_EQ(e.Level, 11);
  // A fourth guild finds no free entry.
  info_.AddEntry(40, 1, 0, 1, 0, 1);
  EXPECT_EQ(info_.EntryOf(40), nullptr);
}

TEST_F(AllianceTest, LeavingTheStrongholdTwiceShowsTheNoticeOnce) {
  Receive(B({39, 65, 1, 1, 0x92, 0x27}));
  EXPECT_TRUE(StrongholdRequest().InsideStronghold);
  // The scene is the last two bytes, 0x2792 = 10130.
  EXPECT_EQ(StrongholdRequest().Scene, 10130);
  Receive(B({39, 66, 2}));
  // The second 39/66 finds InsideStronghold already false and adds no notice, so a repeated
  // message does no harm.
  Receive(B({39, 66, 2}));
  EXPECT_FALSE(StrongholdRequest().InsideStronghold);
  EXPECT_EQ(shown_.size(), 1u);
  info_.AskLeaveStronghold();
  leave_.OkClick();
  EXPECT_EQ(Sent(), Lines({B({39, 58})}));
}

TEST_F(AllianceTest, TheStrongholdButtonChecksThePlayerAndSendsTheAllysPlace) {
  info_.AllyStronghold[1] = 0;
  info_.StrongholdClick(1);
  EXPECT_TRUE(Sent().empty());
  info_.AllyStronghold[2] = 10146;
  // Each obstacle is set alone and cleared before the next click, so a refusal can come from that
  // one state only.
  me_.Fishing = 1;
  info_.StrongholdClick(2);
  me_.Fishing = 0;
  StrongholdRequest().InsideStronghold = true;
  info_.StrongholdClick(2);
  StrongholdRequest().InsideStronghold = false;
  info_.StrongholdClick(2);
  // One request for four clicks. It carries the own id 5001 and the place 10146 (0x27A2), both in
  // four bytes, although the server's replies hold a place in two.
  EXPECT_EQ(Sent(), Lines({B({39, 57, 0x89, 0x13, 0, 0, 0xA2, 0x27, 0, 0})}));
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0], "Can't teleport 2000");
  // Collecting (the tool action) and mining (gathering) say different things.
  shown_.clear();
  me_.ToolAction = 1;
  info_.StrongholdClick(2);
  me_.ToolAction = 0;
  me_.Gathering = 1;
  info_.StrongholdClick(2);
  me_.Gathering = 0;
  EXPECT_EQ(shown_, (Lines{"Can't teleport 2000", "Can't teleport now 2000"}));
  EXPECT_EQ(Sent().size(), 1u);  // only the place sent above
  // The window is made visible first, because the click during a battle is expected to close it.
  info_.Visible = true;
  me_.BattleState = 1;
  info_.StrongholdClick(2);
  EXPECT_FALSE(info_.Visible);
}

TEST_F(AllianceTest, ButtonsFollowTheLeaderAndTheNumberOfAllies) {
  struct Case {
    const char* Name;
    bool Leader;
    int32_t Allies;
    bool Invite1, Invite2, Dissolve, Mail1;
  };
  // Invite button 1 shows for a leader without allies, button 2 for one with fewer than two. The
  // mail panel depends on the allies alone, so an ordinary member sees it too.
  const Case cases[] = {
      {"leader alone", true, 0, true, true, true, false},
      {"leader one ally", true, 1, false, true, true, true},
      {"leader two allies", true, 2, false, false, true, true},
      {"member", false, 2, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OrganAlliance().Reset();
    GuildMembers[1].Id = c.Leader ? kMe : 1;
    OrganAlliance().OwnAlliance.AllianceId = 900;
    // A guild of another alliance in the list is no ally.
    OrganAlliance().AddAllianceEntry(800, 90, 7090, "X", "Other", 3, 0, 1, 0);
    for (int32_t i = 0; i < c.Allies; ++i)
      OrganAlliance().AddAllianceEntry(900, uint32_t(20 + i), uint32_t(7020 + i), "L", "G", 3, 0, 1,
                                       0);
    // The buttons get their visibility while the window is painted, so the checks have to follow a
    // Paint made after the model has changed.
    info_.Paint();
    EXPECT_EQ(info_.InviteButtons[1]->Visible, c.Invite1);
    EXPECT_EQ(info_.InviteButtons[2]->Visible, c.Invite2);
    EXPECT_EQ(info_.DissolveButton->Visible, c.Dissolve);
    EXPECT_EQ(info_.MailPanels[1]->Visible, c.Mail1);
  }
}

TEST_F(AllianceTest, InviteArmsThePickModeAndDissolveAsksFirst) {
  TMouseInfo mouse;
  MouseInfo = &mouse;
  info_.InviteClick();
  // The same 21 that InviteTargetToAlliance expects as its mode: the button only arms the pick,
  // and the invitation goes out once a player is chosen.
  EXPECT_EQ(MouseMode, 21);
  EXPECT_EQ(mouse.NormalKind, 2);
  MouseInfo = nullptr;
  info_.DissolveClick();
  EXPECT_EQ(dissolve_.Text, "Dissolve alliance?");
  dissolve_.CancelClick();
  EXPECT_TRUE(Sent().empty());
  info_.DissolveClick();
  dissolve_.OkClick();
  EXPECT_EQ(Sent(), Lines({B({43, 3})}));
}

// --- The list window -----------------------------------------------------------------------

class AllyListTest : public AllianceTest {
 protected:
  void SetUp() override {
    // The base comes first, so the globals are set when the window is built.
    AllianceTest::SetUp();
    list_ = std::make_unique<TFq_AllyListForm>();
    AllyListForm = list_.get();
  }
  void TearDown() override {
    // The pointer is cleared before the window is destroyed, and the window goes before the base
    // takes the other globals away.
    AllyListForm = nullptr;
    list_.reset();
    AllianceTest::TearDown();
  }
  std::unique_ptr<TFq_AllyListForm> list_;
};

TEST_F(AllyListTest, TheLeaderSeesEveryGuildWithItsStatusAndAsksAnUnalliedOne) {
  TWk_OrganAlliance& a = OrganAlliance();
  a.AddAllianceEntry(0, 20, 7020, "Ben", "Beta", 12, 0, 1, 0);
  a.AddAllianceEntry(800, 30, 7030, "Cy", "Gamma", 4, 0, 1, 0);
  Online(7020, "Ben");
  list_->Show();
  // Showing the window asks the server for a fresh list, while the lines below already come from
  // the entries in the model.
  EXPECT_EQ(Sent(), Lines({B({43, 4})}));
  ASSERT_EQ(list_->List->Lines.size(), 2u);
  // The columns have fixed widths: the guild name is padded to 15 characters, and the member count
  // is right-aligned so that 12 and 4 end in the same column.
  EXPECT_EQ(list_->List->Lines[0], "Beta           No ally     12 Ben           ");
  EXPECT_EQ(list_->List->Lines[1], "Gamma          Guild ally   4 Cy            ");
  EXPECT_EQ(list_->Height, TFq_AllyListForm::kLeaderHeight);
  EXPECT_TRUE(list_->LineOnline[0]);
  EXPECT_FALSE(list_->LineOnline[1]);
  EXPECT_FALSE(list_->LeaveButton->Visible);
  net_.ClearSent();
  list_->RowClick(1);  // leader offline and allied elsewhere
  EXPECT_TRUE(question_.Text.empty());
  list_->RowClick(0);
  question_.OkClick();
  EXPECT_EQ(Sent(), Lines({B({43, 1, 20, 0, 0, 0})}));
}

TEST_F(AllyListTest, AnAlliedLeaderSeesLeaveAndRowClicksDoNothing) {
  TWk_OrganAlliance& a = OrganAlliance();
  a.OwnAlliance.AllianceId = 900;
  a.AllianceOff = 1;
  a.AddAllianceEntry(0, 20, 7020, "Ben", "Beta", 12, 0, 1, 0);
  Online(7020, "Ben");
  list_->Show();
  EXPECT_TRUE(list_->LeaveButton->Visible);
  // Beta is unallied and its leader online, so the click would ask if the own guild were not
  // already in alliance 900.
  list_->RowClick(0);
  EXPECT_TRUE(question_.Text.empty());
  list_->ButtonClick(2);
  EXPECT_EQ(question_.Text, "Leave alliance?");
  question_.OkClick();
  list_->ButtonClick(0);
  // In order: the list request from Show, the leave request after OK, and the switch, which sends
  // 0 because AllianceOff is 1. Leaving uses the same empty 43/3 as the information window's
  // dissolve button.
  EXPECT_EQ(Sent(), Lines({B({43, 4}), B({43, 3}), B({39, 17, 0})}));
}

TEST_F(AllyListTest, AMemberWithoutAllianceIsToldAndTheWindowCloses) {
  GuildMembers[1].Id = 1;
  OrganAlliance().AddAllianceEntry(0, 20, 7020, "Ben", "Beta", 12, 0, 1, 0);
  list_->Show();
  EXPECT_FALSE(list_->Visible);
  // The window closes before the list request goes out, so an ordinary member without an alliance
  // causes no traffic.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(shown_, Lines({"No alliance 5000"}));
  // With an alliance: the member's one-line layout without buttons.
  shown_.clear();
  OrganAlliance().OwnAlliance.AllianceId = 900;
  OrganAlliance().AddAllianceEntry(900, 30, 7030, "Cy", "Gamma", 4, 0, 1, 0);
  list_->Show();
  EXPECT_TRUE(list_->Visible);
  EXPECT_EQ(list_->Height, TFq_AllyListForm::kMemberHeight);
  EXPECT_FALSE(list_->FunctionButton->Visible);
  EXPECT_FALSE(list_->ScrollBar->Visible);
  // One row, although the model was given two guilds: 20 has no alliance and 30 is in the own
  // alliance 900.
  EXPECT_EQ(list_->Rows.size(), 1u);
}

}  // namespace
}  // namespace alliance_test

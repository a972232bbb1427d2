// The friend table as the server's replies fill it, the friend request
// question and its answers, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/players_array.h"
#include "features/social/mail_windows.h"
#include "features/social/social_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "net/body_writer.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/registration.h"
#include "player/player.h"
#include "tests/social/friend_fixture.h"

#include <map>

namespace friend_list_test {
namespace {

using Lines = std::vector<std::string>;
using fixtures::FriendBody;

FriendBody Friend(uint32_t id, const std::string& name) {
  FriendBody f;
  f.Id = id;
  f.Name = name;
  return f;
}

// Ids of entries 0..FriendCount.
std::vector<uint32_t> TableIds() {
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i <= FriendCount; ++i)
    ids.push_back(FriendTable[size_t(i)].Id);
  return ids;
}

// The friend list: the GM id goes to entry 0 and starts the count again,
// wherever it stands.
TEST_F(FriendTest, FriendListPlacesTheGameMastersEntryAndCountsTheFriends) {
  struct Case {
    const char* What;
    std::vector<FriendBody> Body;
    std::vector<uint32_t> Ids;  // entries 0..FriendCount
  };
  const Case cases[] = {
      {"empty list", {}, {100}},
      {"GM first", {Friend(100, "GM"), Friend(7, "A"), Friend(8, "B")}, {100, 7, 8}},
      {"GM in mid-list",
       {Friend(7, "A"), Friend(8, "B"), Friend(101, "GM"), Friend(9, "C")},
       {100, 9}},
  };
  for (const Case& c : cases) {
    ClearFriendTable();
    Receive(fixtures::FriendListBody(c.Body));
    EXPECT_EQ(TableIds(), c.Ids) << c.What;
  }
  // The friend after the GM overwrote entry 1; entry 2 keeps the old one.
  EXPECT_EQ(FriendTable[2].Id, 8u);
  // The refresh writes the built-in entry back over the server's.
  EXPECT_EQ(FriendTable[0].Name, "GM\xA4\xA4\xA4\xDF");
}

TEST_F(FriendTest, FriendListStoresTheFieldsOfEachEntry) {
  FriendBody f = Friend(7, "Ann");
  f.Level = 33;
  f.Attr67 = 4;
  f.Job = 9;
  f.Element = 2;
  f.BodyType = 4;
  f.Head = 6;
  f.Look1 = 123456789;
  f.Look5 = 987654321;
  f.Text1 = "hello";
  f.Text2 = "world";
  FriendTable[1].MailMark = 1;
  Receive(fixtures::FriendListBody({f}));
  const TFriendEntry& e = FriendTable[1];
  EXPECT_EQ(FriendCount, 1);
  EXPECT_EQ(e.Name, "Ann");
  EXPECT_EQ(e.Level, 33);
  EXPECT_EQ(e.Attr67, 4);
  EXPECT_EQ(e.Job, 9);
  EXPECT_EQ(e.JobClass, 1);
  EXPECT_EQ(e.Element, 2);
  EXPECT_EQ(e.BodyType, 4);
  EXPECT_EQ(e.Head, 6);
  EXPECT_EQ(e.Look1, 123456789);
  EXPECT_EQ(e.Look5, 987654321);
  EXPECT_EQ(e.Text1, "hello");
  EXPECT_EQ(e.Text2, "world");
  EXPECT_EQ(e.MailMark, 1) << "fields the list does not carry stay";
}

// A 51st friend is a range error of the message; the 50 before it stay.
TEST_F(FriendTest, FriendListAboveFiftyIsARangeErrorAndKeepsWhatWasRead) {
  EXPECT_THROW(HaveFriends(51), ERangeError);
  EXPECT_EQ(FriendCount, 50);
  EXPECT_EQ(FriendTable[50].Id, 1050u);
}

// A body cut inside its last record keeps the records before it.
TEST_F(FriendTest, FriendListCutShortKeepsTheWholeRecords) {
  std::string body = fixtures::FriendListBody(Friends(2));
  body.resize(body.size() - 12);
  EXPECT_ANY_THROW(Receive(body));
  EXPECT_EQ(FriendCount, 1);
  EXPECT_EQ(FriendTable[1].Name, "F1");
  EXPECT_EQ(FriendTable[2].Id, 0u);
}

// Names and texts are cut to 14 bytes, never through a Big5 character.
TEST_F(FriendTest, NamesAndTextsAreCutToFourteenBytes) {
  FriendBody f = Friend(7, "ABCDEFGHIJKLMNOPQ");
  f.Text1 = "abcdefghijklm\xA4\xA4";  // the character would end at byte 15
  f.Text2 = "abcdefghijkl\xA4\xA4z";  // the character ends at byte 14
  Receive(fixtures::FriendListBody({f}));
  EXPECT_EQ(FriendTable[1].Name, "ABCDEFGHIJKLMN");
  EXPECT_EQ(FriendTable[1].Text1, "abcdefghijklm");
  EXPECT_EQ(FriendTable[1].Text2, "abcdefghijkl\xA4\xA4");
}

// 14/8 rewrites only a friend; 14/11 appends a new one with an empty
// second text and keeps the job.
TEST_F(FriendTest, UpdateChangesOnlyFriendsAndRecordAppends) {
  HaveFriends(2);
  FriendTable[2].Job = 8;
  FriendBody stranger = Friend(55, "Zed");
  Receive(fixtures::FriendUpdateBody(stranger));
  EXPECT_EQ(FriendCount, 2);
  EXPECT_EQ(FriendIndexByName("Zed"), 0);

  FriendBody two = Friend(1002, "Two");
  two.Job = 1;  // the job-class byte
  two.Text2 = "t2";
  Receive(fixtures::FriendUpdateBody(two));
  EXPECT_EQ(FriendTable[2].Name, "Two");
  EXPECT_EQ(FriendTable[2].JobClass, 1);
  EXPECT_EQ(FriendTable[2].Job, 8);
  EXPECT_EQ(FriendTable[2].Text2, "t2");

  Receive(fixtures::FriendRecordBody(stranger));
  EXPECT_EQ(FriendCount, 3);
  EXPECT_EQ(FriendTable[3].Name, "Zed");
  EXPECT_EQ(FriendTable[3].Text2, "");
}

// F1: the single additions have the list's bound; at 50 friends nothing is
// written.
TEST_F(FriendTest, AdditionsAtFiftyFriendsAreRangeErrors) {
  HaveFriends(50);
  Known(55, "Zed");
  EXPECT_THROW(Receive(fixtures::FriendRecordBody(Friend(55, "Zed"))), ERangeError);
  EXPECT_EQ(FriendCount, 50);
  EXPECT_THROW(Receive(fixtures::FriendAnswerBody(55, 1)), ERangeError);
  EXPECT_EQ(FriendCount, 50);
  EXPECT_EQ(TableIds().size(), 51u);
}

// Removing friend k of n moves the ones after it down and clears the last.
TEST_F(FriendTest, RemovalShiftsTheEntriesAndTheStates) {
  MailLinks().ServerGrouped = [] { return true; };
  HaveFriends(4);
  FriendStates = {};
  FriendStates[3] = 1;
  FriendStates[4] = 2;
  FriendRequest.SelectedFriend = 1002;
  Receive(fixtures::FriendRemovedBody(1002));
  EXPECT_EQ(TableIds(), (std::vector<uint32_t>{100, 1001, 1003, 1004}));
  EXPECT_EQ(FriendTable[4].Id, 0u);
  EXPECT_EQ(FriendTable[4].Name, "");
  EXPECT_EQ(FriendStates[2], 1);
  EXPECT_EQ(FriendStates[3], 2);
  EXPECT_EQ(FriendStates[4], 3);
  EXPECT_EQ(FriendRequest.SelectedFriend, 0u);
  EXPECT_EQ(shown_, (Lines{"Player F2 left friends 2000"}));
}

TEST_F(FriendTest, AnswersToOwnRequestShowTheirTexts) {
  Known(55, "Zed");
  Receive(fixtures::FriendAnswerBody(55, 2));
  Receive(fixtures::FriendAnswerBody(55, 3));
  Receive(fixtures::FriendAnswerBody(55, 4));
  Receive(fixtures::FriendAnswerBody(56, 2));  // no world entry: no name
  Receive(fixtures::FriendAnswerBody(55, 1));
  EXPECT_EQ(shown_, (Lines{"Player Zed refused to add 2000", "Player Zed did not reply 2000",
                           "Player Zed is busy 2000", "Player  refused to add 2000",
                           "Player Zed friend accepted 2000"}));
  EXPECT_EQ(FriendCount, 1);
  EXPECT_EQ(FriendTable[1].Name, "Zed");
}

// 14/7: the second text of the world entry and of every friend record of
// that player, cut to 14 bytes.
TEST_F(FriendTest, SecondTextReachesTheWorldEntryAndTheFriend) {
  HaveFriends(2);
  Known(1002, "F2");
  Receive(fixtures::BodyWriter(14, 7).u32(1002).pstr("a text longer than fourteen").take());
  EXPECT_EQ(FriendTable[2].Text2, "a text longer ");
  EXPECT_EQ(worldList_.WorldPlayerById(1002)->SecondTitle, "a text longer ");
  EXPECT_EQ(FriendTable[1].Text2, "");
}

TEST_F(FriendTest, FriendStatesTakeOnlyFriends) {
  HaveFriends(2);
  Receive(fixtures::FriendStatesBody({{1002, 0}, {77, 0}, {1001, 2}}));
  EXPECT_EQ(FriendStates[1], 2);
  EXPECT_EQ(FriendStates[2], 0);
  EXPECT_EQ(FriendStates[3], 3);
  Receive(fixtures::FriendStatesBody({}) + std::string(4, '\0'));  // shorter than a record
  EXPECT_EQ(FriendStates[1], 2);
}

// The add-friend action's refusals, then the request with the target.
TEST_F(FriendTest, AddFriendRefusesGameMastersFriendsAndBusyPlayers) {
  HaveFriends(1);
  Known(56, "Busy", 2);
  struct Case {
    uint32_t Id;
    bool FromPopup;
    const char* Shown;  // nullptr: the request goes out
  };
  const Case cases[] = {
      {150, true, "Can't add to friends 1500"},
      {1001, false, "Already your friend 2000"},
      {56, false, "Unable to apply, player is busy 1500"},
      {56, true, nullptr},
      {55, false, nullptr},
  };
  Lines sent;
  for (const Case& c : cases) {
    shown_.clear();
    TPlayers target(3);
    target.CharId = c.Id;
    RequestAddFriend(&target, c.FromPopup);
    if (c.Shown) {
      EXPECT_EQ(shown_, Lines{c.Shown}) << c.Id;
    } else {
      EXPECT_TRUE(shown_.empty()) << c.Id;
      sent.push_back(net::Body(14, 2).u32(c.Id).take());
    }
  }
  EXPECT_EQ(Sent(), sent);
  EXPECT_EQ(FriendRequest.RequestPartner, 0u);
}

// The window's own rows: a delete button per friend on the page, its
// question, and the page arrows within the friends.
TEST_F(FriendTest, WindowRowsDeleteAfterAskingAndTurnPages) {
  HaveFriends(6);
  list_->Show();
  EXPECT_TRUE(list_->DeleteButtons[4]->Visible);
  list_->NextPage();
  list_->NextPage();
  EXPECT_EQ(list_->FriendPage, 1);
  EXPECT_TRUE(list_->DeleteButtons[1]->Visible) << "entry 6";
  EXPECT_FALSE(list_->DeleteButtons[2]->Visible);
  list_->DeleteFriendClick(1);
  EXPECT_EQ(question_.Text, "Remove friend? ");
  question_.CancelClick();
  EXPECT_TRUE(Sent().empty());
  list_->DeleteFriendClick(0);
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{net::Body(14, 4).u32(1005).take()}));
  list_->Paint();
  // Removals lower a page that no longer exists.
  Receive(fixtures::FriendRemovedBody(1006));
  EXPECT_EQ(list_->FriendPage, 1);
  Receive(fixtures::FriendRemovedBody(1005));
  EXPECT_EQ(list_->FriendPage, 0);
}

// --- The request question ------------------------------------------------------------

TEST_F(FriendTest, RequestDuringAMiniGameIsRefusedWithoutABox) {
  RuleCheckLinks().MiniGameRunning = [] { return true; };
  Receive(fixtures::FriendRequestBody(55));
  EXPECT_FALSE(question_.Showing);
  EXPECT_EQ(Sent(), (Lines{fixtures::FromHex("0E 03 37 00 00 00 02")}));
}

TEST_F(FriendTest, QuestionAnswersOnceByOkCancelOrTimeOut) {
  Known(55, "Zed");
  Receive(fixtures::FriendRequestBody(55));
  EXPECT_EQ(question_.Text, "Zed wants to add you as a friend.");
  question_.OkClick();
  Receive(fixtures::FriendRequestBody(55));
  question_.CancelClick();
  list_->Update();
  EXPECT_EQ(Sent(), (Lines{fixtures::FromHex("0E 03 37 00 00 00 01"),
                           fixtures::FromHex("0E 03 37 00 00 00 02")}));
  EXPECT_EQ(FriendRequest.RequestPartner, 0u);
}

// The time-out is measured across the tick count's wrap and answers once.
TEST_F(FriendTest, QuestionTimesOutAfterTenSecondsAcrossTheTickWrap) {
  net_.Clock.SetTicks(0xFFFFF000u);
  Receive(fixtures::FriendRequestBody(55));
  net_.Clock.Advance(9999);
  list_->Update();
  EXPECT_TRUE(Sent().empty());
  net_.Clock.Advance(1);
  list_->Update();
  list_->Update();
  EXPECT_EQ(Sent(), (Lines{fixtures::FromHex("0E 03 37 00 00 00 03")}));
  EXPECT_FALSE(question_.Showing);
  EXPECT_EQ(FriendRequest.RequestPartner, 55u) << "no reply keeps the partner";
}

TEST_F(FriendTest, AcceptingWithFiftyFriendsRefuses) {
  HaveFriends(50);
  Receive(fixtures::FriendRequestBody(55));
  question_.OkClick();
  EXPECT_EQ(shown_, (Lines{"Too many friends in list 2000"}));
  EXPECT_EQ(Sent(), (Lines{fixtures::FromHex("0E 03 37 00 00 00 02")}));
}

// --- The window's layouts, lists and state buttons -------------------------------------

// A guild of Count entries: 1 the leader, 2..4 the vice places, ids 500 + n.
TFriendListGuild GuildOf(int32_t count) {
  TFriendListGuild g;
  g.MemberCount = count;
  g.Members.resize(size_t(count) + 1);
  for (int32_t n = 1; n <= count; ++n) {
    g.Members[size_t(n)].Id = uint32_t(500 + n);
    g.Members[size_t(n)].Name = "M" + std::to_string(n);
  }
  for (size_t k = 1; k <= 4 && int32_t(k) <= count; ++k)
    g.OfficerIds[k] = uint32_t(500 + k);
  return g;
}

class FriendWindowTest : public FriendTest {
 protected:
  void SetUp() override {
    FriendTest::SetUp();
    LocalPlayer = &me_;
    FriendListLinks().Guild = [this] { return guild_; };
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    FriendTest::TearDown();
  }
  std::vector<bool> Shown(const std::array<TFq_FixedButton*, 5>& buttons) const {
    std::vector<bool> v;
    for (const TFq_FixedButton* b : buttons)
      v.push_back(b->Visible);
    return v;
  }
  TPlayer me_;
  TFriendListGuild guild_ = GuildOf(12);
};

// Rows, arrows, tabs and bottom buttons in both layouts and on both lists;
// a layout change keeps the window where it stands.
TEST_F(FriendWindowTest, LayoutsPlaceTheRowsArrowsTabsAndBottomButtons) {
  EXPECT_EQ(list_->Layout, 1) << "created in layout 1";
  EXPECT_EQ(list_->Left, 510);
  EXPECT_EQ(list_->Top, 0);
  struct Case {
    uint8_t Layout, Tab;
    const char* Picture;
    int32_t H, Arrows;
    bool Tabs;
    int32_t Mail0, Mail4, Delete0;
  };
  for (const Case& c : {Case{0, 0, "form_Mail", 414, 342, false, 44, 276, 69},
                        Case{1, 0, "form_Mailplus", 444, 368, true, 70, 302, 95},
                        Case{1, 1, "form_Mailplus", 444, 368, true, 95, 327, 95}}) {
    SCOPED_TRACE(std::to_string(c.Layout) + "/" + std::to_string(c.Tab));
    list_->SetPosition(100, 50);
    list_->SetLayout(c.Layout);
    list_->SelectListTab(c.Tab);
    EXPECT_EQ(list_->PictureName, c.Picture);
    EXPECT_EQ(list_->Width, 290);
    EXPECT_EQ(list_->Height, c.H);
    EXPECT_EQ(list_->Left, 100);
    EXPECT_EQ(list_->Top, 50);
    EXPECT_EQ(list_->RowOffset, c.Layout == 1 ? 26 : 0);
    EXPECT_EQ(list_->PrevButton->Top, c.Arrows);
    EXPECT_EQ(list_->NextButton->Top, c.Arrows);
    EXPECT_EQ(list_->PrevButton->Left, 74);
    EXPECT_EQ(list_->NextButton->Left, 189);
    EXPECT_EQ(list_->FriendTabButton->Visible, c.Tabs);
    EXPECT_EQ(list_->GuildTabButton->Visible, c.Tabs);
    EXPECT_EQ(list_->FriendTabButton->StayDown, c.Tab == 0) << "only the chosen tab is down";
    EXPECT_EQ(list_->GuildTabButton->StayDown, c.Tab == 1);
    EXPECT_EQ(list_->MailButtons[0]->Top, c.Mail0);
    EXPECT_EQ(list_->MailButtons[4]->Top, c.Mail4);
    EXPECT_EQ(list_->DeleteButtons[0]->Top, c.Delete0);
    EXPECT_EQ(list_->MailButtons[2]->Left, 200);
    EXPECT_EQ(list_->CloseButton->Left, 170);
    EXPECT_EQ(list_->CloseButton->Top, c.H - 44);
    const int32_t states[4] = {c.H - 44, c.H - 44, c.H - 69, c.H - 94};
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(list_->StateButtons[k]->Left, 40);
      EXPECT_EQ(list_->StateButtons[k]->Top, states[k]) << k;
    }
  }
}

// Show: layout 1 only inside a guild, the state list closed with button 0.
TEST_F(FriendWindowTest, ShowChoosesTheLayoutByTheGuildLeaderAndClosesTheStateList) {
  for (const uint32_t leader : {0u, 501u}) {
    SCOPED_TRACE(leader);
    FriendListLinks().GuildLeaderId = [leader] { return leader; };
    list_->Hide();
    list_->Show();
    list_->SelectStateClick(0);
    list_->Hide();
    list_->Show();
    EXPECT_EQ(list_->Layout, leader ? 1 : 0);
    EXPECT_EQ(list_->Height, leader ? 444 : 414);
    EXPECT_FALSE(list_->StateListOpen);
    EXPECT_EQ(Shown({list_->StateButtons[0], list_->StateButtons[1], list_->StateButtons[2],
                     list_->StateButtons[3], list_->CloseButton}),
              (std::vector<bool>{true, false, false, false, true}));
  }
}

// Button 0 opens the three choices alone; a choice closes them, sends the
// own state and gives button 0 its hint.
TEST_F(FriendWindowTest, StateButtonsOpenTheListAndSendTheChosenState) {
  RegisterOnlineStateRequest(net_.Connect.Builders);
  list_->Show();
  EXPECT_EQ(list_->StateButtons[0]->Hint, "Online");
  struct Case {
    int32_t K;
    uint8_t State;
    const char* Hint;
  };
  for (const Case& c : {Case{2, 1, "Close"}, Case{3, 2, "Busy"}, Case{1, 0, "Online"}}) {
    SCOPED_TRACE(c.K);
    net_.ClearSent();
    list_->StateButtons[0]->Press();
    EXPECT_TRUE(list_->StateListOpen);
    EXPECT_EQ(Shown({list_->StateButtons[0], list_->StateButtons[1], list_->StateButtons[2],
                     list_->StateButtons[3], list_->CloseButton}),
              (std::vector<bool>{false, true, true, true, true}));
    EXPECT_TRUE(Sent().empty());
    list_->StateButtons[size_t(c.K)]->Press();
    EXPECT_FALSE(list_->StateListOpen);
    EXPECT_EQ(Shown({list_->StateButtons[0], list_->StateButtons[1], list_->StateButtons[2],
                     list_->StateButtons[3], list_->CloseButton}),
              (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(list_->StateButtons[0]->Hint, c.Hint);
    EXPECT_EQ(OwnOnline().State, c.State);
    EXPECT_EQ(Sent(), (Lines{net::Body(5, 7).u8(c.State).take()}));
  }
}

// The guild list pages by the member count; page 0 opens with the header
// (no buttons), the own row has no mail button, no row a delete button; a
// click on a portrait whispers to the member.
TEST_F(FriendWindowTest, GuildListPagesByTheMemberCountAndWhispersToMembers) {
  TFq_InputBar bar;
  InputBar = &bar;
  me_.CharId = 506;
  HaveFriends(6);
  list_->Show();
  list_->NextPage();
  ASSERT_EQ(list_->FriendPage, 1);
  list_->SelectListTab(1);
  EXPECT_EQ(list_->GuildPage, 0);
  EXPECT_EQ(Shown(list_->MailButtons), (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(Shown(list_->DeleteButtons), (std::vector<bool>(5, false)));
  list_->NextPage();
  EXPECT_EQ(Shown(list_->MailButtons), (std::vector<bool>{true, false, true, true, true}))
      << "entries 5..9, 6 the player";
  list_->NextPage();
  list_->NextPage();
  EXPECT_EQ(list_->GuildPage, 2) << "12 members: pages 0..2";
  EXPECT_EQ(Shown(list_->MailButtons), (std::vector<bool>{true, true, true, false, false}));
  Known(511, "M11");                                     // a whisper needs a name
  list_->LeftButtonUp({}, 510 + 30, 41 + 58 + 26 + 10);  // row 1: entry 11
  EXPECT_EQ(bar.WhisperTarget, 511u);
  // Fewer members lower the page; the friend list kept its own.
  guild_ = GuildOf(4);
  list_->Refresh();
  EXPECT_EQ(list_->GuildPage, 0);
  list_->PrevPage();
  EXPECT_EQ(list_->GuildPage, 0);
  list_->SelectListTab(0);
  EXPECT_EQ(list_->FriendPage, 1);
  EXPECT_EQ(Shown(list_->DeleteButtons), (std::vector<bool>{true, true, false, false, false}));
  InputBar = nullptr;
}

// Mail to the whole guild: its button only for the leader and the vice
// leaders on the guild list; a lone member may not send; the others open
// the compose window for the ticked members.
TEST_F(FriendWindowTest, GuildMailIsForOfficersAndNeedsAnotherMember) {
  TFq_SendMailForm compose;
  SendMailForm = &compose;
  list_->Show();
  for (const auto& [own, shown] : {std::pair{501u, true}, {504u, true}, {505u, false}}) {
    SCOPED_TRACE(own);
    me_.CharId = own;
    list_->SelectListTab(1);
    EXPECT_EQ(list_->GuildMailButton->Visible, shown);
    list_->SelectListTab(0);
    EXPECT_FALSE(list_->GuildMailButton->Visible);
  }
  guild_ = GuildOf(4);
  for (size_t n = 2; n <= 4; ++n)
    guild_.Members[n].Id = 0;
  list_->MailAllGuildClick();
  EXPECT_EQ(shown_, (Lines{"Not allowed to send to all 2000"}));
  EXPECT_FALSE(compose.Visible);
  guild_.Members[3].Id = 503;
  list_->MailAllGuildClick();
  EXPECT_TRUE(compose.Visible);
  EXPECT_EQ(compose.RecipientKind, 3);
  SendMailForm = nullptr;
}

// The guild data turns a shown window to layout 1; a member who left
// refreshes only the guild list, one who joined either list; a hidden
// window stays as it is.
TEST_F(FriendWindowTest, GuildRepliesSwitchAndRefreshAShownWindow) {
  RegisterMailWindowMessages(net_.Connect.Handlers, net_.Connect.Builders);
  list_->SetLayout(0);
  Receive(fixtures::FromHex("27 02"));
  EXPECT_EQ(list_->Layout, 0) << "hidden";
  list_->Show();
  ASSERT_EQ(list_->Layout, 0);
  Receive(fixtures::FromHex("27 02"));
  EXPECT_EQ(list_->Layout, 1);
  // A refresh shows in the page of a list that shrank.
  HaveFriends(6);
  list_->NextPage();
  FriendCount = 4;
  list_->GuildMemberLeft();
  EXPECT_EQ(list_->FriendPage, 1) << "the friend list is not refreshed";
  list_->GuildMemberJoined();
  EXPECT_EQ(list_->FriendPage, 0);
  list_->SelectListTab(1);
  list_->NextPage();
  ASSERT_EQ(list_->GuildPage, 1);
  guild_ = GuildOf(3);
  list_->GuildMemberLeft();
  EXPECT_EQ(list_->GuildPage, 0);
}

// Back to the server list: all 51 entries, the game masters' one too.
TEST_F(FriendTest, ReturningToTheServerListClearsEveryEntry) {
  struct Steps final : registration::StepRegistry {
    std::map<std::string, registration::Action> Rows;
    void Register(std::string_view Key, registration::Action Run) override {
      Rows.emplace(std::string(Key), std::move(Run));
    }
  } back;
  RegisterSocialFormReturn(back);
  HaveFriends(50);
  list_->Refresh();
  ASSERT_EQ(FriendTable[0].Id, kGmCentreId);
  back.Rows.at("SocialState")();
  EXPECT_EQ(FriendCount, 0);
  for (const TFriendEntry& e : FriendTable)
    EXPECT_TRUE(e.Id == 0 && e.Name.empty());
}

}  // namespace
}  // namespace friend_list_test

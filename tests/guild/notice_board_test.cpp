// The notice boards with their dialogs against the real 82/x families: the
// list and text readers on cut and oversized bodies, paging and its caps,
// composing with its checks and the byte-exact post, opening a row by a
// click, the read dialog's buttons, the guild board's own replies and the
// author lookup.
#include "features/guild/notice_board.h"
#include "features/guild/notice_dialogs.h"
#include "features/guild/notice_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "features/guild/guild_members.h"
#include "features/social/mail_windows.h"
#include "fixtures/demo_notice_board.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_links.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace notice_board_test {
namespace {

using Lines = std::vector<std::string>;
using fixtures::NoticeRecord;

constexpr uint32_t kMe = 5000;
constexpr double kTime = 46'385.628'472'222'22;  // 2026/12/29 15:05:00

// Every notice carries the same time, so the requests that send a time back can be compared with
// Le64(kTime). The text is made from the id: id 5 gives "text of 5".
NoticeRecord Notice(int32_t id, int32_t author, std::string name, std::string title) {
  NoticeRecord n;
  n.Id = id;
  n.AuthorId = author;
  n.Name = std::move(name);
  n.Title = std::move(title);
  n.Text = "text of " + std::to_string(id);
  n.Time = kTime;
  return n;
}

// Ids and authors count up together while names and titles start at N1 and T1. Notices(3, 40)
// gives ids 40 to 42, authors 7000 to 7002 and names N1 to N3. The lists number their rows from 1,
// so element k lands in row k + 1.
std::vector<NoticeRecord> Notices(int32_t count, int32_t firstId = 1) {
  std::vector<NoticeRecord> all;
  for (int32_t k = 0; k < count; ++k)
    all.push_back(
        Notice(firstId + k, 7000 + k, "N" + std::to_string(k + 1), "T" + std::to_string(k + 1)));
  return all;
}

// Lowest byte first, zero bytes included: 258 becomes 02 01 00 00. Building the string from single
// characters keeps the zeros, which a plain C string would end at.
std::string Le32(uint32_t v) {
  return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Copies the eight bytes as they lie in memory, so the result is little-endian only when the tests
// run on a little-endian machine.
std::string Le64(double d) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &d, 8);
  return out;
}

// The message handlers find the windows through global pointers. The fixture owns one of each
// window and aims the globals at them, so a test can feed raw bodies in through Receive and read
// the effect straight from the members.
class NoticeBoardTest : public ::testing::Test {
 protected:
  // Level 10 is the lowest that passes the check in AddNew; a test that needs the refusal lowers
  // it itself. The guild member table is global too, so it is emptied before and after each test.
  void SetUp() override {
    me_.CharId = kMe;
    me_.SetAttribute(attr::kLevel, 10);
    LocalPlayer = &me_;
    NoticeBoardForm = &board_;
    OrgNoticeForm = &guild_;
    SendNoticeForm = &compose_;
    ReadNoticeForm = &read_;
    OrgSendNoticeForm = &guildCompose_;
    OrgReadNoticeForm = &guildRead_;
    ResetGuildMembers();
  }
  // The globals outlive the fixture, so they are cleared before its members are destroyed. The
  // word filter in ChatLinks must go as well: one test installs a lambda that refers to a local
  // variable of its own body, which no longer exists by now.
  void TearDown() override {
    ChatLinks() = {};
    NoticeBoardForm = nullptr;
    OrgNoticeForm = nullptr;
    SendNoticeForm = nullptr;
    ReadNoticeForm = nullptr;
    OrgSendNoticeForm = nullptr;
    OrgReadNoticeForm = nullptr;
    LocalPlayer = nullptr;
    ResetGuildMembers();
  }
  // The first byte selects the message family and the rest, starting with the minor, goes to its
  // handler. The body needs at least that first byte, because substr(1) throws on an empty one.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Reading also clears, so each expectation sees just the requests sent since the last call. A
  // check for an empty list therefore covers only the steps directly before it.
  Lines Sent() {
    Lines s = net_.Sent();
    net_.ClearSent();
    return s;
  }
  // The four bytes of a page request: family 82, the minor, the page and the board's kind. The
  // public board asks with minor 2 and kind 1, the guild board with minor 8 and kind 2.
  static std::string Page(uint8_t minor, uint8_t page, uint8_t kind) {
    return std::string{char(82), char(minor), char(page), char(kind)};
  }

  nettest::NetSession net_{[](net::Dispatcher& handlers, net::Composer& builders) {
    RegisterNoticeBoardMessages(handlers, builders);
  }};
  TPlayer me_;
  TNoticeBoardForm board_;
  TOrgNoticeForm guild_;
  TSendNoticeForm compose_;
  TReadNoticeForm read_;
  TOrgSendNoticeForm guildCompose_;
  TOrgReadNoticeForm guildRead_;
  Lines shown_;  // "text ms"
  // Text and duration are joined with a space so that one comparison checks both, as in "At the
  // last page 1300". shown_ is declared before the box and so outlives it.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// --- Reading the lists -----------------------------------------------------------------

TEST_F(NoticeBoardTest, AListFillsTenRowsCutsNamesAndTitlesAndKeepsOlderIds) {
  // A stale id in the last row, so that finding 10 there afterwards proves the list wrote it.
  board_.NoticeIds[10] = 99;
  std::vector<NoticeRecord> twelve = Notices(12);
  // 22 characters, of which a row keeps 14; the title below has 34, of which 30 stay.
  twelve[0].Name = "AVeryLongNameOfSixteen";
  twelve[0].Title = std::string(34, 't');
  Receive(fixtures::NoticeListBody(1, twelve));
  EXPECT_EQ(board_.Entries[1].Name, "AVeryLongNameO");
  EXPECT_EQ(board_.Entries[1].Title, std::string(30, 't'));
  EXPECT_EQ(board_.Entries[1].TimeText, "2026/12/29 15:05:00");
  EXPECT_EQ(board_.Entries[10].Name, "N10") << "rows beyond ten are dropped";
  EXPECT_EQ(board_.NoticeIds[10], 10);
  // Rows count from 1, so element 0 is never filled by a list.
  EXPECT_EQ(board_.Entries[0].Name, "");

  // Three notices: the rest of the rows empty, their ids kept.
  Receive(fixtures::NoticeListBody(1, Notices(3, 40)));
  EXPECT_EQ(board_.Entries[3].AuthorId, 7002);
  EXPECT_EQ(board_.NoticeIds[3], 42);
  EXPECT_EQ(board_.Entries[4].Name, "");
  // The 4 comes from the list of twelve before. A shorter list empties the name of a row beyond
  // its end but leaves the id, so an id alone does not show that a row is in use.
  EXPECT_EQ(board_.NoticeIds[4], 4);
}

TEST_F(NoticeBoardTest, BadListsEndWithWhatIsThere) {
  struct Case {
    const char* What;
    std::string Body;
    int32_t Rows;
  };
  const std::string two = fixtures::NoticeListBody(1, Notices(2));
  // A name length of 0xFFFFFFFF takes the rest of the body as the name.
  const std::string huge = "\x52\x01" + Le32(0xFFFFFFFFu) + "Ann";
  // A row counts once its name was read, so a body that ends inside the second record still gives
  // two. A zero name length ends the list even though two complete records follow it.
  const Case cases[] = {
      {"ends inside the second record", fixtures::NoticeListBody(1, Notices(2), 10), 2},
      {"a name length of 0 ends the list", two.substr(0, 2) + Le32(0) + two.substr(2), 0},
      {"nothing after the minor", "\x52\x01", 0},
      {"a length cut short", "\x52\x01\x03", 0},
      {"length past the body", huge, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Without this the rows of one case would be counted again in the next.
    board_.ClearEntries();
    Receive(c.Body);
    int32_t rows = 0;
    for (const TNoticeEntry& e : board_.Entries)
      rows += e.Name.empty() ? 0 : 1;
    EXPECT_EQ(rows, c.Rows);
  }
  // Still on the board from the last case, so the body with the huge length has to stay at the end
  // of the table.
  EXPECT_EQ(board_.Entries[1].Name, "Ann");
}

TEST_F(NoticeBoardTest, ANoticeTextWithLengthsPastTheBodyYieldsWhatIsThere) {
  const NoticeRecord n = Notice(5, 7001, "Ben", "Rope");
  std::string body = fixtures::NoticeTextBody(2, n);
  Receive(body);
  EXPECT_TRUE(read_.Visible);
  EXPECT_EQ(read_.TitleEditor->Text, "Rope");
  EXPECT_EQ(read_.TextMemo->Text, "text of 5\r") << "the memo ends its line";
  EXPECT_EQ(read_.TextAuthorId, 7001);
  read_.Hide();
  // The text length promises more than comes: what there is.
  body = "\x52\x02" + Le32(3) + "Ben" + Le32(4) + "Rope" + Le64(kTime) + Le32(0xFFFFFFF0u) +
         Le32(7001) + "cut";
  // The text length stands before the author id and the text comes last. The length promises
  // 0xFFFFFFF0 bytes, but only the three of "cut" follow, and those become the text.
  Receive(body);
  EXPECT_EQ(read_.TextMemo->Text, "cut\r");
}

// --- Paging ----------------------------------------------------------------------------

TEST_F(NoticeBoardTest, PageCountsFollowTheBoardsRowsAndAZeroCountIsOnePage) {
  struct Case {
    uint32_t Count;
    int32_t Public;
    int32_t Guild;
  };
  // Pages are the count divided by the rows of a page, rounded up and at least 1: ten rows on the
  // public board, six on the guild's. So 7 notices make 1 page and 2 pages. The largest count
  // guards the rounding: adding 9 to it in 32 bits would wrap to 8 and give no page at all.
  for (const Case c : {Case{0, 1, 1}, Case{6, 1, 1}, Case{7, 1, 2}, Case{10, 1, 2}, Case{11, 2, 2},
                       Case{0xFFFFFFFFu, 429'496'730, 715'827'883}}) {
    SCOPED_TRACE(c.Count);
    Receive(fixtures::NoticePageBody(4, c.Count, 3));
    Receive(fixtures::NoticePageBody(14, c.Count, 3));
    EXPECT_EQ(board_.PageCount, c.Public);
    EXPECT_EQ(guild_.PageCount, c.Guild);
    // The page in the reply is taken as it comes, even where the count allows fewer: with a count
    // of 0 there is 1 page and the current page is still 3.
    EXPECT_EQ(board_.CurrentPage, 3);
    EXPECT_EQ(board_.PageAsked, 3);
  }
}

TEST_F(NoticeBoardTest, ShowAsksPageOneAndPagingStaysInsideTheKnownPages) {
  board_.Show();
  EXPECT_EQ(Sent(), Lines{Page(2, 1, 1)});
  EXPECT_TRUE(board_.AddNewButton->Visible);
  // Before any count: "At the last page", nothing sent.
  board_.NextPage();
  EXPECT_EQ(Sent(), Lines{});
  EXPECT_EQ(shown_, Lines{"At the last page 1300"});
  // Page 1 previous asks page 1 again.
  board_.PrevPage();
  EXPECT_EQ(Sent(), Lines{Page(2, 1, 1)});
  Receive(fixtures::NoticePageBody(4, 25, 1));
  // Both steps come before any list has arrived, so paging has to count from the page last asked
  // for, 2 and then 3, and not from the page on display.
  board_.NextPage();
  board_.NextPage();
  EXPECT_EQ(Sent(), (Lines{Page(2, 2, 1), Page(2, 3, 1)}));
  board_.NextPage();
  EXPECT_EQ(Sent(), Lines{}) << "page 3 of 3 is the last";
  // 82/3 (the open answered by the count) steps back to the page before.
  Receive(fixtures::NoticePageBody(3, 25, 3));
  // The reply names page 3, which was also the page asked for, yet both fields end at 2.
  EXPECT_EQ(board_.PageAsked, 2);
  EXPECT_EQ(board_.CurrentPage, 2);
  board_.Refresh();
  EXPECT_EQ(Sent(), Lines{Page(2, 1, 1)});
  // Refresh sets the page back at once, without waiting for the reply.
  EXPECT_EQ(board_.CurrentPage, 1);
}

TEST_F(NoticeBoardTest, NextPageStopsAt25OnThePublicBoardAnd16OnTheGuilds) {
  // Far more pages than either cap, so that only the caps can stop the paging.
  board_.PageCount = guild_.PageCount = 1000;
  board_.PageAsked = 24;
  guild_.PageAsked = 15;
  for (int i = 0; i < 3; ++i) {
    board_.NextPage();
    guild_.NextPage();
  }
  EXPECT_EQ(board_.PageAsked, 25);
  EXPECT_EQ(guild_.PageAsked, 16);
  const Lines sent = Sent();
  // At the cap a step still sends its request: all three rounds send on both boards, and the later
  // ones ask for page 25 and page 16 again. The boards alternate, so the last two entries are the
  // third round.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[4], Page(2, 25, 1));
  EXPECT_EQ(sent[5], Page(8, 16, 2));
}

TEST_F(NoticeBoardTest, AddNewNeedsLevelTenAndGameMastersHaveNoButton) {
  me_.SetAttribute(attr::kLevel, 9);
  board_.AddNew();
  EXPECT_EQ(shown_, Lines{"Can't send until LV10 1300"});
  me_.SetAttribute(attr::kLevel, 10);
  board_.AddNew();
  guild_.AddNew();
  // Each inner brace is a string of three raw bytes: family, minor and kind. The guild board has
  // its own minor as well as its own kind.
  EXPECT_EQ(Sent(), (Lines{{82, 5, 1}, {82, 11, 2}}));
  me_.CharId = 150;  // a game master's account
  board_.Hide();
  board_.Show();
  EXPECT_FALSE(board_.AddNewButton->Visible);
}

// --- Composing -------------------------------------------------------------------------

TEST_F(NoticeBoardTest, ComposeChecksRefuseBeforeAnythingIsSent) {
  struct Case {
    const char* Title;
    const char* Text;
    const char* Shown;
  };
  // The filter answers true for a clean text. This one refuses whatever contains "darn", which is
  // enough to tell the title's check from the text's.
  ChatLinks().IsTextClean = [](const std::string& t) {
    return t.find("darn") == std::string::npos;
  };
  // Spaces alone count as blank in the title and in the text, and each of the two has its own
  // message. The filter is asked about both, so one case hides the word in each.
  const Case cases[] = {
      {"   ", "hello", "Can't be blank 1300"},
      {"Title", "  ", "Enter the text! 1300"},
      {"a darn title", "hello", "Don't swear! 2000"},
      {"Title", "darn it", "Don't swear! 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    shown_.clear();
    compose_.Show();
    compose_.TitleEditor->SetText(c.Title);
    compose_.TextMemo->Text = c.Text;
    compose_.SendNotice();
    EXPECT_EQ(shown_, Lines{c.Shown});
    // A refusal leaves the dialog open, so what was typed is not lost.
    EXPECT_TRUE(compose_.Visible);
    compose_.Hide();
  }
  EXPECT_EQ(Sent(), Lines{});
}

TEST_F(NoticeBoardTest, APostGoesOutByteExactWithTheTextsAsTypedAndCut) {
  // Collects each text the filter is given, in order, to show what it was asked about and when.
  Lines screened;
  ChatLinks().IsTextClean = [&screened](const std::string& t) {
    screened.push_back(t);
    return true;
  };
  compose_.Show();
  EXPECT_EQ(compose_.TextMemo->Top, 118);
  // 31 bytes: the filter sees the first 30.
  compose_.TitleEditor->Text = std::string(30, 'a') + "b";
  compose_.TextMemo->Text = " Hi ";
  compose_.SendNotice();
  // The title is screened before the text, and already cut to the length that is sent.
  EXPECT_EQ(screened.front(), std::string(30, 'a'));
  // The body is the title's length and bytes, the text's length and bytes, then the kind. The
  // spaces around "Hi" are sent as typed, which makes the text's length 4.
  EXPECT_EQ(Sent(), Lines{std::string("\x52\x01", 2) + Le32(30) + std::string(30, 'a') + Le32(4) +
                          " Hi " + "\x01"});
  EXPECT_FALSE(compose_.Visible);
  EXPECT_EQ(compose_.TextMemo->Text, "");

  guildCompose_.Show();
  guildCompose_.TitleEditor->SetText("Muster");
  guildCompose_.TextMemo->Text = "Nine";
  guildCompose_.SendNotice();
  // The guild's dialog sends the same layout under minor 7 and ends with kind 2.
  EXPECT_EQ(Sent(),
            Lines{std::string("\x52\x07", 2) + Le32(6) + "Muster" + Le32(4) + "Nine" + "\x02"});
}

TEST_F(NoticeBoardTest, Reply8OpensThePublicComposeOnlyForKind1) {
  for (const uint8_t kind : {uint8_t(0), uint8_t(1), uint8_t(3)}) {
    SCOPED_TRACE(int(kind));
    // Both dialogs are closed first, since one opened in an earlier round would otherwise still be
    // visible.
    compose_.Hide();
    guildCompose_.Hide();
    Receive(std::string{char(82), char(8), char(kind)});
    // Any other kind tested here, 0 as well as 3, opens the guild's dialog instead.
    EXPECT_EQ(compose_.Visible, kind == 1);
    EXPECT_EQ(guildCompose_.Visible, kind != 1);
  }
}

// --- Opening and reading ---------------------------------------------------------------

TEST_F(NoticeBoardTest, AClickOnARowOpensItsNoticeAndAnEmptyRowSendsNothing) {
  // A position away from the origin, so that the clicks below only hit when the board subtracts
  // its own place on the screen.
  board_.Left = 71;
  board_.Top = 107;
  Receive(fixtures::NoticeListBody(1, Notices(3, 60)));
  // Sets the current page to 1, which the request to open a notice carries after the id.
  Receive(fixtures::NoticePageBody(4, 3, 1));
  // Row 2 at its click rectangle's left edge, 8 px left of the highlight.
  board_.LeftButtonUp({}, 71 + 15, 107 + 94 + 20 + 5);
  const Lines sent = Sent();
  EXPECT_EQ(sent, Lines{std::string("\x52\x03", 2) + Le32(61) + Le32(1) + Le64(kTime) + "\x01"});
  // The author is remembered at the click, before the notice's text has arrived.
  EXPECT_EQ(read_.RowAuthorId, 7001);
  EXPECT_EQ(read_.AuthorName, "N2");
  board_.LeftButtonUp({}, 71 + 15 + 100, 107 + 94 + 20 * 5 + 5);  // row 6: empty
  board_.LeftButtonUp({}, 71 + 14, 107 + 94 + 5);                 // left of row 1
  EXPECT_EQ(Sent(), Lines{});
}

TEST_F(NoticeBoardTest, TheReadDialogsButtonsFollowAuthorGameMasterAndGuildOfficer) {
  struct Case {
    const char* What;
    uint32_t Me;
    int32_t Author;
    int32_t OwnSlot;  // the own member-table slot, 0 none
    bool Delete, DeleteGrey, Reply, ReplyGrey, GuildDelete;
  };
  // In the public dialog only the author and a game master can delete, and neither of them can
  // reply. The guild's dialog also looks at the player's slot in the member table: slot 5 still
  // gets the delete button, slot 6 does not.
  const Case cases[] = {
      {"the author", kMe, int32_t(kMe), 0, true, false, false, true, true},
      {"another player", kMe, 7001, 0, false, true, true, false, false},
      {"a game master", 150, 7001, 0, true, true, false, true, true},
      {"a vice leader", kMe, 7001, 5, false, true, true, false, true},
      {"an ordinary member", kMe, 7001, 6, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    me_.CharId = c.Me;
    // Drops the slot set by the case before; otherwise the player's id would stand in slots 5 and
    // 6 at once in the last case.
    ResetGuildMembers();
    if (c.OwnSlot != 0) GuildMembers[size_t(c.OwnSlot)].Id = c.Me;
    read_.Hide();
    guildRead_.Hide();
    NoticeRecord n = Notice(9, c.Author, "A", "T");
    Receive(fixtures::NoticeTextBody(2, n));
    Receive(fixtures::NoticeTextBody(12, n));
    EXPECT_EQ(read_.DeleteButton->Visible, c.Delete);
    EXPECT_EQ(read_.DeleteGrey->Visible, c.DeleteGrey);
    EXPECT_EQ(read_.ReplyButton->Visible, c.Reply);
    EXPECT_EQ(read_.ReplyGrey->Visible, c.ReplyGrey);
    EXPECT_EQ(guildRead_.DeleteButton->Visible, c.GuildDelete);
  }
}

TEST_F(NoticeBoardTest, DeleteSendsTheSelectionWithEachDialogsKind) {
  // The request takes its id, page and time from the board's selection, not from the dialog, so
  // both boards are given a different one here.
  board_.SelectedId = 61;
  board_.CurrentPage = 2;
  board_.SelectedTime = kTime;
  guild_.SelectedId = 802;
  guild_.CurrentPage = 1;
  guild_.SelectedTime = kTime;
  Receive(fixtures::NoticeTextBody(2, Notice(61, int32_t(kMe), "Ann", "Mine")));
  read_.DeleteButton->OnLeftUp();
  guildRead_.DeleteNotice();
  EXPECT_EQ(Sent(),
            (Lines{std::string("\x52\x04", 2) + Le32(61) + Le32(2) + Le64(kTime) + "\x01",
                   std::string("\x52\x0A", 2) + Le32(802) + Le32(1) + Le64(kTime) + "\x02"}));
  // The dialog closes as soon as the request is sent, without waiting for an answer.
  EXPECT_FALSE(read_.Visible);
}

TEST_F(NoticeBoardTest, AnAnswerByMailGoesToTheRowsAuthor) {
  TFq_SendMailForm mail;
  SendMailForm = &mail;
  read_.RowAuthorId = 7001;
  read_.AuthorName = "Ben";
  read_.ReplyByMail();
  EXPECT_TRUE(mail.Visible);
  // The kind tells the mail window where the author was picked: 4 from the public board, 1 from
  // the guild's.
  EXPECT_EQ(mail.RecipientKind, 4);
  EXPECT_EQ(mail.RecipientId, 7001u);
  EXPECT_EQ(mail.Caption, "Ben");
  EXPECT_EQ(read_.MailName, "Ben");
  guildRead_.RowAuthorId = 7004;
  guildRead_.AuthorName = "Lia";
  guildRead_.ReplyByMail();
  EXPECT_EQ(mail.RecipientKind, 1);
  EXPECT_EQ(mail.RecipientId, 7004u);
  // Hiding the board hides the mail window with the dialogs.
  board_.Show();
  // The mail window was last opened from the guild's dialog, and the public board's Hide closes it
  // all the same.
  board_.Hide();
  EXPECT_FALSE(mail.Visible);
  // TearDown does not clear this global, and the window it points to is a local of this test.
  SendMailForm = nullptr;
}

// --- Replies without a board -------------------------------------------------------------

TEST_F(NoticeBoardTest, RefusalsShowTheirTextsAndReply9ShowsTheBoard) {
  // Seven replies give five texts: 0 and 17 stand at the end as the minors that show nothing.
  for (const uint8_t minor : {5, 6, 7, 10, 16, 0, 17})
    Receive(std::string{char(82), char(minor)});
  EXPECT_EQ(shown_,
            (Lines{"Can't add. More than 3 posts 1300", "Guestbook is full. Unable to add 1300",
                   "No data. Update and check again 1300", "Swearing banned 1300",
                   "Can't delete this 1300"}));
  // This reply has no data beyond its minor. Showing the board then asks for page 1, as it does
  // when the player opens it.
  Receive(std::string{char(82), char(9)});
  EXPECT_TRUE(board_.Visible);
  EXPECT_EQ(Sent(), Lines{Page(2, 1, 1)});
}

// --- The guild board ---------------------------------------------------------------------

TEST_F(NoticeBoardTest, TheGuildBoardMatchesAuthorsAndItsCountReplyEmptiesTheRows) {
  GuildMembers[1].Id = kMe;
  GuildMembers[4].Id = 7001;
  std::vector<NoticeRecord> notices = {Notice(801, 7001, "Ben", "Rope"),
                                       Notice(802, 9999, "Gone", "Old"),
                                       Notice(803, int32_t(kMe), "Ann", "Muster")};
  Receive(fixtures::NoticeListBody(11, notices));
  // Each row holds the author's slot in the member table, or 0 when the author is not in it: 7001
  // sits in slot 4, 9999 in none and the player in slot 1. Element 0 is unused, as in the entries.
  EXPECT_EQ(guild_.AuthorIndexes, (std::array<uint8_t, 7>{0, 4, 0, 1, 0, 0, 0}));
  EXPECT_EQ(board_.Entries[1].Name, "") << "the public board is not touched";
  guild_.PageAsked = 3;
  guild_.PreviousPage = 2;
  // 13 notices at six rows a page make 3 pages. The page 3 in the reply is not kept: the board
  // goes back to PreviousPage, which is 2.
  Receive(fixtures::NoticePageBody(13, 13, 3));
  EXPECT_EQ(guild_.Entries[1].Name, "");
  EXPECT_EQ(guild_.AuthorIndexes, (std::array<uint8_t, 7>{}));
  EXPECT_EQ(guild_.PageCount, 3);
  EXPECT_EQ(guild_.PageAsked, 2);
  EXPECT_EQ(guild_.CurrentPage, 2);
  guild_.ResetPaging();
  EXPECT_EQ(guild_.PageAsked, 1);
  EXPECT_EQ(guild_.PageCount, 1);
  // After a reset the current page is 0 while the page to ask for is 1.
  EXPECT_EQ(guild_.CurrentPage, 0);
}

TEST_F(NoticeBoardTest, TheGuildPagesDoubleClickOpensItsRowAndAnErasedNoticeIsTold) {
  Receive(fixtures::NoticeListBody(
      11, {Notice(801, 7001, "Ben", "Rope"), Notice(802, 7002, "Lia", "Away")}));
  guild_.CurrentPage = 1;
  // Rows begin at x 20 and y 77, 65 px apart, and take clicks on 60 px. 77 + 65 + 59 is the last
  // pixel of row 2, while 77 + 60 falls into the 5 px gap after row 1.
  EXPECT_EQ(TOrgNoticeForm::PageRowAt(20, 77 + 65 + 59), 2);
  EXPECT_EQ(TOrgNoticeForm::PageRowAt(19, 77), 0);
  EXPECT_EQ(TOrgNoticeForm::PageRowAt(20, 77 + 60), 0) << "between two rows";
  guild_.OpenPageRow(2);
  guild_.OpenPageRow(3);  // empty
  // Sent by the client, minor 9 opens a guild notice; received, the same minor shows the public
  // board. The two directions number their messages separately.
  EXPECT_EQ(Sent(), Lines{std::string("\x52\x09", 2) + Le32(802) + Le32(1) + Le64(kTime) + "\x02"});
  EXPECT_EQ(guildRead_.RowAuthorId, 7002);

  // "Erased " and a 14-byte name are cut to 20 bytes together.
  Receive("\x52\x0F" + Le32(14) + "Fourteen_bytes" + Le32(4) + "Rope");
  // "Erased " has 7 bytes and the name 14, together 21, so the final "s" is lost. The title in
  // brackets is added after the cut.
  EXPECT_EQ(shown_, Lines{"Erased Fourteen_byte[Rope] message 2500"});
}

}  // namespace
}  // namespace notice_board_test

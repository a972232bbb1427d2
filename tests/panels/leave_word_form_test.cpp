/*
 * Drives the message board window from both sides: server replies are built as bodies with major
 * number 36 and dispatched through a test session, while button presses and direct calls play the
 * user. What the window sends is read back from Sent(), and the texts it shows from texts_. Busy
 * links the two directions: a post sets it to 2 and a delete to 1, further requests are held back
 * while it is not 0, and the server's answers set it back to 0. The list keeps names, times,
 * messages and looks as parallel columns, so the tests check that these grow and shrink together.
 */
#include "panels/leave_word_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/events/event_manage.h"
#include "fixtures/demo_rankings.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "panels/panel_links.h"
#include "panels/role_img_list.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace {

using Strings = std::vector<std::string>;
using Texts = std::vector<std::pair<std::string, int32_t>>;
using fixtures::BoardRecord;

// A new line with this id takes its name and look from player_ and not from WorldPlayers.
constexpr uint32_t kOwnId = 5'000;
constexpr double kTime = fixtures::RankingsScene::kBoardTime;

BoardRecord Line(const std::string& name, const std::string& text) {
  return {1, name, 3, 1, 444'444'444, 444'444'444, kTime, text};
}

// The messages are numbered from 0, so the first message left on the board tells how many lines
// were dropped from the top.
std::vector<BoardRecord> Lines(int32_t n, const std::string& name = "Ben") {
  std::vector<BoardRecord> out;
  for (int32_t i = 0; i < n; ++i)
    out.push_back(Line(name, "line " + std::to_string(i)));
  return out;
}

// The body carries the writer's id, the time and the text but no name, so the window has to look
// the name up itself.
std::string NewLine(uint32_t id, const std::string& text) {
  return fixtures::BodyWriter(36, 5).u32(id).f64(kTime).bytes(text).take();
}

std::string Cleared(uint16_t index) {
  return fixtures::BodyWriter(36, 6).u16(index).take();
}

// The window, the players and the event manager are reached through globals, so SetUp points them
// at the members and TearDown clears them before the members are destroyed. A pointer left set
// would dangle into the next test.
class Board : public ::testing::Test {
 protected:
  // The callback writes to texts_, which is constructed after timed_, so it must not run before
  // the constructor has finished.
  Board()
      : net_({RegisterLeaveWordMessages}),
        timed_([this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }) {}

  void SetUp() override {
    Xe_LeaveWordForm = &form_;
    WHumManage = &world_;
    LocalPlayer = &player_;
    EventManage = &events_;
    player_.CharId = kOwnId;
    player_.Name = "Ann";
    form_.Show();  // the buttons answer only a shown window
    // Stands in for the word filter: false refuses the text, here one that contains "curse".
    PanelLinks().CheckNameText = [](std::string_view text) {
      return text.find("curse") == std::string_view::npos;
    };
  }
  void TearDown() override {
    ResetPanelLinks();
    EventManage = nullptr;
    LocalPlayer = nullptr;
    WHumManage = nullptr;
    // The players added by InWorld sit in a global table that outlives the fixture; without this
    // call they would lend their names to a later test.
    FreeWorldPlayers();
    Xe_LeaveWordForm = nullptr;
  }

  // A true result means that the body was dispatched, not that its handler succeeded: a handler
  // that fails on a cut record still gives true and leaves its error in the log.
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  void Fill(const std::vector<BoardRecord>& records) {
    ASSERT_TRUE(Receive(fixtures::BoardLinesBody(records)));
  }
  Strings Names() const { return form_.List->Column3; }
  Strings Messages() const { return form_.List->Lines; }
  void InWorld(int32_t slot, uint32_t id, const std::string& name) {
    auto e = std::make_unique<TWorldPlayer>();
    e->Id = id;
    e->Name = name;
    WorldPlayers[size_t(slot)] = std::move(e);
  }
  std::vector<std::string> Sent() { return net_.Sent(); }

  nettest::NetSession net_;
  fixtures::RecordingTimedMsgBox timed_;
  Texts texts_;
  TWHumManage world_;
  TPlayer player_;
  TEventManage events_;
  TXe_LeaveWordForm form_;
};

TEST_F(Board, TheLinesReplyReplacesTheBoardWithItsColumnsInStep) {
  // Seven lines go in first, so leftovers would show if the next reply added to the list instead
  // of replacing it.
  Fill(Lines(7));
  // Eli's 70 characters come out cut to 60.
  std::vector<BoardRecord> records = {Line("Ben", "hello"), Line("Dora", ""),
                                      Line("Eli", std::string(70, 'x'))};
  records[0].BodyKind = 4;
  records[0].Look1 = 123'456'789;
  Fill(records);
  // The line without a message is left out with its columns.
  EXPECT_EQ(Messages(), (Strings{"hello", std::string(60, 'x')}));
  EXPECT_EQ(Names(), (Strings{"Ben", "Eli"}));
  EXPECT_EQ(form_.List->Column2, (Strings{"12/29 15:05", "12/29 15:05"}));
  ASSERT_EQ(form_.List->Looks.size(), 2u);
  EXPECT_EQ(form_.List->Looks[0].BodyKind, 4);
  EXPECT_EQ(form_.List->Looks[0].LookNumber1, 123'456'789);

  // More than the board keeps line by line: all of them.
  Fill(Lines(600));
  EXPECT_EQ(form_.List->Count(), 600);

  // A record cut short keeps the lines before it and logs the handler.
  net_.Log.Clear();
  ASSERT_TRUE(Receive(fixtures::BoardLinesBody(Lines(3), 3)));
  EXPECT_EQ(form_.List->Count(), 2);
  // The half-read record must leave no name behind, or the columns would be out of step from there
  // on.
  EXPECT_EQ(Names().size(), 2u);
  ASSERT_FALSE(net_.Log.Lines().empty());
  EXPECT_NE(net_.Log.Lines().back().find("In <procedure TXe_LeaveWordForm.RevAllLeaveWord>"),
            std::string::npos);
}

TEST_F(Board, ANewLineTakesTheWritersNameAndLookAndTheBoardKeepsFiveHundred) {
  InWorld(3, 7'002, "Ben");
  WorldPlayers[3]->Look[kLookBody] = 4;
  WorldPlayers[3]->LookDigits.fill(1);
  player_.BodyType = 3;
  player_.LookVariant = 2;
  player_.PattDigits.fill(4);
  // Digits 9 to 14 become 1 to 6 while the others stay 4. The first look number is then nine 4s,
  // and the second comes out as 123'456'123, the six digits followed by 123 again.
  for (size_t i = 9; i < 15; ++i)
    player_.PattDigits[i] = uint8_t(i - 8);  // 1..6

  Fill(Lines(12));
  form_.Show();
  form_.Busy = 2;
  ASSERT_TRUE(Receive(NewLine(kOwnId, "mine " + std::string(70, 'y'))));
  EXPECT_EQ(form_.Busy, 0);
  EXPECT_EQ(Names().back(), "Ann");
  // "mine " and the 70 characters make 75 bytes, so the cut to 60 applies to a single new line as
  // well.
  EXPECT_EQ(Messages().back().size(), 60u);
  const TRoleLook own = form_.List->Looks.back();
  EXPECT_EQ(own.BodyKind, 3);
  EXPECT_EQ(own.Figure, 2);
  EXPECT_EQ(own.LookNumber1, 444'444'444);
  EXPECT_EQ(own.LookNumber2, 123'456'123);
  // Twelve lines and the new one make 13, and five fit in view, so the top row becomes 8.
  EXPECT_EQ(form_.List->TopIndex, 13 - 5);  // the own line scrolls into view

  form_.List->TopIndex = 0;
  ASSERT_TRUE(Receive(NewLine(7'002, "his")));
  EXPECT_EQ(Names().back(), "Ben");
  EXPECT_EQ(form_.List->Looks.back().BodyKind, 4);
  EXPECT_EQ(form_.List->Looks.back().LookNumber1, 111'111'111);
  EXPECT_EQ(form_.List->TopIndex, 0);  // another's line does not scroll
  // An id that is neither the local player's nor in WorldPlayers still adds a line, under a fixed
  // name and with a default look.
  ASSERT_TRUE(Receive(NewLine(9'999, "who")));
  EXPECT_EQ(Names().back(), "Unknown");
  EXPECT_EQ(form_.List->Looks.back().BodyKind, 0);
  EXPECT_EQ(form_.List->Looks.back().LookNumber2, 444'444'444);

  Fill(Lines(500));
  ASSERT_TRUE(Receive(NewLine(7'002, "last")));
  EXPECT_EQ(form_.List->Count(), 500);
  EXPECT_EQ(Messages().front(), "line 1");
  EXPECT_EQ(Names().size(), 500u);
  EXPECT_EQ(form_.List->Column2.size(), 500u);
  EXPECT_EQ(form_.List->Looks.size(), 500u);
}

TEST_F(Board, AnOwnLookNumberBeyondThirtyTwoBitsIsTheHandlersLoggedError) {
  player_.PattDigits.fill(4);
  player_.PattDigits[0] = 99;  // "99" then eight "4"s: ten digits
  Fill(Lines(2));
  form_.Busy = 2;
  net_.Log.Clear();
  ASSERT_TRUE(Receive(NewLine(kOwnId, "mine")));
  EXPECT_EQ(form_.List->Count(), 2);
  // Busy is 0 although the handler failed, so the wait must be cleared before the look number is
  // worked out; otherwise the window would go on refusing requests.
  EXPECT_EQ(form_.Busy, 0);
  ASSERT_FALSE(net_.Log.Lines().empty());
  EXPECT_NE(net_.Log.Lines().back().find("RevLeaveWord>"), std::string::npos);
  // A digit above 9 writes two: 21 then eight more.
  const uint8_t fits[9] = {21, 4, 7, 4, 8, 3, 6, 4, 7};
  // The first array spells 2'147'483'647, the largest signed 32-bit number; this one ends in 8,
  // one past it, and throws.
  const uint8_t over[9] = {21, 4, 7, 4, 8, 3, 6, 4, 8};
  EXPECT_EQ(LookNumberOfDigits(fits, 9), 2'147'483'647);
  EXPECT_THROW(LookNumberOfDigits(over, 9), net::RangeError);
}

TEST_F(Board, PostingIsRefusedWhileBusyEmptyBannedOrWithThreeOwnLines) {
  struct Case {
    const char* what;
    uint8_t busy;
    std::string text;
    int32_t ownLines;
    Texts shown;
  };
  // Each case breaks one condition and meets the others, so the result belongs to that check. The
  // first two refuse without a text.
  const Case cases[] = {
      {"busy", 1, "hi", 0, {}},
      {"empty", 0, "", 0, {}},
      {"banned word", 0, "you curse", 0, {{"Illegal words in message", 2'000}}},
      {"three own lines", 0, "hi", 3, {{"3 messages at max", 3'000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BoardRecord> records = Lines(4);
    for (int32_t i = 0; i < c.ownLines; ++i)
      records.push_back(Line("Ann", "mine"));
    Fill(records);
    form_.Busy = c.busy;
    form_.MessageEdit->SetText(c.text);
    texts_.clear();
    net_.ClearSent();
    form_.PostButton->Press();
    EXPECT_EQ(texts_, c.shown);
    EXPECT_TRUE(Sent().empty());
    // A refusal must leave Busy as it was: raised without a request, it would wait for an answer
    // that does not come.
    EXPECT_EQ(form_.Busy, c.busy);
  }
  // Two own lines: the post goes out with the editor's bytes, which stay.
  std::vector<BoardRecord> records = {Line("Ann", "a"), Line("Ben", "b"), Line("Ann", "c")};
  // Ann has two lines, one below the limit of three, and Ben's does not count, so this post goes
  // through.
  Fill(records);
  form_.Show();
  form_.MessageEdit->SetText("Meet at noon");
  net_.ClearSent();
  form_.PostButton->Press();
  EXPECT_EQ(Sent(), Strings{fixtures::BodyWriter(36, 1).bytes("Meet at noon").take()});
  EXPECT_EQ(form_.Busy, 2);
  EXPECT_EQ(form_.MessageEdit->Text, "Meet at noon");
  // Nothing more until the answer.
  form_.PostButton->Press();
  // Closing is refused as well while the answer is pending, so the window stays visible and
  // Continue is not raised.
  form_.CloseWindow();
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(events_.Continue, 0);
}

TEST_F(Board, OnlyOwnLinesAreSelectedByAClickAndDeleted) {
  Fill({Line("Ben", "b"), Line("Ann", "a"), Line("Ann2", "c"), Line("Ann", "d")});
  form_.SelectOwnLine(0);
  EXPECT_EQ(form_.List->SelectedIndex, -1);
  form_.SelectOwnLine(2);  // a name that only starts like the own one
  EXPECT_EQ(form_.List->SelectedIndex, -1);
  form_.SelectOwnLine(3);
  EXPECT_EQ(form_.List->SelectedIndex, 3);
  // A click on another's line leaves the earlier selection standing instead of clearing it.
  form_.SelectOwnLine(0);
  EXPECT_EQ(form_.List->SelectedIndex, 3);

  form_.DeleteButton->Press();
  // The request counts lines from 1, so the selected row 3 goes out as 4.
  EXPECT_EQ(Sent(), Strings{fixtures::BodyWriter(36, 2).u16(4).take()});
  EXPECT_EQ(form_.Busy, 1);
  form_.DeleteButton->Press();
  EXPECT_EQ(Sent().size(), 1u);

  // The server's index counts from 0; a line before the selection moves
  // it up, the selected line clears it.
  ASSERT_TRUE(Receive(Cleared(0)));
  EXPECT_EQ(form_.Busy, 0);
  EXPECT_EQ(Names(), (Strings{"Ann", "Ann2", "Ann"}));
  // Row 3 has become row 2, so the selection still rests on the same message, "d".
  EXPECT_EQ(form_.List->SelectedIndex, 2);
  ASSERT_TRUE(Receive(Cleared(2)));
  EXPECT_EQ(form_.List->SelectedIndex, -1);
  EXPECT_EQ(Messages(), (Strings{"a", "c"}));
  EXPECT_EQ(form_.List->Looks.size(), 2u);

  // An index the board does not hold deletes nothing and still answers.
  form_.Busy = 1;
  ASSERT_TRUE(Receive(Cleared(2)));
  EXPECT_EQ(Messages(), (Strings{"a", "c"}));
  EXPECT_EQ(form_.Busy, 0);

  // A search may select another's line; the delete button ignores it.
  form_.FindEdit->SetText("Ann2");
  form_.FindButton->Press();
  EXPECT_EQ(form_.List->SelectedIndex, 1);
  net_.ClearSent();
  form_.DeleteButton->Press();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Board, PagesCountFiveLinesAndTheArrowsMoveTheTop) {
  struct Case {
    int32_t lines;
    int32_t top;
    uint8_t page, pages;
  };
  // Page counts round up: 6 lines make 2 pages and 600 make 120. With 12 lines, tops 3, 5 and 6
  // count as page 2, while top 7 brings the twelfth line into view and is page 3.
  const Case cases[] = {{0, 0, 0, 0},  {1, 0, 1, 1},  {5, 0, 1, 1},    {6, 0, 1, 2},
                        {6, 1, 2, 2},  {12, 0, 1, 3}, {12, 3, 2, 3},   {12, 5, 2, 3},
                        {12, 6, 2, 3}, {12, 7, 3, 3}, {600, 0, 1, 120}};
  for (const Case& c : cases) {
    Fill(Lines(c.lines));
    form_.List->TopIndex = c.top;
    form_.UpdatePages();
    EXPECT_EQ(form_.Page, c.page) << c.lines << " lines, top " << c.top;
    EXPECT_EQ(form_.PageCount, c.pages) << c.lines << " lines, top " << c.top;
  }
  Fill(Lines(12));
  form_.Show();  // the last page
  EXPECT_EQ(form_.List->TopIndex, 7);
  EXPECT_EQ(form_.Page, 3);
  form_.NextButton->Press();
  EXPECT_EQ(form_.Page, 3);
  form_.PreviousButton->Press();
  EXPECT_EQ(form_.List->TopIndex, 2);
  EXPECT_EQ(form_.Page, 2);
  // Five rows back from top 2 would be -3, so the top stops at 0.
  form_.PreviousButton->Press();
  EXPECT_EQ(form_.List->TopIndex, 0);
  EXPECT_EQ(form_.Page, 1);
  form_.PreviousButton->Press();
  EXPECT_EQ(form_.Page, 1);
  form_.NextButton->Press();
  EXPECT_EQ(form_.List->TopIndex, 5);
  // From top 5 seven lines remain. The top goes to 7 and not to 10, which would leave three rows
  // blank.
  form_.NextButton->Press();  // fewer than ten lines from the top: the end
  EXPECT_EQ(form_.List->TopIndex, 7);
  EXPECT_EQ(form_.Page, 3);
}

TEST_F(Board, TheForwardFindScrollsToTheNextWriterOrSaysNone) {
  std::vector<BoardRecord> records = Lines(20);
  records[2].Name = "Dora";
  records[9].Name = "Dora";
  // A search for "Dora" also finds this writer, so part of a name is enough here, whereas
  // selecting an own line needs the whole name.
  records[18].Name = "Dorazz";
  Fill(records);
  // Nothing while a request waits, nor without a name.
  form_.FindEdit->SetText("Dora");
  form_.Busy = 2;
  form_.FindButton->Press();
  form_.Busy = 0;
  form_.FindEdit->SetText("");
  form_.FindButton->Press();
  EXPECT_EQ(form_.List->SelectedIndex, -1);
  EXPECT_TRUE(texts_.empty());
  form_.FindEdit->SetText("Dora");
  form_.FindButton->Press();
  EXPECT_EQ(form_.List->SelectedIndex, 2);
  EXPECT_EQ(form_.List->TopIndex, 0);
  // Rows 0 to 4 are in view and the match is row 9, so the top moves to 5 and rows 5 to 9 show.
  form_.FindButton->Press();
  EXPECT_EQ(form_.List->SelectedIndex, 9);
  EXPECT_EQ(form_.List->TopIndex, 5);  // to the line after the last shown
  EXPECT_EQ(form_.Page, 2);
  // Fewer than six lines from the last shown row to the end: one at a time.
  form_.List->TopIndex = 12;
  // Rows 12 to 16 are in view. Two single steps bring row 18 in as the last one, so the top ends
  // at 14.
  form_.FindButton->Press();
  EXPECT_EQ(form_.List->SelectedIndex, 18);
  EXPECT_EQ(form_.List->TopIndex, 14);
  form_.FindButton->Press();
  EXPECT_EQ(texts_, (Texts{{"No messages found", 3'000}}));
  EXPECT_EQ(form_.List->SelectedIndex, -1);
  // From no selection the list starts at the top.
  form_.FindButton->Press();
  EXPECT_EQ(form_.List->SelectedIndex, 2);
  EXPECT_EQ(form_.List->TopIndex, 0);
}

TEST_F(Board, ADoubleClickWhispersToAWriterWhoIsOnline) {
  TFq_InputBar bar;
  InputBar = &bar;
  InWorld(2, 7'002, "Ben");
  Fill({Line("Ann", "a"), Line("Ben", "b"), Line("Cid", "c")});
  // Row 0 is the player's own line and Cid has no entry in WorldPlayers, so both are refused and
  // the target stays 0.
  form_.WhisperToWriter(0);
  form_.WhisperToWriter(2);
  EXPECT_EQ(texts_, (Texts{{"Can't self talk", 2'000}, {"Player offline, can't talk", 2'000}}));
  EXPECT_EQ(bar.WhisperTarget, 0u);
  form_.WhisperToWriter(1);
  EXPECT_EQ(bar.WhisperTarget, 7'002u);
  // The bar is a local of this test, so the global must let go of it before the test returns.
  InputBar = nullptr;
}

TEST_F(Board, RepliesShowTheBoardAndClearTheWait) {
  Fill(Lines(8));
  form_.Busy = 2;
  ASSERT_TRUE(Receive(fixtures::BodyWriter(36, 3).take()));
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(form_.Busy, 0);
  EXPECT_EQ(form_.List->TopIndex, 3);

  struct Case {
    uint8_t a, b;
    Texts shown;
  };
  // The text needs both bytes to match, 1 and then 7, but the wait ends in all three cases.
  const Case cases[] = {{1, 7, {{"Banned", 2'000}}}, {1, 6, {}}, {0, 7, {}}};
  for (const Case& c : cases) {
    texts_.clear();
    form_.Busy = 2;
    ASSERT_TRUE(Receive(fixtures::BodyWriter(36, 7).u8(c.a).u8(c.b).take()));
    EXPECT_EQ(form_.Busy, 0);
    EXPECT_EQ(texts_, c.shown) << int(c.a) << "," << int(c.b);
  }

  form_.CloseWindow();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(events_.Continue, 1);
}

TEST_F(Board, TheOwnLooksFollowTheLocalPlayersLookChanges) {
  Fill({Line("Ann", "a"), Line("Ben", "b")});
  // This id is not the local player's, so the call must change no row; Ben's still holds the
  // record's number at the end.
  form_.UpdateOwnLook1(7'002, 1);
  form_.UpdateOwnLook1(kOwnId, 111'222'333);
  form_.UpdateOwnLook2(kOwnId, 444'555'666);
  EXPECT_EQ(form_.List->Looks[0].LookNumber1, 111'222'333);
  EXPECT_EQ(form_.List->Looks[0].LookNumber2, 444'555'666);
  EXPECT_EQ(form_.List->Looks[1].LookNumber1, 444'444'444);
}

TEST(BoardTime, TwelveHourClockWithItsDesignator) {
  struct Case {
    double when;
    const char* text;
  };
  // Times are days with the time of day as the fraction: 46'023.5 is noon on 1/1, and 46'385 lies
  // 362 days later, on 12/29. The clock runs over 24 hours, so half past midnight is 00:30.
  const Case cases[] = {{kTime, "12/29 15:05"},
                        {46'385.0 + 0.5 / 24, "12/29 00:30"},
                        {46'023.5, "1/1 12:00"},
                        {46'023.0 + 9.0 / 24, "1/1 09:00"}};
  for (const Case& c : cases)
    EXPECT_EQ(BoardTimeText(c.when), c.text);
}

}  // namespace

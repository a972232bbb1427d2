// The jewel duel: its hall flow on 106/10, selecting and swapping cells, the
// swap, removal and fall stages, the time-out, the result and the replies
// that carry bad cells, kinds or results.
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/editor.h"
#include "minigames/touch/touch_form.h"
#include "minigames/touch/touch_main.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace touch_cases {

// Plays a whole match by feeding raw message bytes to Receive and comparing the bytes that come
// back in Sent(). Touch, U32 and Board build those messages. The fixture opens the hall, and
// InMatch then seats both players, starts the table, deals a board and draws until play begins.
// From there Step moves the clock and DrawMatch carries the stages on, so a test that checks a
// later stage has to alternate the two.
constexpr uint32_t kMe = 77;
constexpr uint32_t kOther = 88;

std::string Touch(std::initializer_list<int> tail) {
  std::string b = B({106, 10});
  for (int v : tail)
    b.push_back(char(uint8_t(v)));
  return b;
}

// The lowest byte goes first, so 258 becomes 2, 1, 0, 0.
std::string U32(uint32_t v) {
  return B({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

// A board whose cell (r, c) holds 1 + (r + c) % 6: no two neighbours alike.
std::string Board(int32_t BadCell = -1, uint32_t BadKind = 0) {
  // BadCell counts from 0 along the rows: 20 is row 3, column 7, and 48 is the last cell. The
  // default -1 matches no cell and leaves the board good.
  std::string b = Touch({8});
  for (int32_t i = 0; i < 49; ++i)
    b += U32(i == BadCell ? BadKind : uint32_t(1 + (i / 7 + 1 + i % 7 + 1) % 6));
  return b;
}

class TouchTest : public MiniGameTest {
 protected:
  // The message with type 44 has to come before Game<TTouchMain>(44), which looks up the game it
  // started. The window pointers are set before either of them.
  TouchTest() {
    me_.CharId = kMe;
    me_.Gold = 1000;
    AskMsgBox = &ask_;
    AskMsgBox2 = &ask2_;
    TimedMsgBox2 = &timed2_;
    TouchForm = &hall_;
    EXPECT_TRUE(Receive(B({57, 1, 44, 0, 0, 0})));
    game_ = frame_.Game<TTouchMain>(44);
    start_.StartClick(1);
  }
  // EndGame runs while the windows are still reachable. The pointers are cleared here because the
  // windows they point to are members, destroyed as soon as this body ends.
  ~TouchTest() override {
    frame_.EndGame();
    TouchForm = nullptr;
    TimedMsgBox2 = nullptr;
    AskMsgBox2 = nullptr;
    AskMsgBox = nullptr;
  }
  void Seat(int t, int s, uint32_t id) { EXPECT_TRUE(Receive(Touch({3, t, s}) + U32(id))); }
  // Both seated at table 2 and the match begun on a full board; the
  // countdown run out.
  void InMatch() {
    Seat(2, 1, kOther);
    Seat(2, 2, kMe);
    EXPECT_TRUE(Receive(Touch({5, 2})));
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(game_->InMatch);
    EXPECT_TRUE(Receive(Board()));
    for (int i = 0; i < 6; ++i) {
      Step(1000);
      game_->DrawMatch();
    }
    ASSERT_EQ(game_->Phase, TTouchMain::kPlaying);
    // Drops what entering the hall and starting the match sent, so that tests can compare the
    // whole of Sent().
    net_.ClearSent();
  }
  // Rows and columns count from 1. The two pixels keep the point off the cell's edge.
  void Click(int32_t row, int32_t col) {
    const TRect r = game_->CellRect(row, col);
    game_->MouseUp(1, 0, r.Left + 2, r.Top + 2);
  }
  int32_t Kind(int32_t row, int32_t col) const { return game_->Board[row][col].Kind; }
  // The request carries each coordinate in four bytes, while the server's swap answer uses single
  // bytes.
  std::string Swap(uint32_t r1, uint32_t c1, uint32_t r2, uint32_t c2) const {
    return Touch({5}) + U32(r1) + U32(c1) + U32(r2) + U32(c2);
  }

  TTouchForm hall_;
  TFq_TalkMsgFormPlus ask_, ask2_;
  TGy_TalkMsgFormPlus_2 timed2_;
  TTouchMain* game_ = nullptr;
};

TEST_F(TouchTest, TheRulesPageEntersTheHallAndTheStakeWindowSeatsThePlayer) {
  ASSERT_NE(game_, nullptr);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), Touch({1}));
  EXPECT_TRUE(hall_.Visible);
  net_.ClearSent();
  // This 4 and the 3 picked below return as the last two bytes of the seat request.
  hall_.SeatClick(4);
  hall_.Paint();
  ASSERT_TRUE(TouchAnte && TouchAnte->Visible);
  TouchAnte->Pick(3);
  TouchAnte->Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{Touch({3, 4, 3})});
  net_.ClearSent();
  hall_.Quit();
  EXPECT_EQ(Sent().back(), Touch({2}));
  EXPECT_FALSE(hall_.Visible);
}

// The player sits on seat 2 here, so the opponent has to be found on seat 1.
TEST_F(TouchTest, ATableStartsTheMatchWhenEitherSeatIsThePlayers) {
  Seat(6, 2, kMe);
  Seat(6, 1, kOther);
  EXPECT_TRUE(Receive(Touch({5, 6})));
  EXPECT_TRUE(game_->InMatch);
  EXPECT_EQ(hall_.Opponent, &game_->Figure(6, 1)) << "the other seat is the opponent";
  EXPECT_TRUE(Receive(Touch({5, 9})));
  EXPECT_TRUE(game_->Tables[9].InPlay) << "another table is only marked";
}

TEST_F(TouchTest, OnlyANeighbourOfTheFirstCellSendsTheSwap) {
  InMatch();
  struct Case {
    const char* Name;
    int32_t Row, Col;
    bool Sends;
  };
  for (const Case& c :
       {Case{"the same cell", 4, 4, false}, Case{"two apart", 4, 6, false},
        Case{"diagonal", 5, 5, false}, Case{"below", 5, 4, true}, Case{"left", 4, 3, true}}) {
    SCOPED_TRACE(c.Name);
    Click(4, 4);
    EXPECT_EQ(game_->ClickCount, 1);
    // A selected cell's mark holds its own kind, here 1 + 8 % 6 = 3; -1 means unmarked.
    EXPECT_EQ(game_->Board[4][4].Mark, Kind(4, 4));
    Click(c.Row, c.Col);
    if (c.Sends) {
      EXPECT_EQ(Sent(), std::vector<std::string>{Swap(4, 4, uint32_t(c.Row), uint32_t(c.Col))});
      EXPECT_EQ(game_->ClickCount, 2);
      Click(1, 1);
      EXPECT_EQ(Sent().size(), 1u) << "clicks wait for the answer";
      EXPECT_TRUE(Receive(Touch({10})));
      EXPECT_EQ(game_->ClickCount, 0) << "a refused swap allows a new first click";
      EXPECT_EQ(game_->Board[4][4].Mark, Kind(4, 4)) << "and leaves the mark as it was";
      // The refusal left the mark on. Left there, it would satisfy the next case's check of the
      // first click even if that click marked nothing.
      game_->Board[4][4].Mark = -1;
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(game_->ClickCount, 0);
      EXPECT_EQ(game_->Board[4][4].Mark, -1);
    }
    net_.ClearSent();
  }
}

TEST_F(TouchTest, ASwapAnimatesThenRemovesThenFallsWithTheRefillUntilSettled) {
  InMatch();
  Click(7, 1);
  Click(7, 2);
  // By the board's formula a is 3, b is 4 and top is 3.
  const int32_t a = Kind(7, 1), b = Kind(7, 2), top = Kind(1, 1);
  // The answer gives each cell with its new kind. The removal and refill messages below arrive
  // before any frame is drawn, so the stages have to run in turn from stored data.
  EXPECT_TRUE(Receive(Touch({6, 7, 1, b, 7, 2, a})));
  EXPECT_EQ(game_->CurrentStage, TTouchMain::kSwap);
  // Row 7 column 1 is removed (combo 2); the refill's column 1 holds a 5
  // in row 7.
  std::string marks = Touch({7, 2});
  for (int32_t i = 0; i < 49; ++i)
    marks.push_back(char(i == 42 ? 0 : 1));
  // Index 42 is 6 * 7 + 0, which is row 7, column 1. A 0 marks a removed cell and a 1 a kept one.
  EXPECT_TRUE(Receive(marks));
  std::string refill = Touch({9});
  for (int32_t i = 0; i < 49; ++i)
    refill.push_back(char(i == 42 ? 5 : 0));
  EXPECT_TRUE(Receive(refill));
  game_->DrawMatch();
  Step(200);
  game_->DrawMatch();
  EXPECT_EQ(game_->CurrentStage, TTouchMain::kRemoval);
  EXPECT_EQ(game_->FirstRow, 0) << "the swapped cells are forgotten";
  game_->DrawMatch();
  EXPECT_EQ(Kind(7, 1), -1) << "the removed cell empties";
  Step(300);
  game_->DrawMatch();
  EXPECT_EQ(game_->CurrentStage, TTouchMain::kFall);
  for (int32_t k = 0; k < 7; ++k) {
    Step(200);
    game_->DrawMatch();
  }
  EXPECT_EQ(Kind(2, 1), top) << "column 1 fell by one row";
  EXPECT_EQ(Kind(1, 1), 5) << "and the refill fed its top";
  EXPECT_EQ(Kind(7, 2), a);
  EXPECT_EQ(game_->CurrentStage, TTouchMain::kIdle);
  // Sent() is compared whole, so a second report from the extra frames of the loop above would
  // fail here.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Swap(7, 1, 7, 2), Touch({7})}))
      << "the settled board is reported once";
}

TEST_F(TouchTest, AFallStepCountsAMoveForAnEmptyCellNothingCanFill) {
  InMatch();
  for (int32_t i = 1; i <= 7; ++i)
    game_->Board[i][3].Kind = -1;
  game_->Refill = {};
  game_->FallStep();
  EXPECT_TRUE(Sent().empty()) << "an empty column is not settled";
  // The refill lies above the board: its row 7 feeds row 1, so one step brings the 2 in.
  game_->Refill[7][3] = 2;
  game_->FallStep();
  EXPECT_EQ(Kind(1, 3), 2);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TouchTest, TheTimeOutGoesOnceAndOnlyWithNoSelection) {
  InMatch();
  Click(3, 3);
  game_->TimeLeft = 0;
  game_->Update();
  EXPECT_TRUE(Sent().empty()) << "a selection holds it back";
  // A second click on the same cell drops the selection, which lets the time-out go.
  Click(3, 3);
  game_->Update();
  game_->Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{Touch({8})});
  EXPECT_EQ(game_->ClickCount, 3);
}

TEST_F(TouchTest, TheResultShowsOnceNoStageRunsAndTheHallReturns) {
  InMatch();
  // The 3 in the message is kept as ResultByte 1.
  EXPECT_TRUE(Receive(Touch({11, 3})));
  game_->DrawMatch();
  EXPECT_EQ(game_->ResultByte, 1);
  EXPECT_EQ(game_->Phase, TTouchMain::kResultShown);
  Step(3001);
  game_->DrawMatch();
  EXPECT_FALSE(game_->InMatch);
  EXPECT_EQ(Kind(4, 4), -1) << "the reset clears the board";
}

TEST_F(TouchTest, BadCellsKindsAndResultsDropTheMessage) {
  InMatch();
  const TTouchMain::TGrid before = game_->Board;
  // The cells break the range 1 to 7 with row 0 and column 8; the kinds 9, 7 and 0 lie outside 1
  // to 6. The last two messages carry results that are not accepted.
  for (const std::string& bad :
       {Touch({6, 0, 1, 2, 1, 2, 3}), Touch({6, 1, 8, 2, 1, 2, 3}), Touch({6, 1, 1, 9, 1, 2, 3}),
        Board(20, 7), Board(48, 0), Touch({11, 1}), Touch({11, 9})}) {
    Receive(bad);
    EXPECT_EQ(game_->CurrentStage, TTouchMain::kIdle);
    EXPECT_EQ(game_->Phase, TTouchMain::kPlaying);
  }
  for (int32_t i = 1; i <= 7; ++i)
    for (int32_t j = 1; j <= 7; ++j)
      EXPECT_EQ(game_->Board[i][j].Kind, before[i][j].Kind);
  std::string refill = Touch({9});
  refill.append(49, char(7));
  Receive(refill);
  EXPECT_EQ(game_->Refill[7][1], 0);
  // Either outcome passes, a refused message or an accepted one that starts no stage.
  EXPECT_FALSE(Receive(Touch({6, 1, 1})) && game_->CurrentStage != TTouchMain::kIdle)
      << "a short swap result changes nothing";
  EXPECT_EQ(game_->CurrentStage, TTouchMain::kIdle);
}

}  // namespace touch_cases
}  // namespace minitest

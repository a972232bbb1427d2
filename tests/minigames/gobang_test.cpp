// Five in a row: the hall's list, stakes and seats, the stake window and its
// refusals, the start question, moves on the board and the turn bar, the
// end with its blinking row and the return to the hall, and the server's
// bad indexes.
#include <string>
#include <utility>
#include <vector>

#include "actors/human.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/gobang/gobang_form.h"
#include "minigames/gobang/gobang_game.h"
#include "net/body_writer.h"
#include "platform/clipboard.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// The two character ids in play: kMe is the player under test, kBen is the other one. Both are
// wider than a byte, so messages that carry them need a u32 field.
constexpr uint32_t kMe = 5000;
constexpr uint32_t kBen = 7002;

// A dialogue box that records its timed texts and still asks its questions.
class RecordingBox : public TFq_TalkMsgFormPlus {
 public:
  // A call with ms 0 is a question and goes on to the real box, so Visible, Text and OkClick work
  // as in play. A text with a duration is just stored in Timed and the box stays closed, so a
  // notice can't cover a question that a test is about to answer.
  void ShowMessage(const std::string& text, int32_t ms, bool modal, bool indent) override {
    if (ms == 0) return TFq_TalkMsgFormPlus::ShowMessage(text, ms, modal, indent);
    Timed.emplace_back(text, ms);
  }
  Shown Timed;
};

// Builds a 57, 11 body whose fields are single bytes: the first is the sub-command, the rest its
// arguments. Each int is cut to 8 bits, so a count or an id must be written through net::Body
// instead.
std::string Five(std::initializer_list<int> fields) {
  net::Body b(57, 11);
  for (int f : fields)
    b.u8(uint8_t(f));
  return b.take();
}

// The server's message that puts a character on a place of a table: sub-command 3, table, place,
// then the id as four bytes.
std::string Sit(int table, int place, uint32_t id) {
  return net::Body(57, 11).u8(3).u8(uint8_t(table)).u8(uint8_t(place)).u32(id).take();
}

// Runs a real gobang game of type 18 against a hall form and two message boxes owned by the
// fixture. The globals are set before the start message creates the game, and game_ is borrowed
// from the frame, so it must not be used once the game has ended.
class GobangTest : public MiniGameTest {
 protected:
  GobangTest() {
    GobangForm = &form_;
    AskMsgBox = &ask_;
    AskMsgBox2 = &ask2_;
    me_.Id = kMe;
    me_.Gold = 1000;
    me_.Name = "Ann";
    EXPECT_TRUE(Receive(B({57, 1, 18, 0, 0, 0})));
    game_ = RunningGobang();
  }
  // The order matters: the game ends while the form and the boxes still exist and the globals
  // still point at them. The members die after this body, and the frame belongs to the base class,
  // so leaving the end to the frame would free the game after its form.
  ~GobangTest() override {
    frame_.EndGame();
    AskMsgBox2 = nullptr;
    AskMsgBox = nullptr;
    GobangForm = nullptr;
  }

  // Keeps the sent bodies that start with 57, 11 and carry a sub-command, in sending order. Frame
  // messages such as the reported result are left out, so tests can count the game's own traffic.
  std::vector<std::string> FiveSent() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() >= 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 11) out.push_back(s);
    return out;
  }
  // The player opens table 1 with a stake of 50, Ben joins, the question is
  // answered and the server starts the game: the player plays black.
  void SeatAndStart() {
    // Leaves the player on place 1 and Ben on place 2 of table 1. Two bodies go out on the way:
    // {3, 1, 1} for table 1 with stake code 1 (50 gold) when the amount is confirmed, and {4} when
    // the question is answered. An ASSERT that fails here ends this helper, not the calling test.
    form_.SitClick(1);
    ASSERT_EQ(form_.StakeWindowOpen, 1);
    form_.Ante->Pick(50);
    form_.Ante->Confirm();
    ASSERT_TRUE(Receive(Sit(1, 1, kMe)));
    ASSERT_TRUE(Receive(Sit(1, 2, kBen)));
    ASSERT_TRUE(ask_.Visible) << "Start the game?";
    ask_.OkClick();
    ASSERT_TRUE(Receive(Five({5, 1})));
    ASSERT_EQ(game_->TableView, 1);
  }
  // One pass of the main loop: time moves first, so the update, the drawing and the hall's paint
  // all see the new tick.
  void Frame(uint32_t ms = 30) {
    Step(ms);
    game_->Update();
    game_->Draw();
    form_.Paint();
  }
  // Columns and rows count from 1. Cells are 24 pixels wide from x 134 and y 121, and the 5 puts
  // the click inside the cell: column 3 gives 134 + 48 + 5 = 187.
  static int CellX(int column) { return 134 + 24 * (column - 1) + 5; }
  static int CellY(int row) { return 121 + 24 * (row - 1) + 5; }

  TGobangForm form_;
  RecordingBox ask_;
  RecordingBox ask2_;
  TGobang* game_ = nullptr;
};

TEST_F(GobangTest, TheHallSeatsTheStakeAndTheStartGoOutAsTheServerExpects) {
  ASSERT_NE(game_, nullptr);
  GameStartForm->ShowPage(18);
  GameStartForm->StartClick(1);
  EXPECT_TRUE(form_.Visible) << "Start shows the hall";
  // The list carries a 16-bit count and then the ids. Slots count from 1, so the second id lands
  // in slot 2.
  ASSERT_TRUE(Receive(net::Body(57, 11).u8(1).u16(2).u32(kMe).u32(kBen).take()));
  EXPECT_EQ(game_->PlayerSlotOf(kBen), 2);
  ASSERT_TRUE(Receive(Five({2, 2, 2})));
  EXPECT_EQ(form_.TableFields[2].Stake->Text, "100");
  ASSERT_TRUE(Receive(Five({7, 2, 9})));
  EXPECT_EQ(form_.TableFields[2].Stake->Text, "100") << "an unknown stake code changes nothing";
  SeatAndStart();
  // The whole traffic in order: {1} comes from Start on the rules page, the other two from
  // SeatAndStart.
  EXPECT_EQ(FiveSent(), (std::vector<std::string>{Five({1}), Five({3, 1, 1}), Five({4})}));
  EXPECT_EQ(game_->Tables[1].Colour, 1);
  EXPECT_EQ(game_->Tables[1].Stake, 1);
  EXPECT_EQ(form_.OpponentFigure, game_->Figure(1, 2));
  EXPECT_EQ(game_->Figure(1, 2)->Kind, 1) << "the other player stands as a player's figure";
  EXPECT_EQ(ask2_.Timed.back().first, "Chess has begun");
  for (int t = 1; t <= 16; ++t)
    EXPECT_FALSE(form_.TableFields[size_t(t)].Sit->Visible) << t;
}

TEST_F(GobangTest, JoiningAStakedTableAsksAndASecondSitPressClosesTheStakeWindow) {
  ASSERT_TRUE(Receive(Sit(2, 1, kBen)));
  // Stake code 3 is 200 gold, the amount the question must name.
  ASSERT_TRUE(Receive(Five({2, 2, 3})));
  form_.SitClick(2);
  ASSERT_TRUE(ask2_.Visible);
  EXPECT_EQ(ask2_.Text.find("Betting here200gold. Want to join?") != std::string::npos, true)
      << ask2_.Text;
  ask2_.OkClick();
  EXPECT_EQ(form_.MyTable, 2);
  EXPECT_EQ(FiveSent().back(), Five({3, 2, 0})) << "the joining seat keeps the client's own code";
  // Puts the player back to no table by hand, since the seat just taken would otherwise carry over
  // into the stake window part.
  form_.MyTable = 0;
  form_.SitClick(5);
  ASSERT_EQ(form_.StakeWindowOpen, 1);
  const size_t sent = FiveSent().size();
  form_.SitClick(6);
  EXPECT_EQ(form_.StakeWindowOpen, 0);
  EXPECT_EQ(form_.ChosenTable, 5) << "the press only closes the window";
  EXPECT_EQ(FiveSent().size(), sent);
}

TEST_F(GobangTest, StakesBeyondTheGoldAreRefusedAndTheAmountIsKeptInRange) {
  // Table 2 asks more than the player carries: refused, and the sit buttons
  // of tables 2 and 3 come back 1300 ms later.
  ASSERT_TRUE(Receive(Sit(2, 1, kBen)));
  // Table 2's stake code 1 is 50 gold, 10 more than the player now has.
  me_.Gold = 40;
  ASSERT_TRUE(Receive(Five({2, 2, 1})));
  form_.SitClick(2);
  EXPECT_EQ(told_.back(), (std::pair<std::string, int32_t>{"Not enough money!", 1200}));
  EXPECT_FALSE(form_.TableFields[3].Sit->Visible);
  // The wait has to be exceeded, not just reached: after exactly 1300 ms the buttons are still
  // hidden, and one more millisecond shows them.
  Step(1300);
  form_.Paint();
  EXPECT_FALSE(form_.TableFields[3].Sit->Visible);
  Step(1);
  form_.Paint();
  EXPECT_TRUE(form_.TableFields[3].Sit->Visible);
  // Here the upper end is tested: winning 50 would bring the gold to 10,000,040, so Pick refuses
  // and the amount field stays at 0, padded with blanks to six characters.
  me_.Gold = 9'999'990;
  form_.Ante->Pick(50);
  EXPECT_EQ(told_.back().first, "Money won't be able to pay off");
  EXPECT_EQ(form_.Ante->Amount->Text, "     0");

  // Typed amounts: above 500 and below 0 are put back, nothing is sent.
  me_.Gold = 1000;
  form_.SitClick(1);
  struct TCase {
    const char* Typed;
    const char* After;
    bool Sent;
    int32_t Code;
  };
  // Out-of-range numbers are corrected in the field and need a second confirm. Text that is no
  // number counts as 0, which is in range, so "abc" is sent with code 0 and stays as typed; "200"
  // becomes code 3.
  const TCase cases[] = {{"900", "500", false, 0},
                         {"-3", "0", false, 0},
                         {"abc", "abc", true, 0},
                         {"200", "200", true, 3}};
  for (const TCase& c : cases) {
    // Chosen table and open window are set again for each row, so every Confirm starts from the
    // same state whatever the previous one did to them.
    form_.ChosenTable = 1;
    form_.StakeWindowOpen = 1;
    form_.Ante->Amount->SetText(c.Typed);
    const size_t before = FiveSent().size();
    form_.Ante->Confirm();
    EXPECT_EQ(form_.Ante->Amount->Text, c.After) << c.Typed;
    EXPECT_EQ(FiveSent().size(), before + (c.Sent ? 1 : 0)) << c.Typed;
    EXPECT_EQ(game_->Tables[1].Stake, c.Code) << c.Typed;
  }
  // Leading blanks are accepted because the amount field pads its number with them; a blank
  // between digits makes the whole text count as 0.
  EXPECT_EQ(StakeNumber("   500"), 500);
  EXPECT_EQ(StakeNumber("5 0"), 0);
}

TEST_F(GobangTest, ATableHeldByAnotherCannotBeOpenedAndAnEmptyOtherPlaceStopsTheStart) {
  form_.SitClick(1);
  // Ben sits down while the stake window is already open, so the check has to happen in Confirm
  // and not just when the window opens.
  ASSERT_TRUE(Receive(Sit(1, 2, kBen)));
  form_.Ante->Confirm();
  EXPECT_EQ(ask2_.Timed.back().first, "Players started");
  EXPECT_EQ(form_.MyTable, 0);
  EXPECT_TRUE(FiveSent().empty());
  // Sub-command 4 empties a place, here place 2 of table 1. The player then sits alone, and the
  // start is refused for the missing opponent.
  ASSERT_TRUE(Receive(Five({4, 1, 2})));
  ASSERT_TRUE(Receive(Sit(1, 1, kMe)));
  game_->ConfirmStart();
  EXPECT_EQ(ask2_.Timed.back().first, "Player left");
  EXPECT_TRUE(FiveSent().empty());
  // Without the table's stake in gold, the start is refused.
  ASSERT_TRUE(Receive(Sit(1, 2, kBen)));
  // Code 4 is a stake of 500, written straight into the table. With 100 gold the start is refused,
  // with exactly 500 it goes out.
  game_->Tables[1].Stake = 4;
  me_.Gold = 100;
  game_->ConfirmStart();
  EXPECT_EQ(told_.back().first, "Not enough money!");
  EXPECT_TRUE(FiveSent().empty());
  me_.Gold = 500;
  game_->ConfirmStart();
  EXPECT_EQ(FiveSent(), std::vector<std::string>{Five({4})}) << "the stake exactly in gold";
}

TEST_F(GobangTest, MovesGoOutOnlyForAFreeCellOnTheOwnTurn) {
  SeatAndStart();
  const size_t before = FiveSent().size();
  // Four edges of the input: the wrong button, x 133 just before the board's first pixel at 134,
  // and y 121 + 360 = 481, the first pixel below row 15.
  frame_.MouseDown(1, 0, CellX(3), CellY(3));  // the right button
  frame_.MouseDown(0, 0, 133, CellY(3));       // left of the board
  frame_.MouseDown(0, 0, CellX(1), 121 + 15 * 24);
  EXPECT_EQ(FiveSent().size(), before);
  frame_.MouseDown(0, 0, CellX(3), CellY(4));
  ASSERT_EQ(FiveSent().size(), before + 1);
  // A cell number counts down the columns from 0: column 3, row 4 is (3 - 1) * 15 + (4 - 1) = 33.
  // The board array is indexed from 1, so the same cell is Board[3][4].
  EXPECT_EQ(FiveSent().back(), Five({5, 2 * 15 + 3}));
  frame_.MouseDown(0, 0, CellX(5), CellY(5));
  EXPECT_EQ(FiveSent().size(), before + 1) << "waiting for the server";
  ASSERT_TRUE(Receive(Five({6, 1, 1, 33})));
  EXPECT_EQ(game_->Board[3][4], 1);
  EXPECT_EQ(game_->Tables[1].Waiting, 1) << "the own colour keeps the player waiting";
  // Colour 2 plays cell 34, which is column 3, row 5. The opponent's move hands the turn over:
  // Waiting clears and the beep counter is set for a new countdown.
  ASSERT_TRUE(Receive(Five({6, 1, 2, 34})));
  EXPECT_EQ(game_->Tables[1].Waiting, 0);
  EXPECT_EQ(game_->BeepCounter, 2);
  EXPECT_EQ(game_->LastMoveX, 134 + 48);
  EXPECT_EQ(game_->LastMoveY, 121 + 96);
  // Waiting is 0 at this point, so it is the stone on cell 33 that stops the click and not the
  // turn check.
  frame_.MouseDown(0, 0, CellX(3), CellY(4));
  EXPECT_EQ(FiveSent().size(), before + 1) << "an occupied cell";
  EXPECT_EQ(game_->Tables[1].Waiting, 0);
}

TEST_F(GobangTest, TheTurnBarBeepsOnItsLastSegmentsAndStops) {
  SeatAndStart();
  // An opponent's move at cell 0 starts the player's turn and with it the 20 second timer.
  ASSERT_TRUE(Receive(Five({6, 1, 2, 0})));
  std::vector<std::pair<uint32_t, int32_t>> counters;
  for (uint32_t ms = 0; ms <= 21'000; ms += 500) {
    game_->DrawTurnTimer();
    // The counter is read after drawing and before the clock moves, so entry i belongs to i * 500
    // ms: entry 30 is 15 s, where ceil(5) div 2 = 2 matches the counter and lowers it to 1.
    counters.emplace_back(ms, game_->BeepCounter);
    Step(500);
  }
  // n = ceil(20 - s) div 2: 2 from 15 s, 1 from 17 s, 0 from 19 s, each
  // beeping once; on 0 the counter wraps to 2 and the timer stops.
  const std::pair<size_t, int32_t> expected[] = {{29, 2}, {30, 1}, {33, 1},
                                                 {34, 0}, {37, 0}, {38, 2}};
  for (const auto& [at, counter] : expected)
    EXPECT_EQ(counters[at].second, counter) << at * 500 << " ms";
  EXPECT_EQ(counters.back().second, 2) << "no beep once stopped";
  EXPECT_EQ(game_->TurnStart, 0);
}

TEST_F(GobangTest, TheWinningRowBlinksThenTheResultShowsAndTheTableIsLeft) {
  SeatAndStart();
  // Five black stones in row 8 of columns 1 to 5: the cells 7, 22, 37, 52 and 67, which the end
  // message then names as the winning row.
  for (int c = 0; c < 5; ++c)
    ASSERT_TRUE(Receive(Five({6, 1, 1, c * 15 + 7})));
  ASSERT_TRUE(Receive(Five({6, 2, 1, 7, 22, 37, 52, 67})));
  EXPECT_EQ(game_->ResultText, "You Win ");
  const size_t before = FiveSent().size();
  // (time from the end, whether the row shows)
  const std::pair<uint32_t, bool> steps[] = {{400, true},   {700, false}, {1200, true},
                                             {1700, false}, {2200, true}, {2700, false},
                                             {3200, true},  {4900, true}};
  uint32_t at = 0;
  // Times count from the end message, so each frame advances by the difference to the previous
  // one. The first and last stones of the row are checked, as they must vanish and return
  // together.
  for (const auto& [ms, shown] : steps) {
    Frame(ms - at);
    at = ms;
    EXPECT_EQ(game_->Board[1][8] == 1, shown) << ms;
    EXPECT_EQ(game_->Board[5][8] == 1, shown) << ms;
  }
  EXPECT_EQ(game_->SoundPending, 0);
  EXPECT_EQ(FiveSent().size(), before);
  // The result stays up until about 5 s: at 4900 ms nothing has been sent, at 5100 ms the table is
  // left with {6}.
  Frame(5100 - at);
  EXPECT_EQ(FiveSent().size(), before + 1);
  EXPECT_EQ(FiveSent().back(), Five({6}));
  EXPECT_EQ(game_->TableView, 0);
  EXPECT_TRUE(form_.TableFields[1].Sit->Visible);
  Frame();
  EXPECT_EQ(FiveSent().size(), before + 1) << "left once";

  for (const auto& [colour, text] :
       {std::pair<int, const char*>{0, "Draw Game"}, {2, "You Lose"}}) {
    // The table has been left by now, so the player's colour is set again before each end message.
    // Winner 0 is a draw, and winner 2 is a loss for colour 1.
    game_->Tables[1].Colour = 1;
    ASSERT_TRUE(Receive(Five({6, 2, colour, 7, 22, 37, 52, 67})));
    EXPECT_EQ(game_->ResultText, text);
  }
}

TEST_F(GobangTest, LosingThePlaceAtTheTableLeavesItWithTheEscapeText) {
  SeatAndStart();
  // Empties place 1 of table 1, the player's own. MyTable clears with the message, while the
  // notice and the {6} are checked after the next frame.
  ASSERT_TRUE(Receive(Five({4, 1, 1})));
  EXPECT_EQ(form_.MyTable, 0);
  Frame();
  EXPECT_EQ(told_.back(), (std::pair<std::string, int32_t>{" has escaped!", 1200}));
  EXPECT_EQ(FiveSent().back(), Five({6}));
  EXPECT_EQ(game_->TableView, 0);
}

TEST_F(GobangTest, IndexesOutsideTheHallAreDroppedAndTheIdTableIsBounded) {
  // Tables run from 1 to 16, places are 1 and 2, and cells run from 0 to 224, so 225 and 230 lie
  // past the board. The list also holds a seat message whose id is cut to one byte and a move with
  // colour 7.
  const std::string bad[] = {Sit(0, 1, kBen),      Sit(17, 1, kBen),
                             Sit(1, 3, kBen),      Five({4, 17, 1}),
                             Five({5, 0}),         Five({2, 40, 1}),
                             Five({6, 1, 2, 225}), Five({6, 2, 1, 1, 2, 3, 4, 230}),
                             Five({3, 1, 1, 7}),   Five({6, 1, 7, 10})};
  // The return value of Receive is ignored: what counts is that none of these bodies changes the
  // tables, the board or the end flag.
  for (const std::string& b : bad)
    Receive(b);
  for (int t = 0; t <= 16; ++t) {
    EXPECT_EQ(game_->Tables[size_t(t)].Place1, 0) << t;
    EXPECT_EQ(game_->Tables[size_t(t)].Running, 0) << t;
  }
  EXPECT_EQ(game_->Board, decltype(game_->Board){});
  EXPECT_EQ(game_->Ended, 0);
  // A list longer than its body stops at the body's end; the 1501st id
  // finds no slot.
  ASSERT_TRUE(Receive(net::Body(57, 11).u8(1).u16(3).u32(11).take()));
  EXPECT_EQ(game_->Ids[1], 11u);
  EXPECT_EQ(game_->Ids[2], 0u);
  net::Body full(57, 11);
  full.u8(1).u16(1501);
  for (uint32_t id = 1; id <= 1501; ++id)
    full.u32(1000 + id);
  ASSERT_TRUE(Receive(full.take()));
  // New ids are added behind those already listed. Slot 1 still holds 11, so 1001 goes to slot 2
  // and slot 1500 gets 2499; the last ids of the list are dropped.
  EXPECT_EQ(game_->Ids[1500], 2499u);
  EXPECT_FALSE(game_->InHall(2501));
  ASSERT_TRUE(Receive(Sit(3, 1, 2501)));
  EXPECT_EQ(game_->Figure(3, 1)->CharId, 2501u) << "an unlisted player sits with a blank look";
}

// The game keeps its texts as BIG5 bytes, so they are converted before being compared with the
// readable literals.
std::string Utf8(const std::string& big5) {
  return platform::CodePageToUtf8(big5, "BIG5");
}

TEST_F(GobangTest, TheHallsOwnTextsAreBig5) {
  EXPECT_EQ(Utf8("\xAA\xB1\xAE\x61:"), "玩家:");
  EXPECT_EQ(Utf8(form_.Ante->OkButton->Caption), "確認");
  EXPECT_EQ(Utf8(form_.Ante->CancelButton->Caption), "關閉");
}

TEST_F(GobangTest, ClosingTheHallReportsAndLeaves) {
  form_.Show();
  form_.CloseButton->OnLeftDown();
  EXPECT_FALSE(form_.Visible);
  // The last two bodies are compared, result 0 first and the hall's {2} after it. The size check
  // comes before them because size() - 2 would wrap on a shorter list.
  const std::vector<std::string> sent = Sent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], B({57, 1, 0}));
  EXPECT_EQ(sent.back(), Five({2}));
}

}  // namespace
}  // namespace minitest

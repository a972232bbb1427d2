// The water duel: the hall's list, seats and stake window, the seat and
// start replies, the match's placements, time-out and results, and the
// replies that carry bad tables, cells or pieces.
#include <string>
#include <vector>

#include "actors/human.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/editor.h"
#include "minigames/frame/stake_hall.h"
#include "minigames/water/water_form.h"
#include "minigames/water/water_main.h"
#include "net/field_reader.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

constexpr uint32_t kMe = 77;
constexpr uint32_t kOther = 88;

// Builds a message of major 106, minor 11, whose third byte selects the action. Each later value
// is cut to one byte. A number can mean one thing when sent and another when received: 4 sent asks
// for the start, while 4 received empties a seat.
std::string Water(std::initializer_list<int> tail) {
  std::string b = B({106, 11});
  for (int v : tail)
    b.push_back(char(uint8_t(v)));
  return b;
}

// Puts the low byte first, so 1501 becomes DD 05 00 00.
std::string U32(uint32_t v) {
  return B({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

// The fixture installs the windows in their globals before the opening message creates the game,
// and sets the player's id and gold, which seat and stake checks compare against. Whatever the
// start click sends is cleared, so each test sees only its own traffic. On the way out the game
// ends while the globals are still set, because ending it hides the hall.
class WaterTest : public MiniGameTest {
 protected:
  WaterTest() {
    me_.CharId = kMe;
    me_.Gold = 1000;
    AskMsgBox = &ask_;
    AskMsgBox2 = &ask2_;
    TimedMsgBox2 = &timed2_;
    WaterForm = &hall_;
    EXPECT_TRUE(Receive(B({57, 1, 41, 0, 0, 0})));
    game_ = frame_.Game<TWaterMain>(41);
    start_.StartClick(1);
    net_.ClearSent();
  }
  ~WaterTest() override {
    frame_.EndGame();
    WaterForm = nullptr;
    TimedMsgBox2 = nullptr;
    AskMsgBox2 = nullptr;
    AskMsgBox = nullptr;
  }
  water::TAnteForm& Ante() { return *water::AnteForm; }
  void Seat(int t, int s, uint32_t id) { EXPECT_TRUE(Receive(Water({3, t, s}) + U32(id))); }
  // Both seated at table 1 and the match begun; the countdown run out.
  void InMatch() {
    // Own seat comes first, since the reply for it selects the table.
    Seat(1, 1, kMe);
    Seat(1, 2, kOther);
    EXPECT_TRUE(Receive(Water({5, 1})));
    // The countdown advances inside DrawMatch, so the clock is stepped and drawn in turn rather
    // than moved six seconds in one go.
    for (int i = 0; i < 6; ++i) {
      Step(1000);
      game_->DrawMatch();
    }
    // A failing ASSERT_EQ returns from this helper only; the calling test carries on.
    ASSERT_EQ(game_->Phase, TWaterMain::kPlaying);
    net_.ClearSent();
  }
  void Click(int32_t row, int32_t col) {
    // Two pixels inside the cell's top left corner, so the click can't land on a border.
    const TRect r = game_->CellRect(row, col);
    game_->MouseDown(1, 0, r.Left + 2, r.Top + 2);
  }

  TWaterForm hall_;
  TFq_TalkMsgFormPlus ask_, ask2_;
  TGy_TalkMsgFormPlus_2 timed2_;
  TWaterMain* game_ = nullptr;
};

TEST_F(WaterTest, TheRulesPageStartEntersTheHall) {
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(hall_.Visible);
  EXPECT_TRUE(Receive(B({57, 1, 41, 0, 0, 0})) && Receive(B({57, 2})));
  EXPECT_FALSE(hall_.Visible) << "the end of the game hides the hall";
}

TEST_F(WaterTest, TheHallListRecordsIdsOnceUpToItsSlots) {
  // The count is two bytes, low byte first: DD 05 is 0x05DD, or 1501. Slots are numbered from 1,
  // so id 1500 takes the last one and id 1501 finds none.
  std::string many = Water({1}) + B({0xDD, 0x05});  // 1501 ids
  for (uint32_t id = 1; id <= 1501; ++id)
    many += U32(id);
  EXPECT_TRUE(Receive(many));
  EXPECT_TRUE(game_->Hall.Contains(1500));
  EXPECT_FALSE(game_->Hall.Contains(1501)) << "no slot is left";
  EXPECT_EQ(game_->HallSlotOf(7), 7) << "an id met again keeps its slot";
  THallPlayers short_;
  const std::string body = B({1, 1, 5, 0}) + U32(9) + U32(10);  // count 5, two ids
  // Offsets count the major byte, which this body lacks, so offset 3 is the count 5. The ids run
  // out after two, and reading stops there with both kept.
  net::Reader in(body, 3);
  short_.Add(in);
  EXPECT_TRUE(short_.Contains(9) && short_.Contains(10));
  // An id not yet listed gets the next free slot, here the third.
  EXPECT_EQ(short_.SlotOf(11), 3);
}

// A click only changes StakeWindowFlag; the window itself follows at the next Paint. The second
// click closes it even though it names another table, and no request goes out either way.
TEST_F(WaterTest, ASeatOfAnEmptyTableOpensTheStakeWindowAndASecondCloses) {
  hall_.SeatClick(5);
  EXPECT_EQ(hall_.StakeWindowFlag, 1);
  hall_.Paint();
  EXPECT_TRUE(Ante().Visible);
  hall_.SeatClick(9);
  EXPECT_EQ(hall_.StakeWindowFlag, 0);
  hall_.Paint();
  EXPECT_FALSE(Ante().Visible);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(WaterTest, JoiningAWaitingPlayerSendsTheHeldStakeWithoutTheWindow) {
  Seat(3, 1, kOther);
  // The waiting player has already fixed the stake, so its code 2 is sent as the last byte after
  // table 3.
  game_->Tables[3].Stake = 2;
  hall_.SeatClick(3);
  EXPECT_EQ(Sent(), std::vector<std::string>{Water({3, 3, 2})});
  EXPECT_EQ(hall_.StakeWindowFlag, 0);
  EXPECT_EQ(hall_.SelectedTable, 3);
}

TEST_F(WaterTest, TheStakeWindowPicksWhatTheGoldAllowsAndConfirmsItsCode) {
  // With 99 gold, code 2 is too dear and leaves the field at 0, while code 1, which is 50, fits.
  // The field holds its amount right-aligned in six characters.
  me_.Gold = 99;
  hall_.SeatClick(4);
  Ante().Pick(2);
  EXPECT_EQ(told_, (Shown{{"Not enough money!", 1200}}));
  EXPECT_EQ(Ante().AmountField->Text, "     0");
  Ante().Pick(1);
  EXPECT_EQ(Ante().AmountField->Text, "    50");
  Ante().Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{Water({3, 4, 1})});
  EXPECT_EQ(game_->Tables[4].Stake, 1);
  EXPECT_EQ(hall_.StakeWindowFlag, 0);
  net_.ClearSent();
  struct Case {
    const char* Text;
    std::string Sent;
    const char* After;
  };
  // Text that isn't a number counts as 0 and is sent as code 0, with the field left alone. An
  // amount outside 0 to 500 is instead corrected in the field and nothing is sent, so 600 turns
  // into 500 and the player has to confirm again.
  for (const Case& c :
       {Case{"     0", Water({3, 4, 0}), "     0"}, Case{"abc", Water({3, 4, 0}), "abc"},
        Case{"   600", "", "500"}, Case{"    -5", "", "0"}}) {
    Ante().AmountField->SetText(c.Text);
    Ante().Confirm();
    EXPECT_EQ(Sent(),
              c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent})
        << c.Text;
    EXPECT_EQ(Ante().AmountField->Text, c.After) << c.Text;
    net_.ClearSent();
  }
}

TEST_F(WaterTest, OnlyTheFirstSeatedIsAskedToStartAndCancelLeaves) {
  Seat(2, 1, kOther);
  Seat(2, 2, kMe);
  EXPECT_FALSE(ask_.Visible) << "the second to sit is not asked";
  // Sitting first at table 6 moves the selection there, and the question waits until the second
  // seat is filled.
  Seat(6, 1, kMe);
  EXPECT_EQ(hall_.SelectedTable, 6);
  Seat(6, 2, kOther);
  ASSERT_TRUE(ask_.Visible);
  EXPECT_EQ(ask_.Text, "Start the game?");
  ask_.CancelClick();
  // Declining sends the leave request, not just a closed window.
  EXPECT_EQ(Sent(), std::vector<std::string>{Water({6})});
  // The seat reply is repeated to bring the question back for the other answer.
  Seat(6, 2, kOther);
  ask_.OkClick();
  EXPECT_EQ(Sent().back(), Water({4}));
}

TEST_F(WaterTest, ReturnAsksByTheStakeLabel) {
  hall_.SelectedTable = 1;
  struct Case {
    const char* Label;
    const char* Question;
  };
  // The label's text decides the question: "0" means no bet is at risk, any other amount here
  // warns of losing it. Cancelling sends nothing.
  for (const Case& c :
       {Case{"0", "Sure back to lobby?"}, Case{"50", "Leaving will lose bet!\nBack to lobby?"}}) {
    hall_.StakeLabels[1]->Text = c.Label;
    hall_.ReturnClick();
    EXPECT_EQ(ask_.Text, c.Question);
    ask_.CancelClick();
  }
  EXPECT_TRUE(Sent().empty());
  hall_.StakeLabels[1]->Text = "";
  hall_.ReturnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Water({6})}) << "an empty label leaves at once";
}

TEST_F(WaterTest, TheMoneyPauseHidesSeatsTwoAndThreeForAWhile) {
  // The price is read from the label, 500 against 100 gold. The refusal hides seats 2 and 3
  // although table 9 was clicked.
  hall_.StakeLabels[9]->Text = "500";
  me_.Gold = 100;
  hall_.SeatClick(9);
  EXPECT_FALSE(hall_.SeatButtons[2]->Visible || hall_.SeatButtons[3]->Visible);
  EXPECT_EQ(told_, (Shown{{"Not enough money!", 1200}}));
  // Set after the seats were hidden, so it can only affect whether seat 3 comes back.
  game_->Tables[3].InPlay = 1;
  // The pause must be exceeded, not just reached: at 1300 ms the seats stay hidden, at 1301 ms the
  // next Paint restores them.
  Step(1300);
  hall_.Paint();
  EXPECT_FALSE(hall_.SeatButtons[2]->Visible);
  Step(1);
  hall_.Paint();
  EXPECT_TRUE(hall_.SeatButtons[2]->Visible);
  EXPECT_FALSE(hall_.SeatButtons[3]->Visible) << "table 3 is in play";
}

TEST_F(WaterTest, RepliesOutsideTheTablesAndSeatsAreDropped) {
  // Table 0, tables from 17 up and seat 3 are out of range. Receive still returns true, as such
  // replies are ignored rather than treated as failures.
  for (const std::string& bad :
       {Water({3, 17, 1}) + U32(kOther), Water({3, 1, 3}) + U32(kOther), Water({4, 20, 1}),
        Water({5, 17}), Water({2, 0, 1}), Water({2, 17, 1})})
    EXPECT_TRUE(Receive(bad));
  for (const THallTable& t : game_->Tables)
    EXPECT_EQ(t.Seat1 | t.Seat2 | t.InPlay, 0u);
  // Stake code 3 stands for 200, and the label shows the amount, not the code.
  EXPECT_TRUE(Receive(Water({7, 5, 3})));
  EXPECT_EQ(hall_.StakeLabels[5]->Text, "200");
  EXPECT_TRUE(Receive(Water({2, 5, 9})));
  EXPECT_EQ(hall_.StakeLabels[5]->Text, "200") << "an unknown code leaves the label";
  EXPECT_TRUE(Receive(Water({})) && Receive(Water({1})));
}

TEST_F(WaterTest, PlacementsGoOutOnlyInPlayOnTheBoard) {
  Seat(1, 1, kMe);
  Seat(1, 2, kOther);
  EXPECT_TRUE(Receive(Water({5, 1})));
  EXPECT_EQ(game_->InMatch, 1);
  EXPECT_FALSE(hall_.SeatButtons[1]->Visible);
  Click(0, 0);
  EXPECT_TRUE(Sent().empty()) << "not during the countdown";
  for (int i = 0; i < 6; ++i) {
    Step(1000);
    game_->DrawMatch();
  }
  ASSERT_EQ(game_->Phase, TWaterMain::kPlaying);
  net_.ClearSent();
  Click(3, 6);
  // Row and column travel as four bytes each.
  EXPECT_EQ(Sent(), std::vector<std::string>{Water({5}) + U32(3) + U32(6)});
  net_.ClearSent();
  game_->MouseDown(1, 0, 5, 5);
  EXPECT_TRUE(Sent().empty()) << "outside the cells";
  // Action 14 marks the player as finished: the same click that was sent a moment ago is now
  // ignored while the phase waits for the opponent.
  EXPECT_TRUE(Receive(Water({14})));
  Click(3, 6);
  EXPECT_TRUE(Sent().empty()) << "after finishing";
  EXPECT_EQ(game_->Waiting, 1);
}

TEST_F(WaterTest, TheTimeOutGoesWhenTimeIsUpThenOncePerSecond) {
  InMatch();
  // A match lasts 60 seconds, so 59 of them leave 1.
  Step(59'000);
  game_->Update();
  EXPECT_EQ(game_->TimeLeft, 1);
  Step(1'000);
  game_->Update();
  EXPECT_EQ(game_->TimeLeft, 0);
  EXPECT_TRUE(Sent().empty()) << "the frame that reaches 0 only counts";
  // The first Update after 0 sends the time-out, and the second falls in the same millisecond and
  // is held back. Another goes out once a full 1000 ms have passed, so 999 is too early.
  game_->Update();
  game_->Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{Water({7})});
  Step(999);
  game_->Update();
  EXPECT_EQ(Sent().size(), 1u);
  Step(1);
  game_->Update();
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_TRUE(Receive(Water({13, 2, 0})));
  Step(5'000);
  game_->Update();
  EXPECT_EQ(Sent().size(), 2u) << "the result ends it";
}

TEST_F(WaterTest, TheBoardTakesPlacementsWaterAndLooks) {
  InMatch();
  // Five piece kinds in queue order, then the inlet and the outlet. The fifth kind lands in
  // Queue[4].
  const std::string deal =
      Water({8}) + U32(1) + U32(2) + U32(3) + U32(4) + U32(5) + U32(10) + U32(6);
  EXPECT_TRUE(Receive(deal));
  EXPECT_EQ(game_->Queue[4].Kind, 5);
  EXPECT_EQ(game_->Inlet, 10);
  EXPECT_EQ(game_->Outlet, 6);
  EXPECT_TRUE(Receive(Water({9, 0})));
  for (const auto& row : game_->Board)
    for (const auto& c : row)
      EXPECT_EQ(c.Kind, 0) << "a refused placement changes nothing";
  // After the accepting 1 come row 2, column 3 and kind 11, then a whole new queue, which replaces
  // the old one.
  EXPECT_TRUE(Receive(Water({9, 1}) + U32(2) + U32(3) + U32(11) + U32(5) + U32(4) + U32(3) +
                      U32(2) + U32(1)));
  EXPECT_EQ(game_->Board[2][3].Kind, 11);
  EXPECT_EQ(game_->Queue[0].Kind, 5);
  // The wet value is read from offset 10: byte 11 alone makes 256.
  EXPECT_TRUE(Receive(Water({10}) + U32(2) + U32(3) + B({1, 0, 0})));
  EXPECT_EQ(game_->Board[2][3].Wet, 256);
  // Update picks the picture by the cell's kind, and a wet value other than 1 still selects the
  // wet set.
  game_->WetPictures[11] = 42;
  game_->Update();
  EXPECT_EQ(game_->Board[2][3].Picture, 42);
  EXPECT_TRUE(Receive(Water({12, 2, 7})));
  EXPECT_EQ(game_->CounterB, 7);
}

TEST_F(WaterTest, PiecesAndCellsOutOfRangeDropTheirMessage) {
  InMatch();
  struct Case {
    std::string Body;
    const char* Why;
  };
  // A valid queue ahead of a bad inlet or outlet shows that a message is checked in full before
  // anything is stored: Queue[0] must stay 0.
  const std::string queue = U32(1) + U32(1) + U32(1) + U32(1) + U32(1);
  for (const Case& c :
       {Case{Water({8}) + U32(12) + U32(1) + U32(1) + U32(1) + U32(1) + U32(0) + U32(0), "kind 12"},
        Case{Water({8}) + queue + U32(64) + U32(0), "inlet 64"},
        Case{Water({8}) + queue + U32(0) + U32(8), "outlet 8"},
        Case{Water({9, 1}) + U32(8) + U32(0) + U32(1) + queue, "row 8"},
        Case{Water({9, 1}) + U32(0) + U32(0) + U32(0) + queue, "kind 0 in a cell"},
        Case{Water({10}) + U32(0) + U32(9) + B({1, 0, 0}), "column 9"},
        Case{Water({11, 2, 8, 0}), "row 8"}, Case{Water({8, 1, 2}), "short deal"}}) {
    // The return value is left unchecked, since only the untouched state matters here.
    Receive(c.Body);
    EXPECT_EQ(game_->Queue[0].Kind, 0) << c.Why;
    EXPECT_EQ(game_->Inlet, 0) << c.Why;
    for (const auto& row : game_->Board)
      for (const auto& cell : row)
        EXPECT_EQ(cell.Kind | cell.Wet, 0) << c.Why;
  }
}

TEST_F(WaterTest, ResultsShowOnceAndTheHallReturnsThreeSecondsLater) {
  struct Case {
    int Phase;
    uint8_t Result;
  };
  // The phase number in the message isn't the result sent on: 3 gives 1, 2 gives 2 and 4 gives 3.
  for (const Case& c : {Case{3, 1}, Case{2, 2}, Case{4, 3}}) {
    InMatch();
    EXPECT_TRUE(Receive(Water({13, c.Phase, 0})));
    EXPECT_EQ(game_->EndFlag, 1);
    game_->DrawMatch();
    EXPECT_EQ(game_->ResultByte, c.Result);
    EXPECT_EQ(game_->Phase, TWaterMain::kResultShown);
    // The result's two 50 ms pauses count: 3000 ms after the message.
    Step(2'899);
    game_->DrawMatch();
    EXPECT_EQ(game_->InMatch, 1);
    Step(2);
    game_->DrawMatch();
    EXPECT_EQ(game_->InMatch, 0);
    EXPECT_EQ(game_->ResultByte, 0);
    // Table 1 has to be emptied, on the hall's side and by both seat replies, before the next
    // round can seat the players again.
    hall_.LeaveTable();
    EXPECT_TRUE(Receive(Water({4, 1, 1})) && Receive(Water({4, 1, 2})));
  }
  InMatch();
  EXPECT_TRUE(Receive(Water({13})));
  EXPECT_EQ(game_->EndFlag, 1) << "a bare result still ends the match";
  // Action 15 returns to the hall at once, without the three second wait.
  EXPECT_TRUE(Receive(Water({15})));
  EXPECT_EQ(game_->InMatch, 0);
}

TEST_F(WaterTest, TheOpponentLeavingEndsTheMatchWithoutAResult) {
  InMatch();
  // The emptied seat is cleared straight away, but the match screen stays until the delay is over.
  EXPECT_TRUE(Receive(Water({4, 1, 2})));
  EXPECT_EQ(game_->EndPending, 1);
  EXPECT_EQ(game_->Tables[1].Seat2, 0u);
  EXPECT_EQ(hall_.SelectedTable, 1);
  Step(3'001);
  game_->DrawMatch();
  EXPECT_EQ(game_->InMatch, 0);
  EXPECT_EQ(game_->ResultByte, 0);
}

TEST(StakeHall, AmountsReadTheRightAlignedField) {
  struct Case {
    const char* Text;
    int32_t Amount;
  };
  // Spaces on both sides are skipped, and one stray character voids the number: " 12x" gives 0,
  // not 12. A negative amount comes through as it is, leaving the range to the caller.
  for (const Case& c : {Case{"     0", 0}, Case{"   500", 500}, Case{"  50  ", 50}, Case{"", 0},
                        Case{"abc", 0}, Case{" 12x", 0}, Case{"  -5", -5}})
    EXPECT_EQ(AmountOf(c.Text), c.Amount) << c.Text;
  EXPECT_EQ(StakeCodeOf(200), 3);
  // An amount that isn't one of the stakes has no code and gives -1.
  EXPECT_EQ(StakeCodeOf(70), -1);
}

}  // namespace
}  // namespace minitest

// The dig-hole game: arming a dig, choosing a hole and its one request, the
// server's answers, the rising prize and its notice, the board's renewal and
// the holes' squares.
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/dig_hole/dig_hole_form.h"
#include "minigames/dig_hole/dig_hole_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Records what the second timed box is told in the same list as the other notices. The prefix "2:"
// tells them apart, so a test can check which of the two boxes spoke.
class DigBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  explicit DigBox2(Shown& Told) : told_(Told) {}
  void ShowMessage(const std::string& Text, int32_t Ms, bool, bool) override {
    told_.emplace_back("2:" + Text, Ms);
  }

 private:
  Shown& told_;
};

// The centre of hole (row, column) on the board at rest.
constexpr int32_t HoleX(int32_t Column) {
  // The squares repeat every 83 pixels from 115, and 38 is half of one: column 3 has its centre at
  // 166 + 115 + 38 = 319.
  return (Column - 1) * 83 + 115 + 38;
}
constexpr int32_t HoleY(int32_t Row) {
  // The same with 26 as the top of the first row: row 2 gives 83 + 26 + 38 = 147.
  return (Row - 1) * 83 + 26 + 38;
}

class DigHoleTest : public MiniGameTest {
 protected:
  DigHoleTest() {
    DigHoleForm = &form_;
    AskMsgBox = &ask_;
    TimedMsgBox2 = &box2_;
    // Ten points are enough to arm a dig; the test with a single point shows the refusal.
    me_.MallPoints = 10;
    EXPECT_TRUE(Receive(B({57, 1, 20, 0, 0, 0})));
    game_ = frame_.Game<TDigHole>(20);
    start_.StartClick(1);
    net_.ClearSent();
  }
  ~DigHoleTest() override {
    frame_.EndGame();
    TimedMsgBox2 = nullptr;
    AskMsgBox = nullptr;
    DigHoleForm = nullptr;
  }

  void Press(int32_t X, int32_t Y) {
    game_->MouseDown(0, 0, X, Y);
    game_->MouseUp(0, 0, X, Y);
  }
  // The first press arms, the second digs the hole.
  void Dig(int32_t Row, int32_t Column) {
    game_->Update();
    // This press is on the hole too, but while no dig is armed a press only arms and sends
    // nothing.
    Press(HoleX(Column), HoleY(Row));
    ASSERT_TRUE(game_->Playing);
    Press(HoleX(Column), HoleY(Row));
  }

  TDigHoleForm form_;
  TFq_TalkMsgFormPlus ask_;
  DigBox2 box2_{told_};
  TDigHole* game_ = nullptr;
};

TEST_F(DigHoleTest, ADigIsRequestedOnceAndItsPrizeRisesAndIsTold) {
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(form_.Visible);
  Dig(2, 3);
  // The request names no hole. The game remembers the choice in SelRow and SelColumn and applies
  // the answer to it, so a second choice must not be accepted while the answer is awaited.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 20, 1, 0})});
  EXPECT_EQ(game_->SelRow, 2);
  EXPECT_EQ(game_->SelColumn, 3);
  Press(HoleX(3), HoleY(2));
  EXPECT_EQ(Sent().size(), 1u) << "a hole is requested once";
  // After code 3 come four bytes for the prize and one for the number of pieces, the 1 that the
  // notice shows.
  ASSERT_TRUE(Receive(B({71, 20, 3, 0x39, 0x30, 0, 0, 1})));
  EXPECT_TRUE(game_->Digging);
  EXPECT_TRUE(game_->Dug[size_t(TDigHole::HoleIndex(2, 3))]);
  form_.CloseClick();
  EXPECT_TRUE(form_.Visible) << "no leaving while the prize rises";
  std::vector<int32_t> steps;
  // The bound of 20 ends the loop should the prize never finish rising.
  while (game_->Digging && steps.size() < 20) {
    game_->Update();
    steps.push_back(game_->DigStep);
  }
  // The prize rises by 10 up to 30 and then by 5 up to 55. The ninth update sets the step back to
  // 0, ends the dig and gives the notice.
  EXPECT_EQ(steps, (std::vector<int32_t>{10, 20, 30, 35, 40, 45, 50, 55, 0}));
  ASSERT_FALSE(told_.empty());
  // rfind with position 0 tests for the beginning of the text alone; the item's name after it is
  // left open.
  EXPECT_EQ(told_.back().first.rfind("2:Obtain 1 pcs ", 0), 0u) << told_.back().first;
  EXPECT_EQ(told_.back().second, 1500);
  // After a prize the dig stays armed, unlike after an empty hole, so the next press on a free
  // hole would dig at once. SelRow 0 means that no hole is chosen.
  EXPECT_TRUE(game_->Playing) << "the next dig is paid at once";
  EXPECT_EQ(game_->SelRow, 0);
  net_.ClearSent();
  Press(HoleX(3), HoleY(2));
  EXPECT_TRUE(Sent().empty()) << "a dug hole is not dug again";
  EXPECT_EQ(game_->SelRow, 0);
}

TEST_F(DigHoleTest, AnEmptyHoleDisarmsARefusalTellsAndTooFewPointsArmNothing) {
  Dig(1, 1);
  // Code 1 is an empty hole: it is marked as dug and the game is disarmed without a notice.
  ASSERT_TRUE(Receive(B({71, 20, 1})));
  EXPECT_FALSE(game_->Playing);
  // Holes are numbered from 1 by row and column, but Dug counts from 0, so hole (1, 1) is entry 0.
  EXPECT_TRUE(game_->Dug[0]);
  net_.ClearSent();
  Press(HoleX(2), HoleY(1));
  EXPECT_TRUE(Sent().empty()) << "the press after an empty hole only arms";
  EXPECT_TRUE(game_->Playing);
  Press(HoleX(1), HoleY(1));
  EXPECT_TRUE(Sent().empty()) << "a dug hole is not dug again";
  // The press on the dug hole left the dig armed, so this one digs without arming again. Code 2
  // then refuses it.
  Press(HoleX(2), HoleY(1));
  ASSERT_TRUE(Receive(B({71, 20, 2})));
  EXPECT_FALSE(game_->Playing);
  EXPECT_EQ(told_.back(), (std::pair<std::string, int32_t>{"2:Insufficient points!", 1300}));
  me_.MallPoints = 1;
  game_->Update();
  told_.clear();
  Press(HoleX(3), HoleY(1));
  EXPECT_FALSE(game_->Playing);
  // This refusal comes before anything is sent and goes through the other box, hence no "2:" in
  // front.
  EXPECT_EQ(told_, (Shown{{"Insufficient points!", 1300}}));
}

TEST_F(DigHoleTest, APrizeOfNoPiecesRisesUntold) {
  Dig(6, 7);
  // Code 4 with a count of 0 starts the same rise, but its end must not announce "0 pcs".
  ASSERT_TRUE(Receive(B({71, 20, 4, 0x39, 0x30, 0, 0, 0})));
  for (int i = 0; i < 20 && game_->Digging; ++i)
    game_->Update();
  EXPECT_TRUE(told_.empty());
  Dig(6, 6);
  // Just two of the four prize bytes and no count. The body must not start a rise with a half-read
  // prize.
  Receive(B({71, 20, 3, 0x39, 0x30}));
  EXPECT_FALSE(game_->Digging) << "a short prize is dropped";
}

TEST_F(DigHoleTest, TheHolesSquaresTakeOnlyPressesStrictlyInside) {
  struct Case {
    int32_t X, Y;
    bool Hit;
    uint8_t Row, Column;
  };
  // The first square runs from 115 to 191 and its borders don't count, so 116 and 190 hit while
  // 115 and 191 miss. The next begins at 198, which leaves 195 in the gap and makes 199 the first
  // hit of column 2. Column 7 starts at 6 * 83 + 115 = 613 and ends at 689.
  for (const Case& c :
       {Case{116, 27, true, 1, 1}, Case{115, 27, false, 0, 0}, Case{190, 101, true, 1, 1},
        Case{191, 60, false, 0, 0}, Case{195, 60, false, 0, 0}, Case{199, 60, true, 1, 2},
        Case{688, 508, true, 6, 7}, Case{689, 508, false, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    uint8_t row = 0;
    uint8_t column = 0;
    EXPECT_EQ(game_->HoleAt(c.X, c.Y, row, column), c.Hit);
    if (!c.Hit) continue;
    EXPECT_EQ(row, c.Row);
    EXPECT_EQ(column, c.Column);
  }
}

TEST_F(DigHoleTest, ANewBoardSlidesOutAndBackEmptyIgnoringPresses) {
  // Leaves one dug hole on the board and the game disarmed, so that the renewal has something to
  // clear and a press taken by mistake would show in Playing.
  Dig(3, 3);
  ASSERT_TRUE(Receive(B({71, 20, 1})));
  form_.NewBoardClick();
  EXPECT_TRUE(game_->RenewBoard);
  int frames = 0;
  bool slid = false;
  while (game_->RenewBoard && frames < 100) {
    game_->Update();
    ++frames;
    // Looks once, at the first update of the slide back. The board has jumped to -800 by then and
    // comes in from there.
    if (game_->Sliding && !slid) {
      slid = true;
      EXPECT_EQ(game_->BoardX, -800);
      net_.ClearSent();
      // Two presses, as the first would arm and the second would dig if the moving board took
      // them.
      Press(HoleX(1), HoleY(1));
      Press(HoleX(1), HoleY(1));
      EXPECT_TRUE(Sent().empty());
      EXPECT_FALSE(game_->Playing);
    }
  }
  EXPECT_TRUE(slid);
  // The count covers both halves of the move, out and back in, and fixes the speed in updates
  // rather than in milliseconds.
  EXPECT_EQ(frames, 41);
  EXPECT_EQ(game_->BoardX, 0);
  EXPECT_EQ(game_->DugCount(), 0);
  EXPECT_TRUE(form_.NewBoardButton->Visible);
}

}  // namespace
}  // namespace minitest

// The reel prize machine: payment then the spin request, the reels stopping
// on the server's frames one after another, the win displays, the boards'
// requests, and bad replies that leave the board usable.
#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "minigames/prize_board/prize_board_form.h"
#include "minigames/prize_board/prize_board_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Plays the reel machine on three board types, from payment to the last win display, and checks
// targets, stages and frames sent. Paid opens a board, pays and asks for the spin, so a test
// begins at the server's reply. That reply sets the frames where the reels must stop, and Draw,
// called after each Step, moves the reels and the stage on until 42. Replies that are short or out
// of range must still leave a board that can be played or closed.
class Board2 : public TGy_TalkMsgFormPlus_2 {
 public:
  explicit Board2(Shown& Told) : told_(Told) {}
  void ShowMessage(const std::string& Text, int32_t Ms, bool, bool) override {
    told_.emplace_back("2:" + Text, Ms);
  }

 private:
  Shown& told_;
};

class PrizeBoardTest : public MiniGameTest {
 protected:
  PrizeBoardTest() {
    PrizeBoardForm = &one_;
    PrizeBoardSecForm = &two_;
    PrizeBoardThirdForm = &three_;
    AskMsgBox = &ask_;
    MsgBox = &msg_;
    TimedMsgBox2 = &box2_;
  }
  ~PrizeBoardTest() override {
    // The game ends first, while the form and box pointers still lead to living members.
    frame_.EndGame();
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    AskMsgBox = nullptr;
    PrizeBoardThirdForm = nullptr;
    PrizeBoardSecForm = nullptr;
    PrizeBoardForm = nullptr;
  }
  // Starts the board, pays a play with points and asks for the spin.
  TSportPrizeBoard* Paid(uint8_t Type) {
    EXPECT_TRUE(Receive(B({57, 1, Type, 0, 0, 0})));
    start_.StartClick(1);
    TSportPrizeBoard* m = frame_.Game<TSportPrizeBoard>(Type);
    // The checks above do not stop the helper, so a missing board is handed back as null for the
    // caller's own ASSERT_NE.
    if (!m) return nullptr;
    // Known reel pictures, so that the reels step without a database.
    for (TPic* p : {&m->Reel1, &m->Reel2, &m->Reel3, &m->WinPic})
      p->PicIndex = 0;
    m->Points = 500;
    // The first Start click opens the payment question; once that is accepted, the second asks for
    // the spin. Clearing between them leaves just the spin request in Sent.
    m->StartClick();
    ask_.OkClick();
    net_.ClearSent();
    m->StartClick();
    return m;
  }
  // Returns the number of draws used. The limit is 600 draws of 30 ms, 18 s of game time, so a
  // result of 600 means the reels did not finish in time.
  int32_t Spin(TSportPrizeBoard& M) {
    int32_t n = 0;
    for (; n < 600 && M.Stage < 42; ++n) {
      Step(30);
      M.Draw();
    }
    return n;
  }

  TPrizeBoardForm one_;
  TPrizeBoardSecForm two_;
  TPrizeBoardThirdForm three_;
  TFq_TalkMsgFormPlus ask_;
  TFq_TalkMsgFormPlus msg_;
  Board2 box2_{told_};
};

TEST_F(PrizeBoardTest, StartPaysThenSpinsAndTheReelsStopOnTheServersFrames) {
  TSportPrizeBoard* m = Paid(11);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Playing, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 11})}) << "the first board sends no pay kind";
  m->StartClick();
  EXPECT_EQ(Sent().size(), 1u) << "one spin request a play";
  // After the sub-code 3 come the prize slot, 4, and one symbol for each reel: 1, 3 and 2.
  // ReelFrame turns symbol 1 on reel 1 into 4, and symbol 3 on reel 2 into 12.
  ASSERT_TRUE(Receive(B({71, 11, 3, 4, 1, 3, 2})));
  EXPECT_EQ(m->Target1, 4);
  EXPECT_EQ(m->Target2, 12);
  EXPECT_EQ(m->Target3, 8);
  EXPECT_EQ(m->WinA, 1);
  std::vector<int32_t> stops;
  for (int i = 0; i < 600 && m->Stage < 42; ++i) {
    const int32_t before = m->Stage;
    Step(30);
    m->Draw();
    // Stages 1 to 3 mark the reels stopping; the later ones up to 42 are left out of the list.
    if (m->Stage != before && m->Stage <= 3) stops.push_back(m->Stage);
  }
  EXPECT_EQ(stops, (std::vector<int32_t>{1, 2, 3})) << "the reels stop one after another";
  EXPECT_EQ(m->Reel1.Frame, 4);
  EXPECT_EQ(m->Reel2.Frame, 12);
  EXPECT_EQ(m->Reel3.Frame, 8);
  EXPECT_EQ(m->Finished, 1);
  EXPECT_EQ(told_, (Shown{{"2:Redeem : [  ]", 3500}}));
  EXPECT_TRUE(ask_.Visible) << "play again?";
  EXPECT_EQ(ask_.Text, "Points:500\rPlay again?\rRequire 25 pts");
}

TEST_F(PrizeBoardTest, RepliesThatEndEarlyOrCarryNoWin) {
  struct Case {
    uint8_t Type;
    std::string Reply;
    std::array<int32_t, 3> Targets;
    uint8_t WinA, WinB;
  };
  const Case cases[] = {
      {11, B({71, 11, 3, 2, 2, 9, 4}), {8, 0, 0}, 1, 0},
      {11, B({71, 11, 3, 0, 1, 1, 1}), {4, 0, 10}, 0, 0},
      {12, B({71, 12, 4, 3, 1, 1, 1, 0}), {4, 0, 10}, 0, 0},
      {14, B({71, 14, 4, 3, 1, 1, 1, 1}), {4, 0, 10}, 0, 1},
      {14, B({71, 14, 3, 3}), {0, 0, 0}, 1, 0},
  };
  // In the first case symbol 9 has no frame, so reading ends there: reel 1 keeps 8 and the others
  // stay at 0. Slot 0 is no win. With sub-code 4 the byte after the symbols sets WinB. The last
  // reply ends after its slot, which is enough for WinA.
  for (const Case& c : cases) {
    SCOPED_TRACE(fixtures::Hex(c.Reply));
    TSportPrizeBoard* m = Paid(c.Type);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Receive(c.Reply));
    EXPECT_EQ((std::array<int32_t, 3>{m->Target1, m->Target2, m->Target3}), c.Targets);
    EXPECT_EQ(m->WinA, c.WinA);
    EXPECT_EQ(m->WinB, c.WinB);
    EXPECT_LT(Spin(*m), 600) << "the reels still spin and stop";
    EXPECT_EQ(m->Reel1.Frame, c.Targets[0]);
    // The server's end frame closes this board, so the next case opens a new one.
    ASSERT_TRUE(Receive(B({57, 2})));
  }
}

TEST_F(PrizeBoardTest, ANoSpaceNoticeOrASlotAboveTenLeavesTheBoardUsable) {
  for (const std::string& reply : {B({71, 12, 5}), B({71, 12, 3, 11, 1, 1, 1})}) {
    SCOPED_TRACE(fixtures::Hex(reply));
    TSportPrizeBoard* m = Paid(12);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 12, 1})});
    net_.ClearSent();
    ASSERT_TRUE(Receive(reply));
    // With Spinning left at 1, the Start click below would send nothing and the paid play would be
    // stuck.
    EXPECT_EQ(m->Spinning, 0);
    // Start asks for the spin again; Close asks before leaving.
    m->StartClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 12, 1})});
    // This reply ends the play, which is why Close then leaves without asking.
    ASSERT_TRUE(Receive(B({71, 12, 2})));
    EXPECT_EQ(m->Playing, 0);
    m->CloseClick();
    EXPECT_EQ(Sent().back(), B({57, 1, 0})) << "not playing: Close leaves";
    ASSERT_TRUE(Receive(B({57, 2})));
  }
}

TEST_F(PrizeBoardTest, TheReelFrameTable) {
  EXPECT_EQ(TSportPrizeBoard::ReelFrame(1, 1), 4);
  EXPECT_EQ(TSportPrizeBoard::ReelFrame(3, 2), 12);
  EXPECT_EQ(TSportPrizeBoard::ReelFrame(8, 3), 12);
  // Symbols end at 8. The -1 marks one outside the table, as 0 does for a slot above ten in
  // BoardPrizeId.
  EXPECT_EQ(TSportPrizeBoard::ReelFrame(9, 1), -1);
  EXPECT_EQ(TSportPrizeBoard::BoardPrizeId(3, 0), 30063);
  EXPECT_EQ(TSportPrizeBoard::BoardPrizeId(2, 10), 61000);
  EXPECT_EQ(TSportPrizeBoard::BoardPrizeId(1, 11), 0);
  EXPECT_EQ(TPrizeBoardSecForm::StatHint(1), ": put in equip to increase stats0Stat Point");
}

}  // namespace
}  // namespace minitest

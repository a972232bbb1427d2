// The boxing machine: payment before play, the bar's power, three punches
// against 800 and the play request, leaving mid-game and the consolation,
// the digit display.
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "minigames/boxing/boxing_form.h"
#include "minigames/boxing/boxing_game.h"
#include "minigames/boxing/boxing_game2.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Stands in for the second timed box and stores each text with its duration in the fixture's list.
// The prefix "2:" tells its entries from those of other boxes. The list is held by reference and
// belongs to the base fixture, which is built before this member and destroyed after it.
class Box2 : public TGy_TalkMsgFormPlus_2 {
 public:
  explicit Box2(Shown& Told) : told_(Told) {}
  void ShowMessage(const std::string& Text, int32_t Ms, bool, bool) override {
    told_.emplace_back("2:" + Text, Ms);
  }

 private:
  Shown& told_;
};

// The form and the three boxes are put in their globals before the start message, and the
// destructor ends the game while they are still in place, then clears them. The start page is
// already clicked away when a test begins, but nothing is paid yet.
class BoxingTest : public MiniGameTest {
 protected:
  BoxingTest() {
    BoxingForm = &form_;
    AskMsgBox = &ask_;
    MsgBox = &msg_;
    TimedMsgBox2 = &box2_;
    EXPECT_TRUE(Receive(B({57, 1, 9, 0, 0, 0})));
    // The lookup may give null, and ASSERT cannot be used in a constructor, so the picture is set
    // under a check and the first test asserts the pointer.
    game_ = frame_.Game<TSportBoxing>(9);
    // A known boxer picture, so that the punch steps without a database.
    if (game_) game_->BoxerPic.PicIndex = 0;
    start_.StartClick(1);
    net_.ClearSent();
  }
  ~BoxingTest() override {
    frame_.EndGame();
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    AskMsgBox = nullptr;
    BoxingForm = nullptr;
  }

  // Pays with points: the question's OK.
  void Pay() {
    game_->Points = 100;  // the 35/4 balance
    // Before payment a click on the boxer opens the question instead of punching; the OK is what
    // sets Playing.
    game_->MouseDown(0, 0, 400, 450);
    ASSERT_TRUE(ask_.Visible);
    ask_.OkClick();
    ASSERT_EQ(game_->Playing, 1);
  }
  // Lets the bar climb the given steps, then punches and plays the punch out.
  void PunchAt(int32_t Steps) {
    // If the bar already stands on the wanted step, no update runs. The cap of 40 keeps an
    // unreachable step from looping forever, and the ASSERT below reports it.
    for (int i = 0; i < 40 && game_->BarSteps != Steps; ++i)
      game_->Update();
    ASSERT_EQ(game_->BarSteps, Steps);
    // The move comes first, as with a real mouse, and sets Hover over the boxer before the press.
    game_->MouseMove(0, 400, 450);
    game_->MouseDown(0, 0, 400, 450);
    // Both flags must be clear before the next punch can be prepared, so the loop waits for the
    // two together.
    for (int i = 0; i < 40 && (game_->Punching || game_->PowerSet); ++i) {
      game_->Update();
      game_->Draw();
    }
  }

  TBoxingForm form_;
  TFq_TalkMsgFormPlus ask_;
  TFq_TalkMsgFormPlus msg_;
  Box2 box2_{told_};
  TSportBoxing* game_ = nullptr;
};

TEST_F(BoxingTest, TheDigitsOfAValue) {
  using boxing::TBoxingNum;
  // Values are padded to three digits, so 45 becomes 0, 4, 5, while -1 puts 10 in all three
  // places. The fourth entry is 11 in each case.
  EXPECT_EQ(TBoxingNum::Frames(-1), (std::array<int32_t, 4>{10, 10, 10, 11}));
  EXPECT_EQ(TBoxingNum::Frames(45), (std::array<int32_t, 4>{0, 4, 5, 11}));
  EXPECT_EQ(TBoxingNum::Frames(309), (std::array<int32_t, 4>{3, 0, 9, 11}));
}

TEST_F(BoxingTest, AClickBeforePayingAsksForPaymentAndOutsideTheBoxerDoesNothing) {
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(form_.Visible);
  Pay();
  EXPECT_TRUE(Sent().empty()) << "nothing goes before the third punch";
  game_->MouseMove(0, 100, 100);
  game_->MouseDown(0, 0, 100, 100);
  EXPECT_EQ(game_->Punching, 0);
  game_->MouseMove(0, 400, 450);
  EXPECT_EQ(game_->Hover, 1);
}

TEST_F(BoxingTest, TheBarsTopStepGivesThreeHundredAndThreeSuchPunchesKnockOut) {
  Pay();
  // The bar climbs 30 a frame and stops at 284 on the tenth step.
  for (int i = 0; i < 10; ++i)
    game_->Update();
  EXPECT_EQ(game_->BarSteps, 10);
  // Nine steps make 270; a tenth full step would be 300, so the bar is held at 284 while the punch
  // still counts 300.
  EXPECT_EQ(game_->BarValue, 284);
  // The scripted 9 is added to the top step's 300, giving 309 and leaving 800 - 309 = 491.
  rng_ = platform::ScriptedRng({9});
  PunchAt(10);
  EXPECT_EQ(game_->Grade.First, 309);
  EXPECT_EQ(game_->Grade.Remaining, 491);
  PunchAt(10);
  PunchAt(10);
  EXPECT_EQ(game_->GameOver, 1);
  // Three such punches make 927, more than 800, so the remainder stops at 0 instead of going
  // negative.
  EXPECT_EQ(game_->Grade.Remaining, 0);
  game_->Draw();
  // The last byte tells how the fight ended: 1 for a knock-out here, 0 after low punches and 2 for
  // leaving early in the tests below.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 9, 1, 1})});
  ASSERT_TRUE(Receive(B({71, 9, 3, 0x39, 0x30, 0, 0})));
  EXPECT_EQ(game_->PrizeText, "Redeem : ");
  // The result picture falls, bounces and settles; the prize is told.
  for (int i = 0; i < 120 && game_->GameOver; ++i)
    game_->Draw();
  EXPECT_EQ(game_->EndY, 360);
  EXPECT_EQ(game_->Playing, 0);
  EXPECT_EQ(told_, (Shown{{"2:Redeem : ", 3500}}));
  EXPECT_TRUE(ask_.Visible) << "play again?";
  // The points still read 100, the value set in Pay(), as no new balance is received in this test.
  EXPECT_EQ(ask_.Text, "Points:100\rPlay again?\rRequire 30 pts");
}

TEST_F(BoxingTest, LowPunchesStandAndTheRequestSaysSo) {
  Pay();
  PunchAt(1);
  PunchAt(2);
  PunchAt(3);
  game_->Draw();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 9, 1, 0})});
  // Each step is worth 30, so steps 1, 2 and 3 take 180 and leave 620.
  EXPECT_EQ(game_->Grade.Remaining, 800 - 30 - 60 - 90);
}

TEST_F(BoxingTest, LeavingAfterTwoPunchesAsksAndTheConsolationLeaves) {
  struct Case {
    uint8_t Status;
    bool Leaves;
  };
  // The order matters: status 3 leaves the game open, so that pass closes it with the server's
  // 57/2 and clears game_, which makes the second pass open a new one.
  for (const Case& c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(int(c.Status));
    if (!game_) {
      ASSERT_TRUE(Receive(B({57, 1, 9, 0, 0, 0})));
      game_ = frame_.Game<TSportBoxing>(9);
      game_->BoxerPic.PicIndex = 0;
      start_.StartClick(1);
    }
    Pay();
    // Two punches of three leave the fight unfinished, which is why closing asks first.
    PunchAt(5);
    PunchAt(5);
    net_.ClearSent();
    told_.clear();
    form_.CloseClick();
    ASSERT_TRUE(ask_.Visible);
    EXPECT_NE(ask_.Text.find("Result may vary"), std::string::npos) << ask_.Text;
    ask_.OkClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 9, 1, 2})});
    net_.ClearSent();
    ASSERT_TRUE(Receive(B({71, 9, c.Status, 0x39, 0x30, 0, 0})));
    // With status 4 the game tells the text and sends the leaving message itself. With status 3 it
    // stays silent and keeps the reward text.
    if (c.Leaves) {
      ASSERT_EQ(told_.size(), 1u);
      EXPECT_EQ(told_[0].second, 3500);
      EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 0})});
    } else {
      EXPECT_TRUE(told_.empty());
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(game_->PrizeText, "Reward : ");
      ASSERT_TRUE(Receive(B({57, 2})));
      game_ = nullptr;
    }
  }
}

// The boxing game (type 35): the machine's fight played for its result.
class Boxing2Test : public MiniGameTest {
 protected:
  Boxing2Test() {
    BoxingForm2 = &form_;
    EXPECT_TRUE(Receive(B({57, 1, 35, 0, 0, 0})));
    game_ = RunningBoxing2();
    if (game_) game_->BoxerPic.PicIndex = 0;
    net_.ClearSent();
  }
  ~Boxing2Test() override {
    frame_.EndGame();
    BoxingForm2 = nullptr;
  }
  void PunchAt(int32_t Steps) {
    for (int i = 0; i < 40 && game_->BarSteps != Steps; ++i)
      game_->Update();
    ASSERT_EQ(game_->BarSteps, Steps);
    game_->MouseMove(0, 400, 450);
    game_->MouseDown(0, 0, 400, 450);
    for (int i = 0; i < 40 && (game_->Punching || game_->PowerSet); ++i) {
      game_->Update();
      game_->Draw();
    }
  }
  // Compares whole messages, so only the exact three bytes with this result count; each match adds
  // 1 to the sum.
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == B({57, 1, r});
    return n;
  }
  TBoxingForm2 form_;
  TSportBoxing2* game_ = nullptr;
};

TEST_F(Boxing2Test, StartNeedsNoPaymentAndAKnockOutReportsAWinOnce) {
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(Sent().empty()) << "no balance asked for";
  start_.StartClick(1);
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(game_->Started, 1);
  game_->MouseMove(0, 100, 100);
  game_->MouseDown(0, 0, 100, 100);
  EXPECT_EQ(game_->Punching, 0) << "beside the boxer";
  rng_ = platform::ScriptedRng({9});
  for (int p = 0; p < 3; ++p)
    PunchAt(10);
  EXPECT_EQ(game_->GameOver, 1);
  EXPECT_EQ(game_->Grade.Remaining, 0);
  game_->MouseDown(0, 0, 400, 450);
  EXPECT_EQ(game_->Punching, 0) << "nothing after the third punch";
  // 200 draws go far past the point where the picture settles, so a report sent on each draw would
  // be counted many times.
  for (int i = 0; i < 200; ++i)
    game_->Draw();
  EXPECT_EQ(game_->EndY, 360);
  EXPECT_EQ(Results(1), 1u) << "once, not every frame";
  // Quitting after a reported win must not add a loss.
  game_->Quit(0);
  EXPECT_EQ(Results(0), 0u);
}

TEST_F(Boxing2Test, LowPunchesLoseAndCloseGivesUpAtOnce) {
  ASSERT_NE(game_, nullptr);
  // The start page is hidden by hand, so this game is started by the press and not by the Start
  // button.
  start_.Visible = false;
  game_->MouseDown(0, 0, 10, 10);  // a first press starts the game
  EXPECT_EQ(game_->Started, 1);
  PunchAt(1);
  PunchAt(2);
  PunchAt(3);
  for (int i = 0; i < 200; ++i)
    game_->Draw();
  EXPECT_EQ(Results(0), 1u);
  EXPECT_EQ(Results(1), 0u);

  frame_.EndGame();
  ASSERT_TRUE(Receive(B({57, 1, 35, 0, 0, 0})));
  start_.StartClick(1);
  form_.CloseClick();
  // The sent list was not cleared, so the 2 is the first game's loss plus the one from closing the
  // second.
  EXPECT_EQ(Results(0), 2u);
  EXPECT_FALSE(form_.Visible);
}

}  // namespace
}  // namespace minitest

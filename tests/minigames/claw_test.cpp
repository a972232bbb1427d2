// The claw machine: the claw's steps and grab sequence, the grab rules over
// the dolls, payment, one play from Grab to the prize and the play-again
// question, the doll refill, leaving and the shared claw.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/figure_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "minigames/claw/catch_doll_form.h"
#include "minigames/claw/catch_doll_game.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw/doll_manage.h"
#include "minigames/frame/sport_table.h"
#include "tests/minigames/minigame_fixture.h"
#include "text/codepage.h"

namespace minitest {
namespace {

using Doll = catch_doll::TNpcDoll;

// Figures measured from a table (body type 3, picture 4000 + body picture);
// nothing is drawn.
class DollSizes : public TRoleDrawer {
 public:
  std::map<int32_t, std::pair<int32_t, int32_t>> Sizes;  // picture -> width, height
  bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t&, uint8_t&, THuman&, uint8_t, uint8_t,
                uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    return false;
  }
  // The height comes before the width in these out parameters, while Sizes stores the width first,
  // so the two assignments below cross over. A picture without an entry returns false and leaves H
  // and W as they were.
  bool LoadActionFrames(std::string_view, int32_t Picture, uint8_t, uint8_t, int32_t& H,
                        int32_t& W) override {
    const auto it = Sizes.find(Picture);
    if (it == Sizes.end()) return false;
    W = it->second.first;
    H = it->second.second;
    return true;
  }
};

// Joins the queued messages in order, counting from slot 1 up to and including QueueCount. A "|"
// closes every message, so the number of entries can be read off too: two messages give "a|b|",
// and an empty queue gives an empty string.
std::string Texts(const TGy_TalkMsgFormPlus_1& Box) {
  std::string all;
  for (int32_t i = 1; i <= Box.QueueCount; ++i)
    all += Box.Queue[size_t(i)].Text + "|";
  return all;
}

// Sets up a claw machine whose form, boxes and role drawer are members of the fixture. The globals
// point at those members, so they are set before the start message and cleared in the destructor,
// and the tests read the boxes directly to see what the game asked or told.
class ClawTest : public MiniGameTest {
 protected:
  ClawTest() {
    SetRoleDrawer(&sizes_);
    CatchDollForm = &form_;
    AskMsgBox = &ask_;
    MsgBox = &msg_;
    TimedMsgBox2 = &timed2_;
    // This message starts game 7. The lookup in the next line depends on it, as do Catcher and
    // DollManage, which the rest of the constructor uses.
    EXPECT_TRUE(Receive(B({57, 1, 7, 0, 0, 0})));
    game_ = frame_.Game<TSportCatchDoll>(7);
    // Known pictures, so that the sprites count without a database.
    for (TPic* p :
         {static_cast<TPic*>(&Catcher->NormalPic), static_cast<TPic*>(&Catcher->MovingPic),
          static_cast<TPic*>(&Catcher->CatchingPic), static_cast<TPic*>(&Catcher->DropingPic)})
      p->PicIndex = 0;
    // Every doll out of reach, in the chute.
    for (int32_t i = 0; i < 10; ++i)
      Lay(i, 600, 460 + i, 20);
  }
  ~ClawTest() override {
    // The game ends first, while the globals still point at living boxes and the drawer. The
    // members are destroyed after this body, so no global may keep its pointer beyond it.
    frame_.EndGame();
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    AskMsgBox = nullptr;
    CatchDollForm = nullptr;
    SetRoleDrawer(nullptr);
  }

  Doll& Lay(int32_t I, int32_t X, int32_t Y, int32_t W, int32_t Kind = 5,
            uint8_t Facing = catch_doll::kFacingLeft) {
    Doll& d = *DollManage->Doll(I);
    d.BodyType = 3;
    d.BodyPicture = uint16_t(100 + I);
    // The key is 4000 plus the body picture 100 + I, so doll 3 is looked up as picture 4103. The
    // height is 60 for every doll; only the width matters to the cases here.
    sizes_.Sizes[4100 + I] = {W, 60};
    d.ScreenX = X;
    d.ScreenY = Y;
    d.DollKind = Kind;
    d.FrameSet = Facing;
    return d;
  }
  // One frame is 30 ms of test clock, then Update, then Draw, so 2000 frames stand for one minute.
  void Frame() {
    Step(30);
    game_->Update();
    game_->Draw();
  }
  // Pays a points play through the Left button and the box's OK.
  void PayWithPoints() {
    // The balance has to be there before OK is clicked, because OK checks it: at the initial -1
    // the same click is refused with "Insufficient points!".
    frame_.SetPrizePoints(500);
    form_.ButtonDown(1);
    ask_.OkClick();
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_EQ(game_->Playing, 1);
  }
  // Grabs and runs frames until the play has ended (at most 2000).
  int32_t GrabAndRun(const std::function<void()>& EachFrame = {}) {
    form_.ButtonDown(3);
    int32_t n = 0;
    // The limit keeps a play that never ends from hanging the test. A return value of 2000 means
    // the limit was reached, which is why callers assert a smaller number. EachFrame also runs
    // after the frame that ended the play.
    for (; n < 2000 && game_->Playing == 1; ++n) {
      Frame();
      if (EachFrame) EachFrame();
    }
    return n;
  }
  // Keeps just the messages that start with 71, so the balance request, which starts with 34, and
  // the leave message, which starts with 57, don't disturb a comparison of the whole list.
  std::vector<std::string> PlayRequests() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() >= 2 && uint8_t(s[0]) == 71) out.push_back(s);
    return out;
  }

  DollSizes sizes_;
  TCatchDollForm form_;
  TFq_TalkMsgFormPlus ask_;
  TFq_TalkMsgFormPlus msg_;
  TGy_TalkMsgFormPlus_2 timed2_;
  // Not owned: the frame holds the game, and the pointer is stale once EndGame has run.
  TSportCatchDoll* game_ = nullptr;
};

TEST_F(ClawTest, TheClawStepsBetweenItsEndsAndCannotBeSteeredDuringAGrab) {
  ASSERT_NE(game_, nullptr);
  // Opening the machine sends exactly one message. Points stays at -1 until a balance arrives, and
  // the payment question shows that -1 as it is.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({34, 1, 0})}) << "the balance is asked";
  EXPECT_EQ(game_->Points, -1);
  TCatcher& c = *Catcher;
  c.SetState(TCatcher::kRight);
  // Far more moves than the 304 pixels between the ends should need, so X shows where the claw
  // stops rather than how long a step is.
  for (int i = 0; i < 200; ++i)
    c.Move();
  EXPECT_EQ(c.X, 482);
  c.SetState(TCatcher::kLeft);
  for (int i = 0; i < 200; ++i)
    c.Move();
  EXPECT_EQ(c.X, 178);
  c.SetState(TCatcher::kGrabbing);
  // A grab in progress wins over steering: SetState must ignore this call, or a button pressed
  // during the descent would break off the grab sequence.
  c.SetState(TCatcher::kRight);
  EXPECT_EQ(c.State, TCatcher::kGrabbing);
}

TEST_F(ClawTest, GrabZonesFollowKindAndFacing) {
  struct Case {
    int32_t Kind;
    uint8_t Facing;
    int32_t L, R;
  };
  // Doll 0 stands at 400 and is 40 wide. The zone reaches 20 pixels to one side and the full width
  // less a margin to the side it faces. The margin depends on the kind: 10 for kind 1, 13 for
  // kinds 3 and 4, so kind 4 facing right ends at 400 + 40 - 13 = 427. Kind 6 gets 20 pixels on
  // both sides.
  const Case cases[] = {
      {1, catch_doll::kFacingLeft, 370, 420},   // 400 - 40 + 10 .. 400 + 20
      {3, catch_doll::kFacingLeft, 373, 420},   // 400 - 40 + 13
      {1, catch_doll::kFacingRight, 380, 430},  // 400 + 40 - 10
      {4, catch_doll::kFacingRight, 380, 427}, {6, catch_doll::kFacingLeft, 380, 420},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.Kind) + "/" + std::to_string(k.Facing));
    Lay(0, 400, 300, 40, k.Kind, k.Facing);
    EXPECT_EQ(DollManage->GrabLeft(0), k.L);
    EXPECT_EQ(DollManage->GrabRight(0), k.R);
  }
  // An index below the first doll yields 0 instead of reading outside the list.
  EXPECT_EQ(DollManage->GrabLeft(-1), 0);
}

TEST_F(ClawTest, TheFrontmostDollOverTheCentreIsWonAndOverridesALooseTake) {
  // The claw at 178: open 198..312, centre 238..253.
  struct Case {
    const char* What;
    std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> Dolls;  // index, x, y
    int32_t GrabKind, Target;
  };
  const Case cases[] = {
      {"a nearer doll inside the claw is only lifted when a farther covers the centre",
       {{9, {290, 330}}, {2, {245, 300}}},
       2,
       2},
      {"of two over the centre the higher index", {{3, {245, 300}}, {6, {246, 320}}}, 2, 6},
      {"wholly inside the open claw only", {{8, {290, 330}}, {4, {280, 300}}}, 1, 8},
      {"in the chute never", {{9, {245, 400}}}, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    // All ten dolls go back to the side first, so that one placed by the previous case can't be
    // taken in this one.
    for (int32_t i = 0; i < 10; ++i)
      Lay(i, 600, 460, 20);
    for (const auto& [i, at] : k.Dolls)
      Lay(i, at.first, at.second, 30);
    // GrabKind and Target would otherwise carry over from the case before. The state is then set
    // by hand, which lets CheckGrab be tried alone, without running the descent. GrabKind 2 is a
    // firm take, 1 a loose one and 0 none, with Target -1.
    Catcher->ClearGrab();
    Catcher->Reset();
    Catcher->State = TCatcher::kGrabbing;
    game_->RequestSent = 1;
    game_->CheckGrab();
    EXPECT_EQ(Catcher->GrabKind, k.GrabKind);
    EXPECT_EQ(Catcher->Target, k.Target);
  }
}

TEST_F(ClawTest, LeftBeforePayingAsksAndAPointsPlayNeedsTheBalance) {
  form_.ButtonDown(1);
  EXPECT_EQ(Catcher->State, TCatcher::kIdle);
  EXPECT_EQ(ask_.Text, "Points:-1\rUse cost 1 Point 20 Points!\rContinue?");
  ask_.OkClick();
  // The balance request has not been answered, so Points is still -1 and below the price of 20.
  EXPECT_EQ(told_, (Shown{{"Insufficient points!", 1300}}));
  EXPECT_EQ(game_->Playing, 0);
  // Only the second token: the choice is offered, the token play refused.
  me_.Inventory[5].ItemId = TSportCatchDoll::kTokenItemB;
  // Having this item is enough for the question to offer a choice, but it doesn't count towards
  // the price: the next box shows 0 tokens in spite of these 30.
  me_.Inventory[5].Count = 30;
  told_.clear();
  form_.ButtonDown(2);
  EXPECT_EQ(ask_.Text, "How do you want to play?");
  // The confirmation for the token play appears in the other box, msg_, so its OK has to be
  // clicked there and not in ask_.
  ask_.ChoiceClick(1);
  EXPECT_EQ(msg_.Text, "Tokens:0pcs \rUse cost 1 Token 20 Points\rContinue?");
  msg_.OkClick();
  EXPECT_EQ(told_, (Shown{{"Not enough token", 1300}}));
  // A full bag refuses the choice itself.
  for (size_t s = 1; s <= 50; ++s)
    me_.Inventory[s].ItemId = 1000;
  told_.clear();
  // Slots 1 to 50 are now all taken. The choice is refused at once, before any price question,
  // since a prize would find no room.
  game_->PayChoice(0);
  EXPECT_EQ(told_, (Shown{{"Inventory is full\nClear some space", 1300}}));
}

TEST_F(ClawTest, AFirmTakeIsReportedCarriedToTheChuteAndItsPrizeAnnounced) {
  PayWithPoints();
  EXPECT_EQ(game_->PayKind, 1);
  // At 245 the doll lies over the claw's centre, 238 to 253, which makes the take firm. Its kind,
  // 4, is the last byte of the expected request.
  Doll& d = Lay(9, 245, 330, 30, 4);
  Lay(0, 600, 300, 20);  // still in the case: no refill
  net_.ClearSent();
  bool answered = false;
  const int32_t frames = GrabAndRun([&] {
    // Plays the server's part: the answer is given once, as soon as the request is out, while the
    // claw is still on its way. The flag is needed because the request stays in the sent list for
    // all later frames.
    if (!answered && !PlayRequests().empty()) {
      answered = true;
      EXPECT_TRUE(Receive(B({71, 7, 3, 0x39, 0x30, 0, 0})));
    }
  });
  ASSERT_LT(frames, 2000);
  EXPECT_EQ(PlayRequests(), std::vector<std::string>{B({71, 7, 1, 4})}) << "once per play";
  EXPECT_GE(d.ScreenY, 450) << "the doll fell into the chute";
  EXPECT_EQ(d.FrameSet, catch_doll::kFacingLeft) << "the held pose is undone";
  EXPECT_EQ(Texts(timed2_), "Take it to exchange..Redeem : [  ]|");
  EXPECT_EQ(timed2_.Queue[1].DurationMs, 2500);
  // The 500 is unchanged after a play costing 20 because no new balance was received; the game
  // does not subtract the price itself.
  EXPECT_EQ(ask_.Text, "Points:500\rPlay again?\rRequire 20 pts");
  EXPECT_EQ(Catcher->X, 178);
  EXPECT_EQ(Catcher->State, TCatcher::kIdle);
  // Cleared at the end of the play, so that the next one can send its own request.
  EXPECT_EQ(game_->RequestSent, 0);
}

TEST_F(ClawTest, ALooseTakeSlidesBackAndTheNextPlayDoesNotShowTheLastPrize) {
  PayWithPoints();
  // At 290 the doll is inside the open claw, 198 to 312, but away from its centre, so it is lifted
  // and lost again. The request then carries 0 and not the doll's kind 2. No answer is given in
  // this play, and it still comes to its end.
  Doll& d = Lay(8, 290, 330, 30, 2);
  net_.ClearSent();
  ASSERT_LT(GrabAndRun(), 2000);
  EXPECT_EQ(PlayRequests(), std::vector<std::string>{B({71, 7, 1, 0})}) << "a loose take is 0";
  EXPECT_EQ(d.ScreenY, 330) << "back exactly where it lay";
  // A prize from before, then a play whose reply carries none.
  game_->PrizeText = "Reward : [ old ]";
  // Removes the messages of the first play, so that the comparison below sees those of the second
  // alone.
  timed2_.QueueClear();
  // OK on the play-again question pays and starts the next play directly, without the Left button.
  ask_.OkClick();
  ASSERT_EQ(game_->Playing, 1);
  bool answered = false;
  ASSERT_LT(GrabAndRun([&] {
              // Code 1 answers without a prize. The old PrizeText must be gone by the time the
              // result is told, or "[ old ]" would show up behind "Received reward:".
              if (!answered && game_->RequestSent == 1) answered = Receive(B({71, 7, 1}));
            }),
            2000);
  EXPECT_TRUE(answered);
  const std::string nothing =
      "\xAB\x7A\xA1\x49\xA4\xB0\xBB\xF2\xA4\x5D\xA8\x53\xA7\xA8\xA8\xEC\xA1\x49";
  // The box breaks the text at the line break.
  EXPECT_EQ(Texts(timed2_), nothing + "|Received reward:|");
  // Nine Big5 characters.
  for (size_t i = 0; i < nothing.size(); i += 2)
    EXPECT_TRUE(IsBig5Char(nothing.substr(i, 2))) << i;
}

TEST_F(ClawTest, ARefusedPlayStopsPlayingButTheClawFinishes) {
  PayWithPoints();
  form_.ButtonDown(3);
  Frame();
  // Code 2 refuses the play. Playing drops at once, but the claw keeps its state, so the grab
  // sequence can run to its end instead of stopping halfway down.
  ASSERT_TRUE(Receive(B({71, 7, 2})));
  EXPECT_EQ(game_->Playing, 0);
  EXPECT_EQ(Texts(timed2_), "Insufficient points!|");
  EXPECT_EQ(timed2_.Queue[1].DurationMs, 1300);
  EXPECT_EQ(Catcher->State, TCatcher::kGrabbing);
  // A short prize body is dropped.
  EXPECT_FALSE(Receive(B({71, 7, 3, 1})));
}

TEST_F(ClawTest, AllTenWonReshuffleAtThePlayAgainQuestion) {
  // The constructor laid the dolls at heights 460 to 469, all at or beyond 450, where a doll
  // counts as won. This call therefore lays out all ten anew.
  game_->CheckRefill();
  for (int32_t i = 0; i < 10; ++i)
    EXPECT_LT(DollManage->Doll(i)->ScreenY, 450) << i;
  // Heights must not decrease with the index, because CheckGrab takes the higher index as the doll
  // in front.
  for (int32_t i = 0; i + 1 < 10; ++i)
    EXPECT_LE(DollManage->Doll(i)->ScreenY, DollManage->Doll(i + 1)->ScreenY) << "depth order";
  // 449 is the last height that still counts as inside the case. A second refill would move the
  // dolls, which the height of doll 3 and the saved x of doll 0 would show.
  Lay(3, 600, 449, 20);
  const int32_t x = DollManage->Doll(0)->ScreenX;
  game_->CheckRefill();
  EXPECT_EQ(DollManage->Doll(3)->ScreenY, 449) << "one doll still in the case: no refill";
  EXPECT_EQ(DollManage->Doll(0)->ScreenX, x);
}

TEST_F(ClawTest, CloseWaitsDuringTheGrabAsksWhilePlayingAndLeavesAtOnceOtherwise) {
  PayWithPoints();
  // Paying left its question in the box; without clearing it the check for an empty text below
  // would fail.
  ask_.Text.clear();
  form_.ButtonDown(3);
  Frame();
  form_.CloseClick();
  EXPECT_TRUE(ask_.Text.empty()) << "nothing while the claw goes down";
  // Set by hand to reach the way back without running the descent. From here on Close asks again,
  // and the wording depends on the state: a grab under way warns of lost points, steering does
  // not.
  Catcher->State = TCatcher::kReturning;
  form_.CloseClick();
  EXPECT_EQ(ask_.Text, "Want to leave? Result may vary and \"Points get deducted\"");
  net_.ClearSent();
  ask_.OkClick();
  EXPECT_EQ(Texts(timed2_), "Game results: \nReceived reward:|");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 0})});
  EXPECT_FALSE(form_.Visible);
  // Leaving hid the form and sent the message, but the game object is still there, so its other
  // Close cases can be tried on it.
  Catcher->State = TCatcher::kLeft;
  form_.CloseClick();
  EXPECT_EQ(ask_.Text, "Want to leave?\n\"No points loss\"");
  game_->Playing = 0;
  Catcher->State = TCatcher::kIdle;
  net_.ClearSent();
  form_.CloseClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 0})});
}

TEST_F(ClawTest, TheSharedClawGoesOnlyWithTheLastMachine) {
  // From here on game_ is stale and this test does not touch it. The shared claw and dolls go with
  // the machine, as it was the only one.
  frame_.EndGame();
  EXPECT_EQ(Catcher, nullptr);
  EXPECT_EQ(DollManage, nullptr);
  // Game 36 uses the same claw and stays open while game 7 is started, ended and started again.
  ASSERT_TRUE(Receive(B({57, 1, 36, 0, 0, 0})));
  ASSERT_TRUE(Receive(B({57, 1, 7, 0, 0, 0})));
  ASSERT_NE(Catcher, nullptr);
  // Comparing addresses shows that the claw was neither freed nor made a second time.
  TCatcher* shared = Catcher;
  frame_.EndGame();
  EXPECT_EQ(Catcher, shared) << "the second machine still lives";
  ASSERT_TRUE(Receive(B({57, 1, 7, 0, 0, 0})));
  EXPECT_EQ(Catcher, shared) << "made once";
  frame_.EndGame();
  EXPECT_EQ(Catcher, shared) << "the second machine frees it when it goes";
}

}  // namespace
}  // namespace minitest

// The slot machines: a play and its request, the reels stopping on the
// server's symbols, the announcement sets and the highlight, the third
// machine's payment question, and bad replies.
#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/obt_item_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "tests/minigames/minigame_fixture.h"
#include "tests/support/item_fixture.h"

namespace minitest {
namespace {

constexpr const char* kBang = "\xA1\x49";

// Lends the game the question, message and prize windows it reaches through globals, and takes
// them back once the game has ended.
class SlotsTest : public MiniGameTest {
 protected:
  SlotsTest() {
    AskMsgBox = &ask_;
    MsgBox = &msg_;
    ObtItemForm = &obt_;
  }
  ~SlotsTest() override {
    // Comes first, since leaving a running game may still tell a prize or close a question.
    frame_.EndGame();
    ObtItemForm = nullptr;
    MsgBox = nullptr;
    AskMsgBox = nullptr;
  }
  // Returns null if the machine did not open, which the tests check before they use it. Bodies
  // sent by the start are dropped.
  TSlotmachGame* StartMachine(uint8_t Type) {
    EXPECT_TRUE(Receive(B({57, 1, Type, 0, 0, 0})));
    start_.StartClick(1);
    net_.ClearSent();
    return frame_.Game<TSlotmachGame>(Type);
  }
  // Frames of 30 ms until the reels have stopped (at most 400).
  int32_t Spin(TSlotmachGame& M) {
    int32_t n = 0;
    for (; n < 400 && M.Spinning; ++n) {
      Step(30);
      M.Draw();
    }
    return n;
  }

  TFq_TalkMsgFormPlus ask_;
  TFq_TalkMsgFormPlus msg_;
  TObtItemForm obt_;
};

TEST_F(SlotsTest, APlaySpinsTheReelsOntoTheServersSymbolsAndTellsThePrize) {
  TSlotmachGame* m = StartMachine(8);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Started, 1);
  egg_.PlayClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 8, 1, 0})});
  net_.ClearSent();
  // After the code 1 come the prize's index 3, the stops 5, 9 and 13 for the three reels, and the
  // count 1.
  ASSERT_TRUE(Receive(B({71, 8, 1, 3, 5, 9, 13, 1})));
  EXPECT_EQ(Sent(), std::vector<std::string>{B({34, 1, 0})}) << "the balance after a result";
  EXPECT_TRUE(m->Spinning);
  told_.clear();
  // A click while the reels turn sends no second request, just tells the player so.
  egg_.PlayClick();
  EXPECT_EQ(told_, (Shown{{"Game is on?", 2000}}));
  told_.clear();
  ASSERT_LT(Spin(*m), 400);
  EXPECT_EQ(m->ReelPos, (std::array<int32_t, 3>{5, 9, 13}));
  EXPECT_EQ(told_, (Shown{{std::string("Obtain  []") + kBang, 1000}}));
  EXPECT_TRUE(m->Highlighting);
  EXPECT_FALSE(m->PrizePending);
  // The highlight lasts 2400 ms.
  for (int i = 0; i < 90; ++i) {
    Step(30);
    m->Draw();
  }
  EXPECT_FALSE(m->Highlighting);
}

TEST_F(SlotsTest, AReelStopsAtItsSymbolAfterItsEarliestTimeAndNotBefore) {
  TSlotmachGame* m = StartMachine(8);
  egg_.PlayClick();
  // Reel 1 already shows its stop: it stops as soon as 1800 ms have passed;
  // the others run on to theirs.
  ASSERT_TRUE(Receive(B({71, 8, 1, 0, 1, 2, 16, 0})));
  int32_t stoppedAt = -1;
  for (int i = 0; i < 400 && m->Spinning; ++i) {
    Step(30);
    m->Draw();
    // Records the first frame in which reel 1 stands; later frames must not overwrite it.
    if (stoppedAt < 0 && m->ReelStopped[0]) stoppedAt = int32_t(TicksSince(m->SpinStart));
  }
  EXPECT_GE(stoppedAt, 1800);
  // The strip has 16 symbols at 60 ms each, so a full round adds at most 960 ms and the latest
  // stop is at 2760.
  EXPECT_LE(stoppedAt, 1800 + 16 * 60) << "within one round of the strip";
  EXPECT_EQ(m->ReelPos, (std::array<int32_t, 3>{1, 2, 16}));
  // Index 0 is the consolation: told, not highlighted.
  EXPECT_FALSE(m->Highlighting);
  EXPECT_TRUE(m->Announced);
}

TEST_F(SlotsTest, TheThreeTextSetsAndThePieces) {
  struct Case {
    uint8_t Type;
    uint8_t Index;
    uint8_t Count;
    bool Extra;
    std::string Text;
  };
  const std::string b = kBang;
  // The machine's type picks the set of texts, Extra the storing words. A number of pieces appears
  // from 2 up: counts 0 and 1 leave it out. Index 0 has words of its own on machines 8 and 19.
  const Case cases[] = {
      {8, 2, 2, true, "Added to Extra 2pcs  []" + b},
      {8, 2, 1, false, "Obtain  []" + b},
      {8, 0, 0, true, "Extra storeObtain  []" + b},
      {10, 0, 3, true, "Added to Extra 3pcs  []" + b},
      {10, 4, 0, false, "Obtain  []" + b},
      {19, 4, 0, true, "Added to Extra  []" + b},
      {19, 0, 0, false, " got  []" + b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Type) + " " + std::to_string(c.Index));
    TSlotmachGame* m = StartMachine(c.Type);
    ASSERT_NE(m, nullptr);
    // The fields are set directly and no play is made, because the text depends on nothing but
    // them.
    obt_.FromPrizeGame = c.Extra;
    m->PrizeIndex = c.Index;
    m->PrizeCount = c.Count;
    EXPECT_EQ(m->AnnouncementText(), c.Text);
    frame_.EndGame();
  }
}

TEST_F(SlotsTest, TheThirdMachineAsksBeforeEveryPlay) {
  TSlotmachGame* m = StartMachine(19);
  ASSERT_NE(m, nullptr);
  egg_.PlayClick();
  EXPECT_TRUE(Sent().empty());
  // No points have been set yet, so the question shows -1 and agreeing to it is refused.
  EXPECT_EQ(ask_.Text, "Points:-1\rPoints required: 1 10 pts\rWant to play?");
  ask_.OkClick();
  EXPECT_EQ(told_, (Shown{{"Insufficient points!", 800}}));
  EXPECT_FALSE(m->PayConfirmed);
  frame_.SetPrizePoints(40);
  egg_.PlayClick();
  ask_.OkClick();
  // Agreeing sends nothing by itself; it just lets the next click on Play send the request.
  EXPECT_TRUE(m->PayConfirmed);
  egg_.PlayClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 19, 1, 0})});
  ASSERT_TRUE(Receive(B({71, 19, 1, 1, 4, 4, 4})));
  ASSERT_LT(Spin(*m), 400);
  // The next play asks again.
  net_.ClearSent();
  // Emptied, so that text found afterwards must come from a new question.
  ask_.Text.clear();
  egg_.PlayClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(ask_.Text.empty());
  // With tokens the choice is offered; Token with too few refuses.
  me_.Inventory[4].ItemId = 34475;
  me_.Inventory[4].Count = 3;
  // Closes the question that is still open before asking afresh.
  ask_.CancelClick();
  told_.clear();
  egg_.PlayClick();
  EXPECT_EQ(ask_.Text, "How do you want to play?");
  // Choice 1 is paying with tokens, which leads to a second question in the other message box.
  ask_.ChoiceClick(1);
  EXPECT_EQ(msg_.Text, "Tokens:3pcs \rTokens required: 1 10 Points\rContinue?");
  EXPECT_FALSE(explain_.ExitButton->Visible) << "hidden while the question shows";
  msg_.OkClick();
  EXPECT_EQ(told_, (Shown{{"Not enough token", 800}}));
  // The refusal must bring the button back, or the player could not leave by it.
  EXPECT_TRUE(explain_.ExitButton->Visible);
  EXPECT_TRUE(m->AskPayment) << "the refusal asks again next time";
}

TEST_F(SlotsTest, RepliesOutsideTheTablesAreDroppedAndARefusalTellsIt) {
  TSlotmachGame* m = StartMachine(8);
  egg_.PlayClick();
  // Index 11, a stop of 17, a stop of 0 and a reply that ends early. Stops are valid from 1 to 16,
  // and one bad reel is enough to drop the whole reply.
  for (const std::string& bad : {B({71, 8, 1, 11, 1, 1, 1, 0}), B({71, 8, 1, 3, 1, 17, 1, 0}),
                                 B({71, 8, 1, 3, 0, 1, 1, 0}), B({71, 8, 1, 3, 1})}) {
    Receive(bad);
    EXPECT_FALSE(m->Spinning);
  }
  // Code 2 is the refusal and needs no further bytes.
  ASSERT_TRUE(Receive(B({71, 8, 2})));
  EXPECT_EQ(told_, (Shown{{"Insufficient points!", 1000}}));
  EXPECT_FALSE(m->Spinning);
  ASSERT_TRUE(Receive(B({71, 8, 7, 1, 1, 1, 1, 1})));
  EXPECT_FALSE(m->Spinning) << "another code is ignored";
}

TEST_F(SlotsTest, LeavingTellsAPendingPrizeAndReportsTheResult) {
  TSlotmachGame* m = StartMachine(10);
  egg_.PlayClick();
  // No frame is drawn after the reply, so the reels still turn and the prize has not been told.
  ASSERT_TRUE(Receive(B({71, 10, 1, 5, 3, 3, 3, 1})));
  told_.clear();
  net_.ClearSent();
  // Leaving tells the prize at once instead of losing it, then reports the result and closes the
  // window.
  explain_.LeaveClick();
  EXPECT_EQ(told_, (Shown{{std::string("Obtain  []") + kBang, 1000}}));
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 0})});
  EXPECT_FALSE(egg_.Visible);
  EXPECT_TRUE(m->Announced);
}

// The third machine's prize icons tell the prizes' descriptions; the other
// machines' icons (the same controls) tell nothing.
TEST_F(SlotsTest, TheThirdMachinesPrizeIconsHintTheirDescriptions) {
  namespace itf = tables::item_field;
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  // Both machines get a record with a description for their first prize, so the empty hint on
  // machine 8 comes from the machine and not from a missing record.
  AddItem(w, TSlotmachGame::PrizeItem(19, 1), "Star Cap")
      .Str(itf::Description, itf::DescriptionCapacity, "A cap with a star");
  AddItem(w, TSlotmachGame::PrizeItem(8, 1), "Pearl")
      .Str(itf::Description, itf::DescriptionCapacity, "A pearl");
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  // Clears the global however the test ends, a failed ASSERT included. Declared after items, it
  // runs before the table is freed.
  const std::unique_ptr<TFItem*, void (*)(TFItem**)> unset(&ItemTable,
                                                           [](TFItem** p) { *p = nullptr; });
  ASSERT_NE(StartMachine(19), nullptr);
  EXPECT_EQ(egg_.PrizeIcons[1]->Hint, "A cap with a star");
  EXPECT_EQ(egg_.PrizeIcons[2]->Hint, "") << "an item without a record";
  explain_.LeaveClick();
  frame_.EndGame();
  // The icons are shared, so this also shows that the hint left by machine 19 is cleared.
  ASSERT_NE(StartMachine(8), nullptr);
  EXPECT_EQ(egg_.PrizeIcons[1]->Hint, "");
}

// A notice held back while the reels turn is told after the prize, once, and
// also when the player leaves before the reels have stopped.
TEST_F(SlotsTest, ANoticeHeldBackDuringTheGameFollowsThePrize) {
  TThingManage things;
  ThingManage = &things;
  // Resets the global on every way out, before things itself is destroyed.
  const std::unique_ptr<TThingManage*, void (*)(TThingManage**)> unset(
      &ThingManage, [](TThingManage** p) { *p = nullptr; });
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "left while the reels turn" : "reels stopped");
    TSlotmachGame* m = StartMachine(8);
    ASSERT_NE(m, nullptr);
    egg_.PlayClick();
    ASSERT_TRUE(Receive(B({71, 8, 1, 3, 5, 9, 13, 1})));
    // Set after the reply, while the reels turn, so the notice has to wait for the prize.
    things.NoticePending = true;
    told_.clear();
    if (leave) {
      explain_.LeaveClick();
    } else {
      Spin(*m);
    }
    // Exactly two messages. The check also guards the reads by index below, so it has to stop the
    // test when it fails.
    ASSERT_EQ(told_.size(), 2u);
    EXPECT_EQ(told_[0].second, 1000) << "the prize first";
    EXPECT_EQ(told_[1].second, 1500);
    EXPECT_FALSE(things.NoticePending);
    frame_.EndGame();
  }
}

}  // namespace
}  // namespace minitest

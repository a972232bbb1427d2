// The turn-egg machine: paid turns, the guards, the handle and egg, the
// prize count and its announcement, coin mode.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "features/mall/activity_manager.h"
#include "items/thing_manage.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "tests/minigames/minigame_fixture.h"
#include "text/codepage.h"

namespace minitest {
namespace {

class TrunEggTest : public MiniGameTest {
 protected:
  TrunEggTest() {
    ActivityManager = &activities_;
    EXPECT_TRUE(Receive(B({57, 1, 6, 0, 0, 0})));
    egg_game_ = frame_.Game<TTrunEggGame>(6);
    start_.StartClick(1);
    net_.ClearSent();
  }
  ~TrunEggTest() override { ActivityManager = nullptr; }
  // Frames until the egg has rolled to its end.
  void RunOut() {
    for (int i = 0; i < 40 && (egg_game_->Turning || egg_game_->Rolling); ++i) {
      Step(200);
      egg_game_->Draw();
    }
  }
  void GiveTokens(uint8_t count) {
    me_.Inventory[3].ItemId = TTrunEggForm::kToken1;
    me_.Inventory[3].Count = count;
  }

  TActivityManager activities_;
  TTrunEggGame* egg_game_ = nullptr;
};

TEST_F(TrunEggTest, APlayAsksOnceAndTheGuardsHoldWhileAPrizeIsOwed) {
  ASSERT_NE(egg_game_, nullptr);
  ASSERT_EQ(egg_game_->Started, 1);
  egg_.PlayButton->OnLeftUp();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 6, 1})});
  ASSERT_TRUE(Receive(B({71, 6, 1, 4})));
  EXPECT_EQ(Sent().back(), B({34, 1, 0})) << "the balance is asked after a prize";
  net_.ClearSent();
  egg_game_->Play();
  EXPECT_EQ(told_, (Shown{{"Game in progress", 1000}})) << "the handle turns";
  RunOut();
  told_.clear();
  // Rolled out but unacknowledged: a second play inside 1500 ms is refused.
  egg_game_->RequestTime = double(GetTickCount());
  egg_game_->Play();
  EXPECT_EQ(told_, (Shown{{"Game in progress", 1000}}));
  EXPECT_TRUE(Sent().empty());
  // Code 3 alone clears the wait.
  ASSERT_TRUE(Receive(B({71, 6, 3})));
  EXPECT_FALSE(egg_game_->AwaitingAck);
  EXPECT_FALSE(egg_game_->Turning);
  egg_game_->Play();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 6, 1})});
}

TEST_F(TrunEggTest, AResultWhileTheHandleTurnsRestartsItAtFrameTwo) {
  egg_game_->RevPlayResult(1, 1);
  for (int i = 0; i < 3; ++i) {
    Step(200);
    egg_game_->Draw();
  }
  EXPECT_EQ(egg_game_->HandleFrame, 5);
  egg_game_->RevPlayResult(1, 2);
  EXPECT_EQ(egg_game_->HandleFrame, 2);
  EXPECT_TRUE(egg_game_->Turning);
  EXPECT_FALSE(egg_game_->Rolling);
}

// Frames of a real clock come at uneven lengths, some shorter than a step of
// the handle or the egg, some far longer, some with no time at all: the handle
// still passes its frames one by one, the egg rolls out and the prize is told
// once when it has.
TEST_F(TrunEggTest, UnevenFrameLengthsStillRollTheEggAndTellThePrize) {
  egg_.PlayButton->OnLeftUp();
  ASSERT_TRUE(Receive(B({71, 6, 1, 4})));
  ASSERT_TRUE(Receive(B({71, 6, 3})));
  told_.clear();
  const uint32_t lengths[] = {16, 0, 1, 199, 1, 350, 33, 1000, 7, 101, 99, 2};
  const uint32_t began = GetTickCount();
  bool rolled = false;
  int32_t handle = egg_game_->HandleFrame;
  int32_t frames = 0;
  for (; frames < 2000 && (egg_game_->Turning || egg_game_->Rolling); ++frames) {
    Step(lengths[size_t(frames) % std::size(lengths)]);
    frame_.UpdateGame();
    frame_.DrawGame();
    frame_.DrawGameOverlay();
    if (egg_game_->Turning) {
      EXPECT_LE(egg_game_->HandleFrame, handle + 1) << "one handle frame per drawn frame";
      handle = egg_game_->HandleFrame;
    }
    rolled = rolled || egg_game_->Rolling;
  }
  ASSERT_LT(frames, 2000);
  EXPECT_TRUE(rolled) << "the egg rolled";
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].second, 1000);
  EXPECT_GE(GetTickCount() - began, 6u * 200 + 14 * 100) << "no step was skipped";
  EXPECT_FALSE(egg_game_->PrizePending);
  // The next turn goes out at once.
  net_.ClearSent();
  egg_.PlayButton->OnLeftUp();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 6, 1})});
}

TEST_F(TrunEggTest, TheDoubleRewardsActivityCountsTwoPiecesPaidWithPoints) {
  activities_.Flags[12] = 1;
  GiveTokens(20);
  struct Case {
    bool Coin;
    int32_t Pieces;
  };
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.Coin);
    egg_.CoinMode = c.Coin;
    egg_game_->RevPlayResult(1, 3);
    EXPECT_EQ(egg_game_->PrizeCount, c.Pieces);
  }
  activities_.Flags[12] = 0;
  egg_.CoinMode = false;
  egg_game_->RevPlayResult(1, 3);
  EXPECT_EQ(egg_game_->PrizeCount, 1);
}

TEST_F(TrunEggTest, EveryPrizeIsToldOnceAlsoWhenThePlayerLeavesEarly) {
  ASSERT_TRUE(Receive(B({71, 6, 1, 7})));
  told_.clear();
  start_.Show();
  egg_.Show();
  explain_.Show();
  explain_.LeaveClick();
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].first, " got  []1 pcs \xA1\x49");
  // The full-width mark is one Big5 character, kept through the code pages.
  EXPECT_TRUE(IsBig5Char("\xA1\x49"));
  EXPECT_EQ(GBToBig5(Big5ToGB("\xA1\x49")), "\xA1\x49");
  EXPECT_EQ(told_[0].second, 1000);
  EXPECT_EQ(Sent().back(), B({57, 1, 0}));
  EXPECT_FALSE(egg_.Visible);
  EXPECT_FALSE(explain_.Visible);
  EXPECT_EQ(egg_game_->Started, 0);
  RunOut();
  EXPECT_EQ(told_.size(), 1u) << "the roll's end tells nothing more";
  ASSERT_TRUE(Receive(B({71, 6, 2})));
  EXPECT_EQ(told_.back(), (std::pair<std::string, int32_t>{"Insufficient points!", 1000}));
}

TEST_F(TrunEggTest, ANoticeHeldBackDuringTheGameFollowsThePrize) {
  TThingManage things;
  ThingManage = &things;
  const std::unique_ptr<TThingManage*, void (*)(TThingManage**)> unset(
      &ThingManage, [](TThingManage** p) { *p = nullptr; });
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "left before the roll ends" : "rolled out");
    things.NoticePending = true;
    egg_game_->Announced = false;  // as a new play leaves it
    ASSERT_TRUE(Receive(B({71, 6, 1, 2})));
    told_.clear();
    if (leave) {
      explain_.Show();
      explain_.LeaveClick();
    } else {
      RunOut();
    }
    ASSERT_EQ(told_.size(), 2u);
    EXPECT_EQ(told_[0].second, 1000) << "the prize first";
    EXPECT_EQ(told_[1].second, 1500);
    EXPECT_FALSE(things.NoticePending);
    told_.clear();
    RunOut();
    EXPECT_TRUE(told_.empty()) << "told once";
  }
}

TEST_F(TrunEggTest, CoinModeNeedsTwentyUsableTokensAndEndsWithTheWindow) {
  GiveTokens(19);
  egg_.CoinClick();
  EXPECT_FALSE(egg_.CoinMode);
  me_.Inventory[9].ItemId = TTrunEggForm::kToken2;
  me_.Inventory[9].Count = 1;
  egg_.CoinClick();
  ASSERT_TRUE(egg_.CoinMode);
  egg_game_->Play();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 6, 2})});
  // Paid in tokens: once fewer than 20 are left, coin mode ends with the roll.
  me_.Inventory[9].Count = 0;
  egg_game_->RevPlayResult(1, 5);
  RunOut();
  EXPECT_FALSE(egg_.CoinMode);
  GiveTokens(20);
  egg_.CoinClick();
  egg_.StarMode = true;
  egg_.Show();
  egg_.Hide();
  EXPECT_FALSE(egg_.CoinMode);
  EXPECT_FALSE(egg_.StarMode);
}

}  // namespace
}  // namespace minitest

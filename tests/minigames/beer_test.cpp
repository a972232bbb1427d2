// The beer game: the bar before Start, the countdown, serving and catching
// mugs, the lives a mug or a customer costs, the lane clicks and the end
// with its result repeated every 3 s.
#include <string>
#include <vector>

#include "actors/human.h"
#include "minigames/beer/beer_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using Beer = TSportBeer;

// Opens the beer game by message and drives it by hand. Mugs and customers move once per Update
// whatever the clock says, so tests of movement call Update alone, while the countdown, a
// customer's turn and the results need Step as well.
class BeerTest : public MiniGameTest {
 protected:
  BeerTest() {
    // A fatal assertion cannot be used in a constructor, so a failure here does not stop the test;
    // the first test checks game_ for null itself.
    EXPECT_TRUE(Receive(B({57, 1, 38, 0, 0, 0})));
    game_ = frame_.Game<Beer>(38);
  }
  // Start, the countdown's ten steps of 100 ms and the first played frame.
  void Play() {
    start_.StartClick(1);
    for (int i = 0; i < 10; ++i) {
      Step(100);
      game_->Update();
    }
    ASSERT_EQ(game_->State, Beer::kPlaying);
    net_.ClearSent();
  }
  // One 30 ms frame.
  void Frame() {
    Step(30);
    game_->Update();
  }
  // Repeats are kept in the order sent, so a test can count how often the result went out.
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }
  // Every customer gone, so that no mug meets one by chance.
  void EmptyBar() {
    for (auto& c : game_->Customers)
      c.State = Beer::kGone;
  }

  Beer* game_ = nullptr;
};

TEST_F(BeerTest, TheBarWaitsWithOneCustomerOnEachLaneAndCountsDownASecond) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 38);
  EXPECT_EQ(game_->State, Beer::kReady);
  EXPECT_EQ(game_->CustomerCount, 4);
  const int32_t ys[] = {98, 215, 330, 447};
  // Customers and lanes count from 1, hence the shift by one into ys.
  for (int32_t l = 1; l <= 4; ++l) {
    EXPECT_EQ(game_->Customers[size_t(l)].X, 100);
    EXPECT_EQ(game_->Customers[size_t(l)].Y, ys[l - 1]);
  }
  const THuman& b = *game_->Bartender;
  EXPECT_EQ(b.ScreenX, 600);
  EXPECT_EQ(b.ScreenY, 198);
  EXPECT_EQ(b.EquipLooks[2].ItemId, 21000);
  EXPECT_EQ(b.EquipLooks[5].ItemId, 24000);
  uint16_t down = 40;
  game_->KeyDown(down, 0);
  EXPECT_EQ(game_->Lane, 1) << "no keys before play";
  start_.StartClick(1);
  EXPECT_EQ(game_->State, Beer::kCountdown);
  // Nine steps make 900 ms, still short of the second; the tenth completes it.
  for (int i = 0; i < 9; ++i) {
    Step(100);
    game_->Update();
  }
  EXPECT_EQ(game_->State, Beer::kCountdown);
  Step(100);
  game_->Update();
  EXPECT_EQ(game_->State, Beer::kPlaying);
}

TEST_F(BeerTest, AFullMugOnAnEmptyLaneFallsAtTheLeftEndAndCostsALife) {
  Play();
  EmptyBar();
  uint16_t space = 32;
  // Pressing the key only strikes the pour pose; the mug leaves when the key is released.
  game_->KeyDown(space, 0);
  EXPECT_EQ(game_->Bartender->FrameSet, 42);
  EXPECT_EQ(game_->Bartender->FrameLoop, 1) << "the pour pose";
  game_->KeyUp(space, 0);
  ASSERT_EQ(game_->ActiveMugs, 1);
  // The first mug takes slot 1. The reference stays on that slot, so its state can still be read
  // after the mug is freed.
  const Beer::TMug& m = game_->Mugs[1];
  EXPECT_EQ(m.X, 540);
  EXPECT_EQ(m.Y, 138);
  EXPECT_EQ(m.FloorY, 188);
  int frames = 0;
  while (!m.Falling && frames < 200) {
    game_->Update();
    ++frames;
  }
  // From 540, 83 updates bring the mug to 42, still above 39, and the 84th to 36. No life is lost
  // yet, as the mug has only begun to fall.
  EXPECT_EQ(m.X, 36) << "6 px a frame down to 39 or less";
  EXPECT_EQ(game_->Lives, 3);
  for (int i = 0; i < 7; ++i)
    game_->Update();
  EXPECT_EQ(game_->Lives, 2) << "50 px lower it breaks";
  EXPECT_EQ(m.State, Beer::kFree);
  EXPECT_EQ(game_->ActiveMugs, 0);
}

TEST_F(BeerTest, AServedCustomerTurnsBackAndSlidesAnEmptyMugToCatch) {
  Play();
  EmptyBar();
  Beer::TCustomer& c = game_->Customers[1];
  c.State = Beer::kComing;
  c.X = 500;
  uint16_t space = 32;
  game_->KeyDown(space, 0);
  game_->KeyUp(space, 0);
  // The mug starts at 540, close to the customer at 500, so a few updates are enough for them to
  // meet.
  for (int i = 0; i < 5 && c.State == Beer::kComing; ++i)
    game_->Update();
  ASSERT_EQ(c.State, Beer::kLeaving);
  // The point is checked one update after the customer turns away.
  game_->Update();
  EXPECT_EQ(game_->Score, 1) << "a full mug scores 1";
  // 3500 ms later the customer turns and slides the empty mug back.
  while (c.State == Beer::kLeaving)
    Frame();
  ASSERT_EQ(game_->ActiveMugs, 1);
  // The full mug took slot 1, so the empty one is in slot 2. It starts 30 px right of the customer
  // and has already slid 3 px.
  const Beer::TMug& e = game_->Mugs[2];
  EXPECT_EQ(e.Kind, Beer::kEmpty);
  EXPECT_EQ(e.X, c.X + 30 + 3) << "and slid once";
  // With the customer gone, nothing but the mug can change score or lives. The bartender is still
  // on lane 1 and catches it, taking the score from 1 to 3.
  c.State = Beer::kGone;
  const int32_t lives = game_->Lives;
  for (int i = 0; i < 300 && e.State != Beer::kFree; ++i)
    game_->Update();
  EXPECT_EQ(game_->Score, 3) << "a caught empty mug scores 2";
  EXPECT_EQ(game_->Lives, lives);
}

TEST_F(BeerTest, TheLaneClicksMoveTheBartenderAndOnlyThePourColumnServes) {
  Play();
  EmptyBar();
  game_->MouseDown(0, 0, 600, 300);
  EXPECT_EQ(game_->Lane, 2);
  EXPECT_EQ(game_->Bartender->ScreenY, 198) << "moved on the next frame";
  game_->MouseUp(0, 0, 600, 300);
  EXPECT_EQ(game_->ActiveMugs, 0) << "no pour pose: nothing served";
  game_->Update();
  EXPECT_EQ(game_->Bartender->ScreenY, 315);
  // At x 500 the press both moves the bartender and starts the pour, so his row changes without
  // waiting for an update. The mug then starts 60 px above his row: 547 - 60 = 487.
  game_->MouseDown(0, 0, 500, 460);
  EXPECT_EQ(game_->Lane, 4);
  EXPECT_EQ(game_->Bartender->ScreenY, 547) << "at once";
  game_->MouseUp(0, 0, 500, 460);
  EXPECT_EQ(game_->ActiveMugs, 1);
  EXPECT_EQ(game_->Mugs[1].Y, 487);
  // The same y chose lane 2 at x 600, so it is x alone that rules this click out.
  game_->MouseDown(0, 0, 300, 300);
  EXPECT_EQ(game_->Lane, 4) << "outside every column";
}

TEST_F(BeerTest, AnEmptyMugPastTheBartenderFallsAndAFarCustomerCostsALife) {
  Play();
  EmptyBar();
  game_->Lane = 2;
  // StartMug claims slot 1 and counts it as active; the next line then overwrites that slot with
  // an empty mug, so the count stays right.
  game_->StartMug(Beer::kFull, 0);
  game_->Mugs[1] = Beer::TMug{560, 400, 450, Beer::kSliding, Beer::kEmpty, 0};
  game_->Update();
  EXPECT_EQ(game_->Mugs[1].X, 563);
  EXPECT_EQ(game_->Mugs[1].State, Beer::kSliding) << "not on the bartender's lane";
  for (int i = 0; i < 3; ++i)
    game_->Update();
  EXPECT_EQ(game_->Mugs[1].Falling, 1);
  Beer::TCustomer& c = game_->Customers[2];
  c.State = Beer::kComing;
  // The customer walks 1 px per update: 549 still counts as coming, and 550 removes him and costs
  // a life.
  c.X = 548;
  game_->Update();
  EXPECT_EQ(c.State, Beer::kComing) << "549 is not past";
  game_->Update();
  EXPECT_EQ(c.State, Beer::kGone);
  EXPECT_EQ(game_->Lives, 2);
}

TEST_F(BeerTest, TheEndNeedsSixtyPointsAndTheResultRepeatsEveryThreeSeconds) {
  // 59 and 60 stand on either side of the winning score.
  for (const auto& [score, result] : {std::pair{59, 0}, std::pair{60, 1}}) {
    Play();
    EmptyBar();
    game_->Score = score;
    game_->TimeLeft = 1;
    Step(1000);
    game_->Update();
    EXPECT_EQ(game_->State, Beer::kOver);
    EXPECT_EQ(game_->Result, result) << score;
    Step(2899);
    game_->Update();
    EXPECT_TRUE(Results().empty());
    // The first result goes out 2900 ms after the end, and the repeat 3000 ms after that.
    Step(1);
    game_->Update();
    EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, uint8_t(result)})}));
    Step(3000);
    game_->Update();
    EXPECT_EQ(Results().size(), 2u);
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 38, 0, 0, 0})));
    game_ = frame_.Game<Beer>(38);
  }
}

TEST_F(BeerTest, ThirtyCustomersFillTheTableAndNoMoreCome) {
  // Four customers are there from the start, so 26 of these 40 calls fill the table to 30 and the
  // other 14 add nobody.
  for (int i = 0; i < 40; ++i)
    game_->SpawnCustomer(uint8_t(1 + i % 4));
  EXPECT_EQ(game_->CustomerCount, 30);
}

}  // namespace
}  // namespace minitest

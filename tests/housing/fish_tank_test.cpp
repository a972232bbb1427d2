// The fish tank's simulation: the steps of a leg and their rounding, the new
// legs and their bounds, the chase of food within 150 pixels, the diver, the
// sinking and eating of food with the requests they fill in, and the lists
// of bought fish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "features/housing/fish_tank.h"
#include "net/field_codec.h"
#include "platform/random.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// A tank 560 pixels wide at screen x 100 that records what it sends.
class RecordingTank : public TFishTankHost {
 public:
  int32_t TankWidth() const override { return 560; }
  int32_t TankHeight() const override { return 370; }
  int32_t TankScreenLeft() const override { return 100; }
  // Copies the action and argument at the moment of the call, so later changes to those fields do
  // not alter what was recorded.
  void SendTankAction() override { Sent.push_back({Action, ActionArg}); }
  std::vector<std::pair<int, int>> Sent;
};

class FishTankTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // Four columns by two rows of 40 x 20 frames; the food 4 frames of 8 x 8.
    for (int k = 1; k <= 7; ++k)
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(160, 40, {200, 100, 0})),
                        "fish_0" + std::to_string(k), "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(8, 32, {250, 250, 0})), "FishFood", "", 0,
                      true);
    // Random draws come from the script, so a test can name the next target in advance. TearDown
    // removes the pointer before rng_ is destroyed.
    platform::SetRng(&rng_);
  }
  void TearDown() override {
    platform::SetRng(nullptr);
    PicDbTest::TearDown();
  }
  static std::string Kinds(std::vector<int> kinds) {
    // Braces make a string of these two characters; parentheses would select the constructor that
    // takes a count and a character. The body starts at the sub-code, without the family byte, and
    // is not padded, so a test can make it too short.
    std::string body{char(160), char(9)};
    for (int k : kinds)
      body.push_back(char(k));
    return body;
  }
  platform::ScriptedRng rng_{{200}};
  RecordingTank tank_;
};

TEST(FishSteps, ALegsStepsRoundHalvesToEvenAndCapAtThreeAndTwo) {
  struct Case {
    int dx, dy, boost, stepX, stepY;
  };
  // The fractions in the rows fit 5 times the distance divided by the larger of the two distances.
  // For 10 and 100 that is 0.5, which rounds to the even 0; for 10 and 98 it is about 0.51, which
  // rounds to 1. The caps are 3 across and 2 down, and the boost comes after the cap: 3 + 2 = 5.
  const Case cases[] = {
      {10, 200, 0, 0, 2},                      // 0.25 rounds to 0: only vertical
      {10, 100, 0, 0, 2},                      // 0.5 still 0
      {10, 98, 0, 1, 2},                       // 0.51: diagonal from here
      {200, 10, 0, 3, 0},                      // 5 capped at 3, 0.25 to 0
      {40, 40, 0, 3, 2},  {200, 10, 2, 5, 0},  // the chase's boost only on a moving axis
  };
  for (const Case& c : cases) {
    TFish f;
    f.TargetX = c.dx;
    f.TargetY = c.dy;
    f.BoostX = f.BoostY = c.boost;
    f.ComputeSteps();
    EXPECT_EQ(f.StepX, c.stepX) << c.dx << "," << c.dy;
    EXPECT_EQ(f.StepY, c.stepY) << c.dx << "," << c.dy;
  }
  TFish still;
  still.StepX = 7;
  still.ComputeSteps();
  EXPECT_EQ(still.StepX, 7) << "on its target the steps keep their values";
}

TEST_F(FishTankTest, AFishOnItsTargetsColumnTakesANewLegWithinTheTanksBounds) {
  TFish f;
  f.SetKind(PicDB->IndexOfName("fish_01"));
  ASSERT_EQ(f.RangeX, 510);
  ASSERT_EQ(f.RangeY, 290);
  // Reaching the target's column ends a leg, even with 160 pixels still to go downwards.
  f.X = f.TargetX = 50;
  f.Y = 40;
  f.TargetY = 200;  // straight below: not swum to
  f.MinDepth = 100;
  f.BoostX = 2;
  // The first draw is the new target's X and the second its Y. The drawn 5 lies above MinDepth and
  // is raised to 100.
  rng_.Set({300, 5});
  f.Step(0);
  EXPECT_EQ(f.TargetX, 300);
  EXPECT_EQ(f.TargetY, 100) << "the tank's own fish keep below 100";
  EXPECT_EQ(f.BoostX, 0);
  EXPECT_EQ(f.Row, 1);
  // The fish already moves in the same step that chose the leg.
  EXPECT_GT(f.X, 50);

  TFish low;
  low.SetKind(PicDB->IndexOfName("fish_03"));
  low.X = low.TargetX = 50;
  // Both draws fall outside the bounds: 3 is raised to 10 and 280 is lowered to 250.
  rng_.Set({3, 280});
  low.Step(0);
  EXPECT_EQ(low.TargetX, 10);
  EXPECT_EQ(low.TargetY, 250);
}

TEST_F(FishTankTest, FoodIsChasedOnlyNearerThan150AndNotAboveTheTanksOwnFish) {
  TFishManage fishes;
  TFoodManage food;
  // Puts the whole shoal into a known state, so that the positions set below are the ones that
  // matter.
  for (TFish& f : fishes.Fish)
    f.Reset();
  TFish& bought = fishes.Fish[3];
  bought.X = 200;
  bought.Y = 200;
  bought.TargetX = bought.TargetY = 0;
  food.Food[0] = {200, 50, 1, 1};  // exactly 150 away
  fishes.ChaseFood(food);
  EXPECT_EQ(bought.TargetX, 0) << "150 is not nearer than 150";
  // One pixel lower makes the distance 149, which is near enough. The piece at exactly 150 stays
  // active and is still passed over.
  food.Food[1] = {200, 51, 1, 1};
  food.Food[2] = {200, 51, 1, 1};  // as near: the first wins
  fishes.ChaseFood(food);
  EXPECT_EQ(bought.TargetY, 51);
  EXPECT_EQ(bought.BoostX, 2);
  EXPECT_EQ(bought.Row, 0) << "right above it";

  TFish& own = fishes.Fish[1];
  own.MinDepth = 100;
  // From y 150 the pieces at 50 and 51 are about 100 pixels away, well within reach, so the depth
  // rule alone turns them down.
  own.X = 200;
  own.Y = 150;
  fishes.ChaseFood(food);
  EXPECT_EQ(own.TargetY, 0) << "pieces above y 100 are not the tank's own fish's";
}

TEST_F(FishTankTest, AKindSixFishDivesAfter100PixelsForAtMostASecond) {
  TFishManage fishes;
  fishes.LoadFish(Kinds({6, 0, 0, 0, 0, 0, 0, 0}));
  TFish& diver = fishes.Fish[3];
  ASSERT_TRUE(diver.Active);
  // A level target far away gives the capped step of 3 pixels a frame, so 33 frames make 99. The
  // 34th passes 100 while still swimming, and the 35th starts the dive.
  diver.X = 0;
  diver.TargetX = 500;
  diver.Y = diver.TargetY = 100;
  double now = 1000;
  for (int frame = 0; frame < 33; ++frame)
    diver.Step(now += 30);
  EXPECT_EQ(diver.Swum, 99);
  diver.Step(now += 30);
  EXPECT_FALSE(diver.Diving) << "the step that reaches 100 still swims";
  diver.Step(now += 30);
  EXPECT_TRUE(diver.Diving);
  const int32_t y = diver.Y;
  diver.Step(now += 30);
  EXPECT_EQ(diver.Y, y + 1);
  // The dive began one frame of 30 ms before the last step, so this call comes 1030 ms after its
  // start, past the limit.
  diver.Step(now + 1000);
  EXPECT_FALSE(diver.Diving) << "a dive older than 1000 ms ends";

  // The slot loaded again with kind 4 does not dive.
  fishes.LoadFish(Kinds({4, 0, 0, 0, 0, 0, 0, 0}));
  // The diver mark belongs to the kind, so loading the slot again must clear it; a leftover would
  // make a kind 4 fish dive.
  EXPECT_EQ(fishes.Fish[3].Diver, 0);
}

TEST_F(FishTankTest, FoodSinksIsLostOnceAndTheLowerSlotEatsASharedPiece) {
  TFoodManage food;
  tank_.PressX = 160;
  for (int i = 0; i < 52; ++i)
    food.Drop(tank_);
  EXPECT_EQ(food.ActiveCount(), 51) << "the 52nd piece is not shown";
  // The press is in screen coordinates: 160 less the tank's left edge at 100 gives 60.
  EXPECT_EQ(food.Food[0].X, 60);
  food.DeactivateAll();
  food.Drop(tank_);
  // Each call sinks a piece by one pixel: 249 becomes 250 and stays, the second call takes it past
  // 250 and reports the loss, and the third finds nothing left to report.
  food.Food[0].Y = 249;
  tank_.ActionArg = 9;
  food.Sink(tank_);
  EXPECT_TRUE(tank_.Sent.empty()) << "250 is still in the tank";
  food.Sink(tank_);
  food.Sink(tank_);
  EXPECT_EQ(tank_.Sent, (std::vector<std::pair<int, int>>{{6, 9}})) << "lost once, argument kept";

  TFishManage fishes;
  // Both fish get the same picture and place, so the order of the slots alone can decide who eats.
  for (int s : {4, 7}) {
    TFish& f = fishes.Fish[size_t(s)];
    f.SetKind(PicDB->IndexOfName("fish_04"));
    f.X = 50;
    f.Y = 50;
  }
  // The tank's own two fish are reset so that they cannot take the piece first.
  fishes.Fish[1].Reset();
  fishes.Fish[2].Reset();
  // With a frame of 40 by 20 at 50, 50 the piece lies at the far corner, 90, 70, and is still
  // eaten.
  food.Food[5] = {90, 70, 1, 1};
  tank_.Sent.clear();
  fishes.EatTest(food, tank_);
  // A single request, though two fish reach the piece: the first eater makes it inactive before
  // the second is tried.
  EXPECT_EQ(tank_.Sent, (std::vector<std::pair<int, int>>{{1, 4}}));
  EXPECT_FALSE(food.Food[5].Active);
}

TEST_F(FishTankTest, TheBoughtListFillsItsSlotsAndAShortBodyKeepsTheRestEmpty) {
  TFishManage fishes;
  // The first byte belongs to slot 3, so 5 goes to slot 3, 9 to slot 4, 0 to slot 5 and 7 to slot
  // 6.
  fishes.LoadFish(Kinds({5, 9, 0, 7, 5, 3, 0, 0}));
  EXPECT_TRUE(fishes.Fish[3].Active);
  EXPECT_FALSE(fishes.Fish[4].Active) << "kind 9 leaves its slot empty";
  EXPECT_FALSE(fishes.Fish[5].Active);
  EXPECT_TRUE(fishes.Fish[6].Active);
  // Each valid kind is listed once, in order of first appearance: the second 5 adds nothing, and 9
  // is left out.
  EXPECT_EQ(fishes.OwnedKinds, (std::vector<uint8_t>{5, 7, 3}));

  // The missing third byte throws after two fish are in place, and those two stay. The earlier
  // list is gone by then, as the owned kinds show: just 7, with no 5 or 3.
  EXPECT_THROW(fishes.LoadFish(Kinds({7, 7})), net::RangeError);
  EXPECT_TRUE(fishes.Fish[4].Active);
  EXPECT_FALSE(fishes.Fish[5].Active) << "slots after the end keep their reset";
  EXPECT_EQ(fishes.OwnedKinds, (std::vector<uint8_t>{7}));
}

TEST_F(FishTankTest, ABoughtFishTakesTheFirstEmptySlotAndAFullTankTakesNoMore) {
  TFishManage fishes;
  fishes.LoadFish(Kinds({3, 0, 4, 0, 0, 0, 0, 0}));
  fishes.AddFish(6);
  // Slots 3 and 5 are taken, so the gap at 4 is filled before the free slots behind.
  EXPECT_TRUE(fishes.Fish[4].Active);
  EXPECT_EQ(fishes.Fish[4].Diver, 1);
  for (int kind : {0, 8})
    fishes.AddFish(kind);
  EXPECT_FALSE(fishes.Fish[6].Active) << "kinds outside 1..7 are ignored";
  // Five slots, 6 to 10, are free for ten fish; the surplus is dropped without an error.
  for (int i = 0; i < 10; ++i)
    fishes.AddFish(3);
  EXPECT_FALSE(fishes.Fish[11].Active) << "slot 11 stays empty";
  // Kind 6 stands last because it was added after the load, although its slot lies between the
  // other two. The repeated 3 is not listed again.
  EXPECT_EQ(fishes.OwnedKinds, (std::vector<uint8_t>{3, 4, 6}));
}

}  // namespace

// The snowball fight: the sides and the two looks, the countdown, the
// player's press, drag, charge and throw, the balls' flight, hits and
// landing, and the end with its repeated result.
#include <string>
#include <vector>

#include "actors/human.h"
#include "minigames/snow/snow_throw_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using Snow = TSnowThrowGame;

// Drives a snowball game through the minigame fixture: a start message creates it, Play brings it
// to the playing state, and the tests then alternate Step, which moves the clock, with Update,
// which lets the game act on the new time. Figure frames are set by hand where a throw depends on
// them. Outcomes are read from the game's own fields and from the bodies it sends. A test that
// needs a running match must call Play before it touches the sides, because presses are ignored
// earlier.
class SnowTest : public MiniGameTest {
 protected:
  SnowTest() {
    me_.Id = 77;
    EXPECT_TRUE(Receive(B({57, 1, 31, 0, 0, 0, 0})));
    game_ = frame_.Game<Snow>(31);
  }
  // Start, and the countdown's ten steps of 100 ms.
  void Play() {
    // The click only begins the countdown. Each 100 ms step needs its own Update to take one off
    // the counter.
    start_.StartClick(1);
    for (int i = 0; i < 10; ++i) {
      Step(100);
      game_->Update();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(game_->State, Snow::kPlaying);
    game_->Update();
    // Drops whatever the start sent, so that Results sees only what the match itself sends.
    net_.ClearSent();
  }
  THuman& Fig() { return *game_->Mine().Figure; }
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    // A result is exactly three bytes, 57, 1 and the outcome. The size test keeps longer bodies
    // with the same first two bytes out.
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }

  // Fetched from the frame, so a test that ends the game must fetch it again before using it.
  Snow* game_ = nullptr;
};

TEST_F(SnowTest, TheSidesStandInTheirCornersAndTheLookFollowsTheParameter) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(game_->State, Snow::kReady);
  EXPECT_EQ(start_.PageType, 31);
  EXPECT_EQ(explain_.GameType, 31);
  // Fighters are numbered from 1. For n = 3, side A stands at (550, 500) and side B at (150, 150).
  for (int32_t n = 1; n <= 3; ++n) {
    const THuman& a = *game_->SideA[size_t(n)].Figure;
    const THuman& b = *game_->SideB[size_t(n)].Figure;
    EXPECT_EQ(a.ScreenX, 600 - 25 * (n - 1));
    EXPECT_EQ(a.ScreenY, 450 + 25 * (n - 1));
    EXPECT_EQ(b.ScreenX, 200 - 25 * (n - 1));
    EXPECT_EQ(b.ScreenY, 100 + 25 * (n - 1));
    EXPECT_EQ(a.FrameSet, 9);
    EXPECT_EQ(b.FrameSet, 13);
    EXPECT_EQ(a.EquipLooks[2].ItemId, 21000);
    EXPECT_EQ(game_->SideB[size_t(n)].Lives, 3);
  }
  EXPECT_EQ(Fig().CharId, 77u);
  frame_.EndGame();
  // The parameter is little-endian: 0xF8, 0x2A is 0x2AF8. It changes the rules page to 32 while
  // the game is still found under type 31.
  ASSERT_TRUE(Receive(B({57, 1, 31, 0xF8, 0x2A, 0, 0})));  // 11000
  EXPECT_EQ(start_.PageType, 32);
  game_ = frame_.Game<Snow>(31);
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(game_->AltLook());
  EXPECT_EQ(game_->SideA[2].Figure->EquipLooks[2].ItemId, 21001);
  EXPECT_EQ(game_->SideA[2].Figure->EquipLooks[4].ItemId, 0);
}

// Every figure is a display figure drawn through the costume path with its
// frame limit on its idle set; with Extra2 50 the player's own also shows
// its weapon look, and a figure down drops the limit.
TEST_F(SnowTest, TheFiguresDrawThroughTheCostumePathWithTheirFrameLimit) {
  struct Case {
    uint8_t Extra2;
    uint8_t OwnMode;
  };
  // 49 stands next to 50 to show that the value just below does not switch the mode.
  for (const Case c : {Case{0, 1}, Case{50, 2}, Case{49, 1}}) {
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 31, 0, 0, 0, c.Extra2})));
    game_ = frame_.Game<Snow>(31);
    ASSERT_NE(game_, nullptr);
    for (int32_t n = 1; n <= 3; ++n) {
      const THuman& a = *game_->SideA[size_t(n)].Figure;
      const THuman& b = *game_->SideB[size_t(n)].Figure;
      // Only the first figure of side A is the player's own, so it alone follows OwnMode; its
      // companions stay at 1.
      EXPECT_EQ(a.CostumeDisplayMode, n == 1 ? c.OwnMode : 1) << int(c.Extra2) << " A" << n;
      EXPECT_EQ(b.CostumeDisplayMode, 1) << int(c.Extra2) << " B" << n;
      EXPECT_EQ(a.FrameCapOn, 1);
      EXPECT_EQ(a.FrameCapSet, 9);
      EXPECT_EQ(b.FrameCapOn, 1);
      EXPECT_EQ(b.FrameCapSet, 13);
      EXPECT_EQ(b.FrameRange, 4);
    }
  }
}

TEST_F(SnowTest, TheCountdownRunsTenStepsAndNothingMovesBeforeIt) {
  game_->MouseDown(0, 0, Fig().ScreenX, Fig().ScreenY - 5);
  EXPECT_EQ(game_->Charging, 0) << "nothing before Start";
  start_.StartClick(1);
  EXPECT_EQ(game_->State, Snow::kCountdown);
  EXPECT_EQ(game_->Counter, 10);
  // Nine of the ten steps leave the counter at 1, the last moment at which a press must still be
  // refused.
  for (int i = 0; i < 9; ++i) {
    Step(100);
    game_->Update();
  }
  EXPECT_EQ(game_->Counter, 1);
  game_->MouseDown(0, 0, Fig().ScreenX, Fig().ScreenY - 5);
  EXPECT_EQ(game_->Charging, 0) << "nor during the countdown";
  Step(100);
  game_->Update();
  EXPECT_EQ(game_->State, Snow::kPlaying);
}

TEST_F(SnowTest, APressOnTheOwnFigureChargesAndADragStaysInTheField) {
  Play();
  const int32_t x = Fig().ScreenX, y = Fig().ScreenY;
  struct TCase {
    uint8_t Button;
    int32_t X, Y;
    bool Charges;
  };
  // The box that takes a press runs from x - 25 to x + 30 and from y - 70 to y + 10, edges
  // included. The refused cases lie one pixel outside the left, right and bottom edges, and the
  // first has the wrong button.
  const TCase cases[] = {{1, x, y - 20, false},      {0, x - 26, y - 20, false},
                         {0, x + 31, y - 20, false}, {0, x, y + 11, false},
                         {0, x - 25, y + 10, true},  {0, x + 30, y - 70, true}};
  for (const TCase& c : cases) {
    // Put back for each case, so that a charge begun by one press cannot decide the next. The last
    // case must be one that charges, since the drags below go on from its grab.
    game_->Mine().State = Snow::kIdle;
    game_->Charging = 0;
    game_->MouseDown(c.Button, 0, c.X, c.Y);
    EXPECT_EQ(game_->Charging == 1, c.Charges) << c.X - x << "," << c.Y - y;
  }
  // The grab is the press position relative to the figure, here (30, -70). A drag subtracts it
  // from the mouse, so the figure does not jump to the pointer.
  EXPECT_EQ(game_->GrabX, 30);
  EXPECT_EQ(game_->GrabY, -70);
  // Dragged far up and left: the top of the field (y 250, x = L(250)).
  game_->MouseMove(0, -500, -500);
  EXPECT_EQ(Fig().ScreenY, 250);
  EXPECT_EQ(Fig().ScreenX, 690);
  // The grab gives (1970, 2070), which is cut to the bottom right corner of the field.
  game_->MouseMove(0, 2000, 2000);
  EXPECT_EQ(Fig().ScreenY, 600);
  EXPECT_EQ(Fig().ScreenX, 800);
  // The mouse at (30, 490) less the grab (30, -70) asks for (0, 560). Row 560 is allowed, so only
  // x is moved, to the left edge of that row.
  game_->MouseMove(0, 0 + 30, 560 - 70);
  EXPECT_EQ(Fig().ScreenX, Snow::FieldLeft(560));
  // The left edge is lowest near row 530: it falls from 690 at row 250 to 130 here, and is already
  // back at 132 one row further down.
  EXPECT_EQ(Snow::FieldLeft(530), 130);
  EXPECT_EQ(Snow::FieldLeft(531), 132);
  EXPECT_EQ(Snow::FieldRight(300), 790);
}

TEST_F(SnowTest, TheChargeRisesFastAboveEightAndTheReleaseThrowsOnFrameFive) {
  Play();
  game_->MouseDown(0, 0, Fig().ScreenX, Fig().ScreenY - 20);
  std::vector<int> charges;
  // Entry i is the charge after (i + 1) * 10 ms, so index 35 is read at 360 ms and index 37 at 380
  // ms.
  for (int i = 0; i < 40; ++i) {
    Step(10);
    game_->Update();
    charges.push_back(game_->Charge);
  }
  EXPECT_EQ(charges[3], 1) << "40 ms";
  EXPECT_EQ(charges[35], 9) << "9 x 40 ms";
  EXPECT_EQ(charges[37], 10) << "then 20 ms";
  // 800 ms more at 20 ms a point would add 40, so the 15 below is the ceiling.
  for (int i = 0; i < 40; ++i) {
    Step(20);
    game_->Update();
  }
  EXPECT_EQ(game_->Charge, 15);
  EXPECT_EQ(Fig().FrameSet, 34);
  EXPECT_EQ(Fig().FrameLoop, 4) << "the wind-up pose";
  // The release moves the figure on to frame 4 but throws nothing; the ball leaves in a later
  // Update, once the frame has passed 4.
  game_->MouseUp(0, 0, 0, 0);
  EXPECT_EQ(Fig().FrameIndex, 4);
  game_->Update();
  EXPECT_EQ(game_->Active, 0) << "frame 4: not yet";
  // The test moves the frame itself; stepping the clock is not relied on to animate the figure.
  Fig().FrameIndex = 5;
  const int32_t x = Fig().ScreenX, y = Fig().ScreenY;
  game_->Update();
  ASSERT_EQ(game_->Active, 1);
  const Snow::TBall& b = game_->Balls[1];
  EXPECT_EQ(b.FromX, x - 10);
  // The reach is 40 * (charge + 3) + 10, and the rise 24 * (charge + 3). With charge 15 that is
  // 730 across and 432 up.
  EXPECT_EQ(b.ToX, x - 40 * 18 - 10) << "charge 15 flies 730 px";
  EXPECT_EQ(b.ToY, y - 24 * 18);
  EXPECT_EQ(game_->Mine().State, Snow::kIdle);
  EXPECT_EQ(Fig().FrameSet, 9);
  EXPECT_EQ(game_->Charge, 0);
  // A throw set shorter than six frames wraps to 0 after frame 4: the wrap
  // throws.
  game_->MouseDown(0, 0, Fig().ScreenX, Fig().ScreenY - 20);
  game_->MouseUp(0, 0, 0, 0);
  // Still on frame 4, so the count stays at the one ball thrown before.
  game_->Update();
  EXPECT_EQ(game_->Active, 1);
  Fig().FrameIndex = 0;
  game_->Update();
  EXPECT_EQ(game_->Active, 2);
  EXPECT_EQ(game_->Mine().State, Snow::kIdle);
}

TEST_F(SnowTest, ABallFliesDescendsAndLandsAndOnlyAFlyingOneHits) {
  Play();
  const int32_t x = Fig().ScreenX, y = Fig().ScreenY;
  game_->ThrowBall(1, 1, 0);
  Snow::TBall& b = game_->Balls[1];
  // The same formula with charge 0: 40 * 3 + 10 = 130 across and 24 * 3 = 72 up.
  EXPECT_EQ(b.ToX - x, -130) << "charge 0";
  EXPECT_EQ(b.ToY - y, -72);
  // The throw's 50 ms pause counts into the flight.
  const std::pair<int32_t, int32_t> path[] = {{60, 65}, {90, 50}};
  // The ball covers 0.6 px a millisecond, so 100 ms gives 60 px and 150 ms gives 90. Its start is
  // 10 px from the figure, which leaves 120 px to the target, and the third step, at 200 ms, lands
  // it.
  for (const auto& [dx, height] : path) {
    Step(50);
    game_->Update();
    EXPECT_EQ(b.X, b.FromX - dx);
    EXPECT_EQ(b.Y, b.FromY - dx * 6 / 10);
    EXPECT_EQ(b.Descending, 1) << "within 100 px of the target";
    EXPECT_EQ(b.Height, height);
  }
  EXPECT_EQ(b.State, Snow::kFlying);
  Step(50);
  game_->Update();
  EXPECT_EQ(b.State, Snow::kLanded);
  EXPECT_EQ(game_->Active, 0);

  // A ball on an opponent's box hits while flying high, not once descending.
  Snow::TFighter& foe = game_->SideB[1];
  const THuman& h = *foe.Figure;
  // The descending ball goes first because it must leave the foe untouched; the hit that follows
  // costs a life and changes the foe's state.
  for (const bool descending : {true, false}) {
    Snow::TBall& c = game_->Balls[5];
    c.State = Snow::kFlying;
    c.Side = 1;
    c.FromX = c.X = h.ScreenX;
    c.FromY = c.Y = h.ScreenY + 30;
    // A target 500 px away is beyond the 100 px at which a ball starts to descend, so Update does
    // not change the flag under test.
    c.ToX = h.ScreenX - 500;
    c.Height = 65;
    c.Descending = descending;
    // Thrown at this very moment, the ball has not moved when Update checks it.
    c.ThrowTime = double(GetTickCount());
    // The ball was not made by ThrowBall, so the count has to be set by hand.
    game_->Active = 1;
    game_->Update();
    EXPECT_EQ(foe.Lives, descending ? 3 : 2) << descending;
  }
  EXPECT_EQ(foe.State, Snow::kHit);
  EXPECT_EQ(h.FrameSet, 32);
  EXPECT_EQ(game_->Balls[5].State, Snow::kHitBurst);
}

TEST_F(SnowTest, AComputerThrowerWindsUpHalfASecondThenThrowsAndRestsAgain) {
  Play();
  // Every draw is 1: the decision to throw, and charge 1 + 6 (side B) or
  // 1 + 5 (side A).
  rng_.Set({1});
  // Puts the last action a second back, so that the rest is over for every fighter. The player's
  // own clock is moved too, which makes its staying idle below meaningful.
  for (int32_t s = 1; s <= 3; ++s)
    game_->SideB[size_t(s)].Clock = game_->SideA[size_t(s)].Clock = double(GetTickCount()) - 1000;
  game_->Update();
  const Snow::TFighter& foe = game_->SideB[1];
  EXPECT_EQ(foe.State, Snow::kCharging);
  EXPECT_EQ(foe.Figure->FrameSet, 36);
  EXPECT_EQ(game_->SideA[2].Figure->FrameSet, 34) << "a companion too";
  EXPECT_EQ(game_->Mine().State, Snow::kIdle) << "not the player's figure";
  // One millisecond short of the 500 ms wind-up; the next step completes it.
  Step(499);
  game_->Update();
  EXPECT_EQ(game_->Active, 0);
  Step(1);
  game_->Update();
  EXPECT_EQ(foe.State, Snow::kThrowing);
  EXPECT_EQ(game_->Active, 5) << "three opponents and two companions";
  // The companions throw first (balls 1 and 2), then the opponents.
  EXPECT_EQ(game_->Balls[1].Side, 1);
  // Charge 6 gives 40 * 9 + 10 = 370 px to the left. The opponents' charge 7 gives 410 px to the
  // right.
  EXPECT_EQ(game_->Balls[1].ToX - game_->SideA[2].Figure->ScreenX, -(40 * (6 + 3) + 10));
  EXPECT_EQ(game_->Balls[3].Side, 2);
  EXPECT_EQ(game_->Balls[3].ToX - foe.Figure->ScreenX, 40 * (7 + 3) + 10);
  Step(500);
  game_->Update();
  EXPECT_EQ(foe.State, Snow::kIdle);
  EXPECT_EQ(foe.Figure->FrameSet, 13);
  EXPECT_EQ(foe.Interval, 1u);
}

TEST_F(SnowTest, TheOwnFigureDownLosesAndTheResultRepeatsEveryThreeSeconds) {
  Play();
  // The own figure keeps its lives, so the match must go on although both companions are out.
  game_->SideA[2].Lives = 0;
  game_->SideA[3].Lives = 0;
  game_->Update();
  EXPECT_EQ(game_->State, Snow::kPlaying) << "companions down do not end it";
  game_->Mine().Lives = 0;
  game_->Update();
  EXPECT_EQ(game_->State, Snow::kOver);
  EXPECT_EQ(game_->Result, 0);
  // The end clock was set before the pause that comes with the sound.
  Step(2949);
  // The 50 ms pause and these 2949 ms make 2999, one short of the three seconds.
  game_->Update();
  EXPECT_TRUE(Results().empty());
  Step(1);
  game_->Update();
  EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, 0})});
  // The wait starts anew from the send, so another 3000 ms brings exactly one repeat.
  Step(3000);
  game_->Update();
  EXPECT_EQ(Results().size(), 2u);
}

TEST_F(SnowTest, AllOpponentsDownWins) {
  Play();
  for (int32_t n = 1; n <= 3; ++n)
    game_->SideB[size_t(n)].Lives = 0;
  game_->Update();
  EXPECT_EQ(game_->Result, 1);
  // With the pause this is a little over three seconds, enough for the first result but not for a
  // repeat.
  Step(3000);
  game_->Update();
  EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, 1})});
}

}  // namespace
}  // namespace minitest

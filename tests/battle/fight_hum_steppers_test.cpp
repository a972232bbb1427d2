// The fighter's animation steppers frame by frame, and its facings by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "tests/battle/fighter_fixture.h"

namespace fightertest {
namespace {

using TPoint = Pv_TBattleMotion::TPoint;
// The two ids differ in their table kind, which is what decides whether an escaping NPC leaves at
// once or runs off. Both fit the table's 16-bit id column.
constexpr uint32_t kFleeingNpc = 6011;  // NPC table kind 11
constexpr uint32_t kPlainNpc = 6012;

// Tests start a stepper, either through SetAnimState or by calling it with true and setting
// FAnimState by hand, and then drive it with Frame. Time comes from the fixture's clock, so each
// frame lasts exactly the milliseconds given.
class StepperTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kFleeingNpc)).U8(tables::npc_field::Kind, 11);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kPlainNpc)).U8(tables::npc_field::Kind, 1);
    tables::ListNoticeSink notices;
    // The empty keys match the writer above, which was created without any.
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    NpcTable = nullptr;
    FighterTest::TearDown();
  }
  // A standing fighter at (400, 300) facing right (eight-way base 8,
  // direction 2): its offset side is +x.
  TFightHum& Fighter(int32_t slot = 3, uint32_t id = 77, uint8_t kind = 1) {
    TFightHum& f = Place(slot, id, kind, 10, 20);
    // Pixel position and cell (10, 20) are set independently: the steppers work in pixels, while
    // item tosses start from the cell.
    f.ScreenX = 400;
    f.ScreenY = 300;
    f.Action = 8;
    f.FActionBase = 8;
    // Base 8 plus direction 2; steppers get the direction back by subtracting FActionBase.
    f.FrameSet = 10;
    f.FArrived = 1;
    return f;
  }
  void Frame(TFightHum& f, uint32_t ms) {
    // Time has to move first, because StepAnimation acts on what has passed since the stored step
    // time.
    clock_.Advance(ms);
    f.StepAnimation();
  }
  TFNpc npcs_;
};

TEST_F(StepperTest, ShakeJumpsTwelvePixelsToTheSideEvery80Ms) {
  TFightHum& f = Fighter();
  f.SetAnimState(2);
  // Starts the 80 ms count at this moment, so the table below begins at zero.
  f.FStepTime = Now();
  struct Step {
    uint32_t ms;
    int32_t baseX;
  };
  // 40 ms changes nothing; each 80 ms swaps between the place and the side.
  const Step steps[] = {{40, 400}, {40, 400}, {80, 412}, {40, 412}, {40, 400}, {80, 412}};
  for (const Step& s : steps) {
    Frame(f, s.ms);
    EXPECT_EQ(f.FBaseX, s.baseX);
    EXPECT_EQ(f.FBaseY, 300);
  }
}

// The figure walks 10 pixels a frame from 400. The head moves when the distance from it reaches
// 30, so it changes at 430 and 460, and older heads shift down the list to leave 460, 430, 400.
TEST_F(StepperTest, TrailGathersPointsEveryThirtyPixelsWalkedAndCollapsesWhenStanding) {
  TFightHum& f = Fighter();
  f.FArrived = 0;
  // Starts the trail at the figure's present place; the steps that follow are measured from there.
  f.StepTrail(true);
  f.FAnimState = 3;
  std::vector<int32_t> heads;
  for (int i = 0; i < 6; ++i) {
    f.ScreenX += 10;
    Frame(f, 16);
    heads.push_back(f.FStepPoints[0].X);
  }
  EXPECT_EQ(heads, (std::vector<int32_t>{400, 400, 430, 430, 430, 460}));
  EXPECT_EQ(f.FStepPoints[1].X, 430);
  EXPECT_EQ(f.FStepPoints[2].X, 400);

  // Standing: one shift per 40 ms until all six points lie on the figure.
  f.FArrived = 1;
  f.FStepTime = Now();
  Frame(f, 20);
  EXPECT_EQ(f.FStepPoints[1].X, 430) << "not yet 40 ms";
  // Each shift copies the figure's place in at the head and pushes 430 and 400 towards the end
  // until they drop off.
  for (int i = 0; i < 6; ++i)
    Frame(f, 40);
  for (const TPoint& p : f.FStepPoints)
    EXPECT_EQ(p.X, 460);
}

// A jump's height counts toward the thirty pixels: a figure that moved ten
// pixels while its jump lifts it forty adds a point.
TEST_F(StepperTest, TrailCountsTheJumpHeightWhileJumping) {
  // The last row rules out a plain sum of the two distances: 10 + 20 is 30, the distance at which
  // the walking test does add a point, and yet the head stays at 400.
  struct Case {
    const char* what;
    uint8_t jumping;
    int32_t height;
    int32_t head;
  };
  const Case cases[] = {
      {"on the ground", 0, 40, 400},
      {"jumping 40 px", 1, 40, 410},
      {"jumping 20 px", 1, 20, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightHum& f = Fighter();
    f.FArrived = 0;
    f.StepTrail(true);
    f.Jumping = c.jumping;
    f.JumpHeight = c.height;
    f.ScreenX += 10;
    f.StepTrail(false);
    // X is the figure's own 410; the jump height helps decide whether to add the point but does
    // not shift it sideways.
    EXPECT_EQ(f.FStepPoints[0].X, c.head);
    EXPECT_EQ(f.FStepPoints[1].X, 400);
  }
}

// The offset starts at 15 and gains 2 a step, so it reaches 57 after (57 - 15) / 2 = 21 steps. The
// loop runs well past that to show that it stops there.
TEST_F(StepperTest, StretchGrowsTwoPixelsEvery20MsUpTo57OnTheFacingSide) {
  struct Case {
    const char* what;
    uint8_t base;
    uint8_t frameSet;
    // Direction 2 stretches towards -x, although the shake moves the same facing towards +x, so
    // the two steppers don't share one side rule.
    int32_t sign;
  };
  const Case cases[] = {
      {"eight-way, facing 4..7 goes +x", 8, 13, 1},
      {"eight-way, facing 0..3 goes -x", 8, 10, -1},
      {"two-way, facing 1 goes +x", 28, 29, 1},
      {"two-way, facing 0 goes -x", 28, 28, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightHum& f = Fighter();
    f.FActionBase = c.base;
    f.FrameSet = c.frameSet;
    f.StepStretch(true);
    EXPECT_EQ(f.FStepPoints[1].X - 400, 15 * c.sign);
    f.FAnimState = 4;
    Frame(f, 20);
    EXPECT_EQ(f.FStepPoints[1].X - 400, 17 * c.sign);
    for (int i = 0; i < 40; ++i)
      Frame(f, 20);
    EXPECT_EQ(f.FStepPoints[1].X - 400, 57 * c.sign);
    // The near end stays on the figure; the far point alone moves.
    EXPECT_EQ(f.FStepPoints[0].X, 400);
  }
}

// Half the way is 100 pixels and each phase adds a third of it, so the images stand 33 and then 66
// from the midpoint: 533 with 467, then 566 with 434.
TEST_F(StepperTest, SplitSpreadsTwoImagesAboutTheMidpointThenEnds) {
  TFightHum& f = Fighter();
  // The cell (6, 3) is at (600, 300): 200 px to the right, midpoint 500.
  f.StepSplit(true, 6, 3);
  f.FAnimState = 5;
  EXPECT_EQ(f.FStepPhase, 1);
  EXPECT_EQ(f.FStepPoints[1].X, 500);
  EXPECT_EQ(f.FStepPoints[2].X, 500);
  std::vector<int32_t> nearX;
  int frames = 1;
  // The limit of 50 keeps a split that never ends from hanging the test.
  while (f.FAnimState == 5 && frames < 50) {
    Frame(f, 40);
    ++frames;
    // The frame that ends the split is left out, as its points no longer belong to the two images.
    if (f.FAnimState == 5) {
      EXPECT_EQ(f.FStepPoints[1].X + f.FStepPoints[2].X, 1000) << "symmetric about 500";
      nearX.push_back(f.FStepPoints[1].X);
    }
  }
  EXPECT_EQ(f.FAnimState, 0);
  EXPECT_EQ(frames, 12) << "two phases of six 40-ms steps, the start counted";
  EXPECT_EQ(nearX.front(), 533) << "a third of half the way per phase";
  EXPECT_EQ(nearX.back(), 566);
}

// The start position is taken when the state is set. The figure is pushed to 470 before each
// frame, and the end must still restore 400, so the place can't be worked out from where the
// figure happens to stand.
TEST_F(StepperTest, BounceGoesOutFiftyPixelsAndPutsTheFigureBackExactly) {
  TFightHum& f = Fighter();
  f.FrameSet = 13;  // +x
  f.SetAnimState(6);
  int32_t farthest = 0;
  std::vector<uint8_t> phases;
  for (int i = 0; i < 100 && f.FAnimState == 6; ++i) {
    f.ScreenX = 470;  // something else moved the figure meanwhile
    Frame(f, 17);
    farthest = std::max(farthest, f.FStepPoints[1].X - 400);
    // Stores a phase only when it changes, so the list gives the order of phases and not their
    // lengths.
    if (phases.empty() || phases.back() != f.FStepPhase) phases.push_back(f.FStepPhase);
  }
  EXPECT_EQ(f.FAnimState, 0);
  EXPECT_EQ(farthest, 50);
  EXPECT_EQ(phases, (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(f.ScreenX, 400);
  EXPECT_EQ(f.ScreenY, 300);
  EXPECT_EQ(f.FStepPoints[1].X, 400);
}

// 300 pixels in 1250 ms is 0.24 a millisecond: 150 after 625 ms, and 297.6, rounded to 298, after
// 1240 ms. Y grows downwards, so the rising point is subtracted from the fixed one. Removal comes
// at 1250 ms and not before.
TEST_F(StepperTest, EscapeRisesThreeHundredPixelsIn1250MsThenLeaves) {
  TFightHum& f = Fighter(3, 950, 2);
  f.SetAnimState(7);
  Frame(f, 625);
  EXPECT_EQ(f.FStepPoints[0].Y - f.FStepPoints[1].Y, 150);
  Frame(f, 615);
  EXPECT_EQ(f.FStepPoints[0].Y - f.FStepPoints[1].Y, 298);
  EXPECT_TRUE(field_->Removed.empty());
  Frame(f, 10);
  EXPECT_EQ(field_->Removed, std::vector<int32_t>{3});
}

TEST_F(StepperTest, KindElevenNpcLeavesAtOnceUnlessItsBasicAttackStillPlays) {
  TFightHum& waiting = Fighter(4, kFleeingNpc, 3);
  // The attack being played is the NPC's own, which is the one thing that holds it back; -1 below
  // means nobody attacks.
  field_->AttackingSlot = 4;
  waiting.SetAnimState(7);
  // No time passes in these frames, so a removal here can't come from the 1250 ms rise.
  Frame(waiting, 0);
  EXPECT_TRUE(field_->Removed.empty()) << "waits for its attack";
  field_->AttackingSlot = -1;
  Frame(waiting, 0);
  EXPECT_EQ(field_->Removed, std::vector<int32_t>{4});

  struct Case {
    const char* what;
    uint32_t id;
    uint8_t kind;
  };
  // Leaving at once takes both table kind 11 and fighter kind 3. Each row breaks one of the two,
  // and a new slot keeps the fighters apart.
  int32_t slot = 5;
  for (const Case& c : {Case{"another NPC kind runs off", kPlainNpc, 3},
                        Case{"a pet of that NPC runs off", kFleeingNpc, 4}}) {
    field_->Removed.clear();
    TFightHum& f = Fighter(slot++, c.id, c.kind);
    f.SetAnimState(7);
    Frame(f, 0);
    EXPECT_TRUE(field_->Removed.empty()) << c.what;
  }
}

TEST_F(StepperTest, EscapeOfSlotZeroSetsTheShellStateAndDownSticks) {
  std::vector<uint8_t> states;
  FightHumLinks().SetShellState = [&](uint8_t s) { states.push_back(s); };
  TFightHum& f = Fighter(0, 950, 2);
  f.SetAnimState(7);
  // The shell state is sent when the escape is set, before any frame has run.
  EXPECT_EQ(states, std::vector<uint8_t>{4});
  // Once a fighter is escaping, a later request for another state is ignored.
  f.SetAnimState(2);
  EXPECT_EQ(f.FAnimState, 7);
}

// Set 15 is base 8 plus direction 7, so the next turn wraps to 8 and not to 16. A turn takes 80
// ms: the first 40 ms after it change nothing, the next 40 bring set 9. With base 28 there are two
// facings, so the set swaps between 28 and 29.
TEST_F(StepperTest, SpinTurnsEightWayFiguresAndFlipsTheOthers) {
  TFightHum& f = Fighter();
  f.FrameSet = 15;
  f.FAnimState = 1;
  Frame(f, 80);
  EXPECT_EQ(f.FrameSet, 8) << "after 7 comes 0";
  Frame(f, 40);
  EXPECT_EQ(f.FrameSet, 8);
  Frame(f, 40);
  EXPECT_EQ(f.FrameSet, 9);
  f.FActionBase = 28;
  f.FrameSet = 28;
  Frame(f, 80);
  EXPECT_EQ(f.FrameSet, 29);
  Frame(f, 80);
  EXPECT_EQ(f.FrameSet, 28);
}

TEST_F(StepperTest, FallenTossesQueuedItemsWhileAFrameIsForced) {
  TFightHum& f = Fighter();
  f.FHitPending = 1;
  f.QueueItemToss(4, 5, 33001);
  f.FrameLoop = 255;
  f.SetAnimState(8);
  Frame(f, 16);
  EXPECT_TRUE(field_->Tosses.empty()) << "no forced frame";
  // Any value other than 255 forces a frame, and the queue is thrown during the next step.
  f.FrameLoop = 27;
  Frame(f, 16);
  // The toss starts from the fighter's cell (10, 20), and the two numbers queued as 4, 5 arrive in
  // the order 5, 4.
  EXPECT_EQ(field_->Tosses, (std::vector<TossCall>{{10, 20, 33001, 5, 4}}));
}

// Without a direction, side 1 gives set 9 and side 2 set 13. View 2 adds two directions (9 to 11,
// 13 to 15) and view 8 adds four, wrapping 13 round to 9. A non-zero direction ignores side and
// view.
TEST_F(StepperTest, FacingsBySideDirectionAndView) {
  struct Case {
    const char* what;
    uint8_t side;
    uint8_t dir;
    uint8_t view;
    uint8_t frameSet;
  };
  const Case cases[] = {
      {"side 1 faces up-left", 1, 0, 0, 9}, {"side 2 faces down-right", 2, 0, 0, 13},
      {"a direction wins", 1, 3, 2, 14},    {"view 2 turns side 1", 1, 0, 2, 11},
      {"view 2 turns side 2", 2, 0, 2, 15}, {"view 8 turns side 2", 2, 0, 8, 9},
      {"other views keep it", 2, 0, 5, 13}, {"side 3 only takes a direction", 3, 1, 0, 8},
  };
  for (const Case& c : cases) {
    TFightHum& f = Fighter();
    field_->View = c.view;
    f.FaceBySide(c.side, c.dir);
    EXPECT_EQ(f.FrameSet, c.frameSet) << c.what;
    EXPECT_EQ(f.FacingDir, c.frameSet) << c.what;
  }
  TFightHum& f = Fighter();
  f.FrameSet = 40;
  f.FaceDirection(9);
  EXPECT_EQ(f.FrameSet, 40);
  EXPECT_EQ(f.FacingDir, 40) << "an unknown direction only copies the pose";
}

TEST_F(StepperTest, HoldPoseHoldsUntilTheFigureWasStillLongEnough) {
  TFightHum& f = Fighter();
  // Read through the platform call that HoldPose's waiting time is measured against; the fixture's
  // clock drives it.
  f.LastStepTick = GetTickCount();
  EXPECT_FALSE(f.HoldPose(18, 3, 500));
  EXPECT_EQ(f.FTestMark, 3);
  clock_.Advance(500);
  EXPECT_TRUE(f.HoldPose(18, 4, 500));
  // The mark is written only while the pose is still waiting, so the call that returns true leaves
  // the 3. Exactly 500 ms is already long enough.
  EXPECT_EQ(f.FTestMark, 3);
}

}  // namespace
}  // namespace fightertest

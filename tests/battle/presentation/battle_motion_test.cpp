// The battle motion player: legs at the speed law, the path with its held
// steps and done states, the arc, the camera follow, the way home, the
// shadow and the afterimages, and a record's counts kept to the arrays.
#include <gtest/gtest.h>

#include <vector>

#include "actors/figure_links.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_motion.h"
#include "battle/rules/motion_skill.h"
#include "data/npc_layout.h"
#include "fixtures/motion_writers.h"
#include "fixtures/table_writers.h"
#include "tests/support/battle_field_test.h"

namespace {

using TPt = Pv_TBattleMotion::TPoint;

class BattleMotionTest : public BattleFieldTest {
 protected:
  void TearDown() override {
    FreeBattleGround();
    BattleMotionLinks() = {};
    BattleFieldTest::TearDown();
  }
  // A fighter on the field whose action motion the test drives.
  TFightHum& Fighter(uint8_t kind = 3) {
    TFightHum& f = b_.Place({.Slot = 3, .Id = 5, .Kind = kind, .X = 10, .Y = 20});
    f.FacingDir = 2;
    return f;
  }
  static void PlaceLeg(Pv_TBattleMotion& m, TPt from, TPt to) {
    m.FX = from.X;
    m.FY = from.Y;
    m.SetLeg(from.X, from.Y, to.Y, to.X);
  }
};

TEST_F(BattleMotionTest, ALegMovesByTheSpeedLawAlongItsMainAxis) {
  struct Case {
    TPt from, to;
    uint8_t speedClass;
    uint32_t ms;
    TPt at;
    bool arrived;
  } cases[] = {
      {{0, 0}, {100, 50}, 0, 50, {30, 15}, false},   // x main: y scaled
      {{0, 0}, {100, 100}, 0, 50, {30, 30}, false},  // a tie: x is the main axis
      {{0, 0}, {40, 100}, 0, 50, {12, 30}, false},   // y main: x scaled
      {{100, 60}, {0, 10}, 0, 50, {70, 45}, false},  // backwards
      {{0, 0}, {10, 5}, 1, 1'000, {10, 5}, true},    // stops exactly on the target
      {{0, 0}, {100, 0}, 1, 25, {20, 0}, false},     // class 1: 0.8 px/ms
      {{0, 0}, {100, 0}, 2, 50, {0, 0}, false},      // no such class: no speed
      {{5, 5}, {5, 5}, 0, 50, {5, 5}, true},         // nothing to walk
      {{0, 0}, {1, 0}, 0, 0, {0, 0}, false},         // no time, no move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.to.X << "," << c.to.Y);
    Pv_TBattleMotion m;
    m.FApproachClass = c.speedClass;
    m.SetOrigin(3, 4);
    PlaceLeg(m, c.from, c.to);
    clock_.Advance(c.ms);
    m.MoveOnScreen();
    EXPECT_EQ(m.FX, c.at.X);
    EXPECT_EQ(m.FY, c.at.Y);
    EXPECT_EQ(m.FScreenX, c.at.X - 3);
    EXPECT_EQ(m.FScreenY, c.at.Y - 4);
    EXPECT_EQ(m.FArrived, c.arrived ? 1 : 0);
  }
}

TEST_F(BattleMotionTest, ALegIsFixedOnceUntilReleased) {
  Pv_TBattleMotion m;
  m.SetLeg(0, 0, 40, 30);  // to-y before to-x
  EXPECT_EQ(m.FTargetX, 30);
  EXPECT_EQ(m.FTargetY, 40);
  EXPECT_EQ(m.FLegLength, 50);
  m.SetLeg(0, 0, 9, 9);
  EXPECT_EQ(m.FTargetX, 30);
}

TEST_F(BattleMotionTest, ElapsedTimeIsMeasuredAcrossTheTickWrap) {
  clock_.SetTicks(0xFFFF'FFF0u);
  Pv_TBattleMotion m;
  PlaceLeg(m, {0, 0}, {100, 0});
  clock_.Advance(50);  // past 0
  m.MoveOnScreen();
  EXPECT_EQ(m.FX, 30);
}

TEST_F(BattleMotionTest, APathRunsOutHoldsEachStepAndEndsDone) {
  Pv_TBattleMotion m;
  m.SetPointCount(2);
  m.SetStepCount(2);
  m.SetPoint(1, {100, 0});
  m.SetPoint(2, {100, 100});
  m.SetStep(1, 7, 1, 0.5, 500);
  m.SetStep(2, 8, 2, 1.0, 0);

  // The approach leg at class 0.
  clock_.Advance(100);
  m.FollowPath();
  EXPECT_EQ(m.FX, 60);
  EXPECT_EQ(m.FSpeedMode, 0);
  clock_.Advance(100);
  m.FollowPath();
  EXPECT_EQ(m.FX, 100);
  EXPECT_EQ(m.FPointIndex, 1);
  EXPECT_EQ(m.FStep, 1);
  EXPECT_EQ(m.FSpeedMode, 1);
  EXPECT_EQ(m.FHolding, 1);
  EXPECT_EQ(m.FStarted, 1);

  // Step 1 is held 500 ms: the fighter stands.
  clock_.Advance(499);
  m.AdvanceStep();
  m.FollowPath();
  EXPECT_EQ(m.FStep, 1);
  EXPECT_EQ(m.FY, 0);
  clock_.Advance(1);
  m.AdvanceStep();
  EXPECT_EQ(m.FStep, 2);
  EXPECT_EQ(m.FHolding, 0);

  // The 500 ms held do not count as movement time of the next leg.
  clock_.Advance(30);
  m.FollowPath();
  EXPECT_EQ(m.FY, 30);
  EXPECT_EQ(m.FPathDone, 0);
  clock_.Advance(100);
  m.FollowPath();
  EXPECT_EQ(m.FY, 100);
  EXPECT_EQ(m.FPointIndex, 2);
  EXPECT_EQ(m.FPathDone, 1);

  // The step after the last: steps done, past the count once the path is.
  m.AdvanceStep();
  EXPECT_EQ(m.FStep, 3);
  EXPECT_EQ(m.FStepsDone, 1);
}

TEST_F(BattleMotionTest, StepsThatOutrunThePathStopAtTheLastStep) {
  Pv_TBattleMotion m;
  m.SetPointCount(3);
  m.SetStepCount(1);
  m.FStep = m.FPointIndex = 1;
  m.AdvanceStep();  // step time 0: due at once
  EXPECT_EQ(m.FStep, 1);
  EXPECT_EQ(m.FStepsDone, 1);
}

TEST_F(BattleMotionTest, AnEmptyPathIsDoneAtOnce) {
  Pv_TBattleMotion m;
  m.FX = 5;
  clock_.Advance(100);
  m.FollowPath();
  EXPECT_EQ(m.FPathDone, 1);
  EXPECT_EQ(m.FX, 5);
  EXPECT_EQ(m.FPointIndex, 0);
}

TEST_F(BattleMotionTest, TheArcIsZeroAtTheEndsAndPeaksInTheMiddle) {
  TFightHum& f = Fighter();
  struct Case {
    int32_t x;
    float factor;
    int32_t arc;
  } cases[] = {
      {0, 1, 0},   {200, 1, 0},     {100, 1, 83},
      {50, 1, 66}, {100, 0.5f, 42},  // 41.5 to the even neighbour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Pv_TBattleMotion m;
    m.FFighter = 3;
    PlaceLeg(m, {0, 0}, {200, 0});
    m.FX = c.x;
    f.JumpHeight = -1;
    m.ComputeArc(c.factor);
    EXPECT_EQ(f.JumpHeight, c.arc);
    EXPECT_EQ(f.Jumping, 1);
  }
  // A hidden fighter is left alone.
  f.FShown = 0;
  f.JumpHeight = -1;
  Pv_TBattleMotion m;
  m.FFighter = 3;
  PlaceLeg(m, {0, 0}, {200, 0});
  m.ComputeArc(1);
  EXPECT_EQ(f.JumpHeight, -1);
}

TEST_F(BattleMotionTest, TheApproachShowsTheFighterOnItsWayOut) {
  TFightHum& f = Fighter();
  Pv_TBattleMotion m;
  m.FFighter = 3;
  m.FBaseX = 10;
  m.FBaseY = 10;
  m.SetPointCount(1);
  m.SetPoint(1, {210, 10});
  m.FApproachClass = 1;
  m.FApproachArc = 1;
  m.FX = m.FBaseX;
  m.FY = m.FBaseY;
  clock_.Advance(125);  // 100 px of 200
  m.FollowPath();
  m.ShowApproach(true);
  EXPECT_EQ(f.ScreenX, 110);
  EXPECT_EQ(f.JumpHeight, 83);
  EXPECT_DOUBLE_EQ(f.Speed, 0.8);

  // Running out.
  m.FApproachClass = 0;
  f.FrameSet = 0;
  m.ShowApproach(true);
  EXPECT_EQ(f.FrameSet, 2);
  EXPECT_DOUBLE_EQ(f.Speed, 0.6);

  // Point 1 at home: nothing to show.
  m.SetPoint(1, {10, 10});
  f.ScreenX = -1;
  m.ShowApproach(true);
  EXPECT_EQ(f.ScreenX, -1);
}

TEST_F(BattleMotionTest, AJumpShowsTheJumpPoseOrTheStandingPoseByFigure) {
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(tables::npc_field::Id, 5).U8(tables::npc_field::PartnerForm, 1);
  npcs.Add().U16(tables::npc_field::Id, 6);
  npcs.Add().U16(tables::npc_field::Id, 30);
  npcs.Add().U16(tables::npc_field::Id, 31).U8(tables::npc_field::Kind, 243);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t id;
    uint16_t look;
    bool placeholder;
    uint8_t facing;
    uint8_t frameSet, frameLoop;
  } cases[] = {
      {"NPC whose record marks it", 3, 5, 0, false, 2, 10, 0},
      {"NPC without the mark", 3, 6, 0, false, 2, 2, 4},
      {"player in its own look", 1, 7, 0, false, 3, 3, 4},
      {"player in an NPC's look", 1, 7, 30, false, 3, 11, 0},
      {"player in a look of kind 243", 2, 7, 31, false, 3, 3, 4},
      {"placeholder figure", 1, 7, 0, true, 1, 9, 0},
      {"no facing", 3, 6, 0, false, 250, 77, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightHum& f = b_.Place({.Slot = 3, .Id = c.id, .Kind = c.kind, .X = 10, .Y = 20});
    f.FLookId = c.look;
    f.FacingDir = c.facing;
    f.FrameSet = f.FrameLoop = 77;
    FigureLinks().ShowRobot = c.placeholder;
    Pv_TBattleMotion m;
    m.FFighter = 3;
    m.FApproachClass = 1;
    m.SetPoint(1, {50, 0});
    m.ShowApproach(true);
    EXPECT_EQ(f.FrameSet, c.frameSet);
    EXPECT_EQ(f.FrameLoop, c.frameLoop);
  }
  FigureLinks().ShowRobot = false;
}

TEST_F(BattleMotionTest, TheWayHomeFacesTheBaseUntilItIsReached) {
  TFightHum& f = Fighter();
  Pv_TBattleMotion m;
  m.FFighter = 3;
  m.FBaseX = 0;
  m.FBaseY = 0;
  m.SetPointCount(1);
  m.SetPoint(1, {100, 0});
  m.FX = 100;
  m.FSpeedMode = 2;
  m.FReturnClass = 0;
  clock_.Advance(100);
  m.ReturnHome(true);
  EXPECT_EQ(m.FX, 40);
  EXPECT_EQ(f.ScreenX, 40);
  EXPECT_EQ(f.DestX, 40);
  EXPECT_EQ(f.FrameSet, 2);  // still on its way, facing left
  EXPECT_EQ(f.FrameLoop, 255);
  EXPECT_EQ(m.FArrived, 0);
  clock_.Advance(100);
  m.ReturnHome(true);
  EXPECT_EQ(m.FX, 0);
  EXPECT_EQ(f.FrameSet, 2 + 8);
  EXPECT_EQ(m.FArrived, 1);

  // A motion that ends at home only stands there.
  Pv_TBattleMotion still;
  still.FFighter = 3;
  still.SetPointCount(1);
  still.ReturnHome(true);
  EXPECT_EQ(still.FArrived, 1);
}

TEST_F(BattleMotionTest, TheCameraFollowsInAFreeViewAndTheFighterMovesAtTheEnds) {
  NewBattleGround(nullptr);
  Pv_TBattleGround& g = *BattleGround;
  g.FNearWidth = 3000;
  g.FNearHeight = 2000;

  // At the centre of a free view the camera takes the move.
  g.SetCamera(1000, 500);
  Pv_TBattleMotion m;
  m.SetOrigin(1000, 500);
  m.PlaceAt(BattleHalfWidth, BattleHalfHeight);
  m.SetLeg(m.FX, m.FY, m.FY, m.FX + 600);
  clock_.Advance(50);
  m.MoveWithCamera();
  EXPECT_EQ(m.FAxisStateX, 0);
  EXPECT_EQ(g.FCameraX, 1030);
  EXPECT_EQ(m.FX, 1000 + BattleHalfWidth + 30);
  EXPECT_EQ(m.FScreenX, BattleHalfWidth);
  EXPECT_EQ(m.FOriginX, 1030);

  // At the left end the fighter walks toward the centre itself.
  g.SetCamera(0, 0);
  Pv_TBattleMotion left;
  left.SetOrigin(0, 0);
  left.PlaceAt(100, 100);
  left.SetLeg(100, 100, 100, 700);
  clock_.Advance(50);
  left.MoveWithCamera();
  EXPECT_EQ(left.FAxisStateX, 1);
  EXPECT_EQ(left.FAxisStateY, 3);
  EXPECT_EQ(g.FCameraX, 0);
  EXPECT_EQ(left.FX, 130);
  EXPECT_EQ(left.FScreenX, 130);

  // With both follow switches off the leg counts as arrived at once.
  BattleMotionLinks().DevSwitches = [] { return TMotionDevSwitches{false, false, true}; };
  Pv_TBattleMotion off;
  off.SetLeg(0, 0, 0, 500);
  clock_.Advance(50);
  off.MoveWithCamera();
  EXPECT_EQ(off.FArrived, 1);
  EXPECT_EQ(off.FX, 0);
}

TEST_F(BattleMotionTest, TheShadowKeepsToItsMode) {
  Pv_TBattleMotion m;
  m.SetOrigin(0, 100);
  m.SetPoint(1, {0, 300});
  // Mode 0: never above point 1's line.
  for (const auto& [screenY, shadowY] : {std::pair{150, 200}, std::pair{250, 250}}) {
    m.FScreenY = screenY;
    m.UpdateShadow();
    EXPECT_EQ(m.FShadowY, shadowY);
  }
  // Mode 3: along the track, the y by the x progress, then at the fighter.
  m.FShadowMode = 3;
  m.SetOrigin(0, 0);
  m.SetTrackPoint(0, {0, 100});
  m.SetTrackPoint(1, {100, 200});
  m.SetTrackCount(1);
  m.FX = 50;
  m.FScreenX = 50;
  m.FScreenY = 77;
  m.UpdateShadow();
  EXPECT_EQ(m.FShadowX, 50);
  EXPECT_EQ(m.FShadowY, 150);
  m.FX = 100;
  m.UpdateShadow();
  EXPECT_EQ(m.FShadowY, 200);
  EXPECT_EQ(m.FTrackIndex, 1);
  m.UpdateShadow();
  EXPECT_EQ(m.FShadowY, 77);
  // Mode 2: inside an airborne range, then past its end at the fighter.
  m.FShadowMode = 2;
  m.SetPoint(1, {0, 100});
  m.SetPoint(2, {100, 300});
  m.SetAirRange(1, 1, 2);
  m.FPointIndex = 1;
  m.FX = 25;
  m.UpdateShadow();
  EXPECT_EQ(m.FShadowY, 150);
  m.FPointIndex = 2;
  m.UpdateShadow();
  EXPECT_EQ(m.FShadowY, 300);
  EXPECT_EQ(m.FAirIndex, 2);
  m.UpdateShadow();
  EXPECT_EQ(m.FShadowY, 77);
}

TEST_F(BattleMotionTest, AfterimagesComeAtTheirIntervalAndReuseTheFirstRecord) {
  struct Case {
    uint8_t speedMode, speedClass;
    double stepSpeed;
    int32_t interval;
    uint8_t fade;
  } cases[] = {
      {1, 0, 0.5, 60, 25}, {1, 0, 0.25, 120, 18}, {1, 0, 0, 40, 32},  // speed 0 counts as 1
      {0, 0, 0, 50, 28},   {0, 1, 0, 40, 32},     {2, 0, 0, 50, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.speedMode) << " " << c.stepSpeed);
    Pv_TBattleMotion m;
    m.FSpeedMode = c.speedMode;
    m.FApproachClass = m.FReturnClass = c.speedClass;
    m.FStep = 1;
    m.SetStep(1, 9, 3, c.stepSpeed, 0);
    m.UpdateTrail();  // the first one at once
    EXPECT_EQ(m.FTrailInterval, c.interval);
    EXPECT_EQ(m.FTrail[1].Active, 1);
    EXPECT_EQ(m.FTrail[1].FadeStep, c.fade);
    m.UpdateTrail();
    EXPECT_EQ(m.FTrail[2].Active, 0);
    clock_.Advance(uint32_t(c.interval));
    m.UpdateTrail();
    EXPECT_EQ(m.FTrail[2].Active, 1);
    if (c.speedMode == 1) {
      EXPECT_EQ(m.FTrail[2].Pose, 9);
    }
  }

  Pv_TBattleMotion m;
  for (int i = 1; i <= 10; ++i)
    m.FTrail[size_t(i)].Active = 1;
  m.FX = 321;
  m.UpdateTrail();
  EXPECT_EQ(m.FTrail[1].ScreenX, 321);
  EXPECT_EQ(m.FTrail[0].Active, 0);
}

TEST_F(BattleMotionTest, ARecordsCountsAreKeptToTheArrays) {
  fixtures::MotionEntry e;
  e.ApproachSpeed = 1;
  e.ApproachArc = 0.5f;
  e.Steps.resize(150, {.Pose = 4, .Frame = 1, .Speed = 0.3, .Duration = 20});
  e.PointCount = 255;
  e.Track.resize(230, {1, 2});
  e.Airborne.resize(25, {3, 4});
  e.ShadowMode = 2;
  const fixtures::Bytes block = fixtures::MotionEntryBlock(e);
  Pv_TMotionInfo_RunTime record;
  ASSERT_TRUE(ReadMotionEntry(block.data(), block.size(), record));
  ASSERT_EQ(record.StepCount, 150);

  Pv_TBattleMotion m;
  m.FillFromRecord(record);
  EXPECT_EQ(m.FStepCount, 100);
  EXPECT_EQ(m.FPointCount, 200);
  EXPECT_EQ(m.FTrackCount, 200);
  EXPECT_EQ(m.FApproachClass, 1);
  EXPECT_FLOAT_EQ(m.FApproachArc, 0.5f);
  EXPECT_EQ(m.FStepTime[100], 20);
  EXPECT_DOUBLE_EQ(m.FStepSpeed[100], 0.3);
  EXPECT_EQ(m.FAirFrom[20], 3);
  EXPECT_EQ(m.FShadowMode, 2);
  for (int32_t bad : {-1, 101})
    m.SetStep(bad, 1, 1, 1, 1);  // ignored
  m.SetPoint(201, {1, 1});

  // Counts set past the arrays by hand are run as the arrays' capacity.
  m.FPointCount = 1'000;
  clock_.Advance(10);
  m.FollowPath();
  m.FStep = m.FPointIndex = 5'000;
  clock_.Advance(20);
  m.AdvanceStep();
  EXPECT_EQ(m.FStepsDone, 1);
  m.UpdateTrail();
  EXPECT_EQ(m.FTrail[1].Pose, 4);
}

}  // namespace

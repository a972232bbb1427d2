// Battle lights: names, triggers, the four play modes, the path modes with
// their flights and arcs, the scatter with its curves, and the drawn
// pictures checked on the frame buffer.
#include <string>
#include <vector>

#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_light.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "fixtures/jpeg_writers.h"
#include "hud/main_buttons.h"
#include "platform/random.h"
#include "tests/support/battle_field_test.h"

namespace battle_light_test {
namespace {

using TPoint = Pv_TLight::TPoint;

class LightTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    platform::SetRng(&rng_);
  }
  void TearDown() override {
    platform::SetRng(nullptr);
    BattleFieldTest::TearDown();
  }
  // A standing light of frames first..last on path point (x, y).
  static void StartStanding(Pv_TLight& l, uint8_t play, uint8_t hold, uint8_t first, uint8_t last,
                            int32_t frameTime, int32_t trigger = 0) {
    l.SetPathCount(1);
    l.SetPathPoint(1, 100, 100);
    l.Start(hold, first, last, trigger, play, 0, frameTime, 0.0, 255, 100, 100);
  }
  void Step(Pv_TLight& l, uint32_t ms, int32_t progress = 100) {
    clock_.Advance(ms);
    l.Update(progress);
  }
  platform::ScriptedRng rng_;
};

TEST(LightNames, BaseNamesFacingsAndDirections) {
  struct Case {
    int32_t number, facing;
    const char* name;
  };
  const Case cases[] = {
      {4201, 0, "S4201"},    {100'012, 1, "AJ12L"}, {7, 2, "S7R"},   {7, 3, "S7F"},
      {7, 4, "S7B"},         {7, 5, "S7U"},         {7, 6, "S7D"},   {7, 7, "S7RU"},
      {7, 8, "S7RD"},        {7, 9, "S7LU"},        {7, 10, "S7LD"}, {100'000, 0, "AJ0"},
      {99'999, 0, "S99999"}, {7, 11, "kept"},       {7, -1, "kept"},
  };
  for (const Case& c : cases) {
    std::string name = "kept";
    LightBaseName(c.number, c.facing, name);
    EXPECT_EQ(name, c.name) << c.number << " facing " << c.facing;
  }
  const uint8_t facings[8] = {5, 9, 1, 10, 6, 8, 2, 7};
  for (int32_t d = 0; d < 8; ++d) {
    EXPECT_EQ(FacingOfDirection(d), facings[d]);
    EXPECT_EQ(DirectionOfFacing(facings[d]), d);
  }
  EXPECT_EQ(FacingOfDirection(8), 0);
  EXPECT_EQ(DirectionOfFacing(0), 8);
  EXPECT_EQ(DirectionOfFacing(3), 8);
}

TEST(LightNames, BezierCurveRunsFromTheFirstToTheLastControlPoint) {
  std::vector<TPoint> curve;
  BezierPath({{0, 0}, {50, -100}, {100, 0}}, 20, curve);
  ASSERT_EQ(curve.size(), 20u);
  EXPECT_EQ(curve.front().X, 0);
  EXPECT_EQ(curve.front().Y, 0);
  EXPECT_EQ(curve.back().X, 100);
  EXPECT_EQ(curve.back().Y, 0);
  // Symmetric about the middle, highest there: t = 9/19 and 10/19 give
  // y = -2t(1-t) x 100 = -49.86, rounded -50.
  EXPECT_EQ(curve[9].Y, -50);
  EXPECT_EQ(curve[10].Y, -50);
  EXPECT_EQ(curve[9].X + curve[10].X, 100);
  for (size_t j = 1; j < curve.size(); ++j)
    EXPECT_GE(curve[j].X, curve[j - 1].X);
}

TEST_F(LightTest, TriggersWaitForTimeOrProgress) {
  struct Case {
    int32_t trigger;
    uint32_t waitMs;
    int32_t progress;
    bool running;
  };
  const Case cases[] = {
      {0, 0, 0, true},         // at the first update
      {-5, 0, 0, true},        // a negative delay waits no time
      {150, 149, 0, false},    // a delay in ms since Start
      {150, 150, 0, true},     //
      {50, 1000, 49, false},   // a point of the skill's progress
      {50, 0, 50, true},       //
      {100, 0, 100, true},     //
      {101, 100, 100, false},  // above 100 is a delay again
  };
  for (const Case& c : cases) {
    Pv_TLight l;
    StartStanding(l, 1, 1, 1, 3, 100, c.trigger);
    EXPECT_FALSE(l.Running());
    Step(l, c.waitMs, c.progress);
    EXPECT_EQ(l.Running(), c.running)
        << "trigger " << c.trigger << " after " << c.waitMs << " ms at " << c.progress;
  }
}

TEST_F(LightTest, FramesDueAreTheWholeFrameTimesPastTheFirst) {
  struct Case {
    int32_t frameTime;
    uint32_t elapsed;
    int32_t frame;
  };
  const Case cases[] = {
      {100, 99, 1},   // not yet due
      {100, 100, 1},  // exactly one frame time: 0 frames, the timer restarts
      {100, 250, 3},  // 2.5 frame times: 2 frames
      {100, 101, 2},  //
      {0, 1, 2},      // frame time 0: one frame per update
      {-20, 0, 2},    //
  };
  for (const Case& c : cases) {
    Pv_TLight l;
    StartStanding(l, 2, 10, 1, 10, c.frameTime);
    l.Update(100);  // starts: the frame timer is now
    ASSERT_TRUE(l.Running());
    Step(l, c.elapsed);
    EXPECT_EQ(l.FFrame, c.frame) << c.frameTime << " ms frames after " << c.elapsed;
  }
  // After a due update the timer runs from that update.
  Pv_TLight l;
  StartStanding(l, 2, 10, 1, 10, 100);
  l.Update(100);
  Step(l, 100);
  Step(l, 100);
  EXPECT_EQ(l.FFrame, 1);
}

// Runs a light by whole frames (frame time 10, 15 ms per update, so one
// frame per update) and gives the frames shown until it finishes or 40
// updates pass.
std::vector<int32_t> Frames(Pv_TLight& l, platform::SteppedClock& clock) {
  std::vector<int32_t> shown;
  l.Update(100);
  for (int i = 0; i < 40 && !l.Finished(); ++i) {
    clock.Advance(15);
    l.Update(100);
    shown.push_back(l.FFrame);
  }
  return shown;
}

TEST_F(LightTest, PlayModesRunLoopHoldAndEnd) {
  {
    // Loop twice over 1..3: the light shows both passes and ends at the
    // wrap after the second.
    Pv_TLight l;
    l.FLoops = 2;
    StartStanding(l, 1, 3, 1, 3, 10);
    EXPECT_EQ(Frames(l, clock_), (std::vector<int32_t>{2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(l.Finished());
    EXPECT_EQ(l.FLoopNo, 3);
  }
  {
    // Endless loop: the wrap goes back to the first frame and advances
    // from it in the same update.
    Pv_TLight l;
    StartStanding(l, 1, 3, 1, 3, 10);
    const std::vector<int32_t> shown = Frames(l, clock_);
    EXPECT_EQ(shown.size(), 40u);
    EXPECT_FALSE(l.Finished());
    EXPECT_EQ((std::vector<int32_t>(shown.begin(), shown.begin() + 4)),
              (std::vector<int32_t>{2, 3, 2, 3}));
  }
  {
    // Backward loop once over 3..1.
    Pv_TLight l;
    l.FLoops = 1;
    StartStanding(l, 1, 1, 3, 1, 10);
    EXPECT_EQ(Frames(l, clock_), (std::vector<int32_t>{2, 1, 0, 3}));
    EXPECT_TRUE(l.Finished());
  }
  {
    // Run to the hold frame 4 and stay there, never ending.
    Pv_TLight l;
    StartStanding(l, 2, 4, 1, 9, 10);
    const std::vector<int32_t> shown = Frames(l, clock_);
    EXPECT_EQ((std::vector<int32_t>(shown.begin(), shown.begin() + 5)),
              (std::vector<int32_t>{2, 3, 4, 4, 4}));
    EXPECT_TRUE(l.Running());
  }
  {
    // Once: up to one past the hold frame, then ends back on the first.
    Pv_TLight l;
    StartStanding(l, 3, 3, 1, 3, 10);
    EXPECT_EQ(Frames(l, clock_), (std::vector<int32_t>{2, 3, 4, 1}));
    EXPECT_TRUE(l.Finished());
  }
  {
    // Hold: a frame above the hold frame falls back to it, nothing advances.
    Pv_TLight l;
    StartStanding(l, 4, 2, 5, 9, 10);
    const std::vector<int32_t> shown = Frames(l, clock_);
    EXPECT_EQ(shown.front(), 2);
    EXPECT_EQ(shown.back(), 2);
    EXPECT_TRUE(l.Running());
  }
}

TEST_F(LightTest, FinishingClearsTheFieldsLightOverlay) {
  b_.Open();
  FightField()->LightOverlay = 1;
  Pv_TLight l;
  StartStanding(l, 3, 1, 1, 1, 10);
  Frames(l, clock_);
  ASSERT_TRUE(l.Finished());
  EXPECT_EQ(FightField()->LightOverlay, 0);
}

TEST_F(LightTest, RecordCountsAreClampedToTheArrays) {
  Pv_TLight l;
  l.SetPathCount(255);
  EXPECT_EQ(l.FPathCount, Pv_TLight::kMaxPathPoints);
  l.SetPathCount(-3);
  EXPECT_EQ(l.FPathCount, 0);
  l.SetPathPoint(0, 5, 5);
  l.SetPathPoint(201, 5, 5);
  EXPECT_EQ(l.FPath[0].X, 0);
  l.SetPathPoint(200, 7, 8);
  EXPECT_EQ(l.PathAt(999).X, 7);

  struct Case {
    int32_t asked;
    size_t made;
  };
  for (const Case& c : {Case{1'000'000'000, 201}, Case{-5, 1}, Case{3, 4}}) {
    Pv_TLight s;
    s.FName = "S1000";
    s.FSubCount = c.asked;  // as a record stores it
    s.SetPathCount(2);
    s.Start(1, 1, 3, 0, 1, 5, 10, 0.1, 255, 0, 0);
    s.Scatter();
    EXPECT_EQ(s.FSubLights.size(), c.made) << c.asked;
    EXPECT_EQ(s.FSubCount, int32_t(c.made) - 1);
    s.Update(100);  // every sub-light steps without reaching past the array
  }
}

TEST_F(LightTest, AFillFromAMotionRecordClampsItsCountsAndScatters) {
  // Light step 1: picture 100012 facing left, 255 stored points, path mode
  // 105 (a screen-fixed scatter of mode 5) whose points 3..7 ask for a
  // billion sub-lights.
  Pv_TMotionInfo_RunTime m;
  m.LightCount = 1;
  const auto one = [](auto& list, auto v) { list.assign(2, decltype(v){}), list[1] = v; };
  one(m.LightPicture, int32_t(100'012));
  one(m.LightPointCount, uint8_t(255));
  one(m.LightSpeed, 0.2);
  one(m.LightFrameTime, int32_t(50));
  one(m.LightHoldFrame, uint8_t(2));
  one(m.LightFirstFrame, uint8_t(1));
  one(m.LightLastFrame, uint8_t(3));
  one(m.LightIntensity, uint8_t(200));
  one(m.LightTrigger, int32_t(20));
  one(m.LightPlayMode, uint8_t(1));
  one(m.LightPathMode, uint8_t(105));
  one(m.LightLoops, uint8_t(2));
  one(m.LightArcSign, uint8_t(1));
  one(m.LightFacing, uint8_t(1));
  one(m.LightArc, 0.5f);
  m.LightPath[3].assign(2, {});
  m.LightPath[3][1].assign(256, TMotionPoint{});
  std::vector<TMotionPoint>& pts = m.LightPath[3][1];
  pts[1] = {10, -20};
  pts[2] = {300, 40};
  pts[3] = {1'000'000'000, 0};
  pts[4] = {5, 6};
  pts[5] = {100, 200};
  pts[6] = {30, 40};
  pts[7] = {10, 20};

  Pv_TLight l;
  ASSERT_TRUE(l.Fill(m, 1, 3, 500, 400, /*casterOnSide1=*/true));
  EXPECT_EQ(l.FName, "AJ12R") << "a side-1 caster turns left into right";
  EXPECT_EQ(l.FSide, 2);
  EXPECT_EQ(l.FPathMode, 5);
  EXPECT_EQ(l.FScreenFixed, 1);
  EXPECT_EQ(l.FPathCount, 2) << "a mode-5 light flies points 1 to 2 only";
  EXPECT_EQ(l.FPath[1].X, 510);
  EXPECT_EQ(l.FPath[1].Y, 400 + 18 - 20);
  EXPECT_EQ(l.FX, 510);
  EXPECT_EQ(l.FSubCount, Pv_TLight::kMaxSubLights);
  EXPECT_EQ(l.FSubLights.size(), size_t(Pv_TLight::kMaxSubLights) + 1);
  EXPECT_EQ(l.FSourceSpread, 5);
  EXPECT_EQ(l.FDelayMax, 20);
  EXPECT_EQ(l.FLoops, 2);
  EXPECT_EQ(l.FTrigger, 10) << "the least delay";

  // Without scatter the stored count is clamped to the path.
  m.LightPathMode[1] = 1;
  Pv_TLight p;
  ASSERT_TRUE(p.Fill(m, 1, 3, 0, 0, false));
  EXPECT_EQ(p.FName, "AJ12L");
  EXPECT_EQ(p.FPathCount, Pv_TLight::kMaxPathPoints);
  EXPECT_EQ(p.FScreenFixed, 0);
  EXPECT_TRUE(p.FSubLights.empty());

  // Steps and directions the record does not hold change nothing.
  Pv_TLight q;
  EXPECT_FALSE(q.Fill(m, 2, 3, 0, 0, false));
  EXPECT_FALSE(q.Fill(m, 0, 3, 0, 0, false));
  EXPECT_FALSE(q.Fill(m, 1, 8, 0, 0, false));
  EXPECT_TRUE(q.FName.empty());
  // A direction without stored points keeps the path the light had.
  ASSERT_TRUE(q.Fill(m, 1, 0, 7, 9, false));
  EXPECT_EQ(q.FX, 0);
}

TEST_F(LightTest, FlightsMoveAtTheirSpeedAndStopOnTheTarget) {
  {
    // One point: the light stays where it started.
    Pv_TLight l;
    l.FName = "S1000";
    l.SetPathCount(1);
    l.SetPathPoint(1, 10, 20);
    l.Start(1, 1, 1, 0, 2, 1, 10, 0.5, 255, 10, 20);
    Step(l, 0);
    Step(l, 100);
    EXPECT_EQ(l.FX, 10);
    EXPECT_EQ(l.FY, 20);
  }
  {
    // Two points, 0.5 px/ms: 50 px in 100 ms, the shorter axis in proportion,
    // then exactly on the target; path mode 1 then stands (mode 0).
    Pv_TLight l;
    l.FName = "S4201";
    l.SetPathCount(2);
    l.SetPathPoint(1, 0, 0);
    l.SetPathPoint(2, 200, 100);
    l.Start(1, 1, 1, 0, 2, 1, 10, 0.5, 255, 0, 0);
    Step(l, 0);
    Step(l, 100);
    EXPECT_EQ(l.FX, 50);
    EXPECT_EQ(l.FY, 25);
    Step(l, 1000);
    EXPECT_EQ(l.FX, 200);
    EXPECT_EQ(l.FY, 100);
    EXPECT_EQ(l.FPathMode, 0);
    EXPECT_EQ(l.FPathIndex, 2);
    EXPECT_TRUE(l.Running()) << "path mode 1 keeps showing";
  }
  {
    // Path mode 2 with a flying name ("S1..."): an arc lifts it on the way,
    // 83 px at the middle for factor 1, and the end of the flight ends it.
    Pv_TLight l;
    l.FName = "S1234";
    l.FArcFactor = 1;
    l.SetPathCount(2);
    l.SetPathPoint(1, 0, 300);
    l.SetPathPoint(2, 200, 300);
    l.Start(1, 1, 1, 0, 2, 2, 10, 1.0, 255, 0, 300);
    Step(l, 0);
    Step(l, 100);
    EXPECT_EQ(l.FX, 100);
    EXPECT_EQ(l.FArc, 83);
    EXPECT_EQ(l.FScreenY, 300 - 83);
    Step(l, 100);
    EXPECT_EQ(l.FArc, 0);
    EXPECT_TRUE(l.Finished());
  }
  {
    // Path mode 2 with a name that does not travel: it stays and runs on.
    Pv_TLight l;
    l.FName = "S4201";
    l.SetPathCount(2);
    l.SetPathPoint(2, 200, 0);
    l.Start(1, 1, 1, 0, 2, 2, 10, 1.0, 255, 0, 0);
    Step(l, 0);
    Step(l, 1000);
    EXPECT_EQ(l.FX, 0);
    EXPECT_TRUE(l.Running());
  }
}

TEST_F(LightTest, AimedPathModesFlyToTheAimedFighter) {
  b_.Open();
  TFightHum& owner = b_.Place({.Slot = 1, .Id = 1, .Side = 1, .X = 5, .Y = 5});
  TFightHum& aimed = b_.Place({.Slot = 2, .Id = 2, .Side = 2, .X = 9, .Y = 9});
  aimed.Channel(1).Motion.FX = 300;
  aimed.Channel(1).Motion.FY = 250;
  aimed.Channel(1).Motion.FBaseX = 320;
  aimed.Channel(1).Motion.FBaseY = 260;
  aimed.Channel(0).Motion.FX = 280;
  aimed.Channel(0).Motion.FY = 240;
  struct Case {
    const char* what;
    uint8_t pathMode;
    uint8_t actionBase;
    uint16_t ownerSkill;
    TPoint from, to;
    bool ends;
  };
  const Case cases[] = {
      {"mode 4: to the reaction motion, 50 px up, and ends",
       4,
       8,
       10001,
       {100, 200},
       {300, 200},
       true},
      {"action 23: to the reaction motion's base", 4, 23, 10001, {100, 200}, {320, 210}, true},
      {"mode 3: the same way, then stands", 3, 8, 10001, {100, 200}, {300, 200}, false},
      {"mode 3 of skill 60003: both points on the action motion",
       3,
       8,
       60003,
       {280, 190},
       {280, 190},
       false},
  };
  for (const Case& c : cases) {
    aimed.FActionBase = c.actionBase;
    owner.FSkillId = c.ownerSkill;
    Pv_TLight l;
    l.FName = "S1000";
    l.FOwner = 1;
    l.FAimed = 2;
    l.SetPathPoint(1, 100, 200);
    l.Start(1, 1, 1, 0, 2, c.pathMode, 10, 10.0, 255, 100, 200);
    Step(l, 0);
    Step(l, 1000);
    EXPECT_EQ(l.FPathCount, 2) << c.what;
    EXPECT_EQ(l.FPath[1].X, c.from.X) << c.what;
    EXPECT_EQ(l.FPath[1].Y, c.from.Y) << c.what;
    EXPECT_EQ(l.FPath[2].X, c.to.X) << c.what;
    EXPECT_EQ(l.FPath[2].Y, c.to.Y) << c.what;
    EXPECT_EQ(l.FX, c.to.X) << c.what;
    EXPECT_EQ(l.Finished(), c.ends) << c.what;
    if (!c.ends) {
      // Standing now: shown on the last path point.
      Step(l, 16);
      EXPECT_EQ(l.FPathMode, 0) << c.what;
      EXPECT_EQ(l.FScreenX, c.to.X) << c.what;
      EXPECT_EQ(l.FScreenY, c.to.Y) << c.what;
    }
  }
}

TEST_F(LightTest, ANegativeSpeedStandsStill) {
  Pv_TLight l;
  l.SetPathCount(2);
  l.SetPathPoint(2, 100, 0);
  l.Start(1, 1, 1, 0, 2, 1, 10, -1.0, 255, 0, 0);
  Step(l, 0);
  Step(l, 100);
  EXPECT_EQ(l.FX, 0);
}

TEST_F(LightTest, AFollowedLightAtTheCentreMovesTheCameraInstead) {
  b_.Open();
  b_.Place({.Slot = 1, .Id = 1, .Side = 1, .X = 5, .Y = 5}).FCameraFollow = 1;
  NewBattleGround(&display_);
  BattleGround->FNearWidth = 4000;
  BattleGround->FNearHeight = 2000;
  BattleGround->SetCamera(1000, 500);
  Pv_TLight l;
  l.FOwner = 1;
  l.FCameraFollow = 1;
  l.SetPathCount(2);
  l.SetPathPoint(1, 1400, 800);  // the view's centre
  l.SetPathPoint(2, 2400, 800);
  l.Start(1, 1, 1, 0, 2, 1, 10, 1.0, 255, 1400, 800);
  Step(l, 0);
  Step(l, 100);
  EXPECT_EQ(BattleGround->FCameraX, 1100) << "the camera took the 100 px";
  EXPECT_EQ(BattleGround->FCameraY, 500);
  EXPECT_EQ(l.FAxisStateX, 0);
  EXPECT_EQ(l.FX, 1500);
  EXPECT_EQ(l.FY, 800);
  EXPECT_EQ(l.FScreenX, BattleHalfWidth);

  // Without the owner's follow flag the light flies across a still view.
  FightField()->Fighter(1)->FCameraFollow = 0;
  Step(l, 100);
  EXPECT_EQ(BattleGround->FCameraX, 1100);
  EXPECT_EQ(l.FX, 1600);
  EXPECT_EQ(l.FScreenX, 500);
  FreeBattleGround();
}

// At the top of the field the camera cannot rise: a followed light heading
// up from the centre moves itself.
TEST_F(LightTest, AFollowedLightHeadingUpAtTheTopEdgeMovesItself) {
  b_.Open();
  b_.Place({.Slot = 1, .Id = 1, .Side = 1, .X = 5, .Y = 5}).FCameraFollow = 1;
  NewBattleGround(&display_);
  BattleGround->FNearWidth = 4000;
  BattleGround->FNearHeight = 2000;
  BattleGround->SetCamera(1000, 0);
  Pv_TLight l;
  l.FOwner = 1;
  l.FCameraFollow = 1;
  l.SetPathCount(2);
  l.SetPathPoint(1, 1400, BattleHalfHeight);  // the view's centre
  l.SetPathPoint(2, 1400, BattleHalfHeight - 200);
  l.Start(1, 1, 1, 0, 2, 1, 10, 1.0, 255, 1400, BattleHalfHeight);
  Step(l, 0);
  Step(l, 100);
  EXPECT_EQ(BattleGround->FCameraY, 0);
  EXPECT_EQ(l.FAxisStateY, 3);
  EXPECT_EQ(l.FY, BattleHalfHeight - 100);
  FreeBattleGround();
}

TEST_F(LightTest, ScatterSpreadsTimesAndCurvesItsSubLights) {
  Pv_TLight l;
  l.FName = "S1000";
  l.FSubCount = 2;
  l.FSourceSpread = 10;
  l.FTargetSpread = 20;
  l.FSpeedMin = 100;
  l.FSpeedMax = 300;
  l.FFrameTimeMin = 40;
  l.FFrameTimeMax = 60;
  l.FDelayMin = 70;
  l.FDelayMax = 90;
  l.SetPathCount(2);
  l.SetPathPoint(1, 1000, 500);
  l.SetPathPoint(2, 1400, 500);
  l.Start(1, 1, 3, 30, 1, 6, 10, 0.1, 255, 1000, 500);
  // Per sub-light: source x, y, target x, y, speed, frame time.
  rng_.Set({0, 20, 40, 0, 50, 5});
  l.Scatter();
  ASSERT_EQ(l.FSubLights.size(), 3u);
  const Pv_TLight& sub = *l.SubLight(1);
  EXPECT_EQ(sub.FFrameTime, 40 + 5 + 1);
  EXPECT_DOUBLE_EQ(sub.FSpeed, (100 + 50) / 1000.0);
  EXPECT_EQ(sub.FTrigger, 70);
  EXPECT_EQ(sub.FName, "S1000");
  // Its curve: 20 points from this light's point 1 to its own point 2.
  EXPECT_EQ(sub.FPathCount, 20);
  EXPECT_EQ(sub.FPath[1].X, 1000);
  EXPECT_EQ(sub.FPath[1].Y, 500);
  EXPECT_EQ(sub.FPath[20].X, 1400 + 40 - 20);
  EXPECT_EQ(sub.FPath[20].Y, 500 - 20);
  ASSERT_EQ(l.FCurveControl[1].Points.size(), 3u);
  EXPECT_EQ(l.FCurveControl[1].Points[1].X, 1000 - 10);
  EXPECT_EQ(l.FCurveControl[1].Points[1].Y, 500 + 10);

  // The least delay (70) is a point of the progress for a sub-light; once
  // reached, it starts a random delay later (101 + 5 ms).
  Step(l, 1000, 69);
  EXPECT_FALSE(l.SubLight(1)->Running());
  rng_.Set({5});
  Step(l, 0, 70);
  Step(l, 105, 70);
  EXPECT_FALSE(l.SubLight(1)->Running());
  Step(l, 1, 70);
  EXPECT_TRUE(l.SubLight(1)->Running());
  // Then it flies its curve and ends.
  for (int i = 0; i < 100 && !l.SubLight(1)->Finished(); ++i)
    Step(l, 50);
  EXPECT_TRUE(l.SubLight(1)->Finished());
  EXPECT_EQ(l.SubLight(1)->FX, 1420);
}

TEST_F(LightTest, ProgressTriggeredSubLightsWaitARandomDelayOnTop) {
  Pv_TLight l;
  l.FName = "S1000";
  l.FSubCount = 1;
  l.FDelayMax = 50;
  l.SetPathCount(2);
  l.SetPathPoint(2, 100, 0);
  l.Start(1, 1, 1, 40, 1, 5, 10, 0.1, 255, 0, 0);
  l.Scatter();
  rng_.Set({9});
  Step(l, 0, 39);
  EXPECT_EQ(l.SubLight(1)->FTrigger, 40);
  Step(l, 0, 40);
  EXPECT_EQ(l.SubLight(1)->FTrigger, 101 + 9);
  Step(l, 109, 40);
  EXPECT_FALSE(l.SubLight(1)->Running());
  Step(l, 1, 40);
  EXPECT_TRUE(l.SubLight(1)->Running());
}

// --- Drawing ------------------------------------------------------------------

class LightDrawTest : public LightTest {
 protected:
  void AddBmp(const std::string& name, const fixtures::Picture& pic) {
    Db().AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
  }
  // A light standing at screen point (x, y) showing frame `frame`.
  static void Place(Pv_TLight& l, const std::string& name, uint8_t frame, int32_t x, int32_t y) {
    l.FName = name;
    l.SetPathCount(1);
    l.SetPathPoint(1, x, y);
    l.Start(frame, frame, frame, 0, 2, 0, 100, 0, 255, x, y);
    l.Update(0);
    l.Update(0);
  }
  static void Fill(uint16_t colour) {
    for (size_t i = 0; i < size_t(800) * 600; ++i)
      FrameBuffer[i] = colour;
  }
};

TEST_F(LightDrawTest, OrdinaryPicturesDrawCentredKeyedOrAdded) {
  // A keyed picture: the key colour (pure green) at (0, 0), a 10 x 6 red
  // block inside.
  fixtures::Picture keyed(20, 10, {0, 255, 0});
  for (int32_t y = 2; y < 8; ++y)
    for (int32_t x = 5; x < 15; ++x)
      keyed.At(x, y) = {255, 0, 0};
  AddBmp("S420107", keyed);
  Pv_TLight l;
  Place(l, "S4201", 7, 300, 200);
  Fill(P565(0, 0, 255));
  l.Draw(0);
  EXPECT_STREQ(l.DrawnName(), "S420107");
  EXPECT_EQ(l.FHasPicture, 1);
  EXPECT_EQ(l.FAdditive, 0);
  // Centred on (300, 200): the picture's top-left at (290, 195).
  EXPECT_EQ(Fb(295, 197), P565(255, 0, 0));
  EXPECT_EQ(Fb(304, 202), P565(255, 0, 0));
  EXPECT_EQ(Fb(294, 197), P565(0, 0, 255)) << "green is the key";
  EXPECT_EQ(Fb(305, 202), P565(0, 0, 255));

  // A picture lit at (0, 0) is added, at level 30 of 32, and moved by the
  // fighter's height offset.
  AddBmp("S900001", fixtures::Picture(4, 4, {0, 0, 128}));
  Pv_TLight a;
  Place(a, "S9000", 1, 100, 100);
  Fill(P565(0, 0, 64));
  a.Draw(10);
  EXPECT_EQ(a.FAdditive, 1);
  const uint16_t lit = Fb(99, 109);
  EXPECT_EQ(lit & 0x1F, ((64 >> 3) + (128 >> 3) * 30 / 32));
  EXPECT_EQ(Fb(99, 99), P565(0, 0, 64)) << "nothing where the offset moved it from";
}

TEST_F(LightDrawTest, FrameNumbersFollowTheBaseNameWithAtLeastTwoDigits) {
  const std::string long29(29, 'x'), long30(30, 'x'), long31(31, 'x');
  struct Case {
    std::string base;
    uint8_t frame;
    std::string name;
  };
  const Case cases[] = {
      {"S4201", 0, "S420100"},    {"S4201", 7, "S420107"},    {"S4201", 99, "S420199"},
      {"S4201", 123, "S4201123"}, {"S4201", 255, "S4201255"}, {long29, 7, long29 + "07"},
      {long30, 7, long30 + "0"},  {long31 + "yy", 7, long31}, {"S", 5, "S05"},
  };
  for (const Case& c : cases) {
    Pv_TLight l;
    l.FName = c.base;
    l.FFrame = c.frame;
    l.Draw(0);
    EXPECT_EQ(std::string(l.DrawnName()), c.name) << c.base << " frame " << int{c.frame};
  }
}

TEST_F(LightDrawTest, MissingPicturesDrawNothingUntilAFrameExists) {
  Pv_TLight l;
  Place(l, "S7777", 1, 100, 100);
  l.Draw(0);
  EXPECT_EQ(l.FHasPicture, 0);
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_TRUE(l.Running()) << "it still runs its frames";
}

TEST_F(LightDrawTest, JpegLightsAddOntoTheSceneAndMarkTheOverlay) {
  fixtures::Picture pic(64, 64, {0, 0, 0});
  for (int32_t y = 16; y < 48; ++y)
    for (int32_t x = 16; x < 48; ++x)
      pic.At(x, y) = {0, 128, 0};
  Write("Pic/light.Jmg", fixtures::MakeJpegPack({{"AJ12L03", fixtures::MakeJpeg(pic)}}));
  Db().OpenPack(ExeDir + "pic\\light.Jmg");
  b_.Open();
  Pv_TLight l;
  l.FSide = 1;
  Place(l, "AJ12L", 3, 400, 300);
  Fill(P565(64, 0, 0));
  l.Draw(0);
  EXPECT_STREQ(l.DrawnName(), "AJ12L03");
  EXPECT_EQ(l.FHasPicture, 1);
  EXPECT_EQ(FightField()->LightOverlay, 1);
  // Centre: red of the scene plus green of the picture.
  const uint16_t mid = Fb(400, 300);
  EXPECT_EQ(mid >> 11, 64 >> 3);
  EXPECT_NEAR((mid >> 5) & 0x3F, 128 >> 2, 1);
  EXPECT_EQ(Fb(370, 270), P565(64, 0, 0)) << "black adds nothing";

  // At 200 % the lit square covers 64 px about the same centre.
  Fill(0);
  l.FScale = 200;
  l.Draw(0);
  EXPECT_NE(Fb(400 - 31, 300 - 31), 0);
  EXPECT_EQ(Fb(400 - 34, 300), 0);
}

TEST_F(LightDrawTest, CurvePicturesTurnWithTheSegment) {
  Pv_TLight l;
  l.FName = "S4201";
  l.FPathMode = 6;
  l.FPathCount = 3;
  l.FPath[1] = {0, 0};
  l.FPath[2] = {100, 0};
  l.FPath[3] = {100, 100};
  l.FFrame = 2;
  l.Draw(0);
  EXPECT_STREQ(l.DrawnName(), "S4201R02") << "heading right: facing 2";
  l.FPathIndex = 2;
  l.Draw(0);
  EXPECT_STREQ(l.DrawnName(), "S4201D02") << "heading down: facing 6";
  l.FPathIndex = 3;
  l.Draw(0);
  EXPECT_STREQ(l.DrawnName(), "S4201D02") << "the last picture stays";

  // Names of the "S5" family carry the sixteen-way direction of the field's
  // grid: 4 is right, 8 down, 16 up.
  Pv_TLight d;
  d.FName = "S5012";
  d.FPathMode = 6;
  d.FPathCount = 4;
  d.FPath[1] = {0, 0};
  d.FPath[2] = {100, 0};
  d.FPath[3] = {100, 100};
  d.FPath[4] = {100, 0};
  d.FFrame = 3;
  const char* names[] = {"S5010403", "S5010803", "S5011603"};
  for (int32_t i = 1; i <= 3; ++i) {
    d.FPathIndex = i;
    d.Draw(0);
    EXPECT_STREQ(d.DrawnName(), names[i - 1]) << "segment " << i;
  }
}

TEST_F(LightDrawTest, FigureLightsHideTheGameWindowsAndMarkTheOverlay) {
  b_.Open();
  bool hidden = false;
  GameUiLinks().HideStoreAndCompound = [&hidden] { hidden = true; };
  AddBmp("S420101", fixtures::Picture(8, 8, {255, 0, 0}));
  Pv_TLight l;
  l.FFigure = 1;
  Place(l, "S4201", 1, 100, 100);
  l.Draw(0);
  GameUiLinks().HideStoreAndCompound = nullptr;
  EXPECT_TRUE(hidden);
  EXPECT_EQ(FightField()->LightOverlay, 1);
  EXPECT_EQ(CountDrawn(), 0) << "the light's own picture is not drawn";
}

}  // namespace
}  // namespace battle_light_test

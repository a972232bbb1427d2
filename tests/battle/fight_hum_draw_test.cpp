// The per-frame drawing: hover bob, blink, splinters, the four lights, the
// head texts, and the flying item lights.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/scratch_humans.h"
#include "battle/presentation/item_toss_lights.h"
#include "data/map_rules.h"
#include "platform/display_globals.h"
#include "tests/battle/fighter_fixture.h"

namespace fightertest {
namespace {

class DrawTest : public FighterTest {
 protected:
  // The flight hook and FrameTime are globals that outlive the fixture, so they are reset here to
  // keep one test's map rules and time out of the next.
  void TearDown() override {
    MapRulesLinks().Flight = nullptr;
    FrameTime = 0;
    FighterTest::TearDown();
  }
  // A mounted, floating fighter on a flight map under the header flag.
  TFightHum& Hovering() {
    // Sets up every condition the bob needs, so a test can take away a single one. The fighter
    // carries the local player's id, and the local player is on a flight map with the robot style
    // switch on.
    MapRulesLinks().Flight = [] {
      FlightState s;
      s.RobotStyleSwitch = true;
      return s;
    };
    local_.MapNo = FlightMaps[1];
    field_->Header = true;
    TFightHum& f = Place(2, local_.Id, 1, 3, 3);
    f.MountedLook = 1;
    f.FFloating = 1;
    f.StoreAttribute(25, 100);
    f.FPoseLocked = 1;
    // Starting the bob's time at the current tick makes the first step due exactly 50 ms later.
    f.BobTime = clock_.TickCount();
    return f;
  }
};

// Each 50 ms step moves the offset by 3 and the direction turns at either end. It takes 6 steps up
// to 18, 12 down to -18 and 6 back to 0, so a full swing is 24 steps or 1200 ms.
TEST_F(DrawTest, HoverBobRunsBetweenMinus18And18) {
  TFightHum& f = Hovering();
  std::vector<int32_t> bob;
  for (int32_t frame = 0; frame < 16; ++frame) {
    clock_.Advance(50);
    f.DrawFrame();
    bob.push_back(f.BobOffset);
  }
  EXPECT_EQ(bob, (std::vector<int32_t>{3, 6, 9, 12, 15, 18, 15, 12, 9, 6, 3, 0, -3, -6, -9, -12}));
  for (int32_t frame = 0; frame < 4; ++frame) {
    clock_.Advance(50);
    f.DrawFrame();
    bob.push_back(f.BobOffset);
  }
  EXPECT_EQ(std::vector<int32_t>(bob.end() - 4, bob.end()),
            (std::vector<int32_t>{-15, -18, -15, -12}));

  // Only 20 ms have passed since the last step, so drawing another frame must leave the offset
  // alone; the bob follows the clock and not the number of frames.
  clock_.Advance(20);
  f.DrawFrame();
  EXPECT_EQ(f.BobOffset, -12) << "one step per 50 ms";
}

TEST_F(DrawTest, NoBobWithoutEachCondition) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each spoils one
    // condition of the fighter or the field.
    void (*change)(TFightHum&, FakeField&);
  } cases[] = {
      {"no header flag", [](TFightHum&, FakeField& f) { f.Header = false; }},
      {"not mounted", [](TFightHum& h, FakeField&) { h.MountedLook = 0; }},
      {"no bob flag", [](TFightHum& h, FakeField&) { h.FNoBob = 1; }},
      {"not floating", [](TFightHum& h, FakeField&) { h.FFloating = 0; }},
      {"fallen", [](TFightHum& h, FakeField&) { h.StoreAttribute(25, 0); }},
      {"an NPC", [](TFightHum& h, FakeField&) { h.Kind = 3; }},
  };
  for (const Case& c : cases) {
    TFightHum& f = Hovering();
    // From 0, a single step would show as 3 or -3, so an unchanged 0 means no step was taken.
    f.BobOffset = 0;
    c.change(f, *field_);
    clock_.Advance(50);
    f.DrawFrame();
    EXPECT_EQ(f.BobOffset, 0) << c.what;
  }
}

// FacingDir 10 stands for direction 2, which gives 10 for the idle pose and 82 for the battle
// pose. The last two cases both report a shattered cell: in field kind 1 the fighter keeps its
// flag and the dead pose, while in kind 8 the flag is cleared and the same frame already shows the
// battle pose.
TEST_F(DrawTest, EachFrameTakesThePoseOfTheFightersState) {
  struct Case {
    const char* what;
    int32_t hp;
    uint8_t acting, shattered, fieldKind;
    bool cellReported;
    uint8_t frameSet;  // facing 10: direction 2
    uint8_t shatteredAfter;
  } cases[] = {
      {"alive: idle", 100, 0, 0, 1, false, 10, 0},
      {"acting keeps its pose", 100, 1, 0, 1, false, 99, 0},
      {"fallen: battle pose", 0, 0, 0, 1, false, 82, 0},
      {"shattered: dead pose", 0, 0, 1, 1, true, 27, 1},
      {"shattered cell reported in kind 8", 0, 0, 1, 8, true, 82, 0},
  };
  for (const Case& c : cases) {
    TFightHum& f = Place(6, 300, 3, 2, 2);
    f.StoreAttribute(25, c.hp);
    f.FActing = c.acting;
    f.FShattered = c.shattered;
    f.FacingDir = 10;
    // No pose here yields 99, so it survives only where DrawFrame leaves the frame set alone, as
    // it does for an acting fighter.
    f.FrameSet = 99;
    field_->Kind = c.fieldKind;
    field_->ShatteredCell = c.cellReported;
    f.DrawFrame();
    EXPECT_EQ(f.FrameSet, c.frameSet) << c.what;
    EXPECT_EQ(f.FShattered, c.shatteredAfter) << c.what;
  }
}

TEST_F(DrawTest, TheHoverMarkerFollowsTheMouseCell) {
  TFightHum& f = Place(6, 5000, 1, 2, 2);
  // The fake grid has cells 100 px apart: 2 * 100 - 50 = 150 on both axes.
  f.ScreenX = 150;  // the fake grid's cell (2, 2) less a camera of 50
  f.ScreenY = 150;
  field_->Camera = {50, 50};
  field_->Mouse = {2, 2};
  f.DrawFrame();
  field_->Mouse = {2, 3};
  f.DrawFrame();
  // Exactly one entry, carrying the fighter's place 6: the second frame, with the mouse one cell
  // away, must add none.
  EXPECT_EQ(field_->Markers, std::vector<int32_t>{6});
}

// The figure's drawing shifts follow the fighter: its trail mode, points
// and counters are the animation state's, and a lift raises the drawn
// figure above its ground point for the drawing only.
TEST_F(DrawTest, TheFightersStateDrivesTheFiguresDrawingShifts) {
  TFightHum& f = Place(6, 300, 3, 2, 2);
  f.ScreenX = 150;
  f.ScreenY = 150;
  f.FAnimState = 5;
  f.FStepPoints[1] = {10, 20};
  f.FStepPoints[5] = {30, 40};
  f.FStepPhase = 7;
  f.FStepPhase2 = 3;
  f.FBaseY = 44;
  f.DrawFrame();
  EXPECT_EQ(f.TrailMode, 5);
  EXPECT_EQ(std::pair(f.TrailPoints[1].X, f.TrailPoints[1].Y), std::pair(10, 20));
  EXPECT_EQ(std::pair(f.TrailPoints[5].X, f.TrailPoints[5].Y), std::pair(30, 40));
  EXPECT_EQ(std::tuple(f.TrailCounter, f.TrailPhase, f.TrailRefY),
            std::tuple(uint8_t(7), uint8_t(3), 44));
  // Set directly to have a plain starting state for the shake. TrailMode must then follow
  // SetAnimState itself, as no frame is drawn before the check.
  f.FAnimState = 0;
  f.SetAnimState(2);  // the shake starts at once
  EXPECT_EQ(f.TrailMode, 2);

  f.SetAnimState(0);
  // The lifts act while the local player fights.
  ActorContextLinks().LocalActor = [this]() -> TBasePlayer* { return &local_; };
  local_.BattleState = 1;
  f.LiftBy(40);
  // Taken after LiftBy, so DrawY is shown to give the ground point even while lifted; the lifted y
  // is kept apart in LiftedScreenY.
  const int32_t ground = f.DrawY();
  f.DrawFrame();
  EXPECT_EQ(f.LiftUp, 1);
  EXPECT_EQ(f.LiftedScreenY, ground - 40);
  f.ScreenY = ground;
  // The two calls form a pair around drawing: true shifts ScreenY up by the lift, false takes the
  // same shift back. Without the second, the figure would stay 40 px too high.
  figure::ApplyDrawOffsets(f, true);
  EXPECT_EQ(f.ScreenY, ground - 40) << "drawn 40 pixels up";
  figure::ApplyDrawOffsets(f, false);
  EXPECT_EQ(f.ScreenY, ground) << "and back on the ground after";
  f.LiftBy(0);
  EXPECT_EQ(f.LiftUp, 0);
  // The hook captures this fixture, so it is cleared while the fixture is still alive.
  ActorContextLinks().LocalActor = nullptr;
}

TEST_F(DrawTest, BlinkClosesTheEyesFor50Ms) {
  // Must come before the fighter is built, because the constructor draws both values: the interval
  // is 6000 + 500 = 6500 ms.
  rng_.Set({0, 500});  // the frame byte and the first interval; then 6000
  TFightHum f(4);
  EXPECT_EQ(f.FBlinkInterval, 6500);
  clock_.Advance(6499);
  f.DrawFrame();
  EXPECT_FALSE(f.FBlinking);
  clock_.Advance(1);
  f.DrawFrame();
  EXPECT_TRUE(f.FBlinking);
  // The next interval is drawn as the blink begins, not when the eyes open again.
  EXPECT_EQ(f.FBlinkInterval, 6000);
  clock_.Advance(49);
  f.DrawFrame();
  EXPECT_TRUE(f.FBlinking);
  clock_.Advance(1);
  f.DrawFrame();
  EXPECT_FALSE(f.FBlinking);
}

TEST_F(DrawTest, SplintersRunToFrame6AndStay) {
  TFightHum& f = Place(5, 300, 3, 2, 2);
  f.FResurrectLimit = 1;
  f.StoreAttribute(25, 0);
  field_->Scene = 59004;
  std::vector<int32_t> frames;
  for (int32_t n = 0; n < 9; ++n) {
    // Read before the draw, so the list starts at the initial 0. Six draws bring the frame to 6,
    // and the remaining three leave it there.
    frames.push_back(f.FSplinterFrame);
    f.DrawSplinters();
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 6, 6}));

  struct Case {
    const char* what;
    uint16_t scene;
    int32_t hp;
    uint8_t shattered;
  } none[] = {{"another scene", 59005, 0, 0}, {"alive", 59003, 1, 0}, {"shattered", 59003, 0, 1}};
  for (const Case& c : none) {
    // Back to 0 for each case, so a draw that wrongly advances the frame would show as 1.
    f.FSplinterFrame = 0;
    field_->Scene = c.scene;
    f.StoreAttribute(25, c.hp);
    f.FShattered = c.shattered;
    f.DrawSplinters();
    EXPECT_EQ(f.FSplinterFrame, 0) << c.what;
  }
}

// The figure is placed from the head point: x is 300 - 33 = 267. The step offset of 5 enters y
// twice, once in the drawing point the head is asked from and once on top of the result: 405 - 90
// + 5 - 92 = 228.
TEST_F(DrawTest, TheStatusBarDrawsItsFigureThroughTheSharedScratchFigure) {
  TFightHum& f = Place(3, local_.Id, 1, 2, 2);
  f.ScreenX = 300;
  f.ScreenY = 400;
  f.FStepOffsetY = 5;
  CreateScratchHuman();
  f.DrawStatusBar();
  EXPECT_EQ(ScratchHuman->CharId, local_.Id);
  EXPECT_EQ(ScratchHuman->TargetId, -2);
  EXPECT_EQ(ScratchHuman->ScreenX, 300 - 33) << "head point x less 33";
  // The head point is asked while the drawing point is the position.
  EXPECT_EQ(ScratchHuman->ScreenY, (400 + 5) - 90 + 5 - 92) << "head point y plus step, less 92";
  EXPECT_FALSE(f.FCopyFigure) << "the fighter's own copy is not even made";
  delete ScratchHuman;
  // Nulling the shared pointer after the delete is what sends the next DrawStatusBar to the
  // fighter's own copy, made only on that first need.
  ScratchHuman = nullptr;

  f.DrawStatusBar();  // without the shared figure: the fighter's own copy
  EXPECT_EQ(f.FCopyFigure->CharId, local_.Id);
}

TEST_F(DrawTest, ALeaveLightEndsInLeavingAndMovesTheCommandOn) {
  TFightHum& f = Place(8, 400, 3, 4, 4);
  f.FLeaveAfterLight = 1;
  field_->Commanded = 8;
  // A light that was never played counts as ended, so this single call already takes the fighter
  // off the field and leaves its place with CharId 0.
  f.DrawLeaveLight(0, 0);  // the light never ran: it has ended
  EXPECT_EQ(field_->Removed, std::vector<int32_t>{8});
  EXPECT_EQ(field_->At(8).CharId, 0u);
}

// With the ground shown, both lights count as ended because neither was played, and each draw call
// switches off its own flag.
TEST_F(DrawTest, LightsEndTheirFlags) {
  TFightHum& f = Place(8, 400, 3, 4, 4);
  f.FExtraLightOn = 1;
  f.FRaisedLightOn = 1;
  field_->Ground = true;
  field_->GroundVisible = true;
  f.DrawExtraLight(10, 10);
  f.DrawRaisedLight(10, 10);
  EXPECT_FALSE(f.FExtraLightOn);
  EXPECT_FALSE(f.FRaisedLightOn);

  // A running light waits while the ground is hidden.
  f.FExtraLightOn = 1;
  // The light has to be running here; an unplayed one would count as ended and could not show the
  // waiting. While hidden, it keeps its flag and its last step time moves to the current FrameTime
  // of 777.
  f.FExtraLight->Play("S1", 5, 1, 100);
  field_->GroundVisible = false;
  FrameTime = 777;
  f.DrawExtraLight(10, 10);
  EXPECT_TRUE(f.FExtraLightOn);
  EXPECT_EQ(f.FExtraLight->LastStepTime, 777);
}

TEST(ItemTossLights, FlyBetweenCellsAndUpOnTheSameCell) {
  TItemTossLights lights;
  // The unequal scales reveal the argument order: the target cell (4, 3) is row first, so x is 3 *
  // 10 = 30 and y is 4 * 20 = 80.
  const auto cells = [](int32_t x, int32_t y) { return TItemTossLights::TPoint{x * 10, y * 20}; };
  lights.TossItem(1, 2, 34000, 4, 3, cells);
  // Start and target are the same cell, which leaves no path between them; the light keeps x 50
  // and rises from y 100 to 0 instead.
  lights.TossItem(5, 5, 0, 5, 5, cells);
  ASSERT_EQ(lights.Count(), 2u);
  EXPECT_EQ(lights.Light(0).PictureName, "1000") << "no item table: the fallback picture";
  EXPECT_EQ(lights.Light(0).TargetX, 30);
  EXPECT_EQ(lights.Light(0).TargetY, 80);
  EXPECT_EQ(lights.Light(1).X, 50);
  EXPECT_EQ(lights.Light(1).TargetX, 50);
  EXPECT_EQ(lights.Light(1).TargetY, 100 - 100) << "100 px straight up";
}

}  // namespace
}  // namespace fightertest

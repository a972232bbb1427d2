// The fighter's animation state, its offset points and its floating numbers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "actors/figure_links.h"
#include "platform/arith_errors.h"
#include "tests/battle/fighter_fixture.h"

namespace fightertest {
namespace {

using TPoint = Pv_TBattleMotion::TPoint;

bool Same(const TPoint& a, const TPoint& b) {
  return a.X == b.X && a.Y == b.Y;
}

class AnimTest : public FighterTest {
 protected:
  // The drawer a test installs is a local of its body and is already destroyed when TearDown runs.
  // Clearing the pointer here, ahead of the base teardown, leaves nothing pointing at it, even
  // when an ASSERT ended the test early.
  void TearDown() override {
    SetRoleDrawer(nullptr);
    FighterTest::TearDown();
  }
  // Fixes the screen position at (400, 300); the expected points in the tests below are worked out
  // from it.
  TFightHum& Fighter() {
    TFightHum& f = Place(3, 77, 1, 10, 20);
    f.ScreenX = 400;
    f.ScreenY = 300;
    return f;
  }
};

// State 7 gives way to nothing tried here. State 9 depends on hit points: at 0 it lets go only for
// 7, while with 1 hit point it moves on to 2 like an ordinary state.
TEST_F(AnimTest, StateChangesFollowTheStickyStates) {
  struct Case {
    const char* what;
    uint8_t from;
    int32_t hp;
    uint8_t to;
    uint8_t expected;
  };
  const Case cases[] = {
      {"down sticks", 7, 50, 2, 7},
      {"down sticks even for down", 7, 0, 7, 7},
      {"dead keeper refuses shake", 9, 0, 2, 9},
      {"dead keeper refuses idle", 9, 0, 0, 9},
      {"dead keeper goes down", 9, 0, 7, 7},
      {"living keeper moves on", 9, 1, 2, 2},
      {"idle to bounce", 0, 50, 6, 6},
      {"fallen to idle", 8, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TFightHum& f = Fighter();
    f.StoreAttribute(25, c.hp);
    // Written directly, because going through SetAnimState would apply the very rules under test
    // to the starting state.
    f.FAnimState = c.from;
    f.SetAnimState(c.to);
    EXPECT_EQ(f.FAnimState, c.expected) << c.what;
  }
}

TEST_F(AnimTest, LeavingTheTrailClearsItsPointsAndEnteringStartsTheStepper) {
  TFightHum& f = Fighter();
  f.StoreAttribute(25, 50);
  f.FAnimState = 3;
  // A value that neither the clearing nor the stepper would produce, so untouched points can be
  // told from rewritten ones.
  f.FStepPoints.fill({5, 6});
  f.SetAnimState(0);
  for (const TPoint& p : f.FStepPoints)
    EXPECT_TRUE(Same(p, {0, 0}));

  f.FStepPoints.fill({5, 6});
  // Set directly again, so the change to 4 starts from 0 and the points must survive it.
  f.FAnimState = 0;
  f.SetAnimState(4);
  EXPECT_TRUE(Same(f.FStepPoints[0], {5, 6})) << "only leaving state 3 clears";

  // A used phase shows that entering state 2 rewinds it to 0 and takes the current screen position
  // as the base.
  f.FStepPhase = 1;
  f.SetAnimState(2);
  EXPECT_EQ(f.FStepPhase, 0);
  EXPECT_EQ(f.FBaseX, 400);
  EXPECT_EQ(f.FBaseY, 300);

  // Moving the clock before each change makes FStepTime differ from the previous stamp, so the
  // check proves that the change itself wrote it.
  clock_.Advance(1000);
  f.SetAnimState(6);
  for (const TPoint& p : f.FStepPoints)
    EXPECT_TRUE(Same(p, {400, 300}));
  EXPECT_EQ(f.FStepTime, clock_.Now());

  // Entering 7 depends on the camera: point 0 becomes (400 + 1664 - 100, 300 + 832 - 50) = (1964,
  // 1082). Point 2 shares that y, but its x is a plain 128 with neither screen nor camera x in it.
  field_->Camera = {100, 50};
  clock_.Advance(1000);
  f.SetAnimState(7);
  EXPECT_TRUE(Same(f.FStepPoints[0], {400 + 1664 - 100, 300 + 832 - 50}));
  EXPECT_TRUE(Same(f.FStepPoints[2], {128, 300 + 832 - 50}));
  EXPECT_EQ(f.FStepTime, clock_.Now());
}

// The facing is FrameSet less Action: 10 - 8 = 2 gives class 1, 12 - 8 = 4 gives class 2. Class 2
// negates both shifts, so direction 3 over 10 px is (-9, +4) in class 1 and (+9, -4) in class 2.
// Kind 16 with facing 2 would be class 1 by its frame, yet it must give 412, the class 2 result.
// For the half-way case, 400 - 12.5 = 387.5 goes to the even 388.
TEST_F(AnimTest, OffsetPointsMirrorWithTheFacing) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint8_t action;
    uint8_t frameSet;
    uint8_t direction;
    double distance;
    TPoint expected;
  };
  const Case cases[] = {
      {"eight-way facing 2 is class 1, left", 1, 8, 10, 1, 12, {388, 300}},
      {"class 1, right", 1, 8, 10, 2, 12, {412, 300}},
      {"class 1, down-left", 1, 8, 10, 3, 10, {391, 304}},
      {"class 1, up-right", 1, 8, 10, 4, 10, {409, 296}},
      {"eight-way facing 4 is class 2, right", 1, 8, 12, 2, 12, {388, 300}},
      {"class 2, down-left mirrored", 1, 8, 12, 3, 10, {409, 296}},
      {"class 2, up-right mirrored", 1, 8, 12, 4, 10, {391, 304}},
      {"two-way facing 0 is class 1", 1, 28, 28, 2, 12, {412, 300}},
      {"two-way facing 1 is class 2", 1, 28, 29, 2, 12, {388, 300}},
      {"figure kind 16 is always class 2", 16, 8, 10, 1, 12, {412, 300}},
      {"half-way distances round to even", 1, 8, 10, 1, 12.5, {388, 300}},
      {"unknown direction stays put", 1, 8, 10, 5, 12, {400, 300}},
  };
  for (const Case& c : cases) {
    TFightHum& f = Fighter();
    f.Kind = c.kind;
    f.Action = c.action;
    f.FrameSet = c.frameSet;
    const TPoint p = f.OffsetPoint(c.direction, c.distance);
    EXPECT_TRUE(Same(p, c.expected)) << c.what << ": " << p.X << "," << p.Y;
  }
}

// Numbers sharing a start y queue 200 ms apart, giving 0, 200 and 400; the one at y 260 does not
// count them. The camera x of 30 is kept as the origin, and the distance is 250 - 100 = 150.
TEST_F(AnimTest, NumbersOfOneRowStartInTurn) {
  TFightHum& f = Fighter();
  field_->Camera = {30, 40};
  for (int i = 0; i < 3; ++i)
    f.AddNumber("25", 3, 8, 0.24, 400, 250, 400, 100);
  f.AddNumber("Fail", 3, 8, 0.24, 400, 260, 400, 100);
  ASSERT_EQ(f.FNumbers.size(), 4u);
  EXPECT_EQ(f.FNumbers[0]->FDelay, 0);
  EXPECT_EQ(f.FNumbers[1]->FDelay, 200);
  EXPECT_EQ(f.FNumbers[2]->FDelay, 400);
  EXPECT_EQ(f.FNumbers[3]->FDelay, 0) << "another start y starts at once";
  EXPECT_EQ(f.FNumbers[0]->FOriginX, 30);
  EXPECT_EQ(f.FNumbers[0]->FTotalDist, 150);

  // A distance beyond 16 bits is refused and nothing is appended.
  EXPECT_THROW(f.AddNumber("1", 3, 8, 0.24, 0, 0, 70000, 0), ERangeError);
  EXPECT_EQ(f.FNumbers.size(), 4u);
}

// Removal happens inside UpdateNumbers, so indexes shift after each call. At 0.12 px/ms the first
// number needs 150 / 0.12 = 1250 ms. The second starts moving only once its delay has ended, at
// 200 ms, so it arrives at 1450 ms.
TEST_F(AnimTest, NumbersRiseAndAreFreedOnArrival) {
  TFightHum& f = Fighter();
  f.AddNumber("250", 3, 8, 0.12, 400, 250, 400, 100);  // 150 px at 0.12 px/ms
  f.AddNumber("9", 3, 9, 0.12, 400, 250, 400, 100);    // waits 200 ms first
  // Start y 251 puts it in a row of its own, so it has no delay and its zero distance counts as
  // arrived on the first update.
  f.AddNumber("0", 3, 9, 0.24, 500, 251, 500, 251);    // no way to go
  f.FNumbers.push_back(nullptr);                       // an empty entry
  f.UpdateNumbers();
  ASSERT_EQ(f.FNumbers.size(), 2u) << "the arrived and the empty entry go";

  clock_.Advance(200);
  f.UpdateNumbers();  // the first moves 24 px, the second's delay ends
  EXPECT_EQ(f.FNumbers[0]->FCurY, 226);
  // The update that ends the delay does not move the number as well; it still stands at its start
  // y of 250.
  EXPECT_EQ(f.FNumbers[1]->FDelay, 0);
  EXPECT_EQ(f.FNumbers[1]->FCurY, 250);

  // 1240 ms gives 148.8 px, so the number stands at 101.2, shown as 101, just short of its goal.
  clock_.Advance(1040);
  f.UpdateNumbers();
  ASSERT_EQ(f.FNumbers.size(), 2u) << "1240 ms is not yet 150 px";
  EXPECT_EQ(f.FNumbers[0]->FCurY, 101);
  clock_.Advance(10);
  f.UpdateNumbers();
  ASSERT_EQ(f.FNumbers.size(), 1u) << "the first arrives after 1250 ms";
  clock_.Advance(200);
  f.UpdateNumbers();
  EXPECT_TRUE(f.FNumbers.empty());
}

// Records each figure drawn: picture, frame set and the point it stood on.
class RecordingDrawer : public TRoleDrawer {
 public:
  struct Call {
    int32_t Picture;
    uint8_t FrameSet;
    int32_t X, Y;
  };
  bool DrawRole(std::string_view, int32_t picture, uint8_t frameSet, uint8_t&, uint8_t&,
                THuman& actor, uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t,
                int32_t) override {
    // Copies the position during the call, since DrawMovePreview puts the actor back afterwards.
    // Recording comes before the throw, so a failing draw is still counted.
    Calls.push_back({picture, frameSet, actor.ScreenX, actor.ScreenY});
    if (Fail) throw std::runtime_error("broken set");
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
  std::vector<Call> Calls;
  bool Fail = false;
};

TEST_F(AnimTest, MovePreviewStandsOnTheCellUnlessTheSkillReachesIt) {
  RecordingDrawer drawer;
  SetRoleDrawer(&drawer);
  TFightHum& f = Fighter();
  f.Action = 8;
  f.FrameSet = 13;  // facing 5
  f.FHeightOffsetPx = -7;
  field_->Camera = {100, 40};
  field_->CellHeight = -50;
  field_->RangeCell = {4, 6};

  // The figure is moved to the cell only while it is drawn. X is 2 * 100 - 100 = 100; y is 300 -
  // 40 - 50 - 7 + 60 = 263, with camera, cell height and the fighter's own height offset all
  // included.
  f.DrawMovePreview(2, 3);  // cells are 100 px apart in the stand-in field
  ASSERT_EQ(drawer.Calls.size(), 1u);
  EXPECT_EQ(drawer.Calls[0].Picture, 9059);
  EXPECT_EQ(drawer.Calls[0].FrameSet, 13);
  EXPECT_EQ(drawer.Calls[0].X, 200 - 100);
  EXPECT_EQ(drawer.Calls[0].Y, 300 - 40 - 50 - 7 + 60);
  EXPECT_EQ(f.ScreenX, 400);
  EXPECT_EQ(f.ScreenY, 300);

  f.DrawMovePreview(4, 6);  // in reach, but no target is being chosen
  EXPECT_EQ(drawer.Calls.size(), 2u);
  // Both conditions are needed to suppress the preview: the cell is in reach and a target is being
  // chosen. The call before this one had only the first and still drew.
  field_->ChoosingTarget = true;
  f.DrawMovePreview(4, 6);
  EXPECT_EQ(drawer.Calls.size(), 2u) << "a cell the chosen skill reaches shows no preview";

  drawer.Fail = true;
  EXPECT_THROW(f.DrawMovePreview(2, 3), std::runtime_error);
  EXPECT_EQ(f.ScreenX, 400) << "the position comes back even when drawing fails";
  EXPECT_EQ(f.ScreenY, 300);
}

}  // namespace
}  // namespace fightertest

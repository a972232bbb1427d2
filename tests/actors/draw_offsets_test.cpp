#include <gtest/gtest.h>

#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

// A role drawer that shifts the actor around each layer as the real layer
// drawing does, so after-images nest the way they do in play.
class ShiftingRoleShow : public FakeRoleShow {
 public:
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t& count,
                uint8_t& frameIndex, THuman& actor, uint8_t hit, uint8_t selector, uint8_t blend,
                int32_t alpha, int32_t tint, int32_t dx, int32_t dy) override {
    figure::ApplyDrawOffsets(actor, true);
    const bool result = FakeRoleShow::DrawRole(set, picture, frameSet, count, frameIndex, actor,
                                               hit, selector, blend, alpha, tint, dx, dy);
    figure::ApplyDrawOffsets(actor, false);
    return result;
  }
};

class DrawOffsetsTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    SetRoleDrawer(&shifting_);
    shifting_.Members[{1200, "001"}] = "001";
    local_->BattleState = 1;
  }

  // An NPC fighter at (300, 200) drawn by one role call.
  static void MakeFighter(THuman& h) {
    MakePlayer(h);
    h.BodyType = 0;
    h.Kind = 3;
    h.CharId = 3001;
  }

  std::vector<std::string> Draws() const {
    std::vector<std::string> out;
    for (const RoleCall& c : shifting_.Calls)
      out.push_back(std::to_string(c.X) + "," + std::to_string(c.Y) + " b" +
                    std::to_string(c.Blend) + " a" + std::to_string(c.Alpha));
    return out;
  }

  ShiftingRoleShow shifting_;
};

using Sv = std::vector<std::string>;

TEST(JumpLift, IsZeroAtBothEndsAndEightyThreeHalfWay) {
  struct Case {
    int32_t Left;
    uint16_t Distance;
    int32_t Lift;
  };
  const Case cases[] = {{0, 100, 0},
                        {100, 100, 0},
                        {50, 100, 83},
                        {25, 100, 66},
                        {0, 0, 0},
                        {150, 100, 0},
                        // No distance: the battle's own arc, nothing here.
                        {1'000'000, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(figure::JumpLift(c.Left, c.Distance), c.Lift) << c.Left << "/" << c.Distance;
}

TEST_F(DrawOffsetsTest, AJumpLiftsTheFigureForOneDrawingOnly) {
  THuman h(-1);
  MakeFighter(h);
  h.Jumping = 1;
  h.JumpDistance = 100;
  h.DestX = h.PosX + 30;
  h.DestY = h.PosY + 40;  // 50 of 100 pixels to go
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(Draws(), (Sv{"300,117 b1 a255"}));
  EXPECT_EQ(h.ScreenY, 200);
  EXPECT_EQ(h.JumpHeight, 83);
  EXPECT_EQ(h.LiftedScreenY, 117);

  // No arc for jump style 2, while the battle lift holds the figure, nor
  // for a jump without a distance (the battle's own arc, whose height
  // stays); the figure is never moved by a position saved elsewhere.
  for (const auto setUp : {+[](THuman& a) { a.JumpStyle = 2; }, +[](THuman& a) { a.LiftUp = 1; },
                           +[](THuman& a) {
                             a.JumpDistance = 0;
                             a.JumpHeight = 40;
                           }}) {
    THuman flat(-1);
    MakeFighter(flat);
    flat.Jumping = 1;
    flat.JumpDistance = 100;
    flat.DestX = flat.PosX + 50;
    flat.DestY = flat.PosY;
    flat.LiftedScreenY = 200;
    flat.SavedScreenY = 999;
    setUp(flat);
    shifting_.Calls.clear();
    figure::Draw(flat, 1, 1, 255, 0);
    EXPECT_EQ(Draws(), (Sv{"300,200 b1 a255"}));
    EXPECT_EQ(flat.ScreenY, 200);
  }
}

TEST_F(DrawOffsetsTest, TrailFadeSkipsRepeatsAndPointsOnAnAxisAndNestsNoFurther) {
  THuman h(-1);
  MakeFighter(h);
  h.TrailMode = 3;
  h.TrailPoints = {{{300, 200}, {290, 190}, {0, 180}, {300, 200}, {270, 0}, {250, 150}}};
  h.TrailRefY = 500;  // rising: points 0..5 in order
  figure::Draw(h, 1, 1, 255, 0);
  // Point 0 at alpha 240, then 1 and 5; the figure itself last.
  EXPECT_EQ(Draws(),
            (Sv{"300,200 b2 a240", "290,190 b2 a192", "250,150 b2 a0", "300,200 b1 a255"}));
  EXPECT_EQ(h.ScreenX, 300);
  EXPECT_EQ(h.DrawingTrail, 0);

  shifting_.Calls.clear();
  h.TrailRefY = 100;  // falling: 5 first
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(Draws(),
            (Sv{"250,150 b2 a0", "290,190 b2 a192", "300,200 b2 a240", "300,200 b1 a255"}));
}

TEST_F(DrawOffsetsTest, ThePairBlinkAndDashModesDrawTheirPoints) {
  struct Case {
    const char* Name;
    uint8_t Mode, Counter, Phase;
    int32_t RefY;
    Sv Expected;
  };
  const Case cases[] = {
      {"pair, counter 20", 4, 20, 0, 0, {"310,210 b1 a255", "300,200 b1 a255"}},
      {"pair, counter 19", 4, 19, 0, 0, {"310,210 b3 a128", "300,200 b3 a128", "300,200 b1 a255"}},
      {"blink, odd", 5, 0, 3, 0, {"320,220 b3 a128", "305,200 b1 a255"}},
      {"blink, even", 5, 0, 2, 0, {"310,210 b3 a128", "305,200 b1 a255"}},
      // Reference below point 1: points 3, 2, 1 (0 is the figure's own).
      {"dash, low reference",
       6,
       0,
       0,
       0,
       {"330,230 b2 a96", "320,220 b2 a144", "310,210 b2 a192", "310,210 b1 a255",
        "300,200 b1 a255"}},
      // Otherwise points 2..5; 5 lies on an axis.
      {"dash, high reference",
       6,
       0,
       0,
       300,
       {"320,220 b2 a144", "330,230 b2 a96", "340,240 b2 a48", "310,210 b1 a255",
        "300,200 b1 a255"}},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    MakeFighter(h);
    h.TrailMode = c.Mode;
    h.TrailCounter = c.Counter;
    h.TrailPhase = c.Phase;
    h.TrailRefY = c.RefY;
    h.TrailPoints = {{{300, 200}, {310, 210}, {320, 220}, {330, 230}, {340, 240}, {350, 0}}};
    h.ScreenX = 305;  // the view point the modes return to point 0 from
    shifting_.Calls.clear();
    figure::Draw(h, 1, 1, 255, 0);
    EXPECT_EQ(Draws(), c.Expected) << c.Name;
  }
}

TEST_F(DrawOffsetsTest, BattleLiftsHoldOrRaiseTheFigureOnlyInBattle) {
  THuman h(-1);
  MakeFighter(h);
  h.LiftUp = 1;
  h.LiftedScreenY = 150;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(Draws(), (Sv{"300,150 b1 a255"}));
  EXPECT_EQ(h.ScreenY, 200);

  // The hold keeps the figure where it stood before the drawing, whatever
  // the drawing did to it.
  THuman held(-1);
  MakeFighter(held);
  held.LiftHold = 1;
  figure::ApplyDrawOffsets(held, true);
  EXPECT_EQ(held.ScreenY, 200);
  held.ScreenY = 260;
  figure::ApplyDrawOffsets(held, false);
  EXPECT_EQ(held.ScreenY, 200);

  local_->BattleState = 0;
  shifting_.Calls.clear();
  THuman onMap(-1);
  MakePlayer(onMap);
  onMap.LiftUp = 1;
  onMap.LiftedScreenY = 150;
  figure::ApplyDrawOffsets(onMap, true);
  EXPECT_EQ(onMap.ScreenY, 200);
}

// Trail point 0 follows the arc only while the figure jumps unlifted.
TEST_F(DrawOffsetsTest, TheFadeTrailsFirstPointFollowsOnlyAJump) {
  struct Case {
    const char* name;
    uint8_t jumping, liftUp;
    int32_t pointY;
  };
  const Case cases[] = {
      {"standing", 0, 0, 190},
      {"lifted by the battle", 1, 1, 190},
      {"jumping", 1, 0, 117},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THuman h(-1);
    MakeFighter(h);
    h.TrailMode = 3;
    h.TrailPoints[0] = {300, 190};
    h.Jumping = c.jumping;
    h.LiftUp = c.liftUp;
    h.LiftedScreenY = 200;
    h.JumpDistance = 100;
    h.DestX = h.PosX + 30;
    h.DestY = h.PosY + 40;
    figure::ApplyDrawOffsets(h, true);
    EXPECT_EQ(h.TrailPoints[0].Y, c.pointY);
    figure::ApplyDrawOffsets(h, false);
  }
}

TEST_F(DrawOffsetsTest, NothingShiftsWhileAnAfterImageIsBeingDrawn) {
  THuman h(-1);
  MakeFighter(h);
  h.DrawingTrail = 1;
  h.Jumping = 1;
  h.JumpDistance = 100;
  h.DestX = h.PosX + 50;
  h.TrailMode = 3;
  h.TrailPoints[1] = {290, 190};
  figure::ApplyDrawOffsets(h, true);
  EXPECT_TRUE(shifting_.Calls.empty());
  EXPECT_EQ(h.ScreenY, 200);
}

}  // namespace
}  // namespace figuretest

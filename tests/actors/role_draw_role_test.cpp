// One role layer through DrawRole: the gates, frame-set choice, frame counts,
// fixed and still frames, hover targets, shadows, and a golden figure.
#include <gtest/gtest.h>

#include "graphics/draw_switches.h"
#include "tests/actors/role_draw_fixture.h"
#include "tests/support/golden_image.h"

namespace roledrawtest {
namespace {

using fixtures::JmaEntry;
using fixtures::JmaFrame;
using fixtures::JxaRecord;
using fixtures::Rgb;
using fixtures::SolidJmaFrame;

// Each action of CountedEntry gets its own index: 1 for action 0, 2 for action 8, 3 for action 12
// and 4 for action 66. Red and blue are multiples of 8 and green of 4, so the colours fit five and
// six bits a channel without loss.
std::vector<Rgb> Colours() {
  std::vector<Rgb> p(256);
  p[1] = {248, 0, 0};
  p[2] = {0, 252, 0};
  p[3] = {0, 0, 248};
  p[4] = {248, 252, 248};
  return p;
}

// Frames by width so the loaded one tells itself: action 0 frames 1..2 wide,
// action 8 frames 1..4 wide, action 12 a 6-wide frame, action 66 a 7-wide
// frame; every frame 1 row high on a canvas 40 high. Highest action 66.
JmaEntry CountedEntry() {
  JmaEntry e;
  e.Palette = Colours();
  auto add = [&](uint32_t w, uint8_t index) {
    JmaFrame f = SolidJmaFrame(w, 1, index);
    f.CanvasHeight = 40;
    e.Frames.push_back(f);
  };
  // The order matters, since an action's first frame is the sum of the counts of the lower
  // actions. With CountedRecord, action 8 starts at frame 2, action 12 at 2 + 4 = 6 and action 66
  // at 7.
  add(1, 1);
  add(2, 1);
  for (uint32_t w = 1; w <= 4; ++w)
    add(w, 2);
  add(6, 3);
  add(7, 4);
  return e;
}

// An extra count moves the start of every later action but adds no frame to the entry: with 90 for
// action 1, action 12 would start at 2 + 90 + 4 = 96, past the eight frames there are. An
// extraAction of 0 means none.
JxaRecord CountedRecord(uint8_t extraAction = 0, uint8_t extraCount = 0) {
  JxaRecord r;
  r.Counts[0] = 2;
  r.Counts[8] = 4;
  r.Counts[12] = 1;
  r.Counts[66] = 1;
  if (extraAction) r.Counts[extraAction] = extraCount;
  r.Highest = 66;
  return r;
}

class RoleDrawRoleTest : public RoleDrawTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, because the set and the actor are built on top of it.
    RoleDrawTest::SetUp();
    set_ = Make("001", {CountedEntry()}, {CountedRecord()});
    actor_.Kind = 3;
    actor_.ScreenX = 40;
    actor_.ScreenY = 30;
  }
  // count_ and the actor's FrameIndex are handed over by pointer, so a test reads what DrawRole
  // wrote there after the call.
  bool Role(Trole_show& set, int32_t id, uint8_t action, uint8_t fixedFrame = 0) {
    return set.DrawRole(id, action, &count_, &actor_.FrameIndex, actor_, 1, fixedFrame, 1, 255, 0,
                        0, 0, 0);
  }
  std::unique_ptr<Trole_show> set_;
  THuman actor_{7};
  // No set here holds 77 frames, so a 77 still standing after a draw shows that DrawRole returned
  // before it wrote a count.
  uint8_t count_ = 77;
};

TEST_F(RoleDrawRoleTest, GatesBeforeAnythingIsLoadedOrCounted) {
  DrawSwitches().ChkNoDrawJma = true;
  EXPECT_FALSE(Role(*set_, 1000, 0));
  EXPECT_EQ(count_, 77);
  EXPECT_FALSE(set_->HasCurrentFrame());
  DrawSwitches().ChkNoDrawJma = false;

  actor_.FrameSet = 70;  // nothing for it: the wanted action stays
  EXPECT_FALSE(Role(*set_, 1000, 67));
  EXPECT_EQ(count_, 77) << "above the highest action";
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
}

TEST_F(RoleDrawRoleTest, FrameSetChoiceAndActionsDrawnAsAsked) {
  struct Case {
    const char* What;
    uint8_t FrameSet, Action;
    int32_t Width;
  };
  const Case cases[] = {
      {"the resolved frame set replaces the wanted action", 0, 12, 1},
      {"66..73 are drawn as asked", 0, 66, 7},
      {"a frame set with frames is kept", 12, 0, 6},
  };
  for (const Case& c : cases) {
    // Without this, pixels of the case before would be counted too.
    Clear();
    actor_.FrameSet = c.FrameSet;
    Role(*set_, 1000, c.Action);
    EXPECT_EQ(set_->Width, c.Width) << c.What;
    // The frames are one row high, so the pixels drawn equal the width; a shadow or a second frame
    // would raise the number.
    EXPECT_EQ(canvas_.CountNot(kBack), c.Width) << c.What;
  }
}

TEST_F(RoleDrawRoleTest, OneDirectionOfTheActionIsShownForAMissingOne) {
  // Only direction 2 of the eight-way action 8 has frames.
  JxaRecord r;
  // Action 10 is direction 2 of the group 8..15. Asking for 13, direction 5, falls back to 10,
  // while 94 lies outside the group and gives 255, the answer for no frame set.
  r.Counts[10] = 1;
  r.Highest = 66;
  JmaEntry e;
  e.Palette = Colours();
  e.Frames.push_back(SolidJmaFrame(3, 1, 2));
  auto set = Make("001_1", {e}, {r});
  set->IdBase = 1000;
  actor_.Action = 8;
  actor_.FrameSet = 13;
  EXPECT_EQ(set->ResolveFrameSet(1000, actor_), 10);
  actor_.FrameSet = 94;
  EXPECT_EQ(set->ResolveFrameSet(1000, actor_), 255);
  auto other = Make("007", {e}, {r});
  actor_.FrameSet = 13;
  EXPECT_EQ(other->ResolveFrameSet(1000, actor_), 255) << "outside the figure families";
}

TEST_F(RoleDrawRoleTest, FixedStillAndAnimatedFrames) {
  actor_.FrameSet = 8;
  Role(*set_, 1000, 8, 3);
  EXPECT_EQ(count_, 4);
  EXPECT_EQ(actor_.FrameIndex, 3);
  EXPECT_EQ(set_->Width, 4);
  // A whole second passes, so an animated pose would have had time to leave frame 3.
  clock_.Advance(1000);
  Role(*set_, 1000, 8, 3);
  EXPECT_EQ(actor_.FrameIndex, 3) << "a fixed frame does not run on";

  actor_.RoleDraw.FrameMode = 1;
  Role(*set_, 1000, 8, 255);
  EXPECT_EQ(actor_.FrameIndex, 0);
  EXPECT_EQ(set_->Width, 1) << "a still pose shows frame 0";
}

TEST_F(RoleDrawRoleTest, HoldResetForTheRestartingIdsAndLongActions) {
  auto set = Make("zz", {CountedEntry()}, {CountedRecord(1, 90)});
  set->IdBase = 2190;
  actor_.FrameSet = 3;
  actor_.FrameIndex = 2;
  // The cap and the range start at values other than zero, so that the zeros checked below can
  // only come from the draw.
  actor_.FrameCapOn = 1;
  actor_.FrameCapSet = 0;
  actor_.FrameRange = 5;
  Role(*set, 2190, 0, 255);
  EXPECT_EQ(actor_.FrameSet, 12);
  EXPECT_EQ(actor_.FrameCapOn, 0);
  EXPECT_EQ(actor_.FrameRange, 0);

  // 87 or more frames: counted, never drawn.
  set->IdBase = 6000;
  Clear();
  EXPECT_FALSE(Role(*set, 6000, 1));
  EXPECT_EQ(count_, 90);
  EXPECT_EQ(canvas_.CountNot(kBack), 0);

  // A hidden actor is counted but not drawn.
  actor_.RoleDraw.HideState = 6;
  EXPECT_FALSE(Role(*set, 6000, 0));
  // The count 2 is that of action 0 and replaces the 90 left by the call before, so counting went
  // ahead although nothing was drawn.
  EXPECT_EQ(count_, 2);
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
}

TEST_F(RoleDrawRoleTest, HitReachesTheHoverTarget) {
  std::vector<int32_t> targets;
  RoleDrawLinks().SetHoverTarget = [&](int32_t t) { targets.push_back(t); };
  actor_.FrameSet = 12;
  // The 6-wide frame at left 40 - 3 = 37, row 30 - 8 = 22.
  mouse_.x = 38;
  mouse_.y = 22;
  EXPECT_FALSE(Role(*set_, 1000, 12)) << "on the top edge";
  EXPECT_TRUE(targets.empty());
  EXPECT_EQ(actor_.MouseOver, 0);
  // A 2-row frame for a pixel strictly inside.
  JmaEntry e;
  e.Palette = Colours();
  // Placed like the frame before, this one covers rows 22 to 24, so row 23 lies off both the top
  // and the bottom edge.
  JmaFrame f = SolidJmaFrame(6, 3, 1);
  f.CanvasHeight = 40;
  e.Frames.push_back(f);
  JxaRecord r;
  r.Counts[0] = 1;
  r.Highest = 0;
  auto set = Make("003t", {e}, {r});
  // This set has frames for action 0 alone, so the frame set 12 used above would find nothing in
  // it.
  actor_.FrameSet = 0;
  mouse_.y = 23;
  EXPECT_TRUE(Role(*set, 1000, 0));
  // The target is the number the actor was built with.
  EXPECT_EQ(targets, std::vector<int32_t>{7});
  EXPECT_EQ(actor_.MouseOver, 1);
}

TEST_F(RoleDrawRoleTest, ShadowChoice) {
  using role_draw::TShadow;
  using role_draw::TShadowKind;
  auto figure = Make("007", {CountedEntry()}, {CountedRecord()});
  struct Case {
    const char* What;
    Trole_show* Set;
    uint8_t Kind, ShadowOn, HideState;
    int32_t Id;
    TShadowKind Want;
  };
  const Case cases[] = {
      {"a player gets the small shadow", set_.get(), 2, 1, 0, 1000, TShadowKind::SmallRect},
      {"an NPC of shadow kind 0 as well", set_.get(), 3, 1, 0, 1000, TShadowKind::SmallRect},
      {"not for sets outside the 33", figure.get(), 2, 1, 0, 1000, TShadowKind::None},
      {"not when shadows are off", set_.get(), 2, 0, 0, 1000, TShadowKind::None},
      {"not while hidden", set_.get(), 2, 1, 7, 1000, TShadowKind::None},
      {"not for ids 9071..9074", set_.get(), 2, 1, 0, 9072, TShadowKind::None},
  };
  actor_.ScreenX = 100;
  actor_.ScreenY = 200;
  for (const Case& c : cases) {
    // The actor is shared by all cases, so each one sets all three fields again.
    actor_.Kind = c.Kind;
    actor_.ShadowOn = c.ShadowOn;
    actor_.RoleDraw.HideState = c.HideState;
    const TShadow s = role_draw::ChooseShadow(*c.Set, c.Id, 0, actor_);
    EXPECT_EQ(s.Kind, c.Want) << c.What;
    if (c.Want == TShadowKind::SmallRect) {
      // The small shadow starts 15 left of and 4 above the actor's screen point: 100 - 15 = 85 and
      // 200 - 4 = 196.
      EXPECT_EQ(s.X, 85) << c.What;
      EXPECT_EQ(s.Y, 196) << c.What;
    }
  }
  actortest::LocalStandIn local;
  world_.Record.MapNo = 11099;
  world_.Local = &local;
  actor_.Kind = 2;
  actor_.ShadowOn = 1;
  actor_.RoleDraw.HideState = 0;
  EXPECT_EQ(role_draw::ChooseShadow(*set_, 1000, 0, actor_).Kind, TShadowKind::None) << "map 11099";
  // Only the map number changes between the two checks, so it alone accounts for the missing
  // shadow.
  world_.Record.MapNo = 1;
  EXPECT_EQ(role_draw::ChooseShadow(*set_, 1000, 0, actor_).Kind, TShadowKind::SmallRect);
}

// One figure in four directions, then dyed, tinted by colour kind and
// flipped: a 12 x 16 body of dyed entries 16..31 with a head and a marker
// that shows the direction.
TEST_F(RoleDrawRoleTest, GoldenFigure) {
  JmaEntry e;
  e.Palette = std::vector<Rgb>(256);
  e.Palette[1] = {240, 200, 160};  // head
  e.Palette[2] = {20, 20, 20};     // marker
  // Red climbs from 60 to 180 in steps of 8 while green and blue stay fixed, so each of the
  // sixteen entries can be told apart.
  for (int i = 16; i < 32; ++i)
    e.Palette[size_t(i)] = {uint8_t(60 + 8 * (i - 16)), 90, 160};
  JxaRecord r;
  for (int d = 0; d < 8; ++d) {
    JmaFrame f;
    f.CanvasWidth = 24;
    f.CanvasHeight = 48;
    f.PictureX = 6;
    f.PictureY = 24;
    f.Width = 12;
    f.Height = 16;
    f.Indexes.assign(12 * 16, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 12; ++x) {
        uint8_t v = 0;
        if (y < 4 && x >= 4 && x < 8) v = 1;
        // The indexes run diagonally through all sixteen entries: column 2 of row 4 gets 16 + 6 =
        // 22.
        if (y >= 4 && x >= 2 && x < 10) v = uint8_t(16 + (x + y) % 16);
        // This must follow the body line, whose value it replaces: at row 14, column 3, 17 becomes
        // 30.
        if (y >= 14 && (x == 3 || x == 8)) v = uint8_t(16 + y);
        f.Indexes[size_t(y) * 12 + size_t(x)] = v;
      }
    // The marker goes in after the fill, or the body would cover it. Row and column together are
    // unique to a direction: 0 gives row 5, column 3, and 6 gives row 9, column 8.
    f.Indexes[size_t(5 + (d % 4) * 2) * 12 + size_t(d < 4 ? 3 : 8)] = 2;
    e.Frames.push_back(f);
    r.Counts[size_t(d)] = 1;
  }
  r.Highest = 7;
  auto set = Make("003h", {e}, {r});
  actor_.PattDigits.fill(4);
  actor_.ScreenY = 24;
  for (int d = 0; d < 8; d += 2) {
    // The figures stand 20 apart, at 16, 36, 56 and 76; the pictures are 12 wide, so they do not
    // overlap.
    actor_.ScreenX = 16 + d * 10;
    set->DrawRole(1000, uint8_t(d), &count_, &actor_.FrameIndex, actor_, 1, 0, 1, 255, 0, 0, 0, 0);
  }
  struct Variant {
    uint8_t Digit, ColourKind, FlipH, FlipV;
  };
  const Variant variants[] = {{9, 0, 0, 0}, {1, 3, 0, 0}, {4, 0, 1, 0}, {6, 0, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    actor_.ScreenX = 96 + i * 16;
    // All digits go back to 4 first, so that only the first one differs from the plain figures.
    actor_.PattDigits.fill(4);
    actor_.PattDigits[0] = variants[i].Digit;
    actor_.RoleDraw.ColourKind = variants[i].ColourKind;
    actor_.RoleDraw.FlipH = variants[i].FlipH;
    actor_.RoleDraw.FlipV = variants[i].FlipV;
    // Action 1's marker sits at row 7, column 3, off both middle lines: a horizontal flip takes it
    // to column 8, a vertical one to row 8.
    set->DrawRole(1000, 1, &count_, &actor_.FrameIndex, actor_, 1, 0, 1, 255, 0, 0, 0, 0);
  }
  EXPECT_EQ(fixtures::CheckGolden("tests/actors/golden/role_draw_figure.png", canvas_.px, kW, kH),
            "");
}

}  // namespace
}  // namespace roledrawtest

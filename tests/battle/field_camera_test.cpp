// The battle camera: its bounds over each kind of ground, the arrow keys and
// the right-button drag at the bounds, the moves onto a fighter or a point,
// the walking fighter kept in view, the recentre after an action, and the
// mouse's cell with the hover marker and the move pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "tests/support/battle_field_test.h"
#include "world/map.h"

namespace {

using Bounds = TFightField::TScrollBounds;

// The members below are public because the case tables hold plain functions that get the fixture
// as a FieldCamera&. A test's own class derives from this one, and C++ does not let it reach
// protected members through a reference to its base.
class FieldCamera : public BattleFieldTest {
 public:
  using BattleFieldTest::player_;

 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    FightManage = &manage_;
    // A picture ground of 2000 x 1500: the camera goes from -200 to 2200
    // (x) and 1700 (y) less the screen.
    NewBattleGround(nullptr);
    // The ground must exist by now, since Picture() writes straight through BattleGround.
    Picture(2000, 1500);
    // The move pick is global, so a value left by another test would show up here.
    BattleMovePickX = BattleMovePickY = 0;
  }
  // FightManage points at a member of this fixture and has to be cleared before the fixture goes.
  // The base comes down last, the reverse of SetUp.
  void TearDown() override {
    FreeBattleGround();
    ResetFightFieldLinks();
    FightManage = nullptr;
    InputDevice = nullptr;
    BattleFieldTest::TearDown();
  }

  static void Picture(int32_t w, int32_t h) {
    BattleGround->FMode = 2;
    BattleGround->FNearWidth = w;
    BattleGround->FNearHeight = h;
  }

 public:
  // The field with every cell inside the battle area.
  TFightField& Field() {
    // Open() is called again and again by the helpers below. While the field is open it hands back
    // the same one, which is how Camera() and CameraNow() agree.
    TFightField& f = b_.Open();
    // This also brings back cells that a test had set to Kind 0.
    for (TFightCell& c : f.Cells)
      c.Kind = 1;
    return f;
  }
  // A fighter of side 0 (never panned) standing on the cell.
  TFightHum& Fighter(int32_t slot, int32_t x, int32_t y, uint8_t kind = 3, uint8_t side = 0,
                     uint32_t owner = 0) {
    // Because Field() resets the Kind of every cell, a test has to place its fighters first and
    // mark cells as outside the battle area afterwards.
    Field();
    return b_.Place({slot, uint32_t(5000 + slot), kind, side, x, y, owner});
  }
  void Camera(int32_t x, int32_t y) {
    b_.Open().CameraX = x;
    b_.Open().CameraY = y;
  }
  TPoint CameraNow() { return {b_.Open().CameraX, b_.Open().CameraY}; }

 protected:
  // Shift keeps the right button's value 16 even for a release, so ButtonDown alone tells a held
  // button from one let go.
  void RightHeld(bool held) {
    mouse_.Shift = 16;
    mouse_.ButtonDown = held;
  }

  TFightManage manage_;
};

// Cell (10, 20) has its centre at field pixel (900, 500).
constexpr int32_t kCellX = 10;
// On the 800 x 600 screen the camera that centres this cell is (900 - 400, 500 - 300) = (500,
// 200), the place many cases below expect.
constexpr int32_t kCellY = 20;

// The ground's offsets move only the far ends of the bounds: a picture 2000 wide gives 2000 + 200
// + 30 = 2230 for MaxX, while MinX stays at -200. The fixed view drops the margin of 200 but keeps
// the offsets.
TEST_F(FieldCamera, TheBoundsFollowTheKindOfGround) {
  struct Case {
    const char* what;
    int32_t mode;
    bool fixedView;
    Bounds want;
  };
  const Case cases[] = {
      {"a picture, with a margin of 200", 2, false, {2200 + 30, 1700 - 20, -200, -200}},
      {"a picture in the fixed view: the picture itself", 2, true, {2000 + 30, 1500 - 20, 0, 0}},
      {"the far picture", 3, false, {640 + 30, 480 - 20, 0, 0}},
      {"no ground kind: only the offsets", 0, false, {30, -20, 0, 0}},
  };
  BattleGround->FFarWidth = 640;
  BattleGround->FFarHeight = 480;
  BattleGround->FMapOffsetX = 30;
  BattleGround->FMapOffsetY = -20;
  for (const Case& c : cases) {
    b_.Open().FixedView = c.fixedView;
    BattleGround->FMode = c.mode;
    const Bounds got = b_.Open().GetScrollBounds();
    EXPECT_EQ(got.MaxX, c.want.MaxX) << c.what;
    EXPECT_EQ(got.MaxY, c.want.MaxY) << c.what;
    EXPECT_EQ(got.MinX, c.want.MinX) << c.what;
    EXPECT_EQ(got.MinY, c.want.MinY) << c.what;
  }
  // A map ground takes the map's size.
  BattleGround->FMode = 1;
  // The map is written to next, so a missing one has to end the test here. The sizes then give
  // 3200 + 30 = 3230 and 2400 - 20 = 2380, without a margin.
  ASSERT_NE(BattleGround->Map(), nullptr);
  BattleGround->Map()->Width = 3200;
  BattleGround->Map()->Height = 2400;
  EXPECT_EQ(b_.Open().GetScrollBounds().MaxX, 3230);
  EXPECT_EQ(b_.Open().GetScrollBounds().MaxY, 2380);
  FreeBattleGround();
  const Bounds none = b_.Open().GetScrollBounds();
  EXPECT_EQ(none.MaxX + none.MaxY + none.MinX + none.MinY, 0) << "no ground";
}

// ScrollDirection counts 1 up, 2 right, 3 down, 4 left, then the diagonals 5 up-right, 6
// down-right, 7 down-left and 8 up-left. Letting go of one key of a diagonal leaves the other: 8
// without Up is 4, without Left it is 1. A third key leaves the diagonal as it is.
TEST_F(FieldCamera, HeldArrowKeysCombineIntoDiagonals) {
  enum : uint16_t { Left = 37, Up = 38, Right = 39, Down = 40 };
  struct Step {
    bool down;
    uint16_t key;
    uint8_t after;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"left, up, up let go", {{true, Left, 4}, {true, Up, 8}, {false, Up, 4}}},
      {"left, up, left let go", {{true, Left, 4}, {true, Up, 8}, {false, Left, 1}}},
      {"up while right and down are held",
       {{true, Right, 2}, {true, Down, 6}, {true, Up, 6}, {false, Right, 3}}},
      {"another key changes nothing", {{true, Down, 3}, {true, 65, 3}, {false, 65, 3}}},
      {"letting go of a key not held", {{true, Down, 3}, {false, Left, 0}}},
  };
  TFightField& f = Field();
  for (const Case& c : cases) {
    // Some cases end with a direction still set, the first one with 4, and the next must start
    // from rest.
    f.ScrollDirection = 0;
    for (const Step& s : c.steps) {
      if (s.down) {
        f.KeyDown(s.key);
      } else {
        f.KeyUp(s.key);
      }
      EXPECT_EQ(f.ScrollDirection, s.after) << c.what;
    }
  }
  f.FixedView = 1;
  f.ScrollDirection = 0;
  f.KeyDown(Left);
  EXPECT_EQ(f.ScrollDirection, 0) << "the fixed view takes no keys";
}

// A step is 40 pixels and each axis is cut at its bound separately. The last camera places are
// 2200 - 800 = 1400 and 1700 - 600 = 1100, so 1390 + 40 stops at 1400. Down-left from (-190, 1070)
// would reach (-230, 1110) and ends at (-200, 1100).
TEST_F(FieldCamera, KeyScrollingStopsAtTheBounds) {
  struct Case {
    const char* what;
    uint8_t direction;
    TPoint from;
    TPoint to;
  };
  // Bounds x -200..2200, y -200..1700; the screen is 800 x 600.
  const Case cases[] = {
      {"up by 40", 1, {0, 0}, {0, -40}},
      {"up onto the top", 1, {0, -180}, {0, -200}},
      {"down by 40", 3, {0, 1060}, {0, 1100}},
      {"down onto the bottom", 3, {0, 1080}, {0, 1100}},
      {"left onto the edge", 4, {-170, 0}, {-200, 0}},
      {"right onto the edge", 2, {1390, 0}, {1400, 0}},
      {"down-left: both", 7, {-190, 1070}, {-200, 1100}},
      {"up-right: both", 5, {100, 100}, {140, 60}},
  };
  TFightField& f = Field();
  for (const Case& c : cases) {
    Camera(c.from.X, c.from.Y);
    f.ScrollDirection = c.direction;
    f.ScrollByKeys();
    EXPECT_EQ(CameraNow().X, c.to.X) << c.what;
    EXPECT_EQ(CameraNow().Y, c.to.Y) << c.what;
  }

  // A ground lower than the screen keeps the camera where it is.
  Picture(2000, 300);
  // With a height of 300 the bounds are -200 to 500, and the lowest camera place would be 500 -
  // 600 = -100. The camera at 0 is already past it and must not be pulled back there.
  Camera(0, 0);
  f.ScrollDirection = 3;
  f.ScrollByKeys();
  EXPECT_EQ(CameraNow().Y, 0);

  // Keys typed into an editor do not scroll.
  Picture(2000, 1500);
  TFq_HInputDevice router;
  TFq_Editor editor;
  InputDevice = &router;
  // Only the focus differs between the two ScrollByKeys() calls below: the direction stays 1, so
  // once the editor loses the focus the camera scrolls without a new key press.
  router.SetFocusObject(&editor);
  f.ScrollDirection = 1;
  f.ScrollByKeys();
  EXPECT_EQ(CameraNow().Y, 0);
  router.SetFocusObject(nullptr);
  f.ScrollByKeys();
  EXPECT_EQ(CameraNow().Y, -40);
  // The router is local to this test, so the global pointer must not outlive it.
  InputDevice = nullptr;
}

TEST_F(FieldCamera, TheRightDragFollowsTheMouseInsideTheBounds) {
  TFightField& f = Field();
  Camera(300, 200);
  // The remembered camera is the origin of the drag. The first pair given to MouseMove is where
  // the button went down, the second where the mouse is now: 300 + (400 - 350) = 350 and 200 +
  // (300 - 280) = 220.
  f.RememberCamera();
  RightHeld(true);
  f.MouseMove(400, 300, 350, 280);
  EXPECT_EQ(CameraNow().X, 350);
  EXPECT_EQ(CameraNow().Y, 220);

  // The drag would lead to 200 + (300 - 3000) = -2500. At the top and left it stops 40 pixels
  // inside the bound, at -160, whereas at the bottom and right it reaches the bound less the
  // screen.
  f.MouseMove(400, 300, 400, 3000);  // far down: above the top bound
  EXPECT_EQ(CameraNow().Y, -200 + 40);
  f.MouseMove(400, 300, 400, -3000);  // far up: below the bottom bound
  EXPECT_EQ(CameraNow().Y, 1700 - 600);
  f.MouseMove(400, 300, 5000, 300);  // far right: past the left bound
  EXPECT_EQ(CameraNow().X, -200 + 40);
  f.MouseMove(400, 300, -5000, 300);
  EXPECT_EQ(CameraNow().X, 2200 - 800);

  RightHeld(false);
  // With the right button held this move would put the camera at x 300 + 400 = 700, so an
  // unchanged 1400 shows that nothing was dragged. The same holds for the left button below.
  f.MouseMove(400, 300, 0, 0);
  EXPECT_EQ(CameraNow().X, 2200 - 800) << "the drag ends with the button";
  mouse_.Shift = 8;  // the left button
  mouse_.ButtonDown = true;
  f.MouseMove(400, 300, 0, 0);
  EXPECT_EQ(CameraNow().X, 2200 - 800);
}

// The result tells whether the camera moved, not whether the follow was accepted: a forced follow
// of a centred fighter gives false, yet LastFollowed is still set.
TEST_F(FieldCamera, AFollowWaitsForTheBorderAndAForcedOneCentres) {
  struct Case {
    const char* what;
    TPoint camera;  // the fighter's centre (900, 500) is then at (dx, dy)
    bool force;
    bool moved;
    TPoint after;
  };
  const Case cases[] = {
      {"dx 650: not near the border", {250, 200}, false, false, {250, 200}},
      {"dx 700: centred", {200, 200}, false, true, {500, 200}},
      {"dy 100: centred", {500, 400}, false, true, {500, 200}},
      {"dx 650 forced: centred", {250, 200}, true, true, {500, 200}},
      {"already centred, forced", {500, 200}, true, false, {500, 200}},
      {"dx 50: to the left", {850, 200}, false, true, {500, 200}},
  };
  TFightField& f = Field();
  Fighter(7, kCellX, kCellY);
  for (const Case& c : cases) {
    Camera(c.camera.X, c.camera.Y);
    // Without this reset an unforced follow would be refused from the second case on, because slot
    // 7 would be the fighter followed last.
    f.LastFollowed = 0;
    EXPECT_EQ(f.ScrollToFighter(c.force, 7), c.moved) << c.what;
    EXPECT_EQ(CameraNow().X, c.after.X) << c.what;
    EXPECT_EQ(CameraNow().Y, c.after.Y) << c.what;
    EXPECT_EQ(f.LastFollowed, 7) << c.what;
  }

  // Near the right edge of the ground the camera stops at the bound.
  Picture(1000, 1500);  // x up to 1200
  // Centring would need x 500, but the last place is 1200 - 800 = 400.
  Camera(0, 200);
  EXPECT_TRUE(f.ScrollToFighter(true, 7));
  EXPECT_EQ(CameraNow().X, 400);

  // A cell's height lifts the point followed.
  Picture(2000, 1500);
  // Each unit of height counts for 50 pixels here: 500 - 100 = 400, and 400 - 300 = 100 is the
  // camera's y set on the next line.
  f.CellAt(kCellX, kCellY)->Height = 2;  // 100 pixels up
  Camera(500, 100);
  EXPECT_FALSE(f.ScrollToFighter(true, 7)) << "(900, 400) is the centre already";
}

TEST_F(FieldCamera, AFollowIsRefusedInTheseStates) {
  struct Case {
    const char* what;
    void (*set)(FieldCamera&, TFightField&);
    // True marks a state that stops even a forced follow. The cases with false show a refusal only
    // for an unforced one.
    bool force;
  };
  const Case cases[] = {
      {"while a recentre is pending", [](FieldCamera&, TFightField& f) { f.DelayedRecentre = 1; },
       true},
      {"a spectator whose camera is held",
       [](FieldCamera& t, TFightField&) {
         t.player_.BattleRole = 4;
         FightFieldLinks().SpectatorFollowsCamera = [] { return false; };
       },
       true},
      {"no battle ground", [](FieldCamera&, TFightField&) { FreeBattleGround(); }, true},
      {"a fighter not on the field", [](FieldCamera&, TFightField& f) { f.Fighter(7)->FShown = 0; },
       true},
      {"a pet while a layout holds the camera",
       [](FieldCamera&, TFightField& f) {
         f.Fighter(7)->Kind = 4;
         f.ViewKind = 2;
       },
       false},
      {"the fighter followed last", [](FieldCamera&, TFightField& f) { f.LastFollowed = 7; },
       false},
      {"the fighter and the one followed last both in view",
       [](FieldCamera& t, TFightField& f) {
         // Two columns left of slot 7 is 200 pixels, so the centre is at x 700 on the field and
         // 500 on the screen. Both fighters are then in view.
         t.Fighter(8, 8, 20);  // at (500, 300) on the screen
         f.LastFollowed = 8;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case may have freed the ground, and Picture() needs one. The lines that follow undo what
    // the other cases changed, so that each starts from a follow that would succeed.
    if (!BattleGround) NewBattleGround(nullptr);
    Picture(2000, 1500);
    ResetFightFieldLinks();
    player_.BattleRole = 1;
    TFightField& f = Field();
    f.DelayedRecentre = 0;
    f.ViewKind = 0;
    f.LastFollowed = 0;
    f.CommandedSlot = 0;
    Fighter(7, kCellX, kCellY);  // at (700, 300): near the border
    Camera(200, 200);
    // The state is set last, since placing the fighter and the camera again would overwrite parts
    // of it.
    c.set(*this, f);
    EXPECT_FALSE(f.ScrollToFighter(c.force, 7));
    EXPECT_EQ(CameraNow().X, 200);
  }
}

TEST_F(FieldCamera, OwnCompanionsAreFollowedAndOthersOnceOutOfView) {
  TFightField& f = Field();
  Fighter(7, kCellX, kCellY, 4, 0, kPlayerId);  // the player's pet
  Fighter(8, 8, 20);
  // Slot 8 is in view at (500, 300), which refuses the follow of an ordinary fighter. The player's
  // ownership of the pet overrides that.
  f.LastFollowed = 8;
  Camera(200, 200);
  EXPECT_TRUE(f.ScrollToFighter(false, 7)) << "the player's own pet is always followed";

  f.Fighter(7)->FOwnerId = 1;  // someone else's pet, the last one off the screen
  f.LastFollowed = 8;
  Camera(200, 200);
  // Moving the fighter followed last off the screen is what lets another owner's pet be followed.
  f.Fighter(8)->ScreenX = 5000;
  EXPECT_TRUE(f.ScrollToFighter(false, 7));
  EXPECT_EQ(CameraNow().X, 500);

  // The commanded fighter stands in for slot 0.
  f.CommandedSlot = 7;
  Camera(200, 200);
  f.LastFollowed = 0;
  EXPECT_TRUE(f.ScrollToFighter(false, 0));
  // The real slot is recorded, not the 0 that was passed in.
  EXPECT_EQ(f.LastFollowed, 7);
}

TEST_F(FieldCamera, TheFixedViewPinsTheCamera) {
  TFightField& f = Field();
  Fighter(7, kCellX, kCellY);
  f.FixedView = 1;
  Camera(0, 0);
  // False does not mean that the camera stayed put: in the fixed view both scroll calls set it to
  // (325, 232) and still report no move.
  EXPECT_FALSE(f.ScrollToFighter(true, 7));
  EXPECT_EQ(CameraNow().X, 325);
  EXPECT_EQ(CameraNow().Y, 232);
  Camera(0, 0);
  EXPECT_FALSE(f.ScrollToPoint({900, 500}, 7));
  EXPECT_EQ(CameraNow().X, 325);
}

// The pan depends on the fighter's side and on whether the cell some steps ahead lies outside the
// battle area. The checks change one condition at a time and put it back before the next.
TEST_F(FieldCamera, ASidePanLooksPastTheEdgeOfTheBattleArea) {
  TFightField& f = Field();
  TFightHum& near = Fighter(7, kCellX, kCellY, 3, 1);
  // Two steps down-right of side 1's fighter lies outside the battle area.
  const TBattleCell edge = BattleXYStepByCode(kCellX, kCellY, 2, GridRB);
  f.CellAt(edge.X, edge.Y)->Kind = 0;
  EXPECT_TRUE(f.NeedsSidePan(7));
  near.FSide = 2;  // side 2 looks up-left, where the area goes on
  EXPECT_FALSE(f.NeedsSidePan(7));
  near.FSide = 1;
  near.Kind = 1;  // the player's character off the entry list
  EXPECT_FALSE(f.NeedsSidePan(7));
  near.Kind = 3;
  BattleGround->FMode = 3;
  EXPECT_FALSE(f.NeedsSidePan(7)) << "a far-picture ground without a layout";
  f.ViewKind = 1;
  EXPECT_TRUE(f.NeedsSidePan(7)) << "a layout always pans";
  // The fixed view wins even over a layout, which otherwise pans on any ground.
  f.FixedView = 1;
  EXPECT_FALSE(f.NeedsSidePan(7));
  f.FixedView = 0;
  f.ViewKind = 0;
  BattleGround->FMode = 2;

  // Side 1 pans up-left after the centring; a layout then takes its own
  // place.
  Camera(200, 200);
  // The camera is centred at (500, 200) first and the pan of (-150, -180) is added to that, giving
  // (350, 20). With layout 3 the result is (450, 100) instead.
  EXPECT_TRUE(f.ScrollToFighter(true, 7));
  EXPECT_EQ(CameraNow().X, 500 - 150);
  EXPECT_EQ(CameraNow().Y, 200 - 180);
  f.ViewKind = 3;
  Camera(200, 200);
  EXPECT_TRUE(f.ScrollToFighter(true, 7));
  EXPECT_EQ(CameraNow().X, 450);
  EXPECT_EQ(CameraNow().Y, 100);
}

TEST_F(FieldCamera, ASkillsCameraGoesOntoItsPoint) {
  TFightField& f = Field();
  Fighter(7, kCellX, kCellY);
  Camera(0, 0);
  EXPECT_TRUE(f.ScrollToPoint({900, 500}, 7)) << "no border test";
  EXPECT_EQ(CameraNow().X, 500);
  EXPECT_EQ(CameraNow().Y, 200);
  EXPECT_EQ(f.LastFollowed, 7);
  EXPECT_FALSE(f.ScrollToPoint({900, 500}, 7)) << "centred already";

  Camera(0, 0);
  f.ViewKind = 1;
  EXPECT_FALSE(f.ScrollToPoint({900, 500}, 7)) << "a layout holds the camera";
  f.ViewKind = 0;
  player_.BattleRole = 4;
  EXPECT_FALSE(f.ScrollToPoint({900, 500}, 7)) << "a spectator";
  player_.BattleRole = 1;

  // The side pan is the commanded fighter's.
  TFightHum& own = Fighter(9, 30, 60, 1, 2, 0);
  // This places the fighter through Field(), so the edge cell must be marked after it. Kind 1
  // would not be panned, hence the change to 3 below.
  f.CommandedSlot = 9;
  f.ViewKind = 0;
  own.Kind = 3;
  // Side 2 looks one step up-left, where side 1 looks two steps down-right. The pan of (200, 80)
  // comes from slot 9, although the call names slot 7.
  const TBattleCell edge = BattleXYStepByCode(30, 60, 1, GridLT);
  f.CellAt(edge.X, edge.Y)->Kind = 0;
  Camera(0, 0);
  f.LastFollowed = 0;
  EXPECT_TRUE(f.ScrollToPoint({900, 500}, 7));
  EXPECT_EQ(CameraNow().X, 500 + 200);
  EXPECT_EQ(CameraNow().Y, 200 + 80);
}

// The camera moves only while the fighter is inside a box in the middle of the screen: dx 200 and
// 599 still count, 199 and 600 do not. FStepDir gives the signs and the step its size, so a step
// of (-6, 3) with direction 6 moves the camera by (6, 3).
TEST_F(FieldCamera, AWalkingFighterIsKeptInViewNearTheCentre) {
  struct Case {
    const char* what;
    int32_t dx;
    int32_t dy;
    uint8_t dir;
    TPoint after;
  };
  // The camera starts at (500, 500) and the step is (-6, 3) or so.
  const Case cases[] = {
      {"dx 199: left of the box", 199, 300, 6, {500, 500}},
      {"dx 200: down-right", 200, 300, 6, {506, 503}},
      {"dx 599: up-left", 599, 300, 8, {494, 497}},
      {"dx 600: right of the box", 600, 300, 8, {500, 500}},
      {"dy 149: above the box", 400, 149, 7, {500, 500}},
      {"dy 449: down-left", 400, 449, 7, {494, 503}},
      {"dy 450: below the box", 400, 450, 5, {500, 500}},
      {"between steps", 400, 300, 0, {500, 500}},
  };
  TFightField& f = Field();
  TFightHum& w = Fighter(7, kCellX, kCellY, 1, 1, 0);
  // A fighter of Kind 1 is the player's own through CharId. Further down the same id does not help
  // Kind 3, which is followed only once FOwnerId names the player.
  w.CharId = kPlayerId;
  f.CommandedSlot = 7;
  w.FStepDX = -6;
  w.FStepDY = 3;
  for (const Case& c : cases) {
    Camera(500, 500);
    w.FStepDir = c.dir;
    w.ScreenX = 500 + c.dx;
    w.ScreenY = 500 + c.dy;
    f.FollowWalkingFighter();
    EXPECT_EQ(CameraNow().X, c.after.X) << c.what;
    EXPECT_EQ(CameraNow().Y, c.after.Y) << c.what;
  }

  // Not past the bounds, and never for someone else's fighter or a layout.
  w.FStepDir = 8;
  w.FStepDX = 50;
  w.FStepDY = 50;
  // One step of 50 up-left would give (-230, -220), and both axes stop at -200.
  Camera(-180, -170);
  w.ScreenX = -180 + 400;
  w.ScreenY = -170 + 300;
  f.FollowWalkingFighter();
  EXPECT_EQ(CameraNow().X, -200);
  EXPECT_EQ(CameraNow().Y, -200);
  Camera(500, 500);
  // The fighter is at (400, 300) on the screen, well inside the box, so only the layout and then
  // the kind can hold the camera. The single check after both calls covers the two refusals.
  w.ScreenX = 900;
  w.ScreenY = 800;
  f.ViewKind = 1;
  f.FollowWalkingFighter();
  f.ViewKind = 0;
  w.Kind = 3;
  f.FollowWalkingFighter();
  EXPECT_EQ(CameraNow().X, 500);
  w.FOwnerId = kPlayerId;  // the player's unit
  f.FollowWalkingFighter();
  EXPECT_EQ(CameraNow().X, 450);
}

// More than 1000 milliseconds must pass: at exactly 1000 the recentre is still pending, at 1001 it
// happens and clears its flag.
TEST_F(FieldCamera, TheRecentreComesASecondAfterTheAction) {
  TFightField& f = Field();
  Fighter(7, kCellX, kCellY);
  f.CommandedSlot = 7;
  Camera(450, 200);  // dx 450: not near the border, but the recentre is forced
  f.DelayedRecentre = 1;
  f.DelayedRecentreTime = double(GetTickCount());
  clock_.Advance(1000);
  f.CheckDelayedRecentre();
  EXPECT_EQ(f.DelayedRecentre, 1);
  EXPECT_EQ(CameraNow().X, 450);
  clock_.Advance(1);
  f.CheckDelayedRecentre();
  EXPECT_EQ(f.DelayedRecentre, 0);
  EXPECT_EQ(CameraNow().X, 500);

  // Across a wrap of the tick count.
  Camera(450, 200);
  f.DelayedRecentre = 1;
  // The start lies about 600 milliseconds before the tick count wraps and the clock then reads
  // 500, so some 1100 have passed. The start is a double, and a plain subtraction would give a
  // large negative time that never comes due.
  f.DelayedRecentreTime = 4294967295.0 - 600;
  clock_.SetTicks(500);
  f.CheckDelayedRecentre();
  EXPECT_EQ(f.DelayedRecentre, 0);
  EXPECT_EQ(CameraNow().X, 500);
}

TEST_F(FieldCamera, NegativeFieldPixelsAreOffTheGrid) {
  TFightField& f = Field();
  // With the camera at -200, a mouse coordinate below 200 is a negative field pixel, and every
  // entry has at least one. Integer division rounds toward zero, so -1 could pass for column or
  // row 0 if the sign were not considered.
  const TPoint mice[] = {{0, 0}, {10, 10}, {199, 5}, {5, 199}, {150, 24}, {49, 0}};
  Camera(-200, -200);
  for (const TPoint& m : mice) {
    mouse_.x = m.X;
    mouse_.y = m.Y;
    const TBattleCell c = f.MouseCell(false);
    EXPECT_FALSE(IsValidBattleCell(c)) << m.X << "," << m.Y << " -> " << c.X << "," << c.Y;
  }
  mouse_.x = 400;
  mouse_.y = 300;
  Camera(500, 200);
  EXPECT_EQ(f.MouseCell(false), (TBattleCell{kCellX, kCellY}));
}

class HoverMarker : public FieldCamera {
 protected:
  void SetUp() override {
    FieldCamera::SetUp();
    // The hover marker's picture, known before the field opens.
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(20, 10, {200, 0, 0})), "Target", "", 0,
                      true);
    // DrawnBox() and CountDrawn() look at what was drawn, so the frame has to start out black.
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  }
};

TEST_F(HoverMarker, TheTargetPictureMarksTheCellUnderTheMouse) {
  TFightField& f = Field();
  // The hidden cases below expect an empty frame and would pass for the wrong reason if the
  // picture had not been found.
  ASSERT_GE(f.HoverChip->Picture(TShowChip::kHoverKind), 0);
  Camera(500, 200);
  mouse_.x = 400;  // field pixel (900, 500): cell (10, 20)
  mouse_.y = 300;
  f.DrawHoverMarker();
  // The cell's box corner (850, 475) less the camera.
  EXPECT_EQ(DrawnBox(), (TRect{350, 275, 369, 284}));

  struct Case {
    const char* what;
    void (*set)(TFightField&, TFightManage&);
  };
  const Case hidden[] = {
      {"the fixed view", [](TFightField& f, TFightManage&) { f.FixedView = 1; }},
      {"no battle ground", [](TFightField&, TFightManage&) { FreeBattleGround(); }},
      {"the side mode with a fighter's information",
       [](TFightField& f, TFightManage& m) {
         f.SideMode = 1;
         m.FHoverActive = 1;
       }},
  };
  for (const Case& c : hidden) {
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
    c.set(f, manage_);
    f.DrawHoverMarker();
    EXPECT_EQ(CountDrawn(), 0) << c.what;
    // Each state is undone before the next case, or the earlier one would go on hiding the marker.
    // A freed ground is made anew with its size.
    f.FixedView = 0;
    f.SideMode = 0;
    manage_.FHoverActive = 0;
    if (!BattleGround) {
      NewBattleGround(nullptr);
      Picture(2000, 1500);
    }
  }
}

// Cell (3, 40) lies outside the battle area in three of the cases, yet the pick is cleared only
// while the move range is shown and the fighter has not moved.
TEST_F(HoverMarker, TheMovePickIsClearedOffTheMovableCells) {
  TFightField& f = Field();
  TFightHum& own = Fighter(7, 5, 10, 1, 1);
  f.CommandedSlot = 7;
  f.CellAt(3, 40)->Kind = 0;
  struct Case {
    const char* what;
    TBattleCell cell;
    bool rangeShown;
    bool moved;
    bool cleared;
  };
  const Case cases[] = {
      {"outside the battle area", {3, 40}, true, false, true},
      {"off the grid", {-1, 300}, true, false, true},
      {"a cell out of reach", {40, 90}, true, false, true},
      {"no move range shown", {3, 40}, false, false, false},
      {"the fighter has moved", {3, 40}, true, true, false},
      {"the cell given last", {12, 34}, true, false, false},
  };
  for (const Case& c : cases) {
    BattleMovePickX = 12;
    BattleMovePickY = 34;
    f.HoverCell = {12, 34};
    manage_.MoveRangeActive = c.rangeShown;
    own.FHasMoved = c.moved;
    // 255 puts every cell out of reach, even (12, 34). The last case still keeps its pick, because
    // the cell equals HoverCell and is not judged again.
    own.FMoveMap.fill(255);
    f.UpdateMovePreview(c.cell);
    EXPECT_EQ(BattleMovePickX, c.cleared ? 0 : 12) << c.what;
    EXPECT_EQ(BattleMovePickY, c.cleared ? 0 : 34) << c.what;
    // The remembered cell is cleared together with the pick, so the two stay in step.
    const TBattleCell want = c.cleared ? TBattleCell{0, 0} : TBattleCell{12, 34};
    EXPECT_EQ(f.HoverCell, want) << c.what;
  }
}

}  // namespace

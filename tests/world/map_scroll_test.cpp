/*
 * Drives the ways a map's view can move: following the player's step, arrow keys and direction
 * buttons, the view shake, and dragging in the castle editor. Tests set the map's size and origin
 * directly and load no file, then call one scrolling method and compare the new origin with the
 * expected pixels. The view is 800 x 600, so the last origin is the map's size less that. The
 * player, scene table and actor set are reached through globals, which have to be wired before a
 * call and released after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "player/player.h"
#include "tests/world/world_actor_links.h"
#include "world/actor_set.h"
#include "world/map.h"
#include "world/world_links.h"

namespace {

class MapScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &player_;
    WireWorldActorContext();
    SceneTable = &scenes_;
    // Scene 900 is of kind 9, where the far layer moves on its own; scene 100 is an ordinary one,
    // used unless a test changes it.
    scenes_.AddScene(900, 9);
    scenes_.AddScene(100, 1);
    player_.SceneNumber = 100;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    SceneTable = nullptr;
    ResetWorldActorContext();
    world::ResetWorldLinks();
  }
  // The player stands mid-screen and takes one step.
  uint8_t Step(int32_t dx, int32_t dy) {
    // Exactly in the middle, a step in either direction scrolls. The position is put back on each
    // call, so repeated steps start alike.
    player_.ScreenX = 400;
    player_.ScreenY = 300;
    player_.StepX = dx;
    player_.StepY = dy;
    return map_.FollowScroll();
  }

  TPlayer player_;
  TFSceneData scenes_;
  TMap map_;
};

TEST_F(MapScrollTest, FollowScrollStopsAtTheMapEdges) {
  struct Case {
    int32_t width, height, viewX, viewY, dx, dy;
    int32_t wantX, wantY;
    uint8_t wantBits;
  };
  const std::vector<Case> cases = {
      {1000, 1000, 190, 0, 11, 0, 200, 0, 1},  // 190 + 11 + 800 > 1000: the last origin
      {1000, 1000, 190, 0, 10, 0, 200, 0, 1},  // exactly fits: moves by the step
      {1000, 1000, 100, 0, -7, 0, 93, 0, 1},   //
      {1000, 1000, 5, 0, -7, 0, 0, 0, 1},      // would go below 0
      {800, 600, 0, 0, 5, 0, 0, 0, 0},         // as wide as the view: x stays
      {800, 600, 0, 7, 0, 5, 0, 0, 2},         // as high as the view: y goes to 0
      {1000, 1000, 0, 390, 0, 20, 0, 400, 2},  //
      {700, 1000, 0, 0, 10, 0, 0, 0, 0},       // narrower than the view: nothing
  };
  for (const Case& c : cases) {
    map_.Width = c.width;
    map_.Height = c.height;
    map_.SetViewOrigin(c.viewX, c.viewY);
    // Bit 1 says that x moved and bit 2 that y did; a step that leaves the origin where it was
    // gives 0.
    EXPECT_EQ(Step(c.dx, c.dy), c.wantBits) << c.width << " " << c.dx << " " << c.dy;
    EXPECT_EQ(map_.ViewX, c.wantX) << c.width << " " << c.dx;
    EXPECT_EQ(map_.ViewY, c.wantY) << c.height << " " << c.dy;
  }
}

TEST_F(MapScrollTest, FollowScrollNeedsThePlayerPastTheMiddle) {
  map_.Width = 2000;
  map_.Height = 2000;
  map_.SetViewOrigin(500, 500);
  // One pixel left of the middle, a step right does not scroll, and one pixel right of it, a step
  // left does not: the player first has to walk to the middle.
  player_.ScreenX = 399;
  player_.StepX = 10;
  EXPECT_EQ(map_.FollowScroll(), 0);
  player_.ScreenX = 401;
  player_.StepX = -10;
  EXPECT_EQ(map_.FollowScroll(), 0);
  EXPECT_EQ(map_.ViewX, 500);
}

TEST_F(MapScrollTest, ParallaxMovesAtHalfSpeedOnFarLayerScenes) {
  map_.Width = 2000;
  map_.Height = 2000;
  map_.SetViewOrigin(500, 500);
  map_.ParallaxX = 100;
  player_.SceneNumber = 900;
  Step(-7, 0);
  EXPECT_EQ(map_.ViewX, 493);
  // Half of -7 is cut towards zero to -3, so 100 becomes 97; rounding down would give 96.
  EXPECT_EQ(map_.ParallaxX, 97);
  player_.SceneNumber = 100;
  Step(-7, 0);
  EXPECT_EQ(map_.ParallaxX, 97);
}

TEST_F(MapScrollTest, NoFollowingOnTheFixedMaps) {
  map_.Width = 2000;
  map_.Height = 2000;
  map_.SetViewOrigin(500, 500);
  player_.SceneNumber = 12058;
  EXPECT_EQ(Step(10, 10), 0);
  EXPECT_EQ(map_.ViewX, 500);
}

TEST_F(MapScrollTest, RidingPassengerTakesTheDriversStep) {
  map_.Width = 2000;
  map_.Height = 2000;
  map_.SetViewOrigin(500, 500);
  player_.RidingKind = 2;
  player_.RideHostId = 77;
  // The driver, in slot 1 of the actor set.
  auto actors = std::make_unique<THumManage>();  // the program's actor set while it lives
  PlayersArray[1] = std::make_unique<TPlayers>(1);
  PlayersArray[1]->CharId = 77;
  PlayersArray[1]->VehicleState = 2;
  PlayersArray[1]->StepX = 6;
  actors->HighestSlot = 1;
  actors->ReindexPlayers();
  // The passenger's own step of 1 is overwritten by the driver's 6 before the view moves, giving
  // 500 + 6.
  Step(1, 0);
  actors.reset();
  // The array is global and outlives the actor set, so it is emptied for the tests that follow.
  FreePlayersArray();
  EXPECT_EQ(player_.StepX, 6);
  EXPECT_EQ(map_.ViewX, 506);
}

TEST_F(MapScrollTest, ArrowKeysCombineIntoDiagonals) {
  // 37, 38 and 39 are the key codes for left, up and right. Left and up together give direction 8;
  // letting go of left leaves up, 1.
  map_.ArrowKeyDown(37);
  map_.ArrowKeyDown(38);
  EXPECT_EQ(map_.ArrowDirection, 8);
  map_.ArrowKeyUp(37);
  EXPECT_EQ(map_.ArrowDirection, 1);
  map_.ArrowKeyUp(38);
  EXPECT_EQ(map_.ArrowDirection, 0);

  // Another key keeps the direction but marks a key held; releasing any
  // other key lets the direction buttons work again.
  map_.ArrowKeyDown(39);
  map_.ArrowKeyDown(65);
  EXPECT_EQ(map_.ArrowDirection, 2);
  EXPECT_EQ(map_.ArrowHeld, 1);
  // Ignored while a key is held. Once accepted, button 3 is stored as direction 2, the same as the
  // right arrow, while 8 stays 8 and 9 is refused, keeping the old value.
  map_.SetButtonScroll(3);
  EXPECT_EQ(map_.ButtonDirection, 0);
  map_.ArrowKeyUp(65);
  EXPECT_EQ(map_.ArrowHeld, 0);
  EXPECT_EQ(map_.ArrowDirection, 2);
  map_.SetButtonScroll(3);
  EXPECT_EQ(map_.ButtonDirection, 2);
  map_.SetButtonScroll(8);
  EXPECT_EQ(map_.ButtonDirection, 8);
  map_.SetButtonScroll(9);
  EXPECT_EQ(map_.ButtonDirection, 8);
}

TEST_F(MapScrollTest, KeyScrollMovesViewAgainstThePlayersScreenPosition) {
  map_.Width = 3000;
  map_.Height = 3000;
  map_.SetViewOrigin(1000, 1000);
  player_.ScreenX = 400;
  map_.ArrowKeyDown(39);
  // A key moves the view 40 a frame. The player's screen position drops by the same 40, so the
  // player stays at the same place on the map.
  map_.KeyScroll();
  EXPECT_EQ(map_.ViewX, 1040);
  EXPECT_EQ(player_.ScreenX, 360);
  map_.ArrowKeyUp(39);
  map_.SetButtonScroll(7);  // left, 30 a frame
  map_.KeyScroll();
  EXPECT_EQ(map_.ViewX, 1010);

  // An 800 x 600 map: scrolling right gives origin 0.
  map_.Width = 800;
  map_.Height = 600;
  map_.SetButtonScroll(3);
  map_.KeyScroll();
  EXPECT_EQ(map_.ViewX, 0);
}

TEST_F(MapScrollTest, ViewShakeCycleMovesTwentyRight) {
  map_.Width = 3000;
  map_.Height = 3000;
  map_.SetViewOrigin(1000, 1000);
  player_.ViewShake = 1;
  std::vector<int32_t> seen;
  for (int i = 0; i < 8; ++i) {
    map_.KeyScroll();
    seen.push_back(map_.ViewX);
  }
  // Five calls add 10 and three take it away, a net 20. The counter is back at 0 after the eighth,
  // ready for the next cycle.
  EXPECT_EQ(seen, (std::vector<int32_t>{1010, 1020, 1030, 1040, 1050, 1040, 1030, 1020}));
  EXPECT_EQ(player_.ShakeCounter, 0);
}

TEST_F(MapScrollTest, TownMarkersFollowTheView) {
  map_.Width = 3000;
  map_.Height = 3000;
  map_.SetViewOrigin(400, 350);
  world::TStatusMarker castle{21};
  world::TStatusMarker stage{22};
  // The hook hands out pointers to the locals, and KeyScroll writes positions and visibility
  // through them, even when no key is held and the view stays still.
  world::WorldLinks().StatusMarkers = [&] {
    return std::vector<world::TStatusMarker*>{&castle, &stage};
  };
  world::WorldLinks().CityStage = [] { return uint8_t(2); };
  map_.KeyScroll();
  EXPECT_EQ(castle.X, 151);
  EXPECT_EQ(castle.Y, -411);
  EXPECT_FALSE(castle.Visible);  // left of 165 and above -405
  EXPECT_EQ(stage.X, 1565);
  EXPECT_EQ(stage.Y, 385);
}

TEST_F(MapScrollTest, CastleDragScrollsFourTimesTheMove) {
  map_.Width = 3000;
  map_.Height = 3000;
  map_.SetViewOrigin(1000, 1000);
  player_.SceneNumber = CastleScenes[1];
  // From 100 to 90 is a move of 10 to the left, so the view goes 40 to the right. PrevX then
  // becomes 90, so that the next call counts only the new movement.
  world::TCastleDrag drag{true, 100, 100, 90, 100};
  world::WorldLinks().CastleDrag = [&] { return &drag; };
  map_.CastleEditScroll();
  EXPECT_EQ(map_.ViewX, 1040);
  EXPECT_EQ(drag.PrevX, 90);
  drag.CurY = 0;  // no drag point: nothing
  // Without the check on CurY this further move of 10 would take the view to 1080.
  drag.CurX = 80;
  map_.CastleEditScroll();
  EXPECT_EQ(map_.ViewX, 1040);
}

}  // namespace

// The battle ground: its camera legs and way points on a stepped clock, its
// layers with parallax and shake drawn into the headless frame buffer, the
// ground map of mode 1, the grid chips and the music of the first update.
#include "battle/presentation/battle_ground.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/rules/motion_skill.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/mrg_data.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "tests/support/pic_db_fixture.h"
#include "world/map.h"

namespace {

// Steps a battle ground by hand on a stepped clock and checks its camera fields and the pixels it
// draws. The ground asks for the battle field through a link that returns field_, so a test
// changes what the next Update sees just by assigning field_. Camera tests set a leg or way
// points, advance the clock and then step; drawing tests load layers, clear the frame, call Update
// and search or compare the frame buffer. SetUp leaves the camera at (1664, 832), the base of most
// numbers here.
class BattleGroundTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    BattleGroundLinks() = {};
    BattleGroundLinks().Field = [this] { return field_; };
    ground_ = std::make_unique<Pv_TBattleGround>(&display_);
    ground_->Init(0, 0);
  }
  void TearDown() override {
    // The ground is destroyed while its links still stand. SoundReady is put back because the
    // music test sets it to 1.
    ground_.reset();
    BattleGroundLinks() = {};
    SoundReady = 0;
    PicDbTest::TearDown();
  }

  platform::SteppedClock& Clock() { return clock_; }
  // Frames of 30 ms of the camera path at a progress.
  void PathFrames(int n, int32_t progress) {
    for (int i = 0; i < n; ++i) {
      // The clock moves first, since a step covers the time elapsed since the one before: 30 ms at
      // 0.5 px/ms is 15 px.
      clock_.Advance(30);
      ground_->CameraPathStep(progress);
    }
  }

  static std::vector<uint16_t> Frame() {
    return std::vector<uint16_t>(FrameBuffer, FrameBuffer + size_t(800) * 600);
  }
  static void ClearFrame() { std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0)); }
  // The top-left corner of the pixels of one colour, (-1, -1) when none.
  static TPoint CornerOf(uint16_t colour) {
    // Scans row by row, so it finds the leftmost pixel of the topmost row with the colour. That is
    // the corner only for a solid upright rectangle; parts cut off by the screen edge do not
    // count.
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (Fb(x, y) == colour) return {x, y};
    return {-1, -1};
  }

  // Near "N" (red, 60 x 40) and middle "M" (green, not the key green, 50 x 30) in a picture
  // pack; far "F" a JPEG of flat tiles.
  void AddLayerPictures() {
    Write("Pic/ground.Bmg", fixtures::MakePackFirstFormat({{"N.bmp", Bmp(60, 40, {255, 0, 0})},
                                                           {"M.bmp", Bmp(50, 30, {40, 200, 80})}}));
    Db().OpenPack(ExeDir + "pic\\ground.Bmg");
    Write("Pic/ground.Jmg",
          fixtures::MakeJpegPack({{"F", fixtures::MakeJpeg(fixtures::TiledPicture(128, 64))}}));
    Db().OpenPack(ExeDir + "pic\\ground.Jmg");
  }
  // The frame of the far picture alone drawn by the database at (x, y).
  std::vector<uint16_t> FarAt(int32_t x, int32_t y) {
    // Wipes the buffer before and after drawing, so a caller must copy its own frame with Frame()
    // before calling this.
    ClearFrame();
    Db().DrawJpg(ground_->FFarPic, x, y, 0);
    std::vector<uint16_t> frame = Frame();
    ClearFrame();
    return frame;
  }

  platform::NullDisplay display_{800, 600};
  TBattleFieldView field_;
  std::unique_ptr<Pv_TBattleGround> ground_;
};

constexpr uint16_t kRed = P565(255, 0, 0);
constexpr uint16_t kGreen = P565(40, 200, 80);

TEST_F(BattleGroundTest, StartsAtTheStartViewWithItsScreenHalves) {
  EXPECT_EQ(std::pair(BattleScreenWidth, BattleHalfHeight), std::pair(800, 300));
  EXPECT_EQ(std::pair(ground_->FCameraX, ground_->FCameraY), std::pair(1664, 832));
  EXPECT_EQ(std::pair(ground_->FRestX, ground_->FRestY), std::pair(1664, 832));
  EXPECT_EQ(ground_->FMiddleOffset, 1664);
  // The view is the camera point plus the screen size: 1664 + 800 = 2464 and 832 + 600 = 1432.
  EXPECT_EQ(ground_->FViewRect, Rect(1664, 832, 2464, 1432));
  EXPECT_EQ(std::pair(int(ground_->FWayIndex), int(ground_->FWayMoving)), std::pair(1, 1));
  EXPECT_NE(ground_->Map(), nullptr);
}

// One camera leg, frame by frame (30 ms, speed 0.5 px/ms: 15 px a frame).
TEST_F(BattleGroundTest, CameraLegsMoveTheMainAxisFullAndTheOtherScaled) {
  struct Case {
    const char* what;
    TPoint to;
    std::vector<TPoint> cameras;   // after each frame
    std::vector<int32_t> offsets;  // the middle layer's offset after each frame
  };
  // The y leg would reach 877 on its third frame and is cut to 872. The x leg moves the middle
  // layer 15 / 1.5 = 10 a frame, but not on the arriving frame, so it stays at 1644. On the
  // diagonal, 15 x 100 / 200.0001 is just under 7.5 and rounds to 7.
  const Case cases[] = {
      {"y only: x stays, y takes the full step and stops on the target",
       {1664, 832 + 40},
       {{1664, 847}, {1664, 862}, {1664, 872}, {1664, 872}},
       {1664, 1664, 1664, 1664}},
      {"x only: the middle layer moves by the step / 1.5 and keeps its value on arrival",
       {1664 - 40, 832},
       {{1649, 832}, {1634, 832}, {1624, 832}},
       {1654, 1644, 1644}},
      {"diagonal, y the main axis: x takes the step times 100 / 200.0001, rounded",
       {1664 + 100, 832 + 200},
       {{1671, 847}, {1678, 862}},
       {1669, 1674}},
  };
  for (const Case& c : cases) {
    // Each case counts from the start view: the first ends at y 872, while the second expects 832
    // again.
    ground_->ResetLayers();
    ground_->FLegSet = 0;
    // The target is passed as Y, then X, the reverse of the start point.
    ground_->SetCameraLeg(ground_->FCameraX, ground_->FCameraY, c.to.Y, c.to.X);
    // Both axis timers start now, so the first step measures 30 ms and not the time spent in
    // earlier cases.
    ground_->FTimerX = ground_->FTimerY = GetTickCount();
    for (size_t i = 0; i < c.cameras.size(); ++i) {
      Clock().Advance(30);
      ground_->CameraStep(0.5);
      EXPECT_EQ(TPoint(ground_->FCameraX, ground_->FCameraY), c.cameras[i]) << c.what << " #" << i;
      EXPECT_EQ(ground_->FMiddleOffset, c.offsets[i]) << c.what << " #" << i;
    }
    // The diagonal case stops after two frames, short of its target, so it checks that arrival is
    // not reported early.
    EXPECT_EQ(ground_->CameraArrived(), c.cameras.back() == c.to) << c.what;
  }
}

TEST_F(BattleGroundTest, ATickCountWrapBetweenFramesKeepsTheCameraMoving) {
  // 16 ms before the 32-bit count wraps. Only an unsigned difference still gives 14 - 0xFFFFFFF0 =
  // 30 ms, and so 30 px at speed 1.0.
  Clock().SetTicks(0xFFFFFFF0u);
  ground_->ResetCameraPath();
  ground_->SetCameraLeg(1664, 832, 832, 1664 + 300);
  Clock().Advance(30);  // wraps to 14
  ground_->CameraStep(1.0);
  EXPECT_EQ(ground_->FCameraX, 1664 + 30);
}

TEST_F(BattleGroundTest, WayPointsWaitForTheirTriggerThenMoveOn) {
  struct Case {
    const char* what;
    int32_t wait;
    // (ms to advance, progress, way index expected after the step)
    std::vector<std::tuple<uint32_t, int32_t, int>> steps;
  };
  // One wait value has two meanings: 40 is compared with the progress, 500 is a time in ms. In the
  // timed case the first step arrives and starts the wait, so 499 ms more is too early and the
  // next millisecond moves on.
  const Case cases[] = {
      {"progress trigger 40", 40, {{30, 10, 1}, {30, 35, 1}, {30, 39, 1}, {30, 40, 2}}},
      {"500 ms after arrival", 500, {{30, 0, 1}, {499, 0, 1}, {1, 0, 2}}},
      {"no wait", 0, {{30, 0, 2}}},
  };
  for (const Case& c : cases) {
    ground_->ResetLayers();
    ground_->ResetCameraPath();
    // The first way point is where the camera stands: it arrives at once.
    ground_->SetWayPoint(1, {1664, 832}, 0.5, c.wait, 0);
    ground_->SetWayPoint(2, {1664 + 300, 832}, 0.5, 0, 0);
    ground_->SetWayCount(2);
    for (const auto& [ms, progress, index] : c.steps) {
      Clock().Advance(ms);
      ground_->CameraPathStep(progress);
      EXPECT_EQ(int(ground_->FWayIndex), index) << c.what << " at progress " << progress;
    }
  }
}

// Sent home, the next leg ends at the rest position instead of its way point,
// once: the leg after it goes to its way point again.
TEST_F(BattleGroundTest, ASentHomePathStepHeadsForTheRestPosition) {
  ground_->ResetCameraPath();
  ground_->SetWayPoint(1, {1664 - 300, 832}, 0.5, 0, 0);
  ground_->SetWayPoint(2, {1664, 832}, 0.5, 0, 0);
  ground_->SetWayCount(2);
  ground_->SetRest(1664 + 90, 832);
  // Way point 1 lies to the left and the rest position to the right, so the first 15 px show which
  // target the leg took.
  ground_->FGoRest = 1;
  PathFrames(1, 0);
  EXPECT_EQ(ground_->FCameraX, 1664 + 15);
  EXPECT_EQ(ground_->FGoRest, 0);
  // Six frames of 15 px cover the 90 px to the rest position. Arriving there counts as reaching
  // way point 1, so the index moves to 2, and six more frames lead back to 1664.
  PathFrames(5, 0);
  EXPECT_EQ(std::pair(ground_->FCameraX, ground_->FCameraY), std::pair(1664 + 90, 832));
  EXPECT_EQ(int(ground_->FWayIndex), 2);
  PathFrames(6, 0);
  EXPECT_EQ(ground_->FCameraX, 1664);
}

TEST_F(BattleGroundTest, WithoutWayPointsThePathStepDoesNothing) {
  ground_->ResetCameraPath();
  ground_->SetWayCount(0);
  // A stored point far from the camera would show up as movement if the count of 0 were ignored.
  ground_->SetWayPoint(1, {0, 0}, 1.0, 0, 0);
  PathFrames(5, 100);
  EXPECT_EQ(std::pair(ground_->FCameraX, ground_->FCameraY), std::pair(1664, 832));
  EXPECT_EQ(int(ground_->FWayIndex), 1);
}

TEST_F(BattleGroundTest, AMotionsWayPointsAreMirroredClampedAndRunAtMostTwenty) {
  Pv_TMotionInfo_RunTime m;
  m.CameraCount = 30;
  // Entries count from 1 and slot 0 is unused, so 30 points need 31 slots.
  m.CameraPoints.assign(31, {});
  m.CameraSpeeds.assign(31, 5.0);
  m.CameraWaits.assign(31, 0);
  m.CameraFlags.assign(31, 0);
  m.CameraPoints[1] = {10, 0};
  m.CameraPoints[2] = {900, 60};
  m.CameraPoints[3] = {50, 0};
  for (size_t i = 4; i <= 30; ++i)
    m.CameraPoints[i] = {18 + 10 * int32_t(i), -40};
  ground_->LoadWayPoints(m, false);
  EXPECT_EQ(int(ground_->FWayCount), 20);
  EXPECT_EQ(ground_->FWayPoints[1], (TPoint{0, 40})) << "x 10 - 18 clamps to 0";
  EXPECT_EQ(ground_->FWayPoints[2], (TPoint{864, 100})) << "x 882 clamps to 864";
  ground_->SetCamera(100, 0);
  ground_->LoadWayPoints(m, true);
  // Unmirrored, the point is 50 - 18 = 32; mirrored about camera x 100 it becomes 2 x 100 - 32 =
  // 168.
  EXPECT_EQ(ground_->FWayPoints[3].X, 168) << "mirrored about the camera for side 1";

  ground_->LoadWayPoints(m, false);
  ground_->ResetCameraPath();
  // At 5 px/ms a frame covers up to 150 px, so 400 frames are ample for twenty points 10 px or so
  // apart. The index ends one past the last point.
  PathFrames(400, 100);
  EXPECT_EQ(int(ground_->FWayIndex), 21) << "the path ends after way point 20";
  EXPECT_EQ(ground_->FCameraX, 18 + 10 * 20 - 18);
}

TEST_F(BattleGroundTest, FollowStepsByClassAndModeWithTheirParallax) {
  ground_->FDistX = 100;
  ground_->FDistY = 0;
  ground_->FFollowSpeed = 2.0;
  ground_->FMiddleOffset = 0;
  const uint32_t start = GetTickCount();
  Clock().Advance(100);
  struct Case {
    int32_t speedClass, speedMode, held;
    int32_t x, offset;
  };
  // After 100 ms, class 0 gives 60 px and class 1 gives 80 in mode 0, while mode 1 uses
  // FFollowSpeed: 2.0 x 100 = 200. Holding 50 of the 100 ms halves 60 to 30. An unknown class or
  // mode does not move. The middle layer takes half of each step.
  const Case cases[] = {
      {0, 0, 0, 60, 30},  {1, 0, 0, 80, 40}, {0, 1, 0, 200, 100}, {1, 2, 50, 80, 40},
      {0, 0, 50, 30, 15}, {5, 0, 0, 0, 0},   {0, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The parallax adds to the offset it finds, so each case starts again from 0.
    ground_->FMiddleOffset = 0;
    EXPECT_EQ(ground_->FollowStepX(0, 1000, c.speedClass, c.speedMode, c.held, start), c.x)
        << c.speedClass << "/" << c.speedMode << "/" << c.held;
    EXPECT_EQ(ground_->FMiddleOffset, c.offset) << c.speedClass << "/" << c.speedMode;
  }
  ground_->FMiddleOffset = 7;
  EXPECT_EQ(ground_->FollowStepX(0, 20, 0, 0, 0, start), 20) << "clamped at the target";
  EXPECT_EQ(ground_->FMiddleOffset, 7) << "the middle layer keeps its place on arrival";
  EXPECT_EQ(ground_->FollowStepY(0, 20, 0, 0, 0, start), 0) << "y scaled by 0 / 100";

  // The scaled step is not clamped and its parallax stays even past the target.
  ground_->FDistX = 50;
  // Now y is the longer distance, which makes x the scaled axis. Its 30 px overshoot the target
  // 20, and half of them still go to the middle layer: 1000 + 15.
  ground_->FDistY = 100;
  ground_->FMiddleOffset = 1000;
  EXPECT_EQ(ground_->FollowStepX(0, 20, 0, 0, 0, start), 30) << "60 x 50 / 100, not clamped";
  EXPECT_EQ(ground_->FMiddleOffset, 1015);
}

TEST_F(BattleGroundTest, LayersComeFromThePacksAndAMissingOneIsNotShown) {
  AddLayerPictures();
  ground_->SetLayer("N", 1);
  ground_->SetLayer("M", 2);
  ground_->SetLayer("F", 3);
  EXPECT_EQ(std::tuple(int(ground_->FNearShown), ground_->FNearWidth, ground_->FNearHeight),
            std::tuple(1, 60, 40));
  EXPECT_EQ(ground_->FMiddleRect, Rect(0, 0, 50, 30));
  EXPECT_EQ(std::tuple(int(ground_->FFarShown), ground_->FFarWidth, ground_->FFarHeight),
            std::tuple(1, 128, 64));
  // Asking for a missing picture replaces the loaded layer: its size and rectangle drop to 0 and
  // no old picture stays behind.
  ground_->SetLayer("NoSuchPicture", 1);
  ground_->SetLayer("NoSuchJpeg", 3);
  EXPECT_EQ(std::tuple(int(ground_->FNearShown), ground_->FNearWidth, ground_->FNearRect.Right),
            std::tuple(0, 0, 0));
  EXPECT_EQ(int(ground_->FFarShown), 0);
  ClearFrame();
  ground_->Update();
  EXPECT_EQ(CornerOf(kRed), (TPoint{-1, -1})) << "the missing near layer is not drawn";
}

TEST_F(BattleGroundTest, ShakeMovesTheNearLayerFullyTheMiddleByHalfAndTheFarOnlyInModeThree) {
  AddLayerPictures();
  ground_->SetLayer("N", 1);
  ground_->SetLayer("M", 2);
  ground_->SetLayer("F", 3);
  // With the camera at x 1664 the near layer starts at screen x 0, so the positions in the table
  // show the shake directly.
  ground_->SetCamera(1664, 0);
  ground_->FMiddleOffset = -300;
  ground_->FNearTop = 100;
  // 832 - 700 = 132.
  ground_->FMapOffsetY = -700;  // the far layer of mode 3 at y 132
  struct Case {
    const char* what;
    int32_t mode;
    bool shaking;
    TPoint nearAt, middleAt, farAt;
  };
  // The shake is (10, -6): the near layer takes it whole, 100 - 6 = 94, and the middle layer half,
  // (5, -3). In mode 3 the far layer takes only the 10 on x.
  const Case cases[] = {
      {"still", 0, false, {0, 100}, {300, 0}, {0, 0}},
      {"shaking", 0, true, {10, 94}, {305, -3}, {0, 0}},
      {"mode 3 shaking: the far layer moves on x", 3, true, {10, 94}, {305, -3}, {10, 132}},
  };
  for (const Case& c : cases) {
    ground_->FMode = c.mode;
    field_ = {true, c.shaking, {10, -6}, {}, false, false};
    // The far layer alone, then the near and middle layers alone.
    ground_->FNearShown = ground_->FMiddleShown = 0;
    ClearFrame();
    ground_->Update();
    // Copied before FarAt draws its comparison picture over the same buffer.
    const std::vector<uint16_t> drawn = Frame();
    EXPECT_EQ(drawn, FarAt(c.farAt.X, c.farAt.Y)) << c.what;
    ground_->FNearShown = ground_->FMiddleShown = 1;
    // The far picture covers the screen with its own colours, so it is hidden while corners are
    // searched by colour.
    ground_->FFarShown = 0;
    ClearFrame();
    ground_->Update();
    EXPECT_EQ(CornerOf(kRed), c.nearAt) << c.what;
    // The middle layer's top rows may lie above the screen.
    const TPoint middle = CornerOf(kGreen);
    EXPECT_EQ(middle.X, c.middleAt.X) << c.what;
    // At -3 the first rows are off screen, so the topmost visible green row is 0.
    EXPECT_EQ(middle.Y, std::max(c.middleAt.Y, 0)) << c.what;
    ground_->FFarShown = 1;
  }
}

TEST_F(BattleGroundTest, TheFarLayerHidesOnTheHiddenSceneAndTheNearLayerKeepsToTheLeftEdge) {
  AddLayerPictures();
  ground_->SetLayer("N", 1);
  ground_->SetLayer("F", 3);
  TPlayer player;
  player.SceneNumber = 60016;
  LocalPlayer = &player;
  field_ = {true, false, {}, {}, true, true};
  ground_->FMode = 2;
  ground_->SetCamera(1664 - 30, 832 - 20);  // the anchored near layer at (30, 20)
  ClearFrame();
  ground_->Update();
  EXPECT_EQ(CornerOf(kRed), (TPoint{0, 20})) << "a positive x is drawn at 0 while scrolling";
  ground_->FNearShown = 0;
  ClearFrame();
  ground_->Update();
  EXPECT_EQ(CountDrawn(), 0) << "no far layer on scene 60016 with the scene flag";
  // The buffer is still empty from the check above, so pixels found now come from this Update.
  field_.Shaking = true;
  ground_->Update();
  EXPECT_GT(CountDrawn(), 0) << "shaking shows it";
  // The player is a local of this test, so the global must let go of it before it ends.
  LocalPlayer = nullptr;
}

TEST_F(BattleGroundTest, ModeOneDrawsTheGroundMapAtTheCameraThenTheGridChips) {
  Write("Pic/map.Jmg",
        fixtures::MakeJpegPack({{"100", fixtures::MakeJpeg(fixtures::TiledPicture(256, 192))}}));
  Db().OpenPack(ExeDir + "pic\\map.Jmg");
  Db().LoadFromPacks("100", PackKindJpg, 0, false);
  const int32_t picture = Db().IndexOfJpg("100");
  // Stops here if the picture was not loaded, because a negative index must not go into the layer
  // table.
  ASSERT_GE(picture, 0);
  TFightGround& map = *ground_->Map();
  map.LayerCount = 1;
  map.Layers[1] = {40, 30, 100, 0};
  map.LayerPictures[1] = picture;
  std::vector<TPoint> chips;
  // The hook only records positions and draws nothing, so the frame can be compared with the map
  // picture alone.
  BattleGroundLinks().DrawChip = [&chips](int32_t x, int32_t y) { chips.push_back({x, y}); };

  ground_->FMode = 1;
  ground_->FMapOffsetX = 5;
  field_ = {true, false, {}, {3, 0}, false, false};
  ground_->SetCamera(1664 + 12, 832 + 7);
  // view origin: -(1664 - camera + map offset - field origin) = (10, 7)
  ClearFrame();
  // The expected frame is the same picture drawn directly at its layer position less the view
  // origin, (30, 23).
  Db().DrawJpg(picture, 40 - 10, 30 - 7, 0);
  const std::vector<uint16_t> expected = Frame();
  ClearFrame();
  ground_->Update();
  EXPECT_EQ(Frame(), expected);
  EXPECT_EQ(std::pair(map.ViewX, map.ViewY), std::pair(10, 7));
  // 27 rows of 10 chips, 100 px apart with rows 25 px apart. The last is chip 9 of row 26: (900,
  // 650). The count is asserted because the lines below index into the list.
  ASSERT_EQ(chips.size(), 270u);
  EXPECT_EQ(chips[0], (TPoint{0, 0}));
  EXPECT_EQ(chips[10], (TPoint{50, 25})) << "odd rows are set in by half a chip";
  EXPECT_EQ(chips.back(), (TPoint{900, 650})) << "27 rows: the last is even";
}

TEST_F(BattleGroundTest, TheMusicStartsOnceOnTheFirstUpdateAfterFiftyMilliseconds) {
  SoundReady = 1;
  int asked = 0;
  BattleGroundLinks().FieldMusic = [&asked] {
    ++asked;
    return std::string("Sound\\BGM0003.wav");
  };
  struct Case {
    bool field;
    int asked;
    uint32_t waited;
  };
  // Without a field there is neither a request for music nor a wait; with one, the name is asked
  // for once and 50 ms pass.
  for (const Case c : {Case{false, 0, 0}, Case{true, 1, 50}}) {
    asked = 0;
    field_.Exists = c.field;
    // A new ground for each case, because whether the first update has happened is remembered by
    // the ground.
    Pv_TBattleGround ground(&display_);
    const uint32_t before = GetTickCount();
    ground.Update();
    EXPECT_EQ(GetTickCount() - before, c.waited);
    ground.Update();
    EXPECT_EQ(asked, c.asked) << "field " << c.field;
    EXPECT_EQ(GetTickCount() - before, c.waited) << "only the first update waits";
  }
}

}  // namespace

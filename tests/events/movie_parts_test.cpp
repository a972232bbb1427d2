// Cut-scene actors, ground, pictures and frame tables: movement and timing on
// a stepped clock, turning tables, the action list, the picture animation
// passes, and the drawing on pixels (pictures, ground) or through a
// recording figure drawer (actors).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/role_show.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "data/talk_table.h"
#include "features/events/movie.h"
#include "features/events/movie_parts.h"
#include "fixtures/jma_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/story_msg_box.h"
#include "tests/events/events_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Runs on a clock that moves only when a test advances it, so elapsed times are exact. The clock
// is a member, so TearDown takes it out of the platform layer before it is destroyed.
class MovieClockTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetClock(&clock_); }
  void TearDown() override { platform::SetClock(nullptr); }
  platform::SteppedClock clock_;
};

// --- Movement -----------------------------------------------------------------

TEST(MovieMoveTest, RoundsHalvesToEven) {
  // Exact halves go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, where the usual
  // rounding away from zero would give 1 and 3. The last two cases show that a value just beside a
  // half rounds normally.
  const struct {
    double In;
    int64_t Out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c.In), c.Out) << c.In;
}

// The longer axis moves by the whole step and the other by its share. From (0, 0) to (100, 50)
// with step 12, x moves 12 and y moves 50 * 12 / 100 = 6. A step that reaches or passes the target
// lands on it exactly, so a figure cannot overshoot.
TEST(MovieMoveTest, MovesTheLongerAxisByTheStepAndTheShorterInProportion) {
  const struct {
    int32_t X, Y, Tx, Ty;
    int64_t Step;
    int32_t WantX, WantY;
  } cases[] = {
      {0, 0, 100, 50, 12, 12, 6},    // x longer
      {0, 0, 50, -100, 12, 6, -12},  // y longer, upward
      {10, 0, 10, 100, 12, 10, 12},  // x already on target stays
      {0, 0, 100, 0, 12, 12, 0},     // straight
      {0, 0, 5, 3, 6, 5, 3},         // step beyond both: on target
      {0, 0, 5, 3, 5, 5, 3},         // step equal to the longer axis
      {100, 100, 0, 0, 1200, 0, 0},  // speed 7 covers any normal distance
  };
  for (const auto& c : cases) {
    // MovieMoveToward changes its first two arguments in place, so the constant case is copied
    // first.
    int32_t x = c.X, y = c.Y;
    MovieMoveToward(x, y, c.Tx, c.Ty, c.Step);
    EXPECT_EQ(x, c.WantX) << c.Tx << "," << c.Ty << " step " << c.Step;
    EXPECT_EQ(y, c.WantY) << c.Tx << "," << c.Ty << " step " << c.Step;
  }
}

TEST(MovieMoveTest, SpeedAndFrameDelayTables) {
  // The factor is pixels per millisecond and the delay is milliseconds per frame. Codes outside
  // 1..7 move like speed 4 with a factor of 0.12 but get delay 0.
  const struct {
    int32_t Code;
    double Factor;
    int32_t Delay;
  } cases[] = {{1, 0.0008, 500}, {2, 0.008, 400}, {3, 0.08, 300}, {4, 0.12, 230}, {5, 0.4, 100},
               {6, 4, 50},       {7, 40, 1},      {0, 0.12, 0},   {9, 0.12, 0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(MovieSpeedFactor(c.Code), c.Factor) << c.Code;
    EXPECT_EQ(MovieFrameDelay(c.Code), c.Delay) << c.Code;
  }
}

using MovieActorTest = MovieClockTest;

TEST_F(MovieActorTest, StepsByElapsedTimeAndRecordsTheTrailEvery100Ms) {
  Tkq_Role actor(2);
  actor.SetPosition(0, 0, 1000, 0);
  actor.Speed = 4;
  // Speed 4 covers 0.12 px per ms, so 50 ms give 6 px.
  clock_.Advance(50);  // 6 px; the trail waits for more than 100 ms
  actor.MoveStep();
  EXPECT_EQ(actor.X, 6);
  EXPECT_EQ(actor.Trail[1].X, 0);
  // Another 51 ms give 6.12, rounded to 6, so x is 12. In all 101 ms have passed since the start,
  // just over the limit, and the trail takes the position reached after this step.
  clock_.Advance(51);
  actor.MoveStep();
  EXPECT_EQ(actor.X, 12);
  EXPECT_EQ(actor.Trail[1].X, 12);
  // The next 12 px bring x to 24. The older entry moves on to Trail[2], which keeps 12, and
  // Trail[1] holds the newest position.
  clock_.Advance(101);
  actor.MoveStep();
  EXPECT_EQ(actor.Trail[2].X, 12);
  EXPECT_EQ(actor.Trail[1].X, actor.X);
  // Speed 7 arrives in the next update.
  actor.Speed = 7;
  // 30 ms at 40 px per ms allow 1200 px, more than the 976 left.
  clock_.Advance(30);
  actor.MoveStep();
  EXPECT_TRUE(actor.OnTarget());
}

TEST_F(MovieActorTest, CameraIsClampedToTheGroundAndAKeyBeyondItStillCountsAsReached) {
  Tkq_Ground ground;
  ground.Width = 1000;
  ground.Height = 700;
  ground.Keys[1] = {5000, 5000};
  ground.AimAt(1);
  ground.Speed = 7;
  clock_.Advance(30);
  ground.MoveStep();
  // The view is 800 x 600, so the camera's corner can go no further than 1000 - 800 = 200 and 700
  // - 600 = 100. OnTarget has to accept this clamped position, or a key outside the ground would
  // never count as reached.
  EXPECT_EQ(ground.X, 200);
  EXPECT_EQ(ground.Y, 100);
  EXPECT_TRUE(ground.OnTarget());
  // Back toward the corner: below 1 is 0.
  ground.Keys[2] = {-50, 0};
  ground.AimAt(2);
  clock_.Advance(30);
  ground.MoveStep();
  EXPECT_EQ(ground.X, 0);
  EXPECT_EQ(ground.Y, 0);
  EXPECT_TRUE(ground.OnTarget());
  // A ground smaller than the view (a missing picture) stays at its corner.
  Tkq_Ground none;
  none.Keys[1] = {900, 900};
  none.AimAt(1);
  clock_.Advance(30);
  none.MoveStep();
  EXPECT_EQ(none.X, 0);
  EXPECT_TRUE(none.OnTarget());
}

TEST(MovieGroundTest, NamesPickJpegOrMapAndOnlyDigitsMakeAMapNumber) {
  // The JRP prefix is cut from the kept name and makes Prepare return true, and what follows it is
  // not read as a map, even "Map10001". Without the prefix, a name is a map only if "Map" is
  // followed by nothing but digits. "Map12a" therefore stays an ordinary name with number 0.
  const struct {
    const char* Name;
    bool Jrp, Map;
    const char* Kept;
    int32_t Number;
  } cases[] = {
      {"Map10001", false, true, "Map10001", 10001}, {"JRPSky01", true, false, "Sky01", 0},
      {"JRPMap10001", true, false, "Map10001", 0},  {"Sky01", false, false, "Sky01", 0},
      {"Map..\\x", false, false, "Map..\\x", 0},    {"Map12a", false, false, "Map12a", 0},
  };
  for (const auto& c : cases) {
    Tkq_Ground g;
    EXPECT_EQ(g.Prepare(c.Name), c.Jrp) << c.Name;
    EXPECT_EQ(g.IsMap, c.Map) << c.Name;
    EXPECT_EQ(g.Name, c.Kept) << c.Name;
    EXPECT_EQ(g.MapNumber, c.Number) << c.Name;
  }
}

// --- Turning --------------------------------------------------------------------

TEST(MovieTurnTest, DirectionTowardTheTargetOrTheGivenFacing) {
  // Directions run anticlockwise from up: 0 up, 2 left, 4 down, 6 right, with the diagonals
  // between them. Facing 255 takes the direction from the target, and another facing is returned
  // as it is. A small sideways share does not make a diagonal: (10, 2) is still right and (10, 30)
  // is down. With no distance left, the previous direction 5 stays.
  const struct {
    int32_t Facing, Dx, Dy, Want;
  } cases[] = {
      {255, 10, 0, 6},   {255, -10, 0, 2},   {255, 0, 10, 4},  {255, 0, -10, 0},
      {255, -10, 10, 3}, {255, -10, -10, 1}, {255, 10, 10, 5}, {255, 10, -10, 7},
      {255, 10, 2, 6},   {255, 10, 30, 4},   {255, 0, 0, 5},   {2, 10, 0, 2},
  };
  for (const auto& c : cases) {
    Tkq_Role actor(2);
    actor.Direction = 5;  // the previous direction
    actor.Actions[0].Facing = c.Facing;
    actor.SetPosition(100, 100, 100 + c.Dx, 100 + c.Dy);
    EXPECT_EQ(actor.DirectionTo(), c.Want) << c.Facing << " " << c.Dx << "," << c.Dy;
  }
}

TEST(MovieTurnTest, MapDirectionOneRowPerMotionGroup) {
  // The offset is added to the motion to get the animation. For motion 16, direction 3 gives 16 -
  // 5 = 11, and the frame offset 4 is added for the odd directions of this group. Motion 8 has one
  // animation per direction, while motion 28 has just two for all eight.
  const struct {
    int32_t Motion;
    std::array<int32_t, 8> Offsets;
    bool OddFrameOffset;
  } cases[] = {
      {16, {0, -7, 0, -5, 1, -3, 1, -1}, true}, {42, {0, -2, 0, -1, 1, 0, 1, 1}, true},
      {34, {0, 0, 0, 1, 1, 2, 1, 3}, true},     {62, {0, 0, 0, 1, 1, 2, 1, 3}, true},
      {26, {0, 0, 0, 1, 1, 2, 1, 3}, false},    {30, {0, 0, 0, 1, 1, 2, 1, 3}, false},
      {28, {0, 0, 0, 0, 1, 1, 1, 1}, false},    {64, {0, 0, 0, 0, 1, 1, 1, 1}, false},
      {8, {0, 1, 2, 3, 4, 5, 6, 7}, false},
  };
  for (const auto& c : cases) {
    Tkq_Role actor(2);
    actor.Motion = c.Motion;
    // One actor goes through all eight directions, so an even direction must set FrameOffset back
    // to 0 after an odd one left 4 in it.
    for (int32_t d = 0; d < 8; ++d) {
      EXPECT_EQ(actor.MapDirection(d), c.Offsets[size_t(d)]) << c.Motion << " dir " << d;
      EXPECT_EQ(actor.FrameOffset, c.OddFrameOffset && d % 2 ? 4 : 0) << c.Motion << " " << d;
    }
  }
  // Pictures 2000..2999 keep the direction.
  Tkq_Role copy(2);
  // With an ordinary picture, motion 16 would map direction 3 to -5.
  copy.Motion = 16;
  copy.Picture = 2001;
  EXPECT_EQ(copy.MapDirection(3), 3);
}

// --- The action list ------------------------------------------------------------

TEST_F(MovieActorTest, NextActionInheritsMotion255AndTheLastActionIsNeverWalkedTo) {
  Tkq_Role actor(2);
  actor.LastAction = 3;
  actor.Actions[0] = {255, 10, 10};
  actor.Actions[0].Motion = 26;
  actor.Actions[1] = {255, 50, 10};
  actor.Actions[1].Motion = 255;
  actor.Actions[1].Speed = 6;
  actor.Actions[1].FixedFrame = 3;
  actor.Actions[2] = {255, 90, 10};
  actor.Actions[2].Motion = 30;
  actor.Actions[3] = {255, 400, 400};
  // The position equals the target, so action 0 is already complete and the first NextAction moves
  // on to action 1.
  actor.SetPosition(10, 10, 10, 10);
  actor.Motion = 26;
  actor.NextAction(false);
  EXPECT_EQ(actor.ActionIndex, 1);
  EXPECT_EQ(actor.Motion, 26);
  EXPECT_EQ(actor.Actions[1].Motion, 26);  // written back
  EXPECT_EQ(actor.Speed, 6);
  EXPECT_EQ(actor.TargetX, 50);
  EXPECT_EQ(actor.Finished, 0);
  // Puts the actor on its target by hand in place of the walk, as no time passes in this test.
  actor.X = 50;
  actor.NextAction(false);
  EXPECT_EQ(actor.Motion, 30);
  actor.X = 90;
  // Set just before the last call, to show that the closing action takes over the fixed frame of
  // the action before it. The actor then keeps its pose as well as its place, and (400, 400) is
  // not used as a target.
  actor.Actions[2].FixedFrame = 7;
  actor.NextAction(false);
  // Index 3 is the last: the actor stands where action 2 left it.
  EXPECT_EQ(actor.Finished, 1);
  EXPECT_EQ(actor.TargetX, 90);
  EXPECT_EQ(actor.TargetY, 10);
  EXPECT_EQ(actor.Actions[3].FixedFrame, 7);
}

TEST_F(MovieActorTest, SectionsStartAtTheirFirstPointAndTakePartInTheirFrames) {
  TMovieActorSection section;
  section.Identity = 10003;
  section.StartFrame = 2;
  // LastAction is an index, so 255 needs the 256 entries made below. With start frame 2 the
  // section covers frames 2 to 2 + 255 = 257, and 258 is outside it.
  section.LastAction = 255;
  section.Actions.resize(256);
  section.Actions[0].X = 120;
  section.Actions[0].Y = 340;
  section.Actions[0].Motion = 26;
  section.DepthOffset = 7;
  Tkq_Role actor(2);
  actor.Take(section);
  EXPECT_EQ(actor.X, 120);
  EXPECT_EQ(actor.TargetY, 340);
  EXPECT_EQ(actor.StartX, 120);
  EXPECT_EQ(actor.Motion, 26);
  EXPECT_EQ(actor.Speed, 4);
  EXPECT_EQ(actor.DepthOffset, 7);
  // Moves from its start frame, drawn from the frame after it.
  const struct {
    int32_t Frame;
    bool Part, Shown;
  } frames[] = {
      {1, false, false}, {2, true, false}, {3, true, true}, {257, true, true}, {258, false, false}};
  for (const auto& f : frames) {
    EXPECT_EQ(actor.TakesPart(f.Frame), f.Part) << f.Frame;
    EXPECT_EQ(actor.Shown(f.Frame), f.Shown) << f.Frame;
  }
  TMoviePictureSection pictureSection;
  pictureSection.Name = "fire";
  // First greater than Last means the sequence runs backwards, from frame 8 down to 1.
  pictureSection.First = 8;
  pictureSection.Last = 1;
  // A loop count of 255 stands for endless, which Take turns into the Endless flag.
  pictureSection.Loops = 255;
  pictureSection.Keys.resize(1);
  pictureSection.Keys[0].X = 64;
  Tkq_Picture picture;
  picture.Take(pictureSection);
  EXPECT_EQ(picture.Frame, 8);  // a named sequence starts on its first frame
  EXPECT_EQ(picture.Endless, 1);
  EXPECT_EQ(picture.TargetX, 64);
  TMovieGroundSection groundSection;
  groundSection.Keys.resize(2);
  groundSection.Keys[0] = {500, 400};
  Tkq_Ground ground;
  ground.Take(groundSection);
  // The key is the centre of the view, and the stored position is its corner: 500 - 400 = 100 and
  // 400 - 300 = 100.
  EXPECT_EQ(ground.X, 100);  // the view centres on key 0
  EXPECT_EQ(ground.Y, 100);
}

TEST_F(MovieActorTest, AnActionListOf256StepsEndsInsideTheTable) {
  Tkq_Role actor(2);
  actor.LastAction = 255;
  // The index already stands on the last entry, so both calls below would step out of the table if
  // NextAction did not hold it. The second call checks that it also holds once the actor has
  // finished.
  actor.ActionIndex = 255;
  actor.NextAction(false);
  actor.NextAction(false);
  EXPECT_EQ(actor.Finished, 1);
  EXPECT_LT(size_t(actor.ActionIndex), kMovieStepTable);
}

// On arrival a motion 0 becomes 8, unless the action holds a fixed frame of 5 or more: fixed frame
// 4 still changes and 5 does not. Other motions stay as they are. Finished is set here although
// LastAction is 2.
TEST_F(MovieActorTest, ArrivalMarksTheActionAndAStillMotion0TurnsTo8) {
  const struct {
    int32_t Motion, FixedFrame, WantMotion;
  } cases[] = {{0, 0, 8}, {0, 4, 8}, {0, 5, 0}, {26, 0, 26}};
  for (const auto& c : cases) {
    Tkq_Role actor(2);
    actor.LastAction = 2;
    actor.Motion = c.Motion;
    actor.Actions[0].FixedFrame = c.FixedFrame;
    actor.Arrive();
    EXPECT_EQ(actor.Actions[0].Reached, 1);
    EXPECT_EQ(actor.Finished, 1);
    EXPECT_EQ(actor.Motion, c.WantMotion) << c.Motion << " " << c.FixedFrame;
  }
}

TEST(MovieLookTest, LookCodesSplitIntoNineDigitsPerGroup) {
  Tkq_Role actor(2);
  // Fills all digits with 4, so that positions no group writes can be told from those written with
  // 0.
  actor.Look.fill(4);
  actor.SetLookGroup(123456789, 1);
  // Short codes are padded on the left to nine digits, so 5007 becomes 000005007. Group 3 starts
  // at (3 - 1) * 9 = 18, which puts its 5 at position 23.
  actor.SetLookGroup(5007, 3);
  // Group 5 is split: its first six digits go to positions 9 to 14 and its last three to 24 to 26.
  // There they replace the end of group 3, so the order of these calls matters for the digits
  // expected below.
  actor.SetLookGroup(987654321, 5);
  const std::array<uint8_t, 9> first{1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ(actor.Look[i], first[i]) << i;
  const std::array<uint8_t, 9> third{0, 0, 0, 0, 0, 5, 0, 0, 7};
  // Expects 3, 2, 1, the end of 987654321, where group 3 had written 0, 0, 7.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(actor.Look[24 + i], 3 - i) << "group 5 tail";
  for (size_t i = 3; i < 6; ++i)
    EXPECT_EQ(actor.Look[18 + i], third[i]) << i;
  const std::array<uint8_t, 6> fifth{9, 8, 7, 6, 5, 4};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(actor.Look[9 + i], fifth[i]) << i;
  // Position 15 follows directly after the part of group 5 stored at 9 to 14 and must keep its old
  // 4.
  EXPECT_EQ(actor.Look[15], 4);
  EXPECT_EQ(actor.Look[44], 4);
  // The figure must get the same digits, because it is the object handed to the drawer.
  EXPECT_EQ(actor.Figure->PattDigits, actor.Look);
}

// --- Pictures --------------------------------------------------------------------

using MoviePictureTest = MovieClockTest;

// The frames a picture shows over `steps` frame times.
std::vector<int32_t> Frames(Tkq_Picture& p, platform::SteppedClock& clock, int32_t steps) {
  std::vector<int32_t> shown;
  for (int32_t i = 0; i < steps; ++i) {
    // A frame changes only when more than FrameTime has passed, hence the extra millisecond. Each
    // round therefore allows exactly one change.
    clock.Advance(uint32_t(p.FrameTime) + 1);
    p.Animate();
    shown.push_back(p.Frame);
  }
  return shown;
}

TEST_F(MoviePictureTest, SequencesPlayTheirPassesAndStopOnTheLastFrame) {
  // Want starts with the frame after the first change, so a pass from 1 to 8 begins with 2. Two
  // passes end on the second 8, which then stays. For a sheet, First and Last are its cells down
  // and across, not a range of frames. Loops 255 goes round without end, and 0 never leaves the
  // starting frame.
  const struct {
    const char* Name;
    int32_t First, Last, Loops;
    std::vector<int32_t> Want;
  } cases[] = {
      {"fire", 1, 8, 2, {2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8}},
      {"fire", 8, 1, 2, {7, 6, 5, 4, 3, 2, 1, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1}},
      // A sheet of 4 cells down and 1 across shows 1..4 and then 1 again.
      {"sheet.bmp", 4, 1, 1, {2, 3, 4, 1, 1, 1}},
      {"fire", 1, 3, 255, {2, 3, 1, 2, 3, 1, 2, 3, 1}},
      {"fire", 1, 8, 0, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    Tkq_Picture p;
    p.Name = c.Name;
    p.First = c.First;
    p.Last = c.Last;
    p.Loops = c.Loops;
    // Take would set this from the loop count. The test fills the picture directly, so it has to
    // do so itself.
    p.Endless = c.Loops == 255;
    p.FrameTime = 100;
    // Sheets start on cell 1, because their First is a number of rows, and named sequences start
    // on First.
    p.Frame = p.HasDot() ? 1 : c.First;
    if (p.Name == "fire" && c.First > c.Last) p.Frame = 8;
    p.FrameClock = GetTickCount();
    EXPECT_EQ(Frames(p, clock_, int32_t(c.Want.size())), c.Want) << c.Name << " " << c.First;
  }
}

TEST_F(MoviePictureTest, FixedFrameHoldsOnlyWhileTheAnimationRuns) {
  Tkq_Picture p;
  p.Name = "fire";
  p.First = 1;
  p.Last = 8;
  p.Loops = 1;
  // The fixed frame shows at the first Animate, with no time passed. The second picture differs in
  // its loop count of 0, and there the fixed frame is ignored.
  p.Keys[0].FixedFrame = 5;
  p.Animate();
  EXPECT_EQ(p.Frame, 5);
  Tkq_Picture still;
  still.Name = "fire";
  still.Last = 8;
  still.Loops = 0;
  still.Keys[0].FixedFrame = 5;
  still.Animate();
  EXPECT_EQ(still.Frame, 1);
}

TEST(MoviePictureKindTest, NamesChooseTheClassAndAnimationSetsSplitTheirName) {
  // Prefixes and endings choose the class. "ajsky" and "AJsky" are treated alike, but "Abc" is a
  // plain sequence while "ABdoor" is not, so the case of AB matters. The ending .bmp is accepted
  // in either case.
  const struct {
    const char* Name;
    Tkq_Picture::Kind Kind;
  } cases[] = {
      {"abc", Tkq_Picture::Kind::Sequence},       {"Abc", Tkq_Picture::Kind::Sequence},
      {"AJsky", Tkq_Picture::Kind::JpgSequence},  {"ajsky", Tkq_Picture::Kind::JpgSequence},
      {"ABdoor", Tkq_Picture::Kind::Whole},       {"cells.bmp", Tkq_Picture::Kind::Sheet},
      {"cells.BMP", Tkq_Picture::Kind::Sheet},    {"back.JPG", Tkq_Picture::Kind::Jpg},
      {"x.jma", Tkq_Picture::Kind::AnimationSet},
  };
  for (const auto& c : cases) {
    Tkq_Picture p;
    p.Name = c.Name;
    EXPECT_EQ(p.KindOf(), c.Kind) << c.Name;
  }
  Tkq_Picture set;
  // The last seven digits before the dot are split 3, 2, 2: 123 is the set number, 05 the
  // animation and 12 the frame count. What stands before them, "004CG", is the set name, which may
  // contain digits itself.
  set.Name = "004CG1230512.JMA";
  set.Attach();  // no picture database: only the name is read
  EXPECT_EQ(set.SetName, "004CG");
  EXPECT_EQ(set.SetNumber, 123);
  EXPECT_EQ(set.SetAnimation, 5);
  EXPECT_EQ(set.SetFrames, 12);
  // A name shorter than 8 characters before its "." has no set.
  Tkq_Picture shortName;
  shortName.Name = "a.JMA";
  shortName.Attach();
  EXPECT_TRUE(shortName.SetName.empty());
}

TEST_F(MoviePictureTest, KeysTakeTheirTargetAndSpeedAndStayInsideTheTable) {
  Tkq_Picture p;
  // As with the action list, 255 is the last index of a full table. Stepping on from it twice must
  // leave KeyIndex inside the table.
  p.LastKey = 255;
  p.Keys[1] = {40, 60};
  p.Keys[1].Speed = 5;
  p.NextKey();
  EXPECT_EQ(p.TargetX, 40);
  EXPECT_EQ(p.TargetY, 60);
  EXPECT_EQ(p.Speed, 5);
  p.KeyIndex = 255;
  p.NextKey();
  p.NextKey();
  EXPECT_LT(size_t(p.KeyIndex), kMovieStepTable);
}

// --- Frame tables ------------------------------------------------------------------

TEST_F(MovieClockTest, EffectClocksOneToFourAndTheTintOfAFrame) {
  Tkq_Efficacy e;
  e.Frames.resize(3);
  // Starts the clocks at the present time, so that the 31 ms below are measured from here.
  e.RestartClocks();
  clock_.Advance(31);
  // A clock that has run out restarts in the same call, so asking twice gives true only once. Code
  // that needs the answer in two places must keep it.
  EXPECT_TRUE(e.TimeUp(30, 2));
  EXPECT_FALSE(e.TimeUp(30, 2));  // restarted
  // Clock numbers outside 1 to 4 are never up, even with a waiting time of 0.
  EXPECT_FALSE(e.TimeUp(0, 0));
  EXPECT_FALSE(e.TimeUp(0, 5));
  e.Frames[2].Alpha = 0x80;
  e.Frames[2].Red = 0x10;
  e.Frames[2].Green = 0x20;
  e.Frames[2].Blue = 0x30;
  uint32_t argb = 0;
  ASSERT_TRUE(e.Tint(2, argb));
  // The tint is packed as alpha, red, green, blue from the highest byte down. Tint returns false
  // for an index outside the table, here 3 and -1 with three frames.
  EXPECT_EQ(argb, 0x80102030u);
  EXPECT_FALSE(e.Tint(3, argb));
  EXPECT_FALSE(e.Tint(-1, argb));
  Tkq_Crunode node;
  // Duration 100 ends only after more than 100 ms, so it is still running at 100 and up at 101. An
  // index past the list, such as 7, gives 0.
  node.Durations = {0, 100};
  node.FrameStart = GetTickCount();
  clock_.Advance(100);
  EXPECT_FALSE(node.TimeUp(node.Duration(1)));
  clock_.Advance(1);
  EXPECT_TRUE(node.TimeUp(node.Duration(1)));
  EXPECT_EQ(node.Duration(7), 0);
}

TEST_F(MovieClockTest, ATalkWhoseSpeakerCannotBeFoundIsDoneAndShowsNothing) {
  // Such a talk must be done as soon as it starts, since nothing is shown that could end it later.
  for (const int32_t speaker : {0, -4, 99902, 99906, 99913, 123456}) {
    Tkq_Talk talk;
    talk.Speaker = speaker;
    talk.TalkNumber = 5;
    talk.Start();
    EXPECT_EQ(talk.Done, 1) << speaker;
  }
  // The talk figure is kept outside the single talks, so it has to be released separately.
  FreeMovieTalkFigure();
}

// Adds the talk table and the story box to the events fixture, from which the player and the clock
// come. The globals point at members, so TearDown clears them, and it frees the talk figure before
// the base takes its own parts down.
class MovieTalkTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    tables::ListNoticeSink notices;
    talk_.LoadFromBytes(fixtures::SampleTalkTable().Write(), {}, notices);
    TalkTable = &talk_;
    StoryMsgBox = &story_;
    player_.Name = "Ann";
  }
  void TearDown() override {
    FreeMovieTalkFigure();
    TalkTable = nullptr;
    StoryMsgBox = nullptr;
    EventsTest::TearDown();
  }
  TFTalk talk_;
  TAvgMsgForm story_;
};

TEST_F(MovieTalkTest, TheViewersTalkShowsItsTextAndHoldsForItsTimeAndWhileTheBoxIsShown) {
  Tkq_Talk talk;
  // Speaker 65535 is the viewer, so no actor has to be found for this talk.
  talk.Speaker = 65535;
  talk.TalkNumber = fixtures::NpcTalkScene::kTalkId;
  talk.MinTime = 400;
  talk.Start();
  EXPECT_EQ(talk.Done, 0);
  ASSERT_TRUE(story_.Visible);
  EXPECT_NE(story_.Text.find("The well has run dry again."), std::string::npos) << story_.Text;
  EXPECT_TRUE(MovieBoxShown());
  // The minimum time is up only after more than 400 ms. The box is asked separately: it still
  // counts as shown until it is hidden, whatever the time.
  clock_.Advance(400);
  EXPECT_FALSE(talk.TimeUp(talk.MinTime));
  clock_.Advance(1);
  EXPECT_TRUE(talk.TimeUp(talk.MinTime));
  story_.Hide();
  EXPECT_FALSE(MovieBoxShown());
}

TEST_F(MovieTalkTest, ActionSoundsLoopOnTheirStreamUntilAnotherSoundTakesOver) {
  StartSound({"sound\\wav0001.wav", "sound\\wav0002.wav"});
  // Lines 1 and 2 of the sound table; line 9 lies past it.
  MovieLinks().SoundName = [](int32_t n) {
    return n >= 1 && n <= 2 ? "wav000" + std::to_string(n) + ".wav" : std::string();
  };
  // Lists the streams that are playing and looped. Streams may be empty, so the pointer is tested
  // first.
  auto looping = [] {
    std::vector<int32_t> streams;
    for (int32_t i = 0; i < kStreamCount; ++i) {
      const auto& s = SoundPlayer->Streams[size_t(i)];
      if (s && s->Playing() && s->Looped()) streams.push_back(i);
    }
    return streams;
  };
  Tkq_Role actor(2);
  // Keeps the last action behind the four tested ones, because that one only ends the list.
  actor.LastAction = 5;
  actor.Actions[1].Sound = 1;
  actor.Actions[1].Loop = 1;
  actor.Actions[2].Sound = 1;  // the same looped sound goes on
  actor.Actions[2].Loop = 1;
  actor.Actions[3].Sound = 2;  // another sound, once: the loop stops
  actor.Actions[4].Sound = 9;  // past the table: nothing
  actor.NextAction(false);
  ASSERT_EQ(looping().size(), 1u);
  const int32_t stream = looping()[0];
  EXPECT_EQ(actor.Actions[1].Stream, stream);
  EXPECT_GE(stream, kFirstEffectStream);
  // Action 2 asks for the same looped sound, so the stream goes on without a restart and its
  // number is copied into the action.
  actor.NextAction(false);
  EXPECT_EQ(looping(), std::vector<int32_t>{stream});
  EXPECT_EQ(actor.Actions[2].Stream, stream) << "kept for the end of the movie";
  // The volume changes after the loop has started and before the single sound does, so -700 on
  // that stream shows that it took the effect volume when it began.
  SoundPlayer->EffectVolume = -700;
  actor.NextAction(false);
  EXPECT_TRUE(looping().empty());
  // The unlooped sound plays once, at the effect volume like every effect.
  int32_t once = 0;
  for (int32_t i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
    const auto& s = SoundPlayer->Streams[size_t(i)];
    if (!s || !s->Playing() || s->FileName().find("wav0002") == std::string::npos) continue;
    ++once;
    EXPECT_FALSE(s->Looped());
    EXPECT_EQ(s->Volume(), -700);
  }
  EXPECT_EQ(once, 1);
  actor.NextAction(false);
  EXPECT_TRUE(looping().empty());
  // The hook is global and would otherwise reach the tests that follow.
  MovieLinks().SoundName = nullptr;
}

TEST_F(MovieTalkTest, ATransformedViewerActsAndTalksInTheTransformationsLook) {
  ActorContextLinks().LocalActor = [this] { return &player_; };
  player_.CharId = 77;
  player_.Kind = 1;
  // The two kinds of figure read the body differently. A Character keeps class 3, the player's own
  // body type, even while transformed, because that type is kept in SavedBodyType. A DisplayCopy
  // has class 1. Both carry the transformation's NPC id.
  const struct {
    uint16_t Transform;
    MovieFigure Figure;
    uint8_t Class;
  } cases[] = {
      {0, MovieFigure::Character, 3},
      {12001, MovieFigure::Character, 3},  // the figure draws the transformation
      {12001, MovieFigure::DisplayCopy, 1},
  };
  for (const auto& c : cases) {
    // A transformation takes the NPC's body and keeps the own body type aside.
    player_.TransformNpcId = c.Transform;
    player_.BodyType = c.Transform ? 0 : 3;
    player_.SavedBodyType = c.Transform ? 3 : 0;
    TMovieCast cast;
    cast.Figure = c.Figure;
    cast.Viewer = true;
    THuman figure(-2);
    int32_t picture = -1;
    uint8_t figureClass = 0;
    ASSERT_TRUE(SetUpCastFigure(cast, figure, picture, figureClass));
    EXPECT_EQ(figureClass, c.Class) << c.Transform;
    EXPECT_EQ(figure.TransformNpcId, c.Transform);
  }
  // The viewer's talk: the box's speaker wears the transformation.
  Tkq_Talk talk;
  talk.Speaker = 65535;
  talk.TalkNumber = fixtures::NpcTalkScene::kTalkId;
  talk.Start();
  // The last case left the player transformed into 12001 with body type 0, and the talk figure
  // must show exactly that.
  EXPECT_EQ(MovieTalkFigure()->TransformNpcId, 12001);
  EXPECT_EQ(MovieTalkFigure()->BodyType, 0);
  EXPECT_EQ(story_.SpeakerLookType, 0);
  EXPECT_EQ(story_.SpeakerId, 77u);
  // The hook captures this test object, so it must be removed before the object is destroyed.
  ActorContextLinks().LocalActor = nullptr;
}

TEST_F(MovieTalkTest, CopiesShowTheirPartnerOrPlayerWithCostumeSlot12NeverEmpty) {
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // Links the two tables: the NPC's look word 321 matches LookWord1 of item 19500. That is how a
  // partner with nothing in slot 12 comes to wear item 19500.
  npcs.Add().U16(tables::npc_field::Id, 10001).U16(120, 321);
  fixtures::TableFileWriter items(tables::kItemLayout);
  items.Add().U16(tables::item_field::Id, 19500).U16(tables::item_field::LookWord1, 321);
  tables::ListNoticeSink notices;
  TFNpc npcTable;
  npcTable.LoadFromBytes(npcs.Write(), {}, notices);
  TFItem itemTable;
  itemTable.LoadFromBytes(items.Write(), {}, notices);
  NpcTable = &npcTable;
  ItemTable = &itemTable;
  ActorContextLinks().LocalActor = [this] { return &player_; };
  player_.Pets[3] = std::make_unique<TFollowNpc>(3453, 0);
  TFollowNpc& partner = *player_.Pets[3];
  partner.CharId = 10001;
  partner.Name = "Pip";
  partner.LookReady = 1;
  // The partner sits in Pets[3] but is first in the list order, and code 99919 means partner 1.
  // The array slot and the partner number are thus different things.
  partner.ListOrder = 1;
  // An empty slot 12 is filled: from the NPC's look for a partner, with 19001 for the viewer. A
  // worn costume such as 19222 is kept. Code 99931 alone leaves the slot at 0, even though the
  // viewer wears something.
  const struct {
    int32_t Code;
    uint16_t Worn;  // the source's costume slot 12
    const char* Name;
    uint16_t Slot12;
  } cases[] = {
      {99919, 0, "Pip", 19500},  // partner 1: the item of its look word 120
      {99918, 0, "Ann", 19001},  // the viewer
      {99918, 19222, "Ann", 19222},
      {99931, 19222, "Ann", 0},  // the viewer with every costume emptied
  };
  for (const auto& c : cases) {
    player_.CostumeLooks[12].ItemId = c.Worn;
    partner.CostumeLooks[12].ItemId = c.Worn;
    TMovieCastDraw draw;
    TMovieCast cast;
    ASSERT_TRUE(ResolveMovieCast(c.Code, draw, cast)) << c.Code;
    THuman figure(-2);
    int32_t picture = -1;
    uint8_t figureClass = 0;
    ASSERT_TRUE(SetUpCastFigure(cast, figure, picture, figureClass)) << c.Code;
    EXPECT_EQ(figureClass, 1) << c.Code;
    EXPECT_EQ(figure.Name, c.Name) << c.Code;
    EXPECT_EQ(figure.CostumeLooks[12].ItemId, c.Slot12) << c.Code << " " << c.Worn;
  }
  ActorContextLinks().LocalActor = nullptr;
  // Both tables are local to this test, so the globals must not keep pointing at them.
  NpcTable = nullptr;
  ItemTable = nullptr;
}

// --- Drawing -----------------------------------------------------------------------

// The figure drawing as the actors use it, recorded.
class RecordingDrawer : public TRoleDrawer {
 public:
  struct Call {
    int32_t X, Y, Animation, Frame, Blend, Alpha;
  };
  std::vector<Call> Calls;
  uint8_t Frames = 4;
  // Reports the chosen frame count to the actor and notes the call without painting. The frame
  // buffer therefore holds only what the actor draws by other means, such as its shadow.
  bool DrawRole(std::string_view, int32_t, uint8_t frameSet, uint8_t& frameCount, uint8_t&,
                THuman& actor, uint8_t, uint8_t selector, uint8_t blend, int32_t alpha, int32_t,
                int32_t, int32_t) override {
    frameCount = Frames;
    Calls.push_back({actor.ScreenX, actor.ScreenY, frameSet, selector, blend, alpha});
    return false;
  }
  // Names set "001" for each request, so a test that needs real frame sizes registers its set
  // under that name.
  std::string_view SelectRoleShowPart(int32_t, std::string_view) override { return "001"; }
};

// The animation-set drawer, recording the set and picture as well.
class SetRecordingDrawer : public RecordingDrawer {
 public:
  std::vector<std::pair<std::string, int32_t>> Sets;
  // Notes the set and then hands over to the base, so Sets and Calls grow together and the same
  // index means the same call.
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t& frameCount,
                uint8_t& frameIndex, THuman& actor, uint8_t hit, uint8_t selector, uint8_t blend,
                int32_t alpha, int32_t tint, int32_t dx, int32_t dy) override {
    Sets.emplace_back(std::string(set), picture);
    return RecordingDrawer::DrawRole(set, picture, frameSet, frameCount, frameIndex, actor, hit,
                                     selector, blend, alpha, tint, dx, dy);
  }
};

class MovieDrawTest : public PicDbTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which points ExeDir at its own folder.
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    SetRoleDrawer(&drawer_);
    // DrawnBox and CountDrawn look at the pixels of the buffer, so leftovers from another test
    // would be counted.
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  }
  void TearDown() override {
    SetRoleDrawer(nullptr);
    PicDbTest::TearDown();
    // The picture fixture leaves the program folder on its own folder; the
    // other tests of this binary play sounds from theirs.
    ExeDir = savedExeDir_;
  }
  RecordingDrawer drawer_;
  std::string savedExeDir_;
};

TEST_F(MovieDrawTest, ActorsDrawAtTheirPointLessCameraAndShakeWithTheMappedAnimation) {
  Tkq_Role actor(2);
  actor.Identity = 12001;
  actor.Picture = 1200;
  actor.Motion = 26;
  actor.Actions[0].Facing = 255;
  actor.SetPosition(300, 200, 400, 200);  // walking right: direction 6 → 1
  TMovieStage stage;
  stage.ViewX = 100;
  stage.ViewY = 50;
  stage.ShakeX = 5;
  stage.ShakeY = -5;
  actor.Draw(stage);
  ASSERT_EQ(drawer_.Calls.size(), 1u);
  // Camera and shake are both subtracted: 300 - 100 - 5 = 195, and 200 - 50 + 5 = 155 because the
  // vertical shake is negative. The animation is motion 26 plus the mapped direction 1, which
  // gives 27.
  EXPECT_EQ(drawer_.Calls[0].X, 195);
  EXPECT_EQ(drawer_.Calls[0].Y, 155);
  EXPECT_EQ(drawer_.Calls[0].Animation, 27);
  EXPECT_EQ(drawer_.Calls[0].Blend, 1);
  EXPECT_EQ(drawer_.Calls[0].Alpha, 255);
  // A fixed frame beyond the frame count shows the last frame.
  actor.Actions[0].FixedFrame = 9;
  actor.Draw(stage);
  // With four frames reported, the last one is 3.
  EXPECT_EQ(drawer_.Calls.back().Frame, 3);
  // Motion 88 and up hides the actor; identity 0 draws nothing at all.
  drawer_.Calls.clear();
  actor.Motion = 88;
  actor.Draw(stage);
  actor.Motion = 26;
  actor.Identity = 0;
  actor.Draw(stage);
  EXPECT_TRUE(drawer_.Calls.empty());
}

TEST_F(MovieDrawTest, Effect101DrawsAnAfterImageTrailInBlend2AndNoShadow) {
  Db().AddPicture(Bmp(120, 120, {255, 255, 255}), "Shadow_B", "", 0, true);
  Tkq_Role actor(2);
  actor.Identity = 99905;  // a partner figure: the small shadow
  actor.Picture = 1200;
  actor.Motion = 8;
  actor.Actions[0].Effect = 101;
  actor.SetPosition(300, 300, 300, 300);
  for (int32_t i = 1; i <= 5; ++i)
    actor.Trail[size_t(i)] = {300 - 10 * i, 300};
  TMovieStage stage;
  actor.Draw(stage);
  // Five trail images and the actor itself. The oldest is drawn first and faintest, at 300 - 50 =
  // 250 with alpha 40, so newer images lie over older ones and the actor over them all.
  ASSERT_EQ(drawer_.Calls.size(), 6u);
  const int32_t alphas[] = {40, 80, 120, 160, 200};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(drawer_.Calls[i].X, 300 - 10 * int32_t(5 - i));
    EXPECT_EQ(drawer_.Calls[i].Alpha, alphas[i]);
    EXPECT_EQ(drawer_.Calls[i].Blend, 2);
  }
  EXPECT_EQ(drawer_.Calls[5].Blend, 1);
  EXPECT_EQ(drawer_.Calls[5].X, 300);
  EXPECT_EQ(actor.DrawnShadow, 0);
  // The recorded figures leave no pixels, so a single drawn pixel would have to be a shadow.
  EXPECT_EQ(CountDrawn(), 0);
  // Effect 1: the same trail, and the small shadow under the actor.
  actor.Actions[0].Effect = 1;
  actor.Draw(stage);
  EXPECT_EQ(actor.DrawnShadow, 1);
  EXPECT_EQ(DrawnBox().Left, 300 - 15);
  EXPECT_EQ(DrawnBox().Top, 300 - 4);
  EXPECT_EQ(DrawnBox().Right, 300 - 15 + 30);
}

TEST_F(MovieDrawTest, NpcShadowsFollowTheirRecord) {
  Db().AddPicture(Bmp(120, 120, {255, 255, 255}), "Shadow_B", "", 0, true);
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // Byte 80 of the record chooses the shadow: 0 the small one, 1 kind 2, and 2 none. Byte 93 set
  // to 1 moves the small one 68 rows down.
  npcs.Add().U16(tables::npc_field::Id, 12001).U8(80, 0);
  npcs.Add().U16(tables::npc_field::Id, 12002).U8(80, 0).U8(93, 1);
  npcs.Add().U16(tables::npc_field::Id, 12003).U8(80, 1);
  npcs.Add().U16(tables::npc_field::Id, 12004).U8(80, 2);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  // The NPC's set shows a frame whose picture lies 30 rows into its canvas.
  fixtures::JmaFrame frame = fixtures::SolidJmaFrame(8, 8, 1);
  frame.CanvasHeight = 60;
  frame.PictureY = 30;
  fixtures::JmaEntry entry;
  entry.Frames = {frame};
  fixtures::JxaRecord counts;
  counts.Counts[0] = 1;
  Trole_show set("001", false, fixtures::MakeJma({entry}), fixtures::MakeJxa({counts}));
  // The frame must be loaded beforehand, because its offset of 30 rows enters into the shadow's
  // height for resized NPCs.
  set.LoadActionFrames(1000, 0, 0);
  RoleShowSet("001") = &set;
  const struct {
    int32_t Identity, Effect, Kind, Top;
  } cases[] = {
      {12001, 0, 1, 200 - 4},
      {12002, 0, 1, 200 - 4 + 68},
      {12003, 0, 2, -1},
      {12004, 0, 0, -1},
      {99914, 0, 0, -1},
      {99920, 0, 1, 200 - 4},
      // Resized NPCs: the shadow rises (size 20 - 10) x 30 / 10 = 30 rows,
      // or sinks (5 - 10) x 30 / 10 = -15; partners keep theirs.
      {12001, 5, 1, 200 - 4 - 30},
      {12002, 5, 1, 200 - 4 + 68 - 30},
      {12001, 6, 1, 200 - 4 + 15},
      {99905, 5, 1, 200 - 4},
  };
  for (const auto& c : cases) {
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    Tkq_Role actor(2);
    actor.Identity = c.Identity;
    // Marks the figure as set up already, so that only the identity, the effect and the NPC record
    // decide the shadow.
    actor.FigureReady = true;
    actor.Actions[0].Effect = c.Effect;
    actor.SetPosition(300, 200, 300, 200);
    actor.Draw(TMovieStage{});
    EXPECT_EQ(actor.DrawnShadow, c.Kind) << c.Identity << " " << c.Effect;
    // Only the small shadow's place is measured. For the other kinds Top is -1 and is not read.
    if (c.Kind == 1) {
      EXPECT_EQ(DrawnBox().Top, c.Top) << c.Identity << " " << c.Effect;
    }
  }
  RoleShowSet("001") = nullptr;
  NpcTable = nullptr;
}

// The frame counts as the character sets hold them.
class CountingFrames : public TRoleFrames {
 public:
  std::vector<std::pair<int32_t, int32_t>> Asked;
  int32_t Count = 3;
  int32_t FrameCount(int32_t picture, uint8_t frameSet) override {
    // Keeps each question, so the test can check which picture and animation were asked for and
    // not just the answer.
    Asked.emplace_back(picture, frameSet);
    return Count;
  }
};

TEST_F(MovieDrawTest, ADisplayCopyCountsItsFramesInTheBodysCharacterSet) {
  CountingFrames frames;
  SetRoleFrames(&frames);
  drawer_.Frames = 9;  // what the copy's own layers hold does not count
  Tkq_Role actor(2);
  actor.Identity = 99918;
  actor.FigureReady = true;
  actor.FigureClass = 1;
  // Body code 7 leads to character picture 2000 + 7 = 2007, and motion 8 with direction 2 to
  // animation 10. These two are what the frame count is asked for.
  actor.BodyCode = 7;
  actor.Motion = 8;
  actor.Actions[0].Facing = 2;  // a copy takes its direction unmapped: animation 10
  actor.SetPosition(300, 200, 300, 200);
  std::vector<int32_t> shown;
  for (int i = 0; i < 5; ++i) {
    // One millisecond more than the delay moves the copy one frame. With three frames the count
    // goes 1, 2 and then back to 0.
    clock_.Advance(231);  // speed 4: a frame every 230 ms
    actor.Draw(TMovieStage{});
    shown.push_back(actor.DrawnFrame);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 0, 1, 2}));
  ASSERT_FALSE(frames.Asked.empty());
  EXPECT_EQ(frames.Asked.back(), std::make_pair(2007, 10));
  // A fixed frame past the count shows the last one.
  actor.Actions[0].FixedFrame = 8;
  actor.Draw(TMovieStage{});
  EXPECT_EQ(actor.DrawnFrame, 2);
  SetRoleFrames(nullptr);
}

TEST_F(MovieDrawTest, AnimationSetPicturesDrawTheirSetOrTheViewersHeadByBodyType) {
  SetRecordingDrawer drawer;
  SetRoleDrawer(&drawer);
  // For an ordinary set the picture is 8000 plus the number in the name, so 007 gives 8007. The
  // names 004CG and 005CG draw the viewer's head instead: 4701 + 5 or 5701 + 5, where 5 is the
  // head picture. Each needs its own body type, 3 or 4, and the second is also shifted by (-48,
  // -32).
  const struct {
    const char* Name;
    uint8_t BodyType;
    const char* Set;
    int32_t Picture, Dx, Dy;
  } cases[] = {
      {"birds0070312.JMA", 3, "birds", 8007, 0, 0},
      {"004CG0010206.JMA", 3, "004", 4701 + 5, 0, 0},
      {"005CG0010206.JMA", 4, "005", 5701 + 5, -48, -32},
      {"004CG0010206.JMA", 2, "", 0, 0, 0},  // another body type: nothing
      {"a.JMA", 3, "", 0, 0, 0},             // no room for the digits: nothing
  };
  for (const auto& c : cases) {
    drawer.Sets.clear();
    drawer.Calls.clear();
    Tkq_Picture p;
    p.Name = c.Name;
    p.Attach();
    // Set after Attach, directly on the picture's own figure, to stand for the viewer's body and
    // head.
    p.Figure->BodyType = c.BodyType;
    p.Figure->HeadPicture = 5;
    p.SetPosition(400, 300, 400, 300);
    TMovieStage stage;
    stage.ViewX = 100;
    p.Draw(stage);
    if (*c.Set == 0) {
      EXPECT_TRUE(drawer.Sets.empty()) << c.Name << " " << int(c.BodyType);
      continue;
    }
    ASSERT_EQ(drawer.Sets.size(), 1u) << c.Name;
    EXPECT_EQ(drawer.Sets[0].first, c.Set) << c.Name;
    EXPECT_EQ(drawer.Sets[0].second, c.Picture) << c.Name;
    // Centred on its point (the 140 x 180 of a set) less the camera.
    EXPECT_EQ(drawer.Calls[0].X, 400 - 70 - 100 + c.Dx) << c.Name;
    EXPECT_EQ(drawer.Calls[0].Y, 300 - 90 + c.Dy) << c.Name;
  }
  // Once the set has loaded a frame (12 x 10), the picture centres on it.
  fixtures::JmaEntry entry;
  entry.Frames = {fixtures::SolidJmaFrame(12, 10, 1)};
  fixtures::JxaRecord counts;
  counts.Counts[0] = 1;
  Trole_show birds("birds", false, fixtures::MakeJma({entry}), fixtures::MakeJxa({counts}));
  birds.LoadActionFrames(1000, 0, 0);
  RoleShowSet("birds") = &birds;
  drawer.Calls.clear();
  Tkq_Picture p;
  p.Name = "birds0070312.JMA";
  p.Attach();
  p.SetPosition(400, 300, 400, 300);
  p.Draw(TMovieStage{});
  ASSERT_EQ(drawer.Calls.size(), 1u);
  // The loaded frame of 12 x 10 replaces the assumed size, so the picture is moved by 6 and 5
  // instead of 70 and 90.
  EXPECT_EQ(drawer.Calls[0].X, 400 - 6);
  EXPECT_EQ(drawer.Calls[0].Y, 300 - 5);
  RoleShowSet("birds") = nullptr;
  // Puts the fixture's drawer back, since the one used here ends with this test.
  SetRoleDrawer(&drawer_);
}

TEST_F(MovieDrawTest, AnAdditivePictureIsNeverColourKeyedAndSheetsDrawTheirCell) {
  // Four cells down: red, yellow, blue, white.
  fixtures::Picture sheet(10, 40);
  const fixtures::Rgb colours[] = {{255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 10; ++x)
      sheet.At(x, y) = colours[y / 10];
  Db().AddPicture(fixtures::MakeBmp(sheet), "cells", "", 0, true);
  Tkq_Picture p;
  p.Name = "cells.bmp";
  // For a sheet these are four cells down and one across, which makes each cell 10 x 10. Frame 2
  // is then the yellow one.
  p.First = 4;
  p.Last = 1;
  p.Attach();
  ASSERT_GE(p.PictureIndex, 0);
  p.SetPosition(100, 200, 100, 200);
  p.Frame = 2;
  TMovieStage stage;
  stage.ViewX = 10;
  stage.ViewY = 20;
  p.Draw(stage);
  // Bottom centre on (x, y) less the camera: cell 2 at (85, 170).
  EXPECT_EQ(DrawnBox().Left, 85);
  EXPECT_EQ(DrawnBox().Top, 170);
  EXPECT_EQ(DrawnBox().Right, 94);
  EXPECT_EQ(DrawnBox().Bottom, 179);
  EXPECT_EQ(Fb(90, 175), P565(255, 255, 0));
  // Intensity 128 over a blue background adds: blue stays (a keyed copy
  // would put the cell's 0 there) and red and green grow.
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, P565(0, 0, 255));
  // A non-zero intensity switches from copying to adding. The pixel has blue in its low five bits,
  // green in the next six and red in the top five, which is how the checks below take it apart.
  p.Intensity = 128;
  p.Draw(stage);
  const uint16_t added = Fb(90, 175);
  EXPECT_EQ(added & 0x1F, 0x1F);
  EXPECT_GT((added >> 5) & 0x3F, 0);
  EXPECT_GT(added >> 11, 0);
}

TEST_F(MovieDrawTest, AJpegPictureStaysPutWhileTheCameraMoves) {
  const fixtures::Bytes jpeg = fixtures::MakeJpeg(fixtures::Picture(128, 64, {200, 40, 40}));
  Db().AddJpgFromStream(std::vector<uint8_t>(jpeg.begin(), jpeg.end()), "sun");
  Tkq_Picture p;
  p.Name = "sun.JPG";
  p.Attach();
  ASSERT_GE(p.PictureIndex, 0);
  EXPECT_EQ(p.Width, 128);
  p.SetPosition(400, 300, 400, 300);
  TMovieStage still;
  p.Draw(still);
  const TRect first = DrawnBox();
  // Centred on its point: 400 - 64 = 336 and 300 - 32 = 268. Unlike sheets and actors, it takes
  // neither camera nor shake into account, as the second drawing shows.
  EXPECT_EQ(first.Left, 336);
  EXPECT_EQ(first.Top, 268);
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  TMovieStage moved;
  moved.ViewX = 300;
  moved.ViewY = 120;
  moved.ShakeX = 5;
  p.Draw(moved);
  EXPECT_EQ(DrawnBox().Left, first.Left);
  EXPECT_EQ(DrawnBox().Top, first.Top);
}

TEST_F(MovieDrawTest, AGroundOf832By640DoesNotScrollOutsideFades) {
  // The camera stands at (64, 64), so screen pixel (10, 10) shows ground point (74, 74) in tile
  // (1, 1) if the ground scrolls, and tile (0, 0) if it does not. Only the larger ground scrolls
  // here, although both are bigger than the view.
  for (const auto& [w, h, scrolls] : {std::tuple{832, 640, false}, std::tuple{960, 704, true}}) {
    const fixtures::Bytes jpeg = fixtures::MakeJpeg(fixtures::TiledPicture(w, h));
    const std::string name = "ground" + std::to_string(w);
    Db().AddJpgFromStream(std::vector<uint8_t>(jpeg.begin(), jpeg.end()), name);
    Tkq_Ground g;
    g.Prepare(name);
    ASSERT_GE(g.PictureIndex, 0);
    g.X = 64;
    g.Y = 64;
    TMovieStage stage;
    stage.ViewX = g.X;
    stage.ViewY = g.Y;
    g.Draw(stage);
    const fixtures::Rgb want = scrolls ? fixtures::TileColour(1, 1) : fixtures::TileColour(0, 0);
    const uint16_t px = Fb(10, 10);
    // JPEG compression and the 16-bit pixel both lose a little colour, so a small difference is
    // allowed.
    EXPECT_NEAR(px >> 11, want.R >> 3, 1) << w;
    EXPECT_NEAR((px >> 5) & 0x3F, want.G >> 2, 2) << w;
    // A fade covers the ground with black by the brightness, and scrolls it.
    stage.Fading = true;
    // Brightness 0 makes the black cover complete, so the pixel is black for both sizes, whichever
    // part of the ground lies beneath.
    stage.Brightness = 0;
    g.Draw(stage);
    EXPECT_EQ(Fb(10, 10), 0) << w;
  }
}

}  // namespace

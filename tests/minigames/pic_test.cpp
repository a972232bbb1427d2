// The strip sprites step by call count: TPic with its claw variants, and the
// looping falling object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "minigames/frame/pic.h"

namespace {

// A sprite whose picture is known, so that it counts (no database: nothing
// is drawn).
template <class T>
T Known(T p, int32_t last, int32_t ticks) {
  // Any index but -1 will do: a sprite without a picture does not count its calls, as
  // AMissingPictureNeverCounts shows.
  p.PicIndex = 0;
  p.LastFrame = last;
  p.TicksPerFrame = ticks;
  return p;
}

template <class T>
std::vector<int32_t> Frames(T& p, int calls, bool backward = false) {
  std::vector<int32_t> shown;
  for (int i = 0; i < calls; ++i) {
    if (backward)
      p.DrawAnimatedBackward(0, 0);
    else
      p.DrawAnimated(0, 0, true);
    // Reads the frame from the source rectangle, which is what was drawn, because Frame may
    // already have moved on to the next. A height of 0 is divided by 1 instead.
    shown.push_back(p.SrcRect.Top / (p.FrameHeight ? p.FrameHeight : 1));
  }
  return shown;
}

TEST(PicTest, EachFrameStaysTicksPerFramePlusOneCallsThenTheLastHolds) {
  TPic p = Known(TPic(), 4, 1);
  p.FrameHeight = 10;
  std::vector<bool> last;
  std::vector<int32_t> shown;
  // With one tick each frame lasts two calls. The eighth call still draws frame 3 and then steps
  // to 4, so IsLastFrame is true one call before the last frame is drawn.
  for (int i = 0; i < 12; ++i) {
    p.DrawAnimated(0, 0, true);
    shown.push_back(p.SrcRect.Top / 10);
    last.push_back(p.IsLastFrame());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4}));
  EXPECT_FALSE(last[6]);
  EXPECT_TRUE(last[7]) << "from the eighth call";
  TPic every = Known(TPic(), 2, 0);
  every.FrameHeight = 1;
  EXPECT_EQ(Frames(every, 4), (std::vector<int32_t>{0, 1, 2, 2}));
  TPic beyond = Known(TPic(), 2, 4);
  beyond.FrameHeight = 1;
  // A frame beyond the strip is brought back to the last one before it is drawn.
  beyond.Frame = 9;
  EXPECT_EQ(Frames(beyond, 1), std::vector<int32_t>{2});
}

TEST(PicTest, BackwardStepsDownToFrameZeroAndClampsThere) {
  TPic p = Known(TPic(), 4, 1);
  p.FrameHeight = 1;
  p.Frame = 2;
  EXPECT_EQ(Frames(p, 7, true), (std::vector<int32_t>{2, 2, 1, 1, 0, 0, 0}));
}

TEST(PicTest, AMissingPictureNeverCounts) {
  TPic p;
  p.SetPicture("NoSuchStrip");
  EXPECT_EQ(p.PicIndex, -1);
  p.LastFrame = 3;
  p.TicksPerFrame = 0;
  // At 0 ticks a counting sprite would reach frame 3 within these ten calls.
  for (int i = 0; i < 10; ++i)
    p.DrawAnimated(0, 0, true);
  EXPECT_EQ(p.Frame, 0);
  EXPECT_FALSE(p.IsLastFrame());
}

TEST(PicTest, TheClawHoldsClosedAndOpensSlowlyOnItsFirstDrop) {
  TPicCatching catching;
  catching.PicIndex = 0;
  // 47 calls: frames 0, 1, 3 and 4 take five each, frame 2 is held for 19, and the last 8 show
  // frame 5, where it stays.
  std::vector<int32_t> shown = Frames(catching, 5 * 5 + 19 + 3);
  std::vector<int32_t> expected;
  for (int32_t f : {0, 1})
    expected.insert(expected.end(), 5, f);
  expected.insert(expected.end(), 19, 2);
  for (int32_t f : {3, 4})
    expected.insert(expected.end(), 5, f);
  expected.insert(expected.end(), 8, 5);
  EXPECT_EQ(shown, expected);

  TPicDroping drop;
  drop.PicIndex = 0;
  // On the first drop frame 0 lasts 11 calls and frame 1 lasts 16, far longer than the five of the
  // normal speed.
  std::vector<int32_t> first = Frames(drop, 11 + 16);
  EXPECT_EQ(std::count(first.begin(), first.end(), 0), 11);
  EXPECT_EQ(std::count(first.begin(), first.end(), 1), 16);
  // Runs past the slow frames, so that Rewind is called at the later speed of 4 ticks. The second
  // drop then leaves frame 0 after five calls.
  Frames(drop, 20);
  drop.Rewind();
  EXPECT_EQ(drop.TicksPerFrame, 4) << "Rewind keeps the last speed";
  std::vector<int32_t> again = Frames(drop, 6);
  EXPECT_EQ(std::count(again.begin(), again.end(), 0), 5);
}

// Explosions play at the box's middle; half pixels go to the even side,
// above and below zero alike, and corners near the 32-bit bounds (from the
// server) have their middle too.
TEST(PicTest, ABoxMiddleRoundsHalfPixelsToEven) {
  // The middle of {1, 2, 4, 5} is 2.5 and 3.5, which gives 2 and 4. In the large box the two edges
  // add up to 2829582476, more than 32 bits with a sign can hold, so the sum needs a wider type.
  const struct {
    TRect Box;
    TPoint Middle;
  } cases[] = {{{0, 0, 52, 52}, {26, 26}},
               {{1, 2, 4, 5}, {2, 4}},
               {{2, 1, 5, 4}, {4, 2}},
               {{-3, -52, 0, 0}, {-2, -26}},
               {{-5, -8, 0, -3}, {-2, -6}},
               {{300, 40, 352, 92}, {326, 66}},
               {{1414791212, 1414791212, 1414791264, 1414791264}, {1414791238, 1414791238}},
               {{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MAX, 0}},
               {{INT32_MIN, INT32_MIN + 1, INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN}}};
  for (const auto& c : cases)
    EXPECT_EQ(BoxMiddle(c.Box), c.Middle) << c.Box.Left << "," << c.Box.Top;
}

TEST(TobjTest, OnlyAnActiveObjectStepsAndItsStripLoops) {
  TTobj o;
  o.LastFrame = 2;
  o.FrameHeight = 8;
  // Unlike TPic, this object steps without a picture, so being inactive is the only thing that
  // holds it here.
  o.Draw();
  EXPECT_EQ(o.Frame, 0) << "inactive";
  o.Active = 1;
  std::vector<int32_t> frames;
  for (int i = 0; i < 6; ++i) {
    frames.push_back(o.Frame);
    o.Draw();
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
  // The sixth draw used frame 2, whose rows start at 2 * 8, before Frame wrapped to 0.
  EXPECT_EQ(o.SrcRect.Top, 16) << "frame 2's rows, drawn without a picture";
  o.Active = 0;
  o.Draw();
  EXPECT_EQ(o.Frame, 0);
  o.Active = 1;
  o.Draw();
  EXPECT_EQ(o.Frame, 1) << "switched on again it goes on from its frame";
}

}  // namespace

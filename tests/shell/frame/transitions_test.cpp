// The main window's scene transitions step by step on the frame buffer's
// pixels, their done-handlers, the grid cells' lifetime and the zoom view.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "hud/main_buttons.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/frame/in_game_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

constexpr int32_t kW = 800;
constexpr int32_t kH = 600;

// Never 0, and tells the column and (modulo 32) the row apart.
uint16_t Pattern(int32_t x, int32_t y) {
  return uint16_t((x + 1) | ((y % 32) << 10));
}

// What a black fill of an alpha makes of a pixel.
uint16_t Darkened(uint16_t pixel, int32_t alpha) {
  uint16_t p = pixel;
  FillRectARGB16(1, 1, &p, 2, 0, 0, 1, 1, MakeARGB(uint8_t(alpha), 0, 0, 0));
  return p;
}

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AllocateWorkBuffers();
    ScreenWidth = kW;
    ScreenHeight = kH;
    ZoomRect = Rect(0, 0, kW, kH);
    ctrl_.InWorld = 1;
    FCtrl = &ctrl_;
    platform::SetRng(&rng_);
    shell::ResetInGameLinks();
    // The game windows hidden (kind 2) and shown again (kind 1).
    GameUiLinks().HideStoreAndCompound = [this] { ui_.push_back(2); };
    GameUiLinks().ShowHotKeyBar = [this] { ui_.push_back(1); };
    PaintScene();
  }
  void TearDown() override {
    shell::ResetInGameLinks();
    GameUiLinks() = {};
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    InputDevice = nullptr;
    FCtrl = nullptr;
    ZoomRect = Rect(0, 0, kW, kH);
    FreeWorkBuffers();
  }

  // The live scene the frame function draws before the transition's step.
  static void PaintScene() {
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        FrameBuffer[y * kW + x] = Pattern(x, y);
  }
  // Presenting clears the frame buffer.
  static void ClearFrame() { std::fill_n(FrameBuffer, kW * kH, uint16_t{0}); }
  static uint16_t At(int32_t x, int32_t y) { return FrameBuffer[y * kW + x]; }

  // Starts a kind over the painted scene and runs its steps up to and
  // including the one numbered Step, clearing the frame between steps as the
  // still-mode frames do.
  void RunTo(uint8_t kind, int32_t step) {
    form_.OnTransitionDone = nullptr;
    done_ = 0;
    form_.StartTransition(kind);
    form_.OnTransitionDone = [this] { ++done_; };
    while (form_.TransStep != step) {
      form_.Transition();
      ClearFrame();
    }
    form_.Transition();
  }

  int LiveCells() const {
    return int(std::count_if(form_.GridBuf.begin(), form_.GridBuf.end(),
                             [](const auto& cell) { return cell != nullptr; }));
  }

  TForm1 form_;
  TFCtrl ctrl_;
  platform::ScriptedRng rng_;
  std::vector<int32_t> ui_;
  int done_ = 0;
};

TEST_F(TransitionTest, FadesDarkenByTwelvePerStep) {
  struct Case {
    uint8_t kind;
    int32_t firstAlpha;
    int32_t lastAlpha;
    uint8_t stillAfter;  // 1: the darkened picture stays frozen
  };
  for (const Case c : {Case{1, 12, 180, 1}, Case{2, 180, 12, 0}}) {
    SCOPED_TRACE(int(c.kind));
    done_ = 0;
    form_.StartTransition(c.kind);
    form_.OnTransitionDone = [this] { ++done_; };
    const int32_t delta = c.lastAlpha > c.firstAlpha ? 12 : -12;
    for (int32_t alpha = c.firstAlpha; alpha != c.lastAlpha + delta; alpha += delta) {
      SCOPED_TRACE(alpha);
      PaintScene();
      EXPECT_EQ(done_, 0);
      form_.Transition();
      EXPECT_EQ(At(123, 45), Darkened(Pattern(123, 45), alpha));
      EXPECT_EQ(At(799, 599), Darkened(Pattern(799, 599), alpha));
    }
    EXPECT_EQ(done_, 1);
    EXPECT_EQ(form_.TransKind, 0);
    EXPECT_EQ(form_.TransStep, 0);
    EXPECT_EQ(form_.StillMode, c.stillAfter);
    EXPECT_FALSE(form_.OnTransitionDone);
    // Kind 1 captured its last, 180-darkened frame for the frozen view.
    if (c.kind == 1) {
      EXPECT_EQ(StillBuffer[45 * kW + 123], Darkened(Pattern(123, 45), 180));
    }
  }
}

TEST_F(TransitionTest, SqueezesScaleTheCapturedFrameIntoABand) {
  struct Case {
    uint8_t kind;
    int32_t step;
    TRect band;  // exclusive
  };
  const Case cases[] = {
      {3, 1, Rect(0, 1, 800, 600)},    {3, 10, Rect(0, 106, 800, 495)},
      {3, 19, Rect(0, 283, 800, 318)}, {3, 20, Rect(0, 300, 800, 301)},
      {4, 20, Rect(0, 300, 800, 301)}, {4, 10, Rect(0, 106, 800, 495)},
      {5, 1, Rect(1, 0, 798, 600)},    {5, 10, Rect(141, 0, 658, 600)},
      {6, 1, Rect(1, 0, 798, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " step " + std::to_string(c.step));
    PaintScene();
    RunTo(c.kind, c.step);
    const TRect& b = c.band;
    // The captured frame's top-left part lands on the band's corner (the
    // nearest-pixel scaling samples the centre of each step).
    EXPECT_EQ(At(b.Left, b.Top), Pattern(kW / (2 * b.Width()), kH / (2 * b.Height())));
    EXPECT_NE(At(b.Right - 1, b.Bottom - 1), 0);
    if (b.Top > 0) {
      EXPECT_EQ(At(b.Left, b.Top - 1), 0);
    }
    if (b.Bottom < kH) {
      EXPECT_EQ(At(b.Left, b.Bottom), 0);
    }
    if (b.Left > 0) {
      EXPECT_EQ(At(b.Left - 1, b.Top), 0);
    }
    if (b.Right < kW) {
      EXPECT_EQ(At(b.Right, b.Top), 0);
    }
    const bool last = c.step == (c.kind % 2 == 1 ? 20 : 1);
    EXPECT_EQ(form_.StillMode, last ? 0 : 1);
    EXPECT_EQ(form_.TransKind, last ? 0 : c.kind);
    EXPECT_EQ(done_, last ? 1 : 0);
  }
}

TEST_F(TransitionTest, VerticalSqueezeEndsOnAnEmptyBand) {
  // At step 20 the band is (400, 0) - (399, 600): nothing is drawn.
  RunTo(5, 20);
  EXPECT_TRUE(std::all_of(FrameBuffer, FrameBuffer + kW * kH, [](uint16_t p) { return p == 0; }));
  EXPECT_EQ(form_.TransKind, 0);
  EXPECT_EQ(done_, 1);
}

TEST_F(TransitionTest, GridKindsPlaceTheirCells) {
  struct Probe {
    int32_t x, y;
    uint16_t pixel;  // 0: black
  };
  struct Case {
    uint8_t kind;
    int32_t step;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      // Cells shrink to their square (n, n) - (41 - n, 41 - n).
      {7, 5, {{45, 45, Pattern(45, 45)}, {44, 44, 0}, {75, 75, Pattern(75, 75)}, {76, 76, 0}}},
      {8, 20, {{60, 60, Pattern(60, 60)}, {61, 61, 0}, {59, 59, 0}}},
      // Rows slide 2 pixels apart at step 1: even rows right, odd rows left.
      {9, 1, {{10, 5, Pattern(8, 5)}, {1, 5, 0}, {10, 45, Pattern(12, 45)}, {798, 45, 0}}},
      {10, 1, {{10, 5, Pattern(12, 5)}, {10, 45, Pattern(8, 45)}}},
      // At step 20 the rows are 800 pixels away.
      {9, 20, {{10, 5, 0}, {400, 300, 0}}},
      // Columns do not move at step 1 and 570 pixels at step 20: even
      // columns down, odd columns up.
      {11, 1, {{5, 5, Pattern(5, 5)}, {45, 45, Pattern(45, 45)}}},
      {11, 20, {{5, 575, Pattern(5, 5)}, {45, 5, Pattern(45, 575)}, {5, 5, 0}}},
      {12, 20, {{45, 575, Pattern(45, 5)}, {5, 5, Pattern(5, 575)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " step " + std::to_string(c.step));
    PaintScene();
    RunTo(c.kind, c.step);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      EXPECT_EQ(At(p.x, p.y), p.pixel);
    }
    const bool last = c.step == (c.kind % 2 == 1 ? 20 : 1);
    EXPECT_EQ(LiveCells(), last ? 0 : 300);
    EXPECT_EQ(form_.StillMode, last ? 0 : 1);
    EXPECT_EQ(done_, last ? 1 : 0);
  }
}

TEST_F(TransitionTest, FallingCellsTakeTheirRowsSpeeds) {
  // Cells are visited column by column, so cell i draws the i-th value.
  rng_.Set({0, 1, 2, 3});
  RunTo(13, 2);
  for (int32_t c = 0; c < 20; ++c) {
    for (int32_t r = 0; r < 15; ++r) {
      const int32_t i = c * 15 + r;
      EXPECT_EQ(form_.GridSpeed[size_t(i)], 30 + 10 * (i % 4) - 2 * r) << c << "," << r;
    }
    const int32_t bottom = form_.GridSpeed[size_t(c * 15 + 14)];
    const int32_t top = form_.GridSpeed[size_t(c * 15)];
    EXPECT_TRUE(bottom == 2 || bottom == 12 || bottom == 22 || bottom == 32) << bottom;
    EXPECT_TRUE(top >= 30 && top <= 60) << top;
  }
  // Step 2: cell (0, 0) falls by its speed (30) once, cell (0, 1) by 38.
  EXPECT_EQ(At(5, 35), Pattern(5, 5));
  EXPECT_EQ(At(5, 40 + 38 + 5), Pattern(5, 45));
  EXPECT_EQ(At(5, 5), 0);

  // Kind 14 drops in from above: v = 10 Random(4) + 2r, at (40c, 40r - v n).
  form_.freeGridBuf();
  rng_.Set({3});
  PaintScene();
  RunTo(14, 1);
  EXPECT_EQ(form_.GridSpeed[14], 30 + 28);
  EXPECT_EQ(At(5, 560 - 58 + 5), Pattern(5, 565));
}

TEST_F(TransitionTest, ANewTransitionEndsTheOldOneFirst) {
  int first = 0;
  int second = 0;
  form_.StartTransition(9);
  form_.OnTransitionDone = [&] { ++first; };
  form_.Transition();
  form_.Transition();
  ASSERT_EQ(LiveCells(), 300);
  // A handler that starts the next transition runs once and keeps the new
  // one's handler.
  form_.StartTransition(2);
  form_.OnTransitionDone = [&] {
    ++second;
    form_.StartTransition(1);
    form_.OnTransitionDone = [&] { ++first; };
  };
  EXPECT_EQ(first, 1);
  EXPECT_EQ(LiveCells(), 0);
  EXPECT_EQ(form_.TransKind, 2);
  EXPECT_EQ(form_.TransStep, 15);
  for (int i = 0; i < 15; ++i)
    form_.Transition();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(form_.TransKind, 1);
  EXPECT_EQ(form_.TransStep, 1);
  ASSERT_TRUE(form_.OnTransitionDone);

  // A throwing handler is dropped and cleared.
  form_.OnTransitionDone = [] { throw std::runtime_error("handler"); };
  form_.StartTransition(3);
  EXPECT_FALSE(form_.OnTransitionDone);
  EXPECT_EQ(form_.TransKind, 3);
  EXPECT_EQ(form_.StillMode, 0);
}

TEST_F(TransitionTest, AHandlerMayStartTheNextTransition) {
  // Whichever end step fires it, the transition the handler starts runs.
  struct Case {
    uint8_t kind;
    int32_t steps;
  };
  for (const Case c : {Case{1, 15}, Case{2, 15}, Case{3, 20}, Case{8, 20}, Case{17, 15}}) {
    SCOPED_TRACE(int(c.kind));
    form_.StartTransition(c.kind);
    form_.OnTransitionDone = [this] { form_.StartTransition(4); };
    for (int i = 0; i < c.steps; ++i)
      form_.Transition();
    EXPECT_EQ(form_.TransKind, 4);
    EXPECT_EQ(form_.TransStep, 20);
    EXPECT_EQ(form_.StillMode, 0);
    EXPECT_EQ(form_.ZoomStep, 0);
  }
}

TEST_F(TransitionTest, KindsWithoutAnEffectNeverFinish) {
  for (const uint8_t kind : {uint8_t(0), uint8_t(15), uint8_t(18), uint8_t(255)}) {
    SCOPED_TRACE(int(kind));
    done_ = 0;
    PaintScene();
    form_.StartTransition(kind);
    form_.OnTransitionDone = [this] { ++done_; };
    for (int i = 0; i < 100; ++i)
      form_.Transition();
    EXPECT_EQ(form_.TransKind, kind);
    EXPECT_EQ(form_.TransStep, 1);
    EXPECT_EQ(At(10, 10), Pattern(10, 10));
    EXPECT_EQ(done_, 0);
    form_.StartTransition(2);
    EXPECT_EQ(done_, 1);
  }
}

TEST_F(TransitionTest, OutsideTheWorldNothingIsDrawnButStepsRun) {
  ctrl_.InWorld = 0;
  form_.StartTransition(1);
  form_.OnTransitionDone = [this] { ++done_; };
  for (int i = 0; i < 15; ++i)
    form_.Transition();
  EXPECT_EQ(At(10, 10), Pattern(10, 10));
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(form_.StillMode, 1);

  // The squeeze still captures and clears, then draws no band.
  PaintScene();
  RunTo(3, 10);
  EXPECT_EQ(At(10, 300), 0);
  EXPECT_EQ(form_.StillMode, 1);
  for (int i = 0; i < 10; ++i)
    form_.Transition();
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(form_.TransKind, 0);

  // The zoom's end leaves the frame as it was.
  PaintScene();
  form_.StartTransition(17);
  for (int i = 0; i < 15; ++i)
    form_.Transition();
  EXPECT_EQ(At(10, 10), Pattern(10, 10));
  EXPECT_EQ(form_.TransKind, 0);
}

TEST_F(TransitionTest, DarkeningRunsOverTheStillPictureUntilCleared) {
  // What was last captured, darkened by 75 - 5n (0 .. 70).
  form_.CopyBufToStillBuf();
  ClearFrame();
  form_.StartTransition(16);
  form_.OnTransitionDone = [this] { ++done_; };
  EXPECT_EQ(form_.StillMode, 1);
  EXPECT_EQ(form_.TransStep, 15);
  for (int32_t n = 15; n >= 1; --n) {
    SCOPED_TRACE(n);
    form_.DrawStillBuf();  // the frame draws it first while no battle shows
    form_.Transition();
    EXPECT_EQ(At(200, 100), Darkened(Pattern(200, 100), 75 - 5 * n));
  }
  EXPECT_EQ(form_.TransKind, 0);
  EXPECT_EQ(form_.StillMode, 0);
  EXPECT_EQ(done_, 1);

  // Cut short by a cut-scene; only kind 16 is ended this way.
  form_.StartTransition(16);
  form_.OnTransitionDone = [this] { ++done_; };
  form_.Transition();
  form_.ClearRemainFieldTrans();
  EXPECT_EQ(form_.TransKind, 0);
  EXPECT_EQ(form_.StillMode, 0);
  EXPECT_EQ(done_, 2);
  form_.StartTransition(1);
  form_.ClearRemainFieldTrans();
  EXPECT_EQ(form_.TransKind, 1);
}

TEST_F(TransitionTest, ZoomInShrinksTheViewThenBlacksOut) {
  TPlayer player;
  LocalPlayer = &player;
  struct Case {
    uint16_t map;
    uint8_t pause;
    uint8_t nextKind;  // 2: the fade-in follows
  };
  for (const Case c : {Case{11099, 1, 2}, Case{11099, 0, 0}, Case{1, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.map) + " pause " + std::to_string(c.pause));
    player.MapNo = c.map;
    ctrl_.DispatchPause = c.pause;
    ui_.clear();
    done_ = 0;
    PaintScene();
    form_.StartTransition(17);
    form_.OnTransitionDone = [this] { ++done_; };
    for (int i = 0; i < 14; ++i)
      form_.Transition();
    EXPECT_EQ(form_.ZoomStep, 14);
    EXPECT_EQ(ZoomRect, Rect(280, 210, 520, 390));
    EXPECT_EQ(At(10, 10), Pattern(10, 10));  // the live scene under it
    form_.Transition();
    EXPECT_EQ(done_, 1);
    EXPECT_EQ(At(10, 10), 0);
    EXPECT_EQ(form_.ZoomStep, 0);
    EXPECT_EQ(ZoomRect, Rect(0, 0, 800, 600));
    EXPECT_EQ(form_.TransKind, c.nextKind);
    EXPECT_EQ(form_.StillMode, c.nextKind == 2 ? 0 : 1);
    EXPECT_EQ(ctrl_.DispatchPause, c.nextKind == 2 ? 0 : c.pause);
    std::vector<int32_t> expected(15, 2);
    expected.push_back(1);
    EXPECT_EQ(ui_, expected);
  }
}

TEST_F(TransitionTest, ZoomViewShrinksGrowsAndPans) {
  for (int i = 0; i < 10; ++i)
    form_.ShrinkZoomRect();
  EXPECT_EQ(form_.ZoomStep, 9);
  EXPECT_EQ(ZoomRect, Rect(180, 135, 620, 465));
  // Panned to the left edge, a step out is pushed back inside.
  for (int i = 0; i < 30; ++i)
    form_.PanZoomLeft();
  EXPECT_EQ(ZoomRect, Rect(0, 135, 440, 465));
  form_.GrowZoomRect();
  EXPECT_EQ(form_.ZoomStep, 8);
  EXPECT_EQ(ZoomRect, Rect(0, 120, 480, 480));
  for (int i = 0; i < 30; ++i)
    form_.PanZoomDown();
  EXPECT_EQ(ZoomRect, Rect(0, 240, 480, 600));
  for (int i = 0; i < 40; ++i)
    form_.PanZoomRight();
  EXPECT_EQ(ZoomRect, Rect(320, 240, 800, 600));
  form_.GrowZoomRect();
  EXPECT_EQ(ZoomRect, Rect(280, 210, 800, 600));
  for (int i = 0; i < 30; ++i)
    form_.PanZoomUp();
  EXPECT_EQ(ZoomRect, Rect(280, 0, 800, 390));
  while (form_.ZoomStep != 0)
    form_.GrowZoomRect();
  EXPECT_EQ(ZoomRect, Rect(0, 0, 800, 600));
  form_.GrowZoomRect();
  EXPECT_EQ(form_.ZoomStep, 0);
  EXPECT_EQ(ZoomRect, Rect(0, 0, 800, 600));

  // The down pan stops at 600 even on the taller large view.
  ScreenHeight = 748;
  form_.ZoomStep = 1;
  ZoomRect = Rect(0, 500, 800, 590);
  form_.PanZoomDown();
  EXPECT_EQ(ZoomRect.Bottom, 600);
  form_.PanZoomDown();
  EXPECT_EQ(ZoomRect.Bottom, 600);
  ScreenHeight = kH;
}

TEST_F(TransitionTest, EdgesOfTheScreenPanTheZoom) {
  TFq_HInputDevice input;
  InputDevice = &input;
  struct Case {
    int32_t x, y;
    TRect after;
  };
  const Case cases[] = {
      {400, 300, Rect(100, 100, 500, 400)}, {0, 300, Rect(90, 100, 490, 400)},
      {10, 300, Rect(90, 100, 490, 400)},   {11, 300, Rect(100, 100, 500, 400)},
      {795, 5, Rect(110, 90, 510, 390)},    {5, 600, Rect(90, 110, 490, 410)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    form_.ZoomStep = 1;
    ZoomRect = Rect(100, 100, 500, 400);
    input.SetMousePos(c.x, c.y);
    form_.PanZoomAtEdges();
    EXPECT_EQ(ZoomRect, c.after);
  }
  // Unzoomed, nothing pans.
  form_.ZoomStep = 0;
  ZoomRect = Rect(100, 100, 500, 400);
  input.SetMousePos(0, 0);
  form_.PanZoomAtEdges();
  EXPECT_EQ(ZoomRect, Rect(100, 100, 500, 400));
}

TEST_F(TransitionTest, ZoomAndBlitDrawIntoTheFrame) {
  // The zoom scales the source over the whole frame, nearest pixel.
  form_.ApplyZoom(Rect(400, 300, 800, 600));
  EXPECT_EQ(At(0, 0), Pattern(400, 300));
  EXPECT_EQ(At(2, 2), Pattern(401, 301));
  EXPECT_EQ(At(799, 599), Pattern(799, 599));
  // A source reaching off the screen reads only what is on it.
  PaintScene();
  form_.ApplyZoom(Rect(-100, -100, 400, 300));
  EXPECT_EQ(At(0, 0), Pattern(0, 0));

  // The keyed blit leaves the key colour out and clips to the screen.
  PaintScene();
  const uint16_t key = KeyColor16;
  const uint16_t src[4] = {0x1111, key, 0x2222, 0x3333};
  form_.BlitToFrameBuffer(src, 4, 798, 10, Rect(0, 0, 2, 2));
  form_.BlitToFrameBuffer(src, 4, 799, 599, Rect(0, 0, 2, 2));
  EXPECT_EQ(At(798, 10), 0x1111);
  EXPECT_EQ(At(799, 10), Pattern(799, 10));
  EXPECT_EQ(At(798, 11), 0x2222);
  EXPECT_EQ(At(799, 599), 0x1111);

  // The shaken still picture moves by -5..+4 each way.
  form_.CopyBufToStillBuf();
  ClearFrame();
  rng_.Set({0, 9});
  TPoint offset;
  form_.shakeStillBuf(offset);
  EXPECT_EQ(offset, (TPoint{4, -5}));
  EXPECT_EQ(At(104, 100), Pattern(100, 105));
  EXPECT_EQ(At(0, 0), 0);
}

}  // namespace

// Scene transitions of the main window and the zoom view: full-screen
// effects drawn one step per frame from captured copies of the frame (the
// still buffer and a grid of 40 x 40 cells), and the zoomed presentation.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <utility>

#include "actors/base_player.h"
#include "actors/two_entry_table.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "hud/main_buttons.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "shell/frame/in_game_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

// Step count of kinds 1, 2, 16 and 17; kinds 3 to 14 take kTransWaveSteps.
constexpr int32_t kTransZoomSteps = 15;
constexpr int32_t kTransWaveSteps = 20;
// Bounds ZoomStep during kind 17, while kTransZoomLevels bounds the zooming done through
// ShrinkZoomRect.
constexpr int32_t kTransZoomLimit = 99;
constexpr int32_t kTransZoomLevels = 9;
// Taken off each side per zoom step. 20 to 15 is 4:3, so an 800 x 600 view keeps its shape.
constexpr int32_t kTransZoomDx = 20;
constexpr int32_t kTransZoomDy = 15;
constexpr int32_t kTransPanStep = 10;
constexpr int32_t kTransPanEdge = 10;
constexpr uint16_t kTransExtraPauseMap = 11099;
constexpr int32_t kTransCellPixels = TForm1::kGridCell * TForm1::kGridCell;
// Pitches in this file are in bytes, two per pixel: 80 for a 40-pixel cell.
constexpr int32_t kTransCellPitch = TForm1::kGridCell * 2;

// Entry i = cos(2 pi i / 256); S(n) reads it a quarter turn on, which makes
// S(20) exactly 1.
const std::array<double, 256>& TransCosTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = std::cos(2 * std::numbers::pi * double(i) / 256);
    return t;
  }();
  return table;
}

// Rises like a sine from 0 at n = 0 to 1 at n = 20. For n = 10, k is 32 and entry 224 is read,
// about 0.707. n must not be negative, or the index could be too.
double TransWave(int32_t n) {
  const int32_t k = (64 * n) / 20;
  return TransCosTable()[size_t((k + 192) % 256)];
}

int32_t TransPitch() {
  return 2 * int32_t{ScreenWidth};
}

bool TransInWorld() {
  return FCtrl && FCtrl->InWorld;
}

// Calls and clears the done-handler. It is taken out before the call, so a
// handler that starts the next transition keeps that one's handler.
void FireTransitionDone(TForm1& form) {
  if (!form.OnTransitionDone) return;
  const std::function<void()> done = std::move(form.OnTransitionDone);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  form.OnTransitionDone = nullptr;
  // An exception from the handler stops here, so the caller still completes its own clean-up.
  try {
    done();
  } catch (...) {
  }
}

// Kind 0 makes Transition do nothing. StillMode is left to the callers, because kinds 1 and 17 end
// with it at 1 and the others at 0.
void FinishTransition(TForm1& form) {
  form.TransKind = 0;
  form.TransStep = 0;
}

void ClearTransFrame() {
  if (!FrameBuffer) return;
  std::fill_n(FrameBuffer, size_t{ScreenWidth} * ScreenHeight, uint16_t{0});
}

// Lays black over the whole frame; alpha has to fit 0 to 255, since the cast would wrap a larger
// value.
void DarkenTransFrame(int32_t alpha) {
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, TransPitch(), 0, 0, ScreenWidth,
                 ScreenHeight, MakeARGB(uint8_t(alpha), 0, 0, 0));
}

// The still frame scaled into a band of the screen.
void StretchStillInto(const TRect& band) {
  const TRect screen = Rect(0, 0, ScreenWidth, ScreenHeight);
  // The steps keep the band on the screen; anything else is not drawn.
  if (band.IsEmpty() || band.Left < 0 || band.Top < 0 || band.Right > screen.Right ||
      band.Bottom > screen.Bottom) {
    return;
  }
  StretchCopy16(FrameBuffer, StillBuffer, TransPitch(), TransPitch(), band, screen);
}

void BlitTransCell(const TForm1& form, int32_t c, int32_t r, int32_t x, int32_t y,
                   const TRect& part) {
  // Cells are stored column by column. After freeGridBuf the pointers are null, and such cells are
  // skipped.
  const uint16_t* cell = form.GridBuf[size_t(c * TForm1::kGridRows + r)].get();
  if (!cell) return;
  Blit16(ScreenWidth, ScreenHeight, FrameBuffer, cell, TransPitch(), kTransCellPitch, x, y, part);
}

// place receives each cell's column, row and home position, and moves the cell by changing x and y
// through the references.
template <class Place>
void DrawTransCells(const TForm1& form, Place place) {
  const TRect whole = Rect(0, 0, TForm1::kGridCell, TForm1::kGridCell);
  for (int32_t c = 0; c < TForm1::kGridColumns; ++c) {
    for (int32_t r = 0; r < TForm1::kGridRows; ++r) {
      int32_t x = TForm1::kGridCell * c;
      int32_t y = TForm1::kGridCell * r;
      place(c, r, x, y);
      BlitTransCell(form, c, r, x, y, whole);
    }
  }
}

// Kinds 1, 3, 5 ... count up to their last step, the even ones down to 1.
bool TransCountsUp(uint8_t kind) {
  return kind % 2 == 1;
}

// Kind 1 darkens from alpha 12 at step 1 to 180 at step 15, and kind 2 runs the same values
// backwards. Like the other step functions, it returns true only when Transition should move
// TransStep on.
bool StepTransFade(TForm1& form, int32_t n) {
  if (n < 1 || n > kTransZoomSteps) return false;
  const bool draw = TransInWorld();
  if (form.TransKind == 1) {
    if (draw) DarkenTransFrame(12 * n);
    if (n < kTransZoomSteps) return true;
    // The start count is compared rather than the kind, as the handler may start the same kind
    // again. Finishing here would then wipe the new transition's state.
    const uint32_t starts = form.TransitionStarts;
    FireTransitionDone(form);
    if (form.TransitionStarts != starts) return false;  // the handler started the next one
    form.CopyBufToStillBuf();
    form.StillMode = 1;
    FinishTransition(form);
    return false;
  }
  if (draw) DarkenTransFrame(12 * n);
  if (n > 1) return true;
  // The state is cleared before the handler runs, so a transition started by the handler survives.
  form.StillMode = 0;
  FinishTransition(form);
  FireTransitionDone(form);
  return false;
}

bool StepTransDarken(TForm1& form, int32_t n) {
  if (n < 1 || n > kTransZoomSteps) return false;
  // Step 15 comes first in this countdown, so the frame is captured once, before any darkening.
  if (n == kTransZoomSteps) form.CopyBufToStillBuf();
  form.StillMode = 1;
  if (TransInWorld()) {
    // Each step starts again from the still copy, so the darkness depends on n alone: alpha 0 at
    // step 15, 70 at step 1.
    form.DrawStillBuf();
    DarkenTransFrame(75 - 5 * n);
  }
  if (n > 1) return true;
  form.ClearRemainFieldTrans();
  return false;
}

bool StepTransZoom(TForm1& form, int32_t n) {
  if (n < 1 || n > kTransZoomSteps) return false;
  ShowGameUi(2, false);
  // Fifteen steps from a full 800 x 600 view take 300 and 225 pixels off each side, leaving 200 x
  // 150.
  if (form.ZoomStep < kTransZoomLimit) {
    ++form.ZoomStep;
    ZoomRect.Left += kTransZoomDx;
    ZoomRect.Right -= kTransZoomDx;
    ZoomRect.Top += kTransZoomDy;
    ZoomRect.Bottom -= kTransZoomDy;
  }
  if (n < kTransZoomSteps) return true;
  const uint32_t starts = form.TransitionStarts;
  FireTransitionDone(form);
  // A transition the handler started keeps its own state; the zoom ends anyway.
  const bool replaced = form.TransitionStarts != starts;
  if (!replaced && TransInWorld()) DarkenTransFrame(255);
  form.ZoomStep = 0;
  ZoomRect = Rect(0, 0, ScreenWidth, ScreenHeight);
  if (!replaced) {
    form.StillMode = 1;
    FinishTransition(form);
    const uint32_t map = LocalPlayer ? LocalPlayerWalkState()->SceneNumber : 0;
    if ((IsInTwoEntryTable(map, false, false) || map == kTransExtraPauseMap) && FCtrl &&
        FCtrl->DispatchPause == 1) {
      FCtrl->DispatchPause = 0;
      // Has to follow FinishTransition, which would clear the new kind. Returning false matters as
      // well: Transition would otherwise count step 15 up to 16, which StepTransFade rejects.
      form.StartTransition(2);
    }
  }
  ShowGameUi(1, false);
  return false;
}

void CaptureTransGrid(TForm1& form, uint8_t kind) {
  form.CopyBufToGridBuf();
  for (int32_t c = 0; c < TForm1::kGridColumns; ++c) {
    for (int32_t r = 0; r < TForm1::kGridRows; ++r) {
      int32_t& v = form.GridSpeed[size_t(c * TForm1::kGridRows + r)];
      // For equal random draws, each row further down is 2 slower in kind 13 and 2 faster in kind
      // 14. The other grid kinds leave GridSpeed alone.
      if (kind == 13) v = 30 + 10 * Random(4) - 2 * r;
      if (kind == 14) v = 10 * Random(4) + 2 * r;
    }
  }
}

void DrawTransWave(const TForm1& form, uint8_t kind, int32_t n) {
  const double s = TransWave(n);
  const int32_t w = ScreenWidth;
  const int32_t h = ScreenHeight;
  switch (kind) {
    case 3:
    case 4: {
      // The band closes vertically. On a 600-row screen, n = 20 gives t = 300 and a band of one
      // row, 300 to 301. At n = 1, t is 1, so the bottom edge is exactly h; a t of 0 would put it
      // off the screen and nothing would be drawn.
      const auto t = int32_t(s * n * 15);
      StretchStillInto(Rect(0, t, w, h - t + 1));
      break;
    }
    case 5:
    case 6: {
      // The band closes horizontally. With w = 800, n = 10 gives 141 to 658; n = 20 gives 400 to
      // 399, which is empty and draws nothing.
      const auto l = int32_t(s * n * 20);
      const auto r = w - int32_t(s * n * 20 + 1);
      StretchStillInto(Rect(l, 0, r, h));
      break;
    }
    case 7:
    case 8:
      // Each cell shrinks towards its centre: 39 x 39 pixels at n = 1, a single pixel at n = 20.
      // Kind 8 counts down, so its cells grow.
      for (int32_t c = 0; c < TForm1::kGridColumns; ++c) {
        for (int32_t r = 0; r < TForm1::kGridRows; ++r) {
          BlitTransCell(form, c, r, TForm1::kGridCell * c + n, TForm1::kGridCell * r + n,
                        Rect(n, n, 41 - n, 41 - n));
        }
      }
      break;
    case 9:
    case 10: {
      // Neighbouring rows slide in opposite directions, by 800 pixels at n = 20. Kind 9 moves odd
      // rows left; kind 10 mirrors that and counts down, so its rows slide in.
      const auto d = int32_t(s * n * 40);
      const int32_t odd = kind == 9 ? -d : d;
      DrawTransCells(
          form, [&](int32_t, int32_t r, int32_t& x, int32_t&) { x += r % 2 == 1 ? odd : -odd; });
      break;
    }
    case 11:
    case 12: {
      // Neighbouring columns slide in opposite directions. n - 1 makes the shift 0 at n = 1 and
      // 570 at n = 20.
      const auto e = int32_t(s * (n - 1) * 30);
      const int32_t odd = kind == 11 ? -e : e;
      DrawTransCells(
          form, [&](int32_t c, int32_t, int32_t&, int32_t& y) { y += c % 2 == 1 ? odd : -odd; });
      break;
    }
    case 13:
      // Cells fall at their own speeds, starting from their home places because n - 1 is 0 on the
      // first step.
      DrawTransCells(form, [&](int32_t c, int32_t r, int32_t&, int32_t& y) {
        y += form.GridSpeed[size_t(c * TForm1::kGridRows + r)] * (n - 1);
      });
      break;
    case 14:
      // Cells start above their home places and come down as n falls from 20 to 1.
      DrawTransCells(form, [&](int32_t c, int32_t r, int32_t&, int32_t& y) {
        y -= form.GridSpeed[size_t(c * TForm1::kGridRows + r)] * n;
      });
      break;
    default:
      break;
  }
}

bool StepTransWave(TForm1& form, int32_t n) {
  if (n < 1 || n > kTransWaveSteps) return false;
  const uint8_t kind = form.TransKind;
  const bool up = TransCountsUp(kind);
  const int32_t first = up ? 1 : kTransWaveSteps;
  const int32_t last = up ? kTransWaveSteps : 1;
  const bool grid = kind >= 7;
  // The capture reads the frame, so it has to come before ClearTransFrame blackens it.
  if (n == first) {
    if (grid) {
      CaptureTransGrid(form, kind);
    } else {
      form.CopyBufToStillBuf();
    }
    ClearTransFrame();
    form.StillMode = 1;
  }
  // Outside the world nothing is drawn, but the steps still count, so the handler runs after the
  // same number of calls.
  if (TransInWorld()) DrawTransWave(form, kind, n);
  if (n != last) return true;
  // State and cells are released before the handler runs; doing it afterwards would undo a
  // transition the handler starts.
  FinishTransition(form);
  form.StillMode = 0;
  if (grid) form.freeGridBuf();
  FireTransitionDone(form);
  return false;
}

}  // namespace

void TForm1::StartTransition(uint8_t Kind) {
  // The handler still waiting from an earlier transition runs now. A caller therefore sets
  // OnTransitionDone after this call; one set before it would fire at once and be cleared.
  FireTransitionDone(*this);
  // A grid kind cut short would otherwise keep its cells until the next one.
  freeGridBuf();
  // Lets a step function notice that its done-handler started another transition.
  ++TransitionStarts;
  TransKind = Kind;
  StillMode = 0;
  // Kinds that count up begin at step 1; the cases below give those that count down their highest
  // step.
  TransStep = 1;
  switch (Kind) {
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
    case 14:
      TransStep = kTransWaveSteps;
      break;
    case 2:
      TransStep = kTransZoomSteps;
      break;
    case 16:
      StillMode = 1;
      TransStep = kTransZoomSteps;
      break;
    default:
      break;
  }
}

void TForm1::Transition() {
  // Kind and step are read first, because a done-handler may replace both members during the step.
  // The direction below then belongs to the kind that was stepped.
  const uint8_t kind = TransKind;
  const int32_t n = TransStep;
  bool counts = false;
  switch (kind) {
    case 1:
    case 2:
      counts = StepTransFade(*this, n);
      break;
    case 16:
      counts = StepTransDarken(*this, n);
      break;
    case 17:
      counts = StepTransZoom(*this, n);
      break;
    default:
      if (kind >= 3 && kind <= 14) counts = StepTransWave(*this, n);
      break;
  }
  if (!counts) return;
  if (TransCountsUp(kind)) {
    ++TransStep;
  } else {
    --TransStep;
  }
}

void TForm1::CopyBufToStillBuf(int32_t Ignored) {
  (void)Ignored;
  if (!FrameBuffer || !StillBuffer) return;
  // Two bytes per pixel; both buffers hold a full screen with the same pitch.
  std::memcpy(StillBuffer, FrameBuffer, size_t{ScreenWidth} * ScreenHeight * 2);
}

void TForm1::DrawStillBuf() {
  if (!FrameBuffer || !StillBuffer) return;
  std::memcpy(FrameBuffer, StillBuffer, size_t{ScreenWidth} * ScreenHeight * 2);
}

void TForm1::CopyBufToGridBuf() {
  for (int32_t c = 0; c < kGridColumns; ++c) {
    for (int32_t r = 0; r < kGridRows; ++r) {
      auto& cell = GridBuf[size_t(c * kGridRows + r)];
      // The new cell starts zeroed, so whatever CopyRect16 does not write stays black.
      cell = std::make_unique<uint16_t[]>(kTransCellPixels);
      CopyRect16(cell.get(), FrameBuffer, kTransCellPitch, TransPitch(), 0, 0,
                 Rect(kGridCell * c, kGridCell * r, kGridCell * (c + 1), kGridCell * (r + 1)));
    }
  }
}

void TForm1::freeGridBuf() {
  for (auto& cell : GridBuf)
    cell.reset();
}

// Ends kind 16 early or at its last step; for other kinds it does nothing. The state is cleared
// before the handler runs, so the handler can start a transition.
void TForm1::ClearRemainFieldTrans() {
  if (TransKind != 16) return;
  StillMode = 0;
  FinishTransition(*this);
  FireTransitionDone(*this);
}

void TForm1::shakeStillBuf(TPoint& Offset) {
  // A draw of 0 shifts by 4 and a draw of 9 by -5. The shift is reported through Offset, and the
  // strip it uncovers is not cleared here.
  const int32_t dx = 4 - Random(10);
  const int32_t dy = 4 - Random(10);
  Blit16(ScreenWidth, ScreenHeight, FrameBuffer, StillBuffer, TransPitch(), TransPitch(), dx, dy,
         Rect(0, 0, ScreenWidth, ScreenHeight));
  Offset = {dx, dy};
}

void TForm1::ShrinkZoomRect() {
  // Nine levels turn 800 x 600 into 440 x 330. The test is >= because kind 17 can raise ZoomStep
  // beyond 9.
  if (ZoomStep >= kTransZoomLevels) return;
  ++ZoomStep;
  ZoomRect.Left += kTransZoomDx;
  ZoomRect.Right -= kTransZoomDx;
  ZoomRect.Top += kTransZoomDy;
  ZoomRect.Bottom -= kTransZoomDy;
}

void TForm1::GrowZoomRect() {
  if (ZoomStep == 0) return;
  --ZoomStep;
  ZoomRect.Left -= kTransZoomDx;
  ZoomRect.Right += kTransZoomDx;
  ZoomRect.Top -= kTransZoomDy;
  ZoomRect.Bottom += kTransZoomDy;
  // After panning, growing can push the view over an edge. It is moved back without changing its
  // size: 0 to 760 grows to -20 to 780, then becomes 0 to 800.
  if (ZoomRect.Left < 0) {
    ZoomRect.Right -= ZoomRect.Left;
    ZoomRect.Left = 0;
  }
  if (ZoomRect.Right > ScreenWidth) {
    ZoomRect.Left -= ZoomRect.Right - ScreenWidth;
    ZoomRect.Right = ScreenWidth;
  }
  if (ZoomRect.Top < 0) {
    ZoomRect.Bottom -= ZoomRect.Top;
    ZoomRect.Top = 0;
  }
  if (ZoomRect.Bottom > ScreenHeight) {
    ZoomRect.Top -= ZoomRect.Bottom - ScreenHeight;
    ZoomRect.Bottom = ScreenHeight;
  }
}

void TForm1::PanZoomLeft() {
  // A pan step that does not fit whole is dropped, not shortened, so the view keeps its size. The
  // other directions work alike.
  if (ZoomRect.Left - kTransPanStep < 0) return;
  ZoomRect.Left -= kTransPanStep;
  ZoomRect.Right -= kTransPanStep;
}

void TForm1::PanZoomRight() {
  if (ZoomRect.Right + kTransPanStep > ScreenWidth) return;
  ZoomRect.Left += kTransPanStep;
  ZoomRect.Right += kTransPanStep;
}

void TForm1::PanZoomUp() {
  if (ZoomRect.Top - kTransPanStep < 0) return;
  ZoomRect.Top -= kTransPanStep;
  ZoomRect.Bottom -= kTransPanStep;
}

void TForm1::PanZoomDown() {
  // 600 even in the large view, where it stops the pan 148 pixels early.
  if (ZoomRect.Bottom + kTransPanStep > 600) return;
  ZoomRect.Top += kTransPanStep;
  ZoomRect.Bottom += kTransPanStep;
}

void TForm1::PanZoomAtEdges() {
  // At zoom step 0 there is nothing to pan.
  if (ZoomStep == 0 || !InputDevice) return;
  const int32_t x = InputDevice->MouseX;
  const int32_t y = InputDevice->MouseY;
  const int32_t w = ScreenWidth;
  const int32_t h = ScreenHeight;
  // Both axes are tested separately, so a corner pans diagonally. A pointer outside the screen
  // pans nothing on that axis.
  if (x >= 0 && x <= kTransPanEdge) PanZoomLeft();
  if (x >= w - kTransPanEdge && x <= w) PanZoomRight();
  if (y >= 0 && y <= kTransPanEdge) PanZoomUp();
  if (y >= h - kTransPanEdge && y <= h) PanZoomDown();
}

void TForm1::ApplyZoom(const TRect& Source) {
  // The stretch writes the frame, so it reads from a copy. This replaces whatever the still buffer
  // held, even when the source turns out to be off the screen and the frame stays unchanged.
  CopyBufToStillBuf();
  TRect source;
  // A source off the screen would read outside the still buffer.
  if (!IntersectRect(source, Source, Rect(0, 0, ScreenWidth, ScreenHeight))) return;
  StretchCopy16(FrameBuffer, StillBuffer, TransPitch(), TransPitch(),
                Rect(0, 0, ScreenWidth, ScreenHeight), source);
}

void TForm1::BlitToFrameBuffer(const uint16_t* Src, int32_t SrcPitch, int32_t X, int32_t Y,
                               const TRect& SrcRect) {
  // The frame's pitch is passed in bytes, 1600 for an 800-pixel screen, and SrcPitch uses the same
  // unit.
  BlitKeyed16(ScreenWidth, ScreenHeight, FrameBuffer, Src, TransPitch(), SrcPitch, X, Y, SrcRect);
}

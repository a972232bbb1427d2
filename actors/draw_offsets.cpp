// The shifts of one drawing of an actor: the jump arc, the after-images of
// the battle motions and the two battle lifts. The layer drawing applies
// them before it draws and takes them back after, so they never reach the
// actor's movement state.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/figure_common.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "platform/arith_errors.h"

namespace figure {

using detail::LocalInBattle;

namespace {

using Point = THuman::TPathPoint;

bool SamePoint(const Point& a, const Point& b) {
  return a.X == b.X && a.Y == b.Y;
}

// An after-image marks the actor while it draws, so the nested drawing
// applies no offsets of its own.
void DrawImageAt(THuman& a, const Point& p, uint8_t mode, int32_t alpha) {
  a.ScreenX = p.X;
  a.ScreenY = p.Y;
  a.DrawingTrail = 1;
  Draw(a, 1, mode, alpha, 0);
  a.DrawingTrail = 0;
}

// A faded copy at point j unless it repeats point 0 or lies on an axis;
// the fade draws point 0 itself, the dash never.
void DrawFadedPoint(THuman& a, size_t j, bool withPointZero) {
  const Point& p = a.TrailPoints[j];
  if ((j > 0 || !withPointZero) && SamePoint(p, a.TrailPoints[0])) return;
  if (p.X == 0 || p.Y == 0) return;
  DrawImageAt(a, p, 2, 240 - 48 * int32_t(j));
}

// The arc is drawn here for a jump over a distance; the battle's fighters
// jump without one, by their own motion, and keep their own heights.
bool ArcDrawnHere(const THuman& a) {
  return a.LiftUp == 0 && a.Jumping && a.JumpStyle != 2 && a.JumpDistance != 0;
}

void MoveTo(THuman& a, const Point& p) {
  a.ScreenX = p.X;
  a.ScreenY = p.Y;
}

}  // namespace

int32_t JumpLift(int32_t distanceLeft, uint16_t jumpDistance) {
  // A jump without a distance lifts nothing, and a target beyond the
  // distance counts as the jump's end: the lift stays within 0..83 instead
  // of pushing the figure off the screen.
  if (jumpDistance == 0) return 0;
  const int32_t d = std::clamp<int32_t>(distanceLeft, 0, jumpDistance);
  const double share = double(d) / (double(jumpDistance) + 0.001);
  const int32_t t = RoundEvenSaturated((0.5 - std::fabs(share - 0.5)) * 360.0);
  return RoundEvenSaturated(double(t) - 0.003 * double(t) * double(t));
}

void JumpArc(THuman& a) {
  if (a.LiftUp != 0 || !a.Jumping) return;
  if (ArcDrawnHere(a)) {
    a.SavedScreenY = a.ScreenY;
    const double dx = double(a.DestX) - double(a.PosX);
    const double dy = double(a.DestY) - double(a.PosY);
    const int32_t d = RoundEvenSaturated(std::sqrt(dx * dx + dy * dy));
    a.JumpHeight = JumpLift(d, a.JumpDistance);
    a.ScreenY = RoundEvenSaturated(double(a.ScreenY) - double(a.JumpHeight));
    a.LiftedScreenY = a.ScreenY;
  }
  if (a.TrailMode == 3) a.TrailPoints[0].Y = a.ScreenY;
}

void DrawTrailFade(THuman& a) {
  const detail::ScreenPointKeeper keep(a);
  const bool falling = a.ScreenY > a.TrailRefY;
  for (size_t i = 0; i <= 5; ++i)
    DrawFadedPoint(a, falling ? 5 - i : i, true);
}

void DrawTrailPair(THuman& a, bool before) {
  if (!before) {
    MoveTo(a, a.TrailPoints[0]);
    return;
  }
  if (a.TrailCounter >= 20) {
    DrawImageAt(a, a.TrailPoints[1], 1, 255);
    MoveTo(a, a.TrailPoints[0]);
    return;
  }
  DrawImageAt(a, a.TrailPoints[1], 3, 128);
  DrawImageAt(a, a.TrailPoints[0], 3, 128);
}

void DrawTrailBlink(THuman& a) {
  const detail::ScreenPointKeeper keep(a);
  DrawImageAt(a, a.TrailPoints[a.TrailPhase % 2 == 1 ? 2 : 1], 3, 128);
}

void DrawTrailDash(THuman& a) {
  const bool reversed = a.TrailRefY < a.TrailPoints[1].Y;
  for (size_t i = 2; i <= 5; ++i)
    DrawFadedPoint(a, reversed ? 5 - i : i, false);
  DrawImageAt(a, a.TrailPoints[1], 1, 255);
  MoveTo(a, a.TrailPoints[0]);
}

void HoldScreenY(THuman& a, bool before) {
  if (!LocalInBattle() || !a.LiftHold) return;
  if (before) {
    a.SavedScreenY = a.ScreenY;
  } else {
    a.ScreenY = a.SavedScreenY;
  }
}

void LiftScreenY(THuman& a, bool before) {
  if (!LocalInBattle() || !a.LiftUp) return;
  if (before) {
    a.SavedScreenY = a.ScreenY;
    a.ScreenY = a.LiftedScreenY;
  } else {
    a.ScreenY = a.SavedScreenY;
  }
}

void ApplyDrawOffsets(THuman& a, bool before) {
  if (a.DrawingTrail) return;
  if (before) {
    JumpArc(a);
    switch (a.TrailMode) {
      case 3:
        DrawTrailFade(a);
        break;
      case 4:
        DrawTrailPair(a, true);
        break;
      case 5:
        DrawTrailBlink(a);
        break;
      case 6:
        DrawTrailDash(a);
        break;
      default:
        break;
    }
    HoldScreenY(a, true);
    LiftScreenY(a, true);
    DrawTrailCopies(a);
    return;
  }
  if (a.TrailMode == 4) DrawTrailPair(a, false);
  HoldScreenY(a, false);
  LiftScreenY(a, false);
  // Only a position the arc saved is put back: another saved value would
  // move the figure.
  if (ArcDrawnHere(a)) a.ScreenY = a.SavedScreenY;
}

}  // namespace figure

/*
 * Moves one army's figure from the edge of its source block to the edge of its target and plays
 * the fight there. Start works out the route with MarchRouteBetween, makes the figure on first use
 * and restarts the clock. Tick then takes one step a second through MarchStepTowards; once the
 * figure stands, it counts fight frames until an alarm or the frame limit calls Reset. Done and
 * Finished both set mean idle, and the figure is kept for the next march.
 */
#include "features/city/world/village_attacker.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "actors/human_draw.h"
#include "data/text_helpers.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "sound/sound_player.h"

bool MarchRouteBetween(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t& startX,
                       int32_t& startY, int32_t& endX, int32_t& endY) {
  // From corner (0, 0) to (160, 0) the march goes right: it starts at 40 + 20 = 60 and ends at 200
  // - 20 = 180, with y at 32 throughout. Equal corners return false and leave the outputs unset.
  const int32_t dx = fromX - toX;
  const int32_t dy = fromY - toY;
  if (dx == 0 && dy == 0) return false;
  // Towards the target: -1, 0 or +1 on each axis.
  const int32_t sx = dx > 0 ? -1 : (dx < 0 ? 1 : 0);
  const int32_t sy = dy > 0 ? -1 : (dy < 0 ? 1 : 0);
  const int32_t ocx = fromX + 40;
  const int32_t ocy = fromY + 32;
  const int32_t tcx = toX + 40;
  const int32_t tcy = toY + 32;
  startX = ocx + 20 * sx;
  startY = ocy + 16 * sy;
  endX = tcx - 20 * sx;
  endY = tcy - 16 * sy;
  return true;
}

void MarchStepTowards(double& posX, double& posY, int32_t endX, int32_t endY, double speed) {
  const double ex = endX - posX;
  const double ey = endY - posY;
  // The slope splits the speed over the axes: 30 across and 40 down at speed 5 give about 3 and 4.
  // The 0.001 avoids a division by zero when the target is straight above or below.
  const double r = std::fabs(ey / (ex + 0.001));
  const double s = speed / std::sqrt(r * r + 1);
  const double stepY = r * s;
  // Straight along y where the slope has no finite value.
  if (!std::isfinite(r) || !std::isfinite(s) || !std::isfinite(stepY)) {
    posY += ey >= 0 ? speed : -speed;
    return;
  }
  posX += ex >= 0 ? s : -s;
  posY += ey >= 0 ? stepY : -stepY;
}

TMarchFigure::TMarchFigure(uint16_t look) : THuman(-1) {
  Kind = 2;
  TransformNpcId = look;
}

void TMarchFigure::BeginWalk(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  PosX = x;
  PosY = y;
  DestX = tx;
  DestY = ty;
  PathCells = {x / 20, y / 20, tx / 20, ty / 20};
  Idle = 0;
  CancelEmote();
  PathPoints = {};
  // Points are snapped to 20-pixel cells, so x = 187 becomes 180 + 2 = 182. The path counts from
  // 1, and entry 0 stays empty.
  PathPoints[1] = {x / 20 * 20 + 2, y / 20 * 20 + 1};
  PathPoints[2] = {tx / 20 * 20 + 2, ty / 20 * 20 + 15};
  PathCount = 2;
  PathIndex = 1;
  try {
    SetAction(8);
  } catch (const std::exception&) {
    // A frame set out of range keeps the pose it had.
  }
  FacingDir = DirectionBetween(PathPoints[1].X, PathPoints[1].Y, tx, ty);
  TurnToTarget();
}

bool TMarchFigure::DrawAt(uint8_t mode) {
  // Cleared first, so that a hover left from an earlier draw is not reported again.
  MouseOver = 0;
  figure::DrawBodyByType(*this, TDrawParams{mode, 1, 255, 0, 255});
  return MouseOver != 0;
}

namespace {

int32_t CityWarRound(double v) {
  return std::isfinite(v) ? RoundEvenSaturated(v) : 0;
}

constexpr const char* kCityWarFightSound = "sound\\SEB0036.WAV";

}  // namespace

TVillageAttacker::TVillageAttacker(int32_t source, uint16_t slot, bool fromBase)
    : Source(source), Slot(slot), FromBase(fromBase ? 1 : 0) {}

void TVillageAttacker::Start(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t target,
                             uint8_t shown, bool keepStart) {
  // The server's places, held where the route's sums cannot overflow.
  fromX = platform::ClampCoord(fromX);
  fromY = platform::ClampCoord(fromY);
  toX = platform::ClampCoord(toX);
  toY = platform::ClampCoord(toY);
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  // Two corners of one block have no direction: nothing starts.
  if (!MarchRouteBetween(fromX, fromY, toX, toY, sx, sy, ex, ey)) return;
  if (!Figure) Figure = std::make_unique<TMarchFigure>(FromBase ? kBaseLook : kCityLook);
  // A resumed march stands at the middle of the reported block, a new one at the block's edge.
  X = keepStart ? fromX + 40 : sx;
  Y = keepStart ? fromY + 32 : sy;
  EndX = ex;
  EndY = ey;
  // Leaves before Done and Finished are cleared, so an idle army stays idle.
  if (X == EndX && Y == EndY) return;
  Target = target;
  PosX = X;
  PosY = Y;
  Speed = kSpeed;
  const double dx = double(EndX) - X;
  const double dy = double(EndY) - Y;
  // Speed is pixels per step and a step takes a second, so distance over speed is the time in
  // seconds.
  TotalSeconds = CityWarRound(std::sqrt(dx * dx + dy * dy) / Speed);
  ElapsedSeconds = 0;
  Clock = GetTickCount();
  // The figure starts at the edge even when the march is resumed: its first
  // step takes it to the reported place.
  Figure->FrameSet = 12;
  Figure->Kind = 2;
  Figure->BeginWalk(sx, sy, ex, ey);
  Done = 0;
  Finished = 0;
  Shown = shown;
}

bool TVillageAttacker::TickElapsed(double intervalMs, double& clock) {
  if (double(TicksSince(clock)) <= intervalMs) return false;
  // The clock restarts from now, so missed time is not made up: a gap of 2500 ms yields one step.
  clock = GetTickCount();
  return true;
}

bool TVillageAttacker::Tick(bool mapVisible, bool targetAlarm) {
  if (!Figure) return false;
  TMarchFigure& f = *Figure;
  bool hovered = false;
  if (Done == 0 && f.Standing()) {
    if (mapVisible) hovered = f.DrawAt(1);
    if (targetAlarm || Frames > kFightFrames) {
      Done = 1;
      // Reset also zeroes Frames, so the next fight begins from its first frame.
      Reset();
      return hovered;
    }
    if (Frames < 28) {
      // The test on 16 makes the switch happen once: 12 becomes 20 for the first 28 frames, then
      // goes back to 12.
      if (f.FrameSet < 16) f.FrameSet = uint8_t(f.FrameSet + 8);
      if (mapVisible && (Frames == 0 || Frames == 10)) PlaySoundByName(kCityWarFightSound);
    } else if (f.FrameSet >= 16) {
      f.FrameSet = uint8_t(f.FrameSet - 8);
    }
    ++Frames;
  }
  if (Finished != 0 || !TickElapsed(1000, Clock)) return hovered;
  ++ElapsedSeconds;
  const double ex = EndX - PosX;
  const double ey = EndY - PosY;
  // Within one step on both axes counts as arrived; stepping on could overshoot the end and swing
  // back and forth.
  if (std::fabs(ex) <= Speed && std::fabs(ey) <= Speed) {
    X = EndX;
    Y = EndY;
    f.Idle = 1;
    return hovered;
  }
  MarchStepTowards(PosX, PosY, EndX, EndY, Speed);
  // PosX and PosY keep the fractions, so rounding for display does not build up over a long march.
  X = CityWarRound(PosX);
  Y = CityWarRound(PosY);
  f.PosX = X;
  f.PosY = Y;
  return hovered;
}

void TVillageAttacker::Reset() {
  X = Y = EndX = EndY = 0;
  PosX = PosY = 0;
  Speed = 0;
  Target = 0;
  Finished = 1;
  if (Figure) {
    Figure->Idle = 1;
    Figure->PosX = Figure->PosY = 0;
    Figure->DestX = Figure->DestY = 0;
  }
  Done = 1;
  TotalSeconds = ElapsedSeconds = Frames = 0;
  Shown = Kind = ToBase = 0;
}

void TVillageAttacker::UpdateScreenPos(int32_t windowX, int32_t windowY, int32_t viewLeft,
                                       int32_t viewTop) {
  if (Finished == 0 && Figure) {
    // The view's corner is counted in cells of 16 pixels: PosX 500 in a window at 10 with viewLeft
    // 20 gives 10 + 500 + 27 - 320 = 217.
    ScreenX = windowX + Figure->PosX + 27 - 16 * viewLeft;
    ScreenY = windowY + Figure->PosY + 53 - 16 * viewTop;
    Figure->ScreenX = ScreenX;
    Figure->ScreenY = ScreenY;
    return;
  }
  if (Figure) Figure->ScreenX = Figure->ScreenY = 0;
  ScreenX = ScreenY = 0;
}

std::string TVillageAttacker::RemainingText() const {
  return SecondsText(TotalSeconds - ElapsedSeconds);
}

#include "features/city/world/village_attacker.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/text_helpers.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "sound/sound_player.h"

bool MarchRouteBetween(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t& startX,
                       int32_t& startY, int32_t& endX, int32_t& endY) {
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
  if (!HasFigure) {
    HasFigure = true;
    Figure = TMarchFigure{};
    Figure.LookId = FromBase ? kBaseLook : kCityLook;
  }
  X = keepStart ? fromX + 40 : sx;
  Y = keepStart ? fromY + 32 : sy;
  EndX = ex;
  EndY = ey;
  if (X == EndX && Y == EndY) return;
  Target = target;
  PosX = X;
  PosY = Y;
  Speed = kSpeed;
  const double dx = double(EndX) - X;
  const double dy = double(EndY) - Y;
  TotalSeconds = CityWarRound(std::sqrt(dx * dx + dy * dy) / Speed);
  ElapsedSeconds = 0;
  Clock = GetTickCount();
  // The figure starts at the edge even when the march is resumed: its first
  // step takes it to the reported place.
  Figure.FrameSet = 12;
  Figure.KindByte = 2;
  Figure.X = sx;
  Figure.Y = sy;
  Figure.TargetX = ex;
  Figure.TargetY = ey;
  Figure.PathCells = {sx / 20, sy / 20, ex / 20, ey / 20};
  Figure.Standing = false;
  Figure.Path = {sx / 20 * 20 + 2, sy / 20 * 20 + 1, ex / 20 * 20 + 2, ey / 20 * 20 + 15};
  Figure.Action = 8;
  Done = 0;
  Finished = 0;
  Shown = shown;
}

bool TVillageAttacker::TickElapsed(double intervalMs, double& clock) {
  if (double(TicksSince(clock)) <= intervalMs) return false;
  clock = GetTickCount();
  return true;
}

void TVillageAttacker::Tick(bool mapVisible, bool targetAlarm) {
  if (!HasFigure) return;
  if (Done == 0 && Figure.Standing) {
    if (targetAlarm || Frames > kFightFrames) {
      Done = 1;
      Reset();
      return;
    }
    if (Frames < 28) {
      if (Figure.FrameSet < 16) Figure.FrameSet = uint8_t(Figure.FrameSet + 8);
      if (mapVisible && (Frames == 0 || Frames == 10)) PlaySoundByName(kCityWarFightSound);
    } else if (Figure.FrameSet >= 16) {
      Figure.FrameSet = uint8_t(Figure.FrameSet - 8);
    }
    ++Frames;
  }
  if (Finished != 0 || !TickElapsed(1000, Clock)) return;
  ++ElapsedSeconds;
  const double ex = EndX - PosX;
  const double ey = EndY - PosY;
  if (std::fabs(ex) <= Speed && std::fabs(ey) <= Speed) {
    X = EndX;
    Y = EndY;
    Figure.Standing = true;
    return;
  }
  MarchStepTowards(PosX, PosY, EndX, EndY, Speed);
  X = CityWarRound(PosX);
  Y = CityWarRound(PosY);
  Figure.X = X;
  Figure.Y = Y;
}

void TVillageAttacker::Reset() {
  X = Y = EndX = EndY = 0;
  PosX = PosY = 0;
  Speed = 0;
  Target = 0;
  Finished = 1;
  if (HasFigure) {
    Figure.Standing = true;
    Figure.X = Figure.Y = 0;
    Figure.TargetX = Figure.TargetY = 0;
  }
  Done = 1;
  TotalSeconds = ElapsedSeconds = Frames = 0;
  Shown = Kind = ToBase = 0;
}

void TVillageAttacker::UpdateScreenPos(int32_t windowX, int32_t windowY, int32_t viewLeft,
                                       int32_t viewTop) {
  if (Finished == 0 && HasFigure) {
    ScreenX = windowX + Figure.X + 27 - 16 * viewLeft;
    ScreenY = windowY + Figure.Y + 53 - 16 * viewTop;
    Figure.ScreenX = ScreenX;
    Figure.ScreenY = ScreenY;
    return;
  }
  if (HasFigure) Figure.ScreenX = Figure.ScreenY = 0;
  ScreenX = ScreenY = 0;
}

std::string TVillageAttacker::RemainingText() const {
  return SecondsText(TotalSeconds - ElapsedSeconds);
}

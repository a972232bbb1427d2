/*
 * Moves cut-scene actors and the ground's camera from point to point along step tables, at speeds
 * measured in real time. Actors get their steps from Take, and the ground gets its size from
 * Prepare. MoveStep then brings X and Y nearer the target, Arrive notes an arrival, and NextAction
 * picks the actor's next target. Both classes share MovieMoveStep, which keeps its timing in the
 * caller's clock, so that clock must be started before the first step. Lookups by step number go
 * through StepIndex to stay inside the table.
 */
#include "features/events/movie_actors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "features/events/movie.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "world/map.h"

// Code 4 has no case of its own and takes the default: at 0.12 a step of 100 ms covers 12 pixels.
double MovieSpeedFactor(int32_t code) {
  switch (code) {
    case 1:
      return 0.0008;
    case 2:
      return 0.008;
    case 3:
      return 0.08;
    case 5:
      return 0.4;
    case 6:
      return 4;
    case 7:
      return 40;
    default:
      return 0.12;
  }
}

namespace {

// Stops at the target instead of passing it. The 64-bit sum keeps a large step from overflowing
// before it is limited.
int32_t Toward(int32_t from, int32_t to, int64_t by) {
  if (from == to) return from;
  return from < to ? int32_t(std::min<int64_t>(int64_t(from) + by, to))
                   : int32_t(std::max<int64_t>(int64_t(from) - by, to));
}

int32_t StepIndex(int32_t index) {
  return std::clamp<int32_t>(index, 0, int32_t(kMovieStepTable) - 1);
}

}  // namespace

void MovieMoveStep(int32_t& x, int32_t& y, int32_t targetX, int32_t targetY, int32_t speedCode,
                   uint32_t& clock) {
  const uint32_t now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const double elapsed = double(uint32_t(now - clock));
  clock = now;
  // Halves go to the even neighbour, as the game's rounding does.
  const double step = std::nearbyint(elapsed * MovieSpeedFactor(speedCode));
  const double dx = std::fabs(double(targetX) - x);
  const double dy = std::fabs(double(targetY) - y);
  // Both axes must be within the step to snap; otherwise the longer one still has way to go, or is
  // just reached through Toward.
  if (step > dx && step > dy) {
    x = targetX;
    y = targetY;
    return;
  }
  const double longer = std::max(dx, dy);
  const double shorter = std::min(dx, dy);
  // The two 0.001 terms keep both divisions away from zero. With distances 100 and 50 and a step
  // of 10, the ratio is about 2.001, so the shorter axis moves 5.
  const double across = std::min(step, std::nearbyint(step / (longer / (shorter + 0.001) + 0.001)));
  const bool xLonger = dx >= dy;
  x = Toward(x, targetX, int64_t(xLonger ? step : across));
  y = Toward(y, targetY, int64_t(xLonger ? across : step));
}

// --- Tkq_Role ------------------------------------------------------------------

Tkq_Role::Tkq_Role(int32_t kind) : Identity(kind == 1 ? 65535 : 10001) {
  MoveClock = FrameClock = TrailClock = GetTickCount();
}

void Tkq_Role::Take(const TMovieActorSection& s) {
  Identity = s.Identity;
  StartFrame = s.StartFrame;
  LastAction = std::min(s.LastAction, kMovieMaxStep);
  Direction = s.Direction;
  DepthOffset = s.DepthOffset;
  Actions.fill({});
  // Copies at most 256 actions, so the spare last entry stays as the fill left it.
  std::copy_n(s.Actions.begin(), std::min(s.Actions.size(), kMovieStepTable - 1), Actions.begin());
  // Target and start equal the position, so OnTarget holds until NextAction sets a new target.
  X = TargetX = StartX = Actions[0].X;
  Y = TargetY = StartY = Actions[0].Y;
  ActionIndex = 0;
  Speed = 4;
  MoveClock = FrameClock = TrailClock = GetTickCount();
}

bool Tkq_Role::TakesPart(int32_t frame) const {
  // An actor whose identity could not be resolved is neither moved nor drawn.
  if (Identity < 1) return false;
  // Both ends count: start 10 with last action 3 covers frames 10 to 13. The sum is 64-bit so that
  // a huge start frame cannot overflow.
  return frame >= StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastAction;
}

void Tkq_Role::MoveStep() {
  MovieMoveStep(X, Y, TargetX, TargetY, Speed, MoveClock);
}

void Tkq_Role::Arrive() {
  // NextAction can leave the index one past the last action; such an index marks nothing, but the
  // actor still finishes.
  if (ActionIndex <= LastAction) Actions[size_t(StepIndex(ActionIndex))].Reached = 1;
  Finished = 1;
}

void Tkq_Role::NextAction(bool lead) {
  const int32_t previous = StepIndex(ActionIndex);
  ActionIndex = StepIndex(ActionIndex + 1);
  TMovieAction& action = Actions[size_t(ActionIndex)];
  if (ActionIndex < LastAction) {
    TargetX = action.X;
    TargetY = action.Y;
    Speed = action.Speed;
    Finished = 0;
    // 255 means keep the previous motion. The result is written back to the table, so a run of
    // them resolves in turn: 3, 255, 255 becomes 3, 3, 3.
    if (action.Motion == 255) action.Motion = Actions[size_t(previous)].Motion;
    Motion = action.Motion;
    if (lead) Sleep(50);
    return;
  }
  // The last action is never walked to: the actor stands with the fixed
  // frame of the action before it.
  Finished = 1;
  TargetX = X;
  TargetY = Y;
  action.FixedFrame = Actions[size_t(previous)].FixedFrame;
}

void Tkq_Role::Draw(TMovie&) {}

// --- Tkq_Ground ----------------------------------------------------------------

void Tkq_Ground::Prepare(const std::string& name) {
  Name = name;
  const TMovieGroundName ground = ClassifyGroundName(name);
  IsMap = ground.IsMap;
  // Cleared before the early returns, so a failed load cannot leave the size of an earlier ground.
  PictureIndex = -1;
  Width = Height = 0;
  if (ground.IsMap) {
    if (!MovieMap) return;
    MovieMap->LoadMap(MovieMap->DataFolder + "\\DATA\\" + std::to_string(ground.MapNumber) + ".Map",
                      false);
    MovieMap->ViewX = MovieMap->ViewY = 0;
    Width = MovieMap->Width;
    Height = MovieMap->Height;
    return;
  }
  if (!PicDB) return;
  PictureIndex = PicDB->IndexOfJpg(ground.Name);
  if (PictureIndex < 0) {
    PicDB->LoadJpgFile(ExeDir + "pic\\", ground.Name);
    PictureIndex = PicDB->IndexOfJpg(ground.Name);
  }
  if (PictureIndex < 0) return;
  Width = PicDB->JpgWidth(PictureIndex);
  Height = PicDB->JpgHeight(PictureIndex);
}

bool Tkq_Ground::TakesPart(int32_t frame) const {
  return frame >= StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastKey;
}

// Subtracts half the 800 x 600 view, so a key at (1000, 700) gives a corner of (600, 400). A key
// near the edge can give a negative target, which MoveStep raises to 0.
void Tkq_Ground::AimAt(int32_t key) {
  const TMovieKey& k = Keys[size_t(StepIndex(key))];
  TargetX = k.X - 400;
  TargetY = k.Y - 300;
}

void Tkq_Ground::MoveStep() {
  MovieMoveStep(X, Y, TargetX, TargetY, Speed, MoveClock);
  // The view stays on the ground; a key past its edge still counts as reached.
  auto clamp = [](int32_t& v, int32_t& target, int32_t limit) {
    if (v < 1) v = 0;
    if (v >= limit) v = limit;
    if (target < 1) target = 0;
    if (target >= limit) target = limit;
  };
  // A ground 1000 wide allows X from 0 to 200; one narrower than the view, or not loaded, pins X
  // at 0.
  clamp(X, TargetX, std::max(0, Width - 800));
  clamp(Y, TargetY, std::max(0, Height - 600));
}

void Tkq_Ground::Draw(TMovie&) {}

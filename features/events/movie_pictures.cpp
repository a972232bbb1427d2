#include "features/events/movie_pictures.h"

#include <algorithm>

#include "features/events/movie.h"
#include "platform/clock.h"

namespace {

int32_t KeyIndexIn(int32_t index) {
  return std::clamp<int32_t>(index, 0, int32_t(kMovieStepTable) - 1);
}

}  // namespace

// --- Tkq_Picture ---------------------------------------------------------------

void Tkq_Picture::Take(const TMoviePictureSection& s) {
  Name = s.Name;
  StartFrame = s.StartFrame;
  LastKey = std::min(s.LastKey, kMovieMaxStep);
  ColourKey = s.ColourKey;
  Intensity = s.Intensity;
  First = s.First;
  Last = s.Last;
  FrameTime = s.FrameTime;
  Loops = s.Loops;
  Endless = s.Loops == 255 ? 1 : 0;
  DepthOffset = s.DepthOffset;
  Keys.fill({});
  std::copy_n(s.Keys.begin(), std::min(s.Keys.size(), kMovieStepTable - 1), Keys.begin());
  X = TargetX = StartX = Keys[0].X;
  Y = TargetY = StartY = Keys[0].Y;
  KeyIndex = 0;
  Speed = 4;
  Frame = Name.find('.') == std::string::npos ? First : 1;
  MoveClock = FrameClock = GetTickCount();
}

bool Tkq_Picture::TakesPart(int32_t frame) const {
  return frame >= StartFrame && int64_t(frame) <= int64_t(StartFrame) + LastKey;
}

void Tkq_Picture::MoveStep() {
  MovieMoveStep(X, Y, TargetX, TargetY, Speed, MoveClock);
}

void Tkq_Picture::Arrive() {
  if (KeyIndex <= LastKey) Keys[size_t(KeyIndexIn(KeyIndex))].Reached = 1;
}

void Tkq_Picture::NextKey() {
  KeyIndex = KeyIndexIn(KeyIndex + 1);
  const TMovieKey& key = Keys[size_t(KeyIndex)];
  TargetX = key.X;
  TargetY = key.Y;
  Speed = key.Speed;
}

bool Tkq_Picture::FrameDue(int32_t ms) {
  const uint32_t now = GetTickCount();
  if (int64_t(uint32_t(now - FrameClock)) <= int64_t(ms)) return false;
  FrameClock = now;
  return true;
}

void Tkq_Picture::TalkWaitFrame() {
  if (!FrameDue(FrameTime)) return;
  ++Frame;
  if (int64_t(Frame) > int64_t(std::max(First, 1)) * std::max(Last, 1)) Frame = 1;
}

void Tkq_Picture::Draw(TMovie&) {}

// --- Tkq_Talk ------------------------------------------------------------------

bool Tkq_Talk::TimeUp(int32_t ms) {
  const uint32_t now = GetTickCount();
  if (int64_t(uint32_t(now - Clock)) <= int64_t(ms)) return false;
  Clock = now;
  return true;
}

void Tkq_Talk::Start(TMovie&) {
  Clock = GetTickCount();
  // A speaker that cannot be found shows nothing; the cut-scene still holds
  // for the talk's minimum time.
  Done = Speaker <= 0 ? 1 : 0;
}

// --- Tkq_Crunode, Tkq_Efficacy ---------------------------------------------------

int32_t Tkq_Crunode::Duration(int32_t frame) const {
  if (frame < 0 || size_t(frame) >= Durations.size()) return 0;
  return Durations[size_t(frame)];
}

bool Tkq_Crunode::TimeUp(int32_t ms) const {
  return int64_t(uint32_t(GetTickCount() - FrameStart)) > int64_t(ms);
}

const TMovieFrame& Tkq_Efficacy::At(int32_t frame) const {
  static const TMovieFrame kNone{};
  if (frame < 0 || size_t(frame) >= Frames.size()) return kNone;
  return Frames[size_t(frame)];
}

bool Tkq_Efficacy::TimeUp(int32_t ms, int32_t clock) {
  if (clock < 1 || clock > 4) return false;
  const uint32_t now = GetTickCount();
  if (int64_t(uint32_t(now - Clocks[size_t(clock)])) <= int64_t(ms)) return false;
  Clocks[size_t(clock)] = now;
  return true;
}

void Tkq_Efficacy::RestartClocks() {
  Clocks.fill(GetTickCount());
}

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/events/movie_cast.h"
#include "features/events/movie_script.h"

class TMovie;

// The steps of actions and keys: 256 of the file and a spare one, since the
// step index moves one past a last index of 255 when its last frame ends.
inline constexpr size_t kMovieStepTable = 257;

// Pixels per millisecond of a speed code (any code outside 1..7 is code 4).
double MovieSpeedFactor(int32_t code);

// One movement step of an actor, a picture or the camera: the elapsed time
// since the clock times the speed, rounded half to even, along the longer
// axis, and the shorter axis in proportion; the clock restarts.
void MovieMoveStep(int32_t& x, int32_t& y, int32_t targetX, int32_t targetY, int32_t speedCode,
                   uint32_t& clock);

// A cut-scene actor: the lead actor (identity 65535, the viewer's own look)
// or a numbered actor (identity 10001 until the file sets it).
class Tkq_Role {
 public:
  explicit Tkq_Role(int32_t kind = 2);

  int32_t Identity = 10001;  // below 1: neither moved nor drawn
  TMovieCast Cast;           // who the identity code shows
  // Look overrides 1..12 of the file: 0 keeps the look, 1 empties the slot,
  // any other value is the item to wear.
  std::array<uint16_t, kMovieLookCount + 1> Looks{};
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t Direction = 0;
  int32_t Motion = 0;
  int32_t StartFrame = 0;
  int32_t LastAction = 0;  // at most 255
  int32_t ActionIndex = 0;
  uint8_t Finished = 0;
  int32_t Speed = 4;
  uint32_t MoveClock = 0, FrameClock = 0, TrailClock = 0;
  int32_t DepthOffset = 0;
  std::array<TMovieAction, kMovieStepTable> Actions{};

  // Takes a section of the file (the step table keeps its spare entry).
  void Take(const TMovieActorSection& section);
  // Takes part in a frame in [start frame, start frame + last action index].
  bool TakesPart(int32_t frame) const;
  bool OnTarget() const { return X == TargetX && Y == TargetY; }
  void MoveStep();
  // Reached its target in this frame: the action is marked reached.
  void Arrive();
  // At the end of a frame it took part in; the lead actor waits 50 ms.
  void NextAction(bool lead);
  void Draw(TMovie& movie);
};

// The ground behind a cut-scene (a JPEG picture or a map) with its camera.
class Tkq_Ground {
 public:
  std::string Name = "50041";
  bool IsMap = false;
  int32_t PictureIndex = -1;
  int32_t Width = 0, Height = 0;
  // The view's top-left corner in ground pixels, and where it heads.
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t StartFrame = 0;
  int32_t LastKey = 0;  // at most 255
  int32_t KeyIndex = 0;
  int32_t Speed = 4;
  uint32_t MoveClock = 0;
  std::array<TMovieKey, kMovieStepTable> Keys{};

  // Loads the ground of a name (the "JRP" and "Map" rules); a picture that
  // cannot be found leaves the ground 0 x 0.
  void Prepare(const std::string& name);
  bool TakesPart(int32_t frame) const;
  bool OnTarget() const { return X == TargetX && Y == TargetY; }
  // Aims the view at a key's point (the point the 800 x 600 view centres on).
  void AimAt(int32_t key);
  void MoveStep();
  void Draw(TMovie& movie);
};

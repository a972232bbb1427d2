#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/events/movie_actors.h"
#include "features/events/movie_script.h"

class TMovie;

// A cut-scene picture: a sheet, a JPEG, an animation set or a numbered
// sequence, gliding from key to key.
class Tkq_Picture {
 public:
  std::string Name = "L10058";
  int32_t Number = 0;  // 0..30
  int32_t PictureIndex = -1;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t Width = 140, Height = 180;
  int32_t First = 1, Last = 1;
  int32_t StartFrame = 0;
  int32_t LastKey = 0;  // at most 255
  int32_t KeyIndex = 0;
  int32_t Speed = 4;
  int32_t Intensity = 255;
  int32_t ColourKey = 2016;
  int32_t FrameTime = 200;
  int32_t Loops = 0;
  uint8_t Endless = 0;
  int32_t Frame = 1;
  uint32_t MoveClock = 0, FrameClock = 0;
  int32_t DepthOffset = 0;
  std::array<TMovieKey, kMovieStepTable> Keys{};

  TMoviePictureName Kind;  // the class of the name

  // Takes a section of the file and finds (or loads) its picture and size.
  void Take(const TMoviePictureSection& section);
  void Prepare();
  bool TakesPart(int32_t frame) const;
  bool OnTarget() const { return X == TargetX && Y == TargetY; }
  void MoveStep();
  void Arrive();
  // At the end of a frame it took part in.
  void NextKey();
  // True, and the frame clock restarts, when more than ms have passed.
  bool FrameDue(int32_t ms);
  // While the cut-scene waits for a talk: the frame moves on when due.
  void TalkWaitFrame();
  void Draw(TMovie& movie);
};

// A talk shown at the end of its frame; it holds the cut-scene.
class Tkq_Talk {
 public:
  int32_t Speaker = 10001;
  int32_t TalkNumber = 10001;
  int32_t Frame = 0;
  int32_t MinTime = 0;
  uint8_t Done = 0;
  uint32_t Clock = 0;

  // True, and the clock restarts, when more than ms have passed on it.
  bool TimeUp(int32_t ms);
  void Start(TMovie& movie);
};

// The frame durations and the time the current frame began.
class Tkq_Crunode {
 public:
  std::vector<int32_t> Durations{0};
  uint32_t FrameStart = 0;
  int32_t Duration(int32_t frame) const;
  bool TimeUp(int32_t ms) const;
};

// The per-frame screen, shake and music codes and the fade colour, with four
// effect clocks (2 and 3 serve the two shake channels).
class Tkq_Efficacy {
 public:
  std::vector<TMovieFrame> Frames{TMovieFrame{}};
  std::array<uint32_t, 5> Clocks{};  // 1..4
  // Frame f's record; an empty record outside the table.
  const TMovieFrame& At(int32_t frame) const;
  bool TimeUp(int32_t ms, int32_t clock);
  void RestartClocks();
};

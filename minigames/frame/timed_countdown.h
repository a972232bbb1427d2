#pragma once
#include <cstdint>

// The timed countdown of the pipe and bird games: "Game Start", then 3, 2,
// 1 a second apart and "GO", drawn at (400, 200); play begins 4500 ms after
// the first frame. Each second's sound is played on every frame of it.
class TTimedCountdown {
 public:
  static constexpr uint32_t kLengthMs = 4500;

  bool Begun = false;
  double StartedAt = 0;

  // One frame of it: on the first the music stops and the game's music
  // starts. True once the countdown is over.
  bool Step();
  void Reset() { Begun = false; }
};

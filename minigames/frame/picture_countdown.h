#pragma once
#include <array>
#include <cstdint>

// The picture countdown of the two missile games: "Ready5" .. "Ready1" then
// "Start5" .. "Start1" at (303, 258), a picture each 50 ms, except that the
// sixth stays 200 ms and the last waits 200 ms before play. No sound.
class TPictureCountdown {
 public:
  int32_t Counter = 10;
  bool Ended = false;
  double StepAt = 0;                   // the stamp of the last step (creation for the first)
  std::array<int32_t, 11> Pictures{};  // by counter 1..10; -1 missing

  // Resolves the ten pictures and stamps the start.
  void Prepare();
  // One frame of it: steps when due and draws the current picture. True on
  // the frame it ends.
  bool Step();
};

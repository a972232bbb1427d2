#pragma once
#include <cstdint>
#include <string>

// A floating number or word moving from a start point to an end point; the
// fighters and scene elements keep lists of them. The number display fills
// and moves them.
class TNumber {
 public:
  int32_t Value = 0;
  std::string Text;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t EndX = 0;
  int32_t EndY = 0;
  double Speed = 0;  // px/ms
  double StartTime = 0;
  uint8_t Active = 0;
};

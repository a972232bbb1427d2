#pragma once
#include <cstdint>
#include <string>

// A floating number or word moving from a start point to an end point at a
// speed in pixels per millisecond, optionally after a delay; the fighters and
// scene elements keep lists of them and free one once it has arrived.
class TNumber {
 public:
  TNumber();

  // ERangeError when the straight-line distance does not fit 16 bits.
  void Start(const std::string& text, uint8_t style, int32_t startX, int32_t startY, int32_t endX,
             int32_t endY, int32_t originX, int32_t originY, double speed, uint8_t colour);
  // Waits out the delay, else moves toward the end point with the origin.
  void Update(int32_t originX, int32_t originY);
  // Nothing while delayed.
  void Draw();

  int32_t FDistX = 0;
  int32_t FDistY = 0;
  int32_t FCurX = 0;
  int32_t FCurY = 0;
  int32_t FEndX = 0;
  int32_t FEndY = 0;
  int32_t FOriginX = 0;
  int32_t FOriginY = 0;
  int32_t FStartX = 0;
  int32_t FStartY = 0;
  int32_t FSavedStartY = 0;
  std::string FText;
  double FSpeed = 0.24;
  uint32_t FStamp = 0;  // tick of the last step
  uint16_t FDelay = 0;  // ms before it moves; 0 running
  bool FArrived = false;
  uint16_t FTotalDist = 0;
  uint8_t FStyle = 0;   // 3 fixed digit size; others shrink on the way
  uint8_t FColour = 0;  // 8, 9 named digit sets; else a set number
};

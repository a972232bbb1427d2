#pragma once
#include <cstdint>

// A placed piece of the house layout (the 57-byte record's fields): the
// item, its cell and level, its rotation (for wall items the wall: 0 the
// back wall, 1 the left wall) and its floor 0..7.
struct TFurnitureRec {
  uint16_t ItemId = 0;  // 0: an empty record
  int32_t X = 0;        // cells
  int32_t Y = 0;
  int32_t Z = 0;  // level
  uint8_t Rotation = 0;
  uint8_t Floor = 0;
};

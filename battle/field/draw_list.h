#pragma once
#include <cstdint>

// Walls (building 122) lie flat and are drawn before the list.
inline constexpr int32_t kWallBuilding = 122;
// Ground objects of this level stand and are drawn in depth order.
inline constexpr uint8_t kStandingLevel = 3;

// One object of the battle frame's depth-sorted draw list.
struct TDrawEntry {
  static constexpr uint8_t kFighter = 2;
  static constexpr uint8_t kMapObject = 5;  // a standing object of the ground's map
  static constexpr uint8_t kFieldItem = 23;
  static constexpr uint8_t kBuildingPart = 29;
  static constexpr uint8_t kGroundObject = 30;  // a standing ground object of the field

  int32_t Index = 0;  // slot of the object in its own table
  uint8_t Part = 0;   // building part 1..30; 0 for other kinds
  uint8_t Kind = 0;
  int32_t Depth = 0;  // the object's baseline on the screen
};

// Orders entries [0, count) by ascending depth; equal depths keep the order
// they were appended in, which decides who overlaps whom on one row.
void SortDrawEntries(TDrawEntry* entries, int32_t count);

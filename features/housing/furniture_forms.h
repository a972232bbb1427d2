#pragma once
#include <cstdint>

// The item object of the special house floors: shown or not, and the item
// with its map point and map.
struct TGdThingInSpecFloor {
  bool Shown = false;
  uint16_t ItemId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t Map = 0;
  void Clear() { *this = {}; }
};

// Exists only while its owner has made it; nullptr otherwise.
extern TGdThingInSpecFloor* SpecFloorThing;

#pragma once
#include <cstdint>

// The teleport furniture's window, as far as using the pad reaches it: shown,
// and its one-time warning flag for a player that came onto the pad.
struct TTransmitFurForm {
  uint8_t WarnOnce = 0;
  bool Visible = false;
  void Show() { Visible = true; }
};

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

// Both exist only while their owners have made them; nullptr otherwise.
extern TTransmitFurForm* TransmitFurForm;
extern TGdThingInSpecFloor* SpecFloorThing;

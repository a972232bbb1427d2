#pragma once
#include <array>
#include <cstdint>

// A placed furniture object of the house being shown: what the actor drawing
// reads of it.
struct TGdUtensil {
  uint16_t Number = 0;  // furniture number 1..130, 0 an empty slot
  uint16_t ItemId = 0;
  int32_t Picture = -1;  // picture index; pictures are named by a number
  int32_t X = 0;         // screen position and size of the object
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t Hover = 0;                    // the mouse pointer is over its picture
  uint8_t InUse = 0;                    // not 0 while a machine is in use
  std::array<uint8_t, 11> SlotBytes{};  // goods or item slots 1..10; not 0 occupied

  // Draws the object's picture at its map position less the view's, and
  // notes whether the mouse pointer lies on it.
  void DrawFurniture(int32_t viewX, int32_t viewY, int32_t mouseX, int32_t mouseY);
};

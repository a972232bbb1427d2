#pragma once
#include <array>
#include <cstddef>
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
  uint8_t Hover = 0;  // the mouse pointer is over its picture
};

// The furniture of the loaded house. Until the housing layer lands it holds
// nothing unless a test places objects.
class TUtensilManage {
 public:
  static constexpr int32_t kSlots = 130;

  // Slot 1..130 of the placed object with this furniture number; 0 none.
  int32_t IndexOfUtensil(uint32_t number) const;
  // The object in slot 1..130; nullptr for any other slot.
  TGdUtensil* At(int64_t slot);

  std::array<TGdUtensil, kSlots + 1> Objects{};  // slot 0 unused
  uint32_t OwnerId = 0;                          // the character id of the house's owner
};

// The furniture manager of the current house; nullptr outside a house.
extern TUtensilManage* UtensilManage;

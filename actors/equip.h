#pragma once
#include <cstdint>

// One look slot of a character: the item worn there, the look item that
// overrides its picture, its attribute bytes and the picture shown.
class TEquip {
 public:
  TEquip() = default;
  explicit TEquip(uint8_t slotNumber) : SlotNumber(slotNumber) {}

  uint16_t ItemId = 0;
  uint8_t Wear = 0;
  uint8_t ByteA = 0;
  uint8_t ByteB = 0;
  // Set only by inventory code; they go back to the bag with the item.
  uint8_t ReturnByteA = 0;
  uint8_t ReturnByteB = 0;
  uint16_t WordA = 0;
  uint32_t ValueA = 0;
  uint32_t ValueB = 0;
  uint8_t ByteC = 0;
  uint8_t ByteD = 0;
  uint16_t LookItemId = 0;
  uint8_t ByteE = 0;
  uint8_t ByteF = 0;
  uint8_t ByteG = 0;
  uint8_t HoldsItems = 0;  // kept by Clear
  uint8_t SlotNumber = 0;
  int32_t Picture = -1;  // -1: none

  // Empties the slot (HoldsItems stays). Slot numbers 0..6 also clear that
  // slot's picture in the equipment window, through EquipSlotCleared.
  void Clear();
};

// Called by TEquip::Clear for slot numbers 0..6; the equipment window sets
// it when it exists.
extern void (*EquipSlotCleared)(uint8_t slotNumber);

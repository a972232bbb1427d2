#include "data/item_records.h"

void (*EquipSlotCleared)(uint8_t slot) = nullptr;

void TEquip::Clear() {
  const uint8_t bag = BagNumber;
  const uint8_t slot = Slot;
  *this = TEquip(slot);
  BagNumber = bag;
  if (slot <= 6 && EquipSlotCleared) EquipSlotCleared(slot);
}

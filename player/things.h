#pragma once
#include <cstdint>

// One item slot of the player's bags, bank and the other slot sets. Only
// what the player object itself sets; the items layer adds the rest of the
// slot and its operations.
class TThing {
 public:
  TThing() = default;
  explicit TThing(uint8_t slotNumber) : SlotNumber(slotNumber) {}

  uint8_t SlotNumber = 0;
  uint16_t ItemId = 0;
  uint16_t Count = 0;
  int32_t Picture = -1;
  // The item's counters (fuel, charge, uses), set by the server.
  uint32_t ItemValue = 0;
  uint16_t ItemValue2 = 0;
  uint8_t State = 0;  // 2: a vehicle item in use

  bool Empty() const { return ItemId == 0; }
};

// One bank cell.
class TBankThing : public TThing {
 public:
  TBankThing() = default;
  explicit TBankThing(uint8_t slotNumber) : TThing(slotNumber) {}

  uint8_t Covered = 0;  // covered by a larger item next to it
};

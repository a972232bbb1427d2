#pragma once
#include <array>
#include <cstdint>
#include <string>

// What the forging window shows of an item's two bonus slots.
struct rStrItemAttr {
  std::string Summary;
  // Lines[0] and Lines[1]: the per-slot lines of bonus slots 1 and 2; the
  // third stays empty.
  std::array<std::string, 3> Lines;
  std::array<int32_t, 2> Totals{};
  std::array<int32_t, 2> Attributes{};
  std::array<int32_t, 2> Bonuses{};  // stored value - 100
  std::array<int32_t, 2> Tuning{};
  int32_t BonusBytePart = 0;
  int32_t SocketPart = 0;
  int32_t ForgePart = 0;
};

// Fills the record (starting from an empty one) with the item's bonus texts
// and parts: the bonus byte, the forge level's entry and the inserted
// stone's power shared by the strong slots, and the tuning byte's values.
// Nothing for an item the table does not know; a forge level above 10 adds
// nothing. EIntOverflow for a sum past 32 bits.
void EquipBonusLines(uint16_t itemId, uint8_t bonusByte, uint8_t forgeLevel, uint16_t socketItemId,
                     uint8_t tuningByte, rStrItemAttr& record);

#pragma once
// What the equipment replies share: the checked slot numbers, the partner
// objects, the item that goes back into the bag and the refresh steps.
#include <cstdint>
#include <string>

#include "data/item_records.h"
#include "net/field_codec.h"

class THuman;
class TPlayer;

namespace equip_replies {

inline constexpr uint8_t kLastWorn = 6;
inline constexpr uint8_t kLastPart = 12;
inline constexpr uint8_t kLastPartner = 10;
inline constexpr uint8_t kLastInventory = 50;

inline uint8_t Checked(uint8_t value, uint8_t first, uint8_t last, const char* what) {
  if (value < first || value > last) throw net::RangeError(what);
  return value;
}
inline uint8_t WornSlot(uint8_t s) {
  return Checked(s, 0, kLastWorn, "worn slot outside 0..6");
}
inline uint8_t PartSlot(uint8_t s) {
  return Checked(s, 0, kLastPart, "part slot outside 0..12");
}
inline uint8_t InventorySlot(uint8_t s) {
  return Checked(s, 0, kLastInventory, "inventory slot outside 0..50");
}

// The local player; RangeError when there is none, so nothing is touched.
TPlayer& Player();
// Partner p 1..10 of the local player; RangeError outside 1..10 or when no
// partner stands in that slot.
THuman& Partner(uint8_t p);
// The player is in a battle in any role (its battle state is not 0).
bool InBattle();
// A figure's name as the texts show it.
const std::string& NameOf(const THuman& h);

// The equipment slot's item into inventory slot i with all its attributes;
// the part slots carry their bag number along. The status window's grid
// takes it too when `withGrid` is set.
void ToInventory(const TEquip& e, uint8_t i, bool partSlot, bool withGrid);

// A line in the timed box for 2000 ms, or for `ms`.
void Notice(const std::string& text, int32_t ms = 2000);
// A line of the chat log from the system.
void ChatLine(const std::string& text);
// The item's name; empty for an unknown id.
std::string ItemName(uint16_t id);

// The character status window shows the member the status and equipment
// window shows.
void ShowStatusPartner();
// The two pending-equipment flags of the local player are cleared.
void ClearPendingEquipFlags();

}  // namespace equip_replies

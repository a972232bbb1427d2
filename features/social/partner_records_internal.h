#pragma once
// Shared by the partner handlers of features/social only.
#include <cstdint>
#include <string>
#include <string_view>

class TBasePlayer;
class TFollowNpc;
class THuman;
class TPlayer;
class TPlayers;

namespace net {
class Reader;
}

namespace partners {

// An equipment (21 bytes) or costume record (23 bytes, with K and L) of the
// partner messages: an item and the look fields A..L of its slot.
struct TLookRecord {
  uint16_t ItemId = 0;
  uint8_t A = 0, B = 0, C = 0;
  uint16_t D = 0;
  uint32_t E1 = 0, E2 = 0;  // the 8-byte field E, as the slot's two values
  uint8_t F = 0, G = 0;
  uint16_t H = 0;
  uint8_t I = 0, J = 0, K = 0, L = 0;
};
TLookRecord ReadLookRecord(net::Reader& r, bool costume);
// Equipment records go to their equipment slot; costume records 7..11 to
// that costume slot, the others to the slot of the item's position. An
// empty record (item 0) changes nothing.
void ApplyEquipRecord(THuman& figure, const TLookRecord& look);
void ApplyCostumeRecord(THuman& figure, uint8_t k, const TLookRecord& look);

// The local player's partner of slot 0..10 (ERangeError above 10); null
// without a local player.
TFollowNpc* LocalPartner(uint8_t slot);
// The local player when it has this id.
TPlayer* LocalOwner(uint32_t id);
// The local player or the player in view with this id; null when absent.
TBasePlayer* ActorOf(uint32_t id);
// Another player in view with this id (never the local player).
TPlayers* OtherPlayerOf(uint32_t id);
// A partner's name as the replies write it: 17 bytes at most, never half a
// Big5 character.
std::string PartnerName(std::string_view text);

}  // namespace partners

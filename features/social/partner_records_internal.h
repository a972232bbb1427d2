#pragma once
// Shared by the partner handlers of features/social only.
#include <cstdint>
#include <string>
#include <string_view>

class TBasePlayer;
class TFollowNpc;
class TPlayer;
class TPlayers;

namespace partners {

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

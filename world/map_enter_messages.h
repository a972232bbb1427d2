#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

class TPlayers;

// Major 4: another character comes into view. The world list takes the
// record; a character on the local map also gets an actor slot. Other
// characters' major-3 records continue here (PlayerEntersMap).
void RegisterMapEnterMessages(net::Dispatcher& handlers, net::Composer& builders);

// What the map-presence messages (majors 3, 4, 7 and 12) reach above the
// world. An unset slot does nothing, or answers as noted.
struct TMapPresenceLinks {
  // The monitor tool names a watched id.
  std::function<void(uint32_t id)> ShowWatchedPlayer;
  // Unset: look variant 0 and figure 206.
  std::function<void(TPlayers& actor)> ApplyGameMasterLook;
};
TMapPresenceLinks& MapPresenceLinks();

// A player entering the map: the major-4 payload (no minor, the id first).
// From the third step (a major-3 record of another character) the world
// list and the monitor are skipped and the entered flag is cleared.
void PlayerEntersMap(std::string_view payload, bool fromStep3);

// Shared by the presence messages.
bool IsGameMasterId(uint32_t id);
bool ActorSharesView(const TPlayers& actor);
void ApplyGameMasterLookTo(TPlayers& actor);

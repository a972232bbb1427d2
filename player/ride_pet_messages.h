#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace net {
class Dispatcher;
}

// The server's messages about players riding their pets or their robot, on
// the local player and the players in view: mount a pet (15/16), end the
// ride (15/17), mount the robot (15/25), dress another player's ridden pet
// (15/26 all its items, 15/27 one on, 15/28 one off) and the riders of a
// whole list (23/116).
void RegisterRidePetMessages(net::Dispatcher& handlers);

// The handlers, payload from the minor on. An id that is neither the local
// player nor a player in view does nothing; an equipment position above 6
// raises ERangeError with what was done before kept.
void RecvMountRidePet(std::string_view payload);      // 15/16
void RecvEndRide(std::string_view payload);           // 15/17
void RecvMountRobot(std::string_view payload);        // 15/25
void RecvRidePetEquipment(std::string_view payload);  // 15/26
void RecvRidePetPutOn(std::string_view payload);      // 15/27
void RecvRidePetTakeOff(std::string_view payload);    // 15/28
// Whole entries of 11 bytes; the first whose player is missing ends the
// list, and a cut last entry raises net::RangeError after the others.
void RecvRidePetList(std::string_view payload);  // 23/116

// The world list keeps each player's companion colour number; the ride
// messages read and write it there. Each slot's neutral answer is noted.
struct TRidePetLinks {
  // The number of the player's world-list entry; neutral: no entry (false).
  std::function<bool(uint32_t id, int32_t& number)> WorldCompanionColour;
  // The player's world-list entry takes the number; neutral: nothing.
  std::function<void(uint32_t id, int32_t number)> SetWorldCompanionColour;
};
TRidePetLinks& RidePetLinks();

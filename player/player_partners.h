#pragma once
#include <array>
#include <cstdint>

// The local player's pets and companions: the working pet, the companion
// colours and the partner table (partner_table.cpp).
struct TPlayerPartners {
  uint16_t ApproachNpcSlot = 0;
  uint8_t PetGreetingShown = 0;
  uint32_t WorkingPetId = 0;
  uint8_t WorkingPetFloor = 0;
  int32_t WorkingPetSpotX = 0;
  int32_t WorkingPetSpotY = 0;
  std::array<uint32_t, 10> CompanionColours{};  // 1..9
  // The player's relations with the nine companions: entries 1..9 by
  // companion index, value types 1..12 at 0..11 (sympathy, trust, intimacy,
  // kindness, fatigue, hate and the six affinities). All 0 until the server
  // sends the table.
  static constexpr int32_t kPartnerValueTypes = 12;
  std::array<std::array<uint8_t, kPartnerValueTypes>, 10> PartnerTable{};
  uint8_t PetsHidden = 0;
};

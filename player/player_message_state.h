#pragma once
#include <array>
#include <cstdint>

// Single values the server tells about the local player that no other part
// owns.
struct TPlayerMessageState {
  uint8_t InTeam = 0;      // mirrors TeamRole != 0 after every team change
  uint8_t ActivityOn = 0;  // an activity joined (88/2 sets it, 88/3 clears it)
  uint8_t OnlineTimeEnough = 0;
  // Set by the automatic replacement of worn-out equipment; an equipment
  // refusal clears both.
  std::array<uint8_t, 2> AutoReplaceFlags{};
  uint32_t DutyValue = 0;  // the guild duty value
  uint8_t ChristmasEvent = 0;
  // Set when the interserver PVP has ended: logging out there no longer
  // warns about lost wins.
  uint8_t InterserverPvpEnded = 0;
  uint16_t BathArea = 0;
  int32_t Value38 = 0;
  // While set, 88/5 sub-code 1 changes no display NPC.
  uint8_t LookChangeLock = 0;
  std::array<uint8_t, 5001> CollectedNpcs{};  // by NPC key 1..5000
};

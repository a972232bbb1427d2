#pragma once
#include <array>
#include <cstdint>
#include <memory>

class TPlayers;

// The other players: slots 1..1500 hold the players on the current map; slot
// 0 is made at start-up and is no player on the map. The actor set fills and
// empties the slots as players appear and leave.
inline constexpr int32_t kMaxPlayerSlot = 1500;
extern std::array<std::unique_ptr<TPlayers>, kMaxPlayerSlot + 1> PlayersArray;

// The player in a slot 1..1500; null outside that range or for an empty slot.
// Inline: the frame's passes ask for every slot several times.
inline TPlayers* PlayerInSlot(int64_t slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return nullptr;
  return PlayersArray[size_t(slot)].get();
}
// The slot 1..1500 of the player with this character id; 0 when none.
// While the actor set exists it answers (slots 1..HighestSlot only).
int32_t PlayerSlotById(uint32_t charId);
// Set by the actor set (world/actor_set.h) for its lifetime.
extern int32_t (*PlayerSlotLookup)(uint32_t charId);

// Start-up and tear-down: slot 0 with target id 0; freeing empties every
// slot.
void CreatePlayersArray();
void FreePlayersArray();

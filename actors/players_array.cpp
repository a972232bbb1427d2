#include "actors/players_array.h"

#include "actors/base_player.h"
#include "platform/singletons.h"

std::array<std::unique_ptr<TPlayers>, kMaxPlayerSlot + 1> PlayersArray;
// The slots own their players, so forgetting them frees them.
[[maybe_unused]] const bool kTrackedPlayersArray =
    platform::TrackSingletonSlots("PlayersArray", PlayersArray, FreePlayersArray);

TPlayers* PlayerInSlot(int64_t slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return nullptr;
  return PlayersArray[size_t(slot)].get();
}

int32_t (*PlayerSlotLookup)(uint32_t charId) = nullptr;

int32_t PlayerSlotById(uint32_t charId) {
  if (PlayerSlotLookup) return PlayerSlotLookup(charId);
  for (int32_t slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const TPlayers* player = PlayersArray[size_t(slot)].get();
    if (player && player->CharId == charId) return slot;
  }
  return 0;
}

void CreatePlayersArray() {
  if (!PlayersArray[0]) PlayersArray[0] = std::make_unique<TPlayers>(0);
}

void FreePlayersArray() {
  for (auto& slot : PlayersArray)
    slot.reset();
}

/*
 * Converts the one LocalPlayer pointer to its base classes, here where the full TPlayer definition
 * lets the compiler adjust the address for each base. Each call reads LocalPlayer afresh, so a
 * pointer kept by a caller does not follow a later change of player.
 */
#include "player/local_player_parts.h"

#include "player/player.h"
#include "player/player_walk_state.h"

TBasePlayer* LocalPlayerBase() {
  return LocalPlayer;
}

TPlayerAccount* LocalPlayerAccount() {
  return LocalPlayer;
}

TPlayerBattleState* LocalPlayerBattleState() {
  return LocalPlayer;
}

TPlayerChatState* LocalPlayerChatState() {
  return LocalPlayer;
}

TPlayerEventState* LocalPlayerEventState() {
  return LocalPlayer;
}

TPlayerFrameState* LocalPlayerFrameState() {
  return LocalPlayer;
}

TPlayerItems* LocalPlayerItems() {
  return LocalPlayer;
}

TPlayerLocks* LocalPlayerLocks() {
  return LocalPlayer;
}

TPlayerMessageState* LocalPlayerMessageState() {
  return LocalPlayer;
}

TPlayerPartners* LocalPlayerPartners() {
  return LocalPlayer;
}

TPlayerProgress* LocalPlayerProgress() {
  return LocalPlayer;
}

TPlayerRemotePlay* LocalPlayerRemotePlay() {
  return LocalPlayer;
}

TPlayerSceneState* LocalPlayerSceneState() {
  return LocalPlayer;
}

TPlayerTimedState* LocalPlayerTimedState() {
  return LocalPlayer;
}

TPlayerWalkState* LocalPlayerWalkState() {
  return LocalPlayer;
}

TPlayerWorkState* LocalPlayerWorkState() {
  return LocalPlayer;
}

TFollowNpc* LocalPlayerPet(int32_t Slot) {
  // The range check must precede the cast below: a Slot of -1 would become a huge size_t index.
  if (!LocalPlayer || Slot < 1 || Slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[size_t(Slot)].get();
}

// The null test short-circuits, so InBattle() is never called without a player.
bool LocalPlayerInBattle() {
  return LocalPlayer && LocalPlayer->InBattle();
}

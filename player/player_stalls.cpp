/*
 * Clears the sale marks that the local player's stalls leave on inventory things and pets, and has
 * the linked stall slots emptied for the pet and second stalls.
 */
#include "actors/follow_npc.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_links.h"

TPlayerStallLinks& PlayerStallLinks() {
  static TPlayerStallLinks links;
  return links;
}

void TPlayer::CloseStall() {
  for (size_t slot = 1; slot < Inventory.size(); ++slot) {
    Inventory[slot].StallMarked = false;
    Inventory[slot].StallPrice = 0;
  }
  TBasePlayer::CloseStall();
}

void TPlayer::ClosePetStall() {
  for (size_t slot = 1; slot <= size_t(kMaxPetSlot); ++slot)
    if (Pets[slot]) Pets[slot]->UnmarkStall();
  links::Call(PlayerStallLinks().ClearPetStallSlots);
}

// Unlike CloseStall, this sweep includes inventory slot 0 and leaves StallPrice as it was.
void TPlayer::CloseSecondStallLocal() {
  links::Call(PlayerStallLinks().ClearUtensilStallSlots);
  for (TThing& thing : Inventory)
    thing.SecondStallMarked = false;
  SecondStallOpen = 0;
}

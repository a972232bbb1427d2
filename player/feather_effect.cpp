/*
 * Sets the character's feather flag, then starts the light over it.
 */
#include "player/feather_effect.h"

#include "actors/base_player.h"
#include "actors/looks_effects.h"

void StartFeatherEffect(TBasePlayer& Character) {
  Character.FeatherActive = 1;
  StartGodFeather(Character);
}

/*
 * Both checks scan fighter slots 1 to 100 and stop at the first match, one reading the battle
 * state of the player behind a fighter, the other the hp of a leader's fighter.
 */
#include "actors/base_player.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "player/local_player.h"
#include "player/player.h"

bool TFightField::PlayerFighterInState2() const {
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TFightHum* f = ShownCandidate(slot);
    if (!f || f->CharId == 0) continue;
    const TPlayers* other = PlayerInSlot(PlayerSlotById(f->CharId));
    if (other && other->BattleState == 2) return true;
  }
  return false;
}

bool TFightField::TeamLeaderDead() const {
  if (!LocalPlayer) return false;
  const bool leads = LocalPlayer->TeamRole == 1;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TFightHum* f = Fighter(slot);
    if (!f || f->GetAttribute(attr::kHp) != 0) continue;
    // Without TeamRole 1 the dead fighter must carry the leader's id, and a leader id of 0 matches
    // nobody.
    if (leads ? f->Kind == 1
              : f->Kind == 2 && LocalPlayer->TeamLeaderId != 0 &&
                    f->CharId == LocalPlayer->TeamLeaderId)
      return true;
  }
  return false;
}

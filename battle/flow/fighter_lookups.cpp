/*
 * Three linear scans over slots 1 to 100 of the running battle, sharing one test for a slot in
 * use: the fighter exists and its shown flag is set. Slot 0 is not visited, which leaves 0 free to
 * mean that nothing was found.
 */
#include "battle/flow/fighter_lookups.h"

#include "actors/base_player.h"
#include "battle/field/field_fighters.h"
#include "battle/fighters/fight_hum.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

constexpr int32_t kLastSlot = 100;

const TFightHum* ShownFighter(const TFieldFighters& field, int32_t slot) {
  const TFightHum* f = field.Fighter(slot);
  return f && f->FShown ? f : nullptr;
}

}  // namespace

int32_t FirstFreeSlot() {
  const TFieldFighters* field = FightFieldFighters();
  if (!field) return 0;
  for (int32_t slot = 1; slot <= kLastSlot; ++slot)
    if (!ShownFighter(*field, slot)) return slot;
  return 0;
}

bool AnyFighterFlagged() {
  const TFieldFighters* field = FightFieldFighters();
  if (!field) return false;
  for (int32_t slot = 1; slot <= kLastSlot; ++slot) {
    const TFightHum* f = ShownFighter(*field, slot);
    // The first gap ends the walk: with slots 1, 2 and 4 shown, an acting fighter in 4 is not
    // reached.
    if (!f) return false;
    if (f->FActing) return true;
  }
  return false;
}

int32_t FindFighter(uint32_t Id, uint8_t Kind, uint16_t Word) {
  const TFieldFighters* field = FightFieldFighters();
  if (!field || !LocalPlayer || LocalPlayerBase()->BattleState == 0) return 0;
  for (int32_t slot = 1; slot <= kLastSlot; ++slot) {
    const TFightHum* f = ShownFighter(*field, slot);
    if (f && f->CharId == Id && f->Kind == Kind && f->FFaceWord == Word) return slot;
  }
  return 0;
}

/*
 * Each function looks up the current field at the time of the call and takes a missing one as an
 * ordinary case, so callers keep no field pointer that could outlive the battle.
 */
#include "battle/flow/fight_field_access.h"

#include "battle/field/field_command.h"
#include "battle/field/field_fighters.h"
#include "battle/fighters/fight_hum.h"

namespace battleflow {

bool FieldExists() {
  return FightFieldFighters() != nullptr;
}

uint8_t FighterKind(int32_t slot) {
  const TFieldFighters* field = FightFieldFighters();
  // The range is tested before the lookup, so slots such as 0 or 101 give kind 0.
  const TFightHum* fighter = field && slot >= 1 && slot <= 100 ? field->Fighter(slot) : nullptr;
  return fighter ? fighter->Kind : 0;
}

void SetFieldAutoPlay() {
  if (TFieldCommand* field = FightFieldCommand()) {
    field->AutoInEffect = 1;
    // The same grant lets a spectator give commands.
    field->SpectatorMayCommand = 1;
  }
}

void SetFieldCastleObject(uint16_t number) {
  if (TFieldCommand* field = FightFieldCommand()) field->CastleJoinRef = number;
}

}  // namespace battleflow

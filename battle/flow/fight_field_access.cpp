#include "battle/flow/fight_field_access.h"

#include "actors/fight_field_view.h"

namespace battleflow {

bool FieldExists() {
  return FightFieldView != nullptr;
}

uint8_t FighterKind(int32_t) {
  return 0;
}

void SetFieldAutoPlay() {}

void SetFieldCastleObject(uint16_t) {}

}  // namespace battleflow

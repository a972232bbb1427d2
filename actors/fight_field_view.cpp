#include "actors/fight_field_view.h"

TFightFieldView* FightFieldView = nullptr;
uint8_t FightFlowState = 0;

bool IsFighterTurnReady(int64_t slot) {
  if (!FightFieldView || slot < 1 || slot > 100) return false;
  return FightFieldView->IsFighterTurnReady(slot);
}

/*
 * Holds the shared pointer to the battle being shown and tells whether a fighter's turn has come,
 * answering false without a battle field.
 */
#include "actors/fight_field_view.h"

TFightFieldView* FightFieldView = nullptr;
uint8_t FightFlowState = 0;

bool IsFighterTurnReady(int64_t slot) {
  if (slot < 1 || slot > 100 || !FightFieldView) return false;
  const uint8_t counter = FightFieldView->TurnCounter();
  if (counter == 0) return false;
  const TFightFieldView::TFighterTurn fighter = FightFieldView->FighterTurn(slot);
  return fighter.Present && fighter.Active != 0 && fighter.Turn != 0 && counter >= fighter.Turn;
}

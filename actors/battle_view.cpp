/*
 * Passes each question about the battle being shown to a callback in one shared set, with a
 * neutral answer for an empty slot. A reset replaces the whole set with empty slots, so callbacks
 * installed earlier are dropped together.
 */
#include "actors/battle_view.h"

#include "platform/hook_calls.h"

TBattleViewLinks& BattleViewLinks() {
  static TBattleViewLinks links;
  return links;
}

void ResetBattleViewLinks() {
  BattleViewLinks() = TBattleViewLinks{};
}

bool FightFieldShown() {
  return links::Ask(BattleViewLinks().FieldExists, false);
}

uint8_t FightFieldModeFlag() {
  return links::Ask(BattleViewLinks().ModeFlag, uint8_t{0});
}

uint8_t FightFieldQuickMode() {
  return links::Ask(BattleViewLinks().QuickMode, uint8_t{0});
}

uint8_t FightFlowState() {
  return links::Ask(BattleViewLinks().FlowState, uint8_t{0});
}

bool IsFighterTurnReady(int64_t slot) {
  // Slots such as 0 or 101 get false here and never reach the callback.
  if (slot < 1 || slot > 100) return false;
  return links::Ask(BattleViewLinks().FighterTurnReady, false, slot);
}

bool IsBattleFighter(const THuman& a) {
  return links::Ask(BattleViewLinks().IsFighter, false, a);
}

bool BattleFighterRobotFlag(const THuman& a) {
  return links::Ask(BattleViewLinks().FighterRobotFlag, false, a);
}

uint16_t BattleFighterRobotKey(const THuman& a) {
  return links::Ask(BattleViewLinks().FighterRobotKey, uint16_t{0}, a);
}

#pragma once
// What the command check of a clicked fighter and the battle manager's
// command share (command_check.cpp).
#include <cstdint>
#include <functional>

#include "battle/field/battle_grid.h"

class TFightHum;

// The energy and SP test of a skill for the local player's character or
// its pet (other fighters pay nothing here); false with "Low energy" or
// "Low SP" shown, or silently for a pet the player does not own. A cost
// beyond 16 bits raises ERangeError.
bool PaysForSkill(const TFightHum& commanded, uint16_t skill);

// What the command asks of battle work not built yet; each slot answers
// neutrally while empty (noted beside it).
struct TCommandCheckLinks {
  // The reachable cell the fighter of the slot walks to toward the wanted
  // cell (the field's path search for its chosen skill); neutral: the
  // fighter's own cell (it stays).
  std::function<TBattleCell(int32_t slot, TBattleCell wanted)> MoveTargetCell;
};
TCommandCheckLinks& CommandCheckLinks();

// The reachable cell a fighter walks to toward a wanted cell.
TBattleCell MoveTargetCell(const TFightHum& fighter, TBattleCell wanted);

// The capture checks of skill 10008 on the fighter of the slot (warnings
// only); the capture rules of the local player are not built yet.
void TryCaptureFighter(int32_t targetSlot);

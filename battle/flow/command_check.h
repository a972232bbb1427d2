#pragma once
// What the command check of a clicked fighter and the battle manager's
// command share (command_check.cpp).
#include <cstdint>

#include "battle/rules/battle_grid.h"

class TFightHum;

// The energy and SP test of a skill for the local player's character or
// its pet (other fighters pay nothing here); false with "Low energy" or
// "Low SP" shown, or silently for a pet the player does not own. A cost
// beyond 16 bits raises ERangeError.
bool PaysForSkill(const TFightHum& commanded, uint16_t skill);

// The reachable cell a fighter walks to toward a wanted cell (the field's
// path search); its own cell when none brings it nearer.
TBattleCell MoveTargetCell(const TFightHum& fighter, TBattleCell wanted);

// The local player's capture warnings for skill 10008, chosen by the
// acting fighter, on the fighter of the slot (1..100; none otherwise).
void TryCaptureFighter(const TFightHum& acting, int32_t targetSlot);

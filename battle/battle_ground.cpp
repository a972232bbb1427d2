/*
 * Defines the shared battle-ground pointer, null at program start, so test before dereferencing.
 */
#include "battle/battle_ground.h"

Pv_TBattleGround* BattleGround = nullptr;

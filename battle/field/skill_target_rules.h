#pragma once
#include <cstdint>
#include <string_view>

#include "battle/rules/battle_grid.h"

// Whether a fighter of this body size on the actor cell may aim the skill,
// with this reach, at the target cell. Pure: reads the skill table, the
// battle field (when one exists) and the local player's map; allocates
// nothing, so the markers and searches can ask it for every cell.
bool IsSkillTargetValid(uint8_t bodySize, int32_t ax, int32_t ay, int32_t tx, int32_t ty,
                        uint16_t skillId, int32_t range);
// The two command skills given without a target.
bool IsNoTargetSkill(uint16_t skillId);

// The elements that are the gates of the scene maps that have one.
bool IsSceneGate(uint16_t map, std::string_view number);

// The target is the cell n steps from the start in that grid direction; a
// code outside 1..8 compares the start itself.
bool IsCellAtStep(uint8_t code, int32_t n, TBattleCell start, TBattleCell target);
// Range shape 1: the four diagonals for a fighter of body size 1 (the own
// cell too when ownCell is set), the middle three cells of each side of the
// rings 2..range + 1 for larger ones.
bool IsOnDiagonalCross(uint8_t bodySize, TBattleCell actor, bool ownCell, int32_t range,
                       TBattleCell target);
bool IsDistanceBetween(TBattleCell actor, TBattleCell target, int32_t minimum, int32_t range);
bool IsDistanceInBand(TBattleCell actor, TBattleCell target, int32_t range);

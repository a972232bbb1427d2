#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The lowest value a base stat may be lowered to, by the figure's floor
// class 0..10; a class above 10 uses the last step.
int32_t StatFloor(uint8_t floorClass);

// The five base stats in the order STR, CON, INT, WIS, AGI.
using TBaseStats = std::array<int32_t, 5>;

// The skills the player would lose with these base stats. The skill table's
// stat requirements are not read yet, so no skill is ever listed.
std::vector<uint16_t> SkillsLostByStats(const TBaseStats& Stats);

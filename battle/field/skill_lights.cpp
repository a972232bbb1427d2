// The effect lights of a skill.
#include "battle/field/field_parts.h"
#include "battle/field/skill_stage.h"

void TGY_Skill::PrepareActionLights(uint8_t, TOffset, TOffset) {}

void TGY_Skill::PrepareReactionLights(uint32_t, uint16_t) {}

void TGY_Skill::PrepareCounterLights(uint32_t) {}

void TGY_Skill::ClearActionLights(uint32_t) {}

void TGY_Skill::StepReactionLights(uint32_t) {}

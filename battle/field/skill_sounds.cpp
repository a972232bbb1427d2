// The sounds and voices of a skill.
#include "battle/field/field_parts.h"
#include "battle/field/skill_stage.h"

void TGY_Skill::PrepareActionSounds(uint8_t, TOffset, TOffset) {}

void TGY_Skill::PrepareReactionSounds(uint32_t, uint16_t) {}

void TGY_Skill::PrepareCounterSounds(uint32_t) {}

void TGY_Skill::ClearActionSound(uint32_t) {}

void TGY_Skill::ClearReactionSound(uint32_t) {}

void TGY_Skill::StepReactionSound(uint32_t) {}

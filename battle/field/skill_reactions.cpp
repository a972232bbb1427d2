// The targets' reactions and hit results.
#include "battle/field/field_parts.h"
#include "battle/field/skill_stage.h"

void TGY_Skill::PrepareTargets() {}

void TGY_Skill::MarkFollowUp(uint32_t) {}

void TGY_Skill::ApplyFollowUp(uint32_t) {}

void TGY_Skill::StepReaction(uint32_t) {}

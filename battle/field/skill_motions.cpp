// The motions of a skill's actor and targets.
#include "battle/field/field_parts.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/motion_skill.h"

void TGY_Skill::PrepareActionMotion(uint8_t, TOffset, TOffset) {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  Pv_TBattleMotion& motion = attacker->Channel(0).Motion;
  motion.FFighter = static_cast<uint8_t>(AttackerSlot);
  motion.FStepCount = skill_stage::EntryOf(MotionIndex).StepCount;
}

void TGY_Skill::PrepareReactionMotion(uint32_t, uint16_t) {}

void TGY_Skill::PrepareCounterMotion(uint32_t) {}

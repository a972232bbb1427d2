// The hit of a skill and the actor's own step, out and back.
#include "battle/field/field_parts.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_motion.h"

void TGY_Skill::LandHit() {}

void TGY_Skill::StepGround() {}

TGY_Skill::TOffset TGY_Skill::GroundStepPoint() const {
  return {};
}

void TGY_Skill::StartShake() {}

void TGY_Skill::FollowCamera() {}

void TGY_Skill::StepAttacker() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  Pv_TBattleMotion& motion = attacker->Channel(0).Motion;
  if (AttackerStage == 0) {
    // One frame a step: the step after the last one ends the frames and,
    // with no path walked yet, the path too.
    if (motion.FStep <= motion.FStepCount) ++motion.FStep;
    if (motion.FStep > motion.FStepCount) motion.FStepsDone = motion.FPathDone = 1;
    if (motion.FStepsDone != 0 && motion.FPathDone != 0) {
      AttackerStage = 1;
      motion.FArrived = 1;
    }
  }
  if (AttackerStage == 1) {
    motion.FSpeedMode = 4;
    motion.FSpareFlag = 1;
    FinishSkill();
  }
}

void TGY_Skill::FollowActionMotion() {}

void TGY_Skill::StepFollowUps() {}

void TGY_Skill::StepPlain() {}

void TGY_Skill::RefreshWeaponLook(int32_t, uint32_t) {}

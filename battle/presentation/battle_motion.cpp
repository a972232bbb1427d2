#include "battle/presentation/battle_motion.h"

#include "platform/clock.h"

Pv_TBattleMotion::Pv_TBattleMotion() {
  const double now = GetTickCount();
  FTimerX = FTimerY = FStepTimer = now;
}

void Pv_TBattleMotion::Reset() {
  FArrived = FStarted = FLegSet = FStepsDone = FPathDone = FFollowCamera = 0;
  FSpeedMode = 0;
  FPointIndex = FStep = 0;
  FTrackIndex = 0;
  FSpareFlag = 0;
  FSpare1 = FSpare2 = 0;
  FAirIndex = 1;
  FTrail = {};
  FTrailTimer = 0;
  FTrailInterval = 0;
  FTrailDue = 0;
  const double now = GetTickCount();
  FTimerX = FTimerY = FStepTimer = now;
}

void Pv_TBattleMotion::SetLeg(int32_t, int32_t, int32_t, int32_t) {}
int32_t Pv_TBattleMotion::StepX(int32_t x, int32_t) {
  return x;
}
int32_t Pv_TBattleMotion::StepY(int32_t y, int32_t) {
  return y;
}
void Pv_TBattleMotion::CheckArrived() {}
void Pv_TBattleMotion::MoveOnScreen() {}
void Pv_TBattleMotion::MoveWithCamera() {}
void Pv_TBattleMotion::HandOverCamera() {}
void Pv_TBattleMotion::AdvanceStep() {}
void Pv_TBattleMotion::FollowPath() {}
void Pv_TBattleMotion::ShowApproach(bool) {}
void Pv_TBattleMotion::ReturnHome(bool) {}
void Pv_TBattleMotion::UpdateShadow() {}
void Pv_TBattleMotion::UpdateTrail() {}

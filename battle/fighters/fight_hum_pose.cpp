#include "battle/fighters/fight_hum.h"

void TFightHum::ShowIdlePose() {}
void TFightHum::ShowBattlePose() {}
void TFightHum::ShowHeldStandPose() {}
void TFightHum::ShowLyingPose() {}
void TFightHum::ShowDeadPose() {}
void TFightHum::IdlePoseBySide(uint8_t) {}
void TFightHum::UpdatePointerFlags() {}
void TFightHum::ResetRound() {}
bool TFightHum::IsCommandBlocked() const {
  return false;
}
bool TFightHum::IsKind23Npc() const {
  return false;
}
bool TFightHum::IsUnitOfBuilding(uint16_t) const {
  return false;
}
bool TFightHum::OpenSoldierOrders() {
  return false;
}

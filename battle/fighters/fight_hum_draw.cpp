#include "battle/fighters/fight_hum.h"

void TFightHum::DrawFrame() {}
void TFightHum::DrawSplinters() {}
void TFightHum::DrawActionLight(int32_t, int32_t) {}
void TFightHum::DrawRaisedLight(int32_t, int32_t) {}
void TFightHum::DrawLeaveLight(int32_t, int32_t) {}
void TFightHum::DrawExtraLight(int32_t, int32_t) {}
void TFightHum::DrawStatusBar() {}
std::string TFightHum::StatusLevelText() const {
  return {};
}
std::string TFightHum::StatusHpText() const {
  return {};
}

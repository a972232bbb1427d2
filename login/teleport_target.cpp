#include "login/teleport_target.h"

TVu_Twinkle* Vu_Twinkle = nullptr;

void TVu_Twinkle::SetTarget(uint16_t map, int32_t x, int32_t y) {
  TargetMap = map;
  TargetX = x;
  TargetY = y;
}

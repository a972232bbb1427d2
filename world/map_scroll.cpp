#include "world/map.h"

uint8_t TMap::FollowScroll() {
  return 0;
}
void TMap::ArrowKeyDown(uint16_t) {}
void TMap::ArrowKeyUp(uint16_t) {}
void TMap::SetButtonScroll(uint8_t) {}
void TMap::KeyScroll() {}
void TMap::CastleEditScroll() {}

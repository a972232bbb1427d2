#include "actors/base_player.h"
#include "actors/human_draw.h"

void TBasePlayer::Draw() {
  figure::Draw(*this, 1, 1, 255, 0);
}
void TBasePlayer::StartSpark(uint8_t, uint8_t) {}
void TBasePlayer::StartWaiting() {}
void TBasePlayer::StopWaiting() {}

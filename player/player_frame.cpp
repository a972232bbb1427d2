#include "actors/human_draw.h"
#include "player/player.h"

void TPlayer::UpdateAndDraw() {
  figure::Draw(*this, 1, 1, 255, 0);
}
void TPlayer::DrawCountdown() {}
void TPlayer::DrawBigDigits() {}
void TPlayer::DrawCraftPanel() {}

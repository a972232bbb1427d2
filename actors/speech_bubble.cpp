#include "actors/base_player.h"
#include "platform/clock.h"

void TBasePlayer::Say(const std::string& text, int32_t number) {
  RisingText = text;
  RisingNumber = number;
  RisingTime = Now();
  RisingOffset = 0;
}

void TBasePlayer::SetBubbleText(const std::string&, uint32_t) {}
void TBasePlayer::DrawSpeechBubble() {}

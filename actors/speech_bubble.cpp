#include "actors/base_player.h"

void TBasePlayer::Say(const std::string&, int32_t) {}
void TBasePlayer::SetBubbleText(const std::string&, uint32_t) {}
void TBasePlayer::DrawSpeechBubble() {}

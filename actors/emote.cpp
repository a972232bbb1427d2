#include "actors/human.h"

void THuman::CancelEmote() {}
void THuman::PlayEmote(uint8_t, uint8_t) {}
void THuman::EmoteStarted() {}

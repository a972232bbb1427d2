#include "actors/human.h"

void THuman::ShowEmoticon(int32_t) {}
void THuman::DrawEmoticon() {}
void THuman::DrawRisingText() {}

// The round's action results on a fighter: queued by the round message,
// applied step by step at the hit frames.
#include "battle/fighters/fight_hum.h"

void TFightHum::AddEffect(uint16_t, uint8_t, std::string_view) {}

void TFightHum::ApplyResultAt(uint8_t, uint8_t, uint8_t, uint8_t) {}

void TFightHum::ChangeAttribute(uint8_t, uint8_t, int32_t) {}

// Neutral stand-ins for operations other work of this round defines; this
// file goes when that work is merged.
#include "battle/fighters/fight_hum.h"

// The move range's owner answers it; until then no cell is a move target.
bool TFightHum::CanMoveTo(uint8_t /*x*/, uint8_t /*y*/) {
  return false;
}

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"

uint8_t TFightField::CountSide(uint8_t side) const {
  uint8_t n = 0;
  for (int32_t slot = 1; slot < kSlots; ++slot)
    if (Fighters[size_t(slot)] && Fighters[size_t(slot)]->FSide == side) ++n;
  return n;
}

/*
 * Draws both kinds of numbers for the shown fighters, skipping slot 0 and empty slots.
 */
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"

void TFightField::DrawFighterNumbers() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || !f->FShown) continue;
    f->DrawHitNumbers();
    f->DrawNumbers();
  }
}

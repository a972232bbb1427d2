#include "battle/field/field_fighters.h"

#include "actors/base_player.h"
#include "battle/fighters/fight_hum.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

TFightHum* TFieldFighters::Fighter(int32_t slot) const {
  return slot >= 0 && slot < kSlots ? Fighters[slot].get() : nullptr;
}

TFightHum* TFieldFighters::CommandedFighter() const {
  return CommandedSlot >= 1 ? Fighter(CommandedSlot) : nullptr;
}

int8_t TFieldFighters::FighterIndexById(uint32_t id) const {
  if (!LocalPlayer || LocalPlayerBase()->BattleState == 0) return 0;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[slot].get();
    if (f && f->FShown && f->CharId == id && (f->Kind == 1 || f->Kind == 2))
      return static_cast<int8_t>(slot);
  }
  return 0;
}

uint8_t TFieldFighters::PetIndexByOwner(uint32_t id, uint32_t ownerId) const {
  if (!LocalPlayer || LocalPlayerBase()->BattleState == 0) return 0;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[slot].get();
    if (f && f->FShown && f->CharId == id && (f->Kind == 4 || f->Kind == 24) &&
        f->FOwnerId == ownerId)
      return static_cast<uint8_t>(slot);
  }
  return 0;
}

TFightHum* TFieldFighters::FighterByIdAndOwner(uint32_t id, uint32_t ownerId) const {
  const int32_t slot = ownerId != 0 ? PetIndexByOwner(id, ownerId) : FighterIndexById(id);
  return slot > 0 ? Fighter(slot) : nullptr;
}

bool TFieldFighters::IsFighterTurnReady(int64_t slot) const {
  if (slot < 1 || slot >= kSlots || TurnCounter == 0) return false;
  const TFightHum* f = Fighters[static_cast<size_t>(slot)].get();
  const uint8_t turn = TurnValues[static_cast<size_t>(slot)];
  return f && f->FShown && turn != 0 && turn <= TurnCounter;
}

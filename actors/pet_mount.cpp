// Riding one's own pet as a horse: mounting and getting off.
#include <memory>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/horse.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"

namespace {
constexpr int32_t kRideAction = 18, kStandAction = 8, kWalkAction = 0;
}  // namespace

uint8_t THorse::Setup(uint32_t npcId) {
  NpcId = npcId;
  const tables::RecordView record =
      NpcTable && NpcTable->IndexOf(npcId) != 0 ? NpcTable->RecordOf(npcId) : tables::RecordView{};
  if (!record.Data) return 0;
  Picture = record.U16(tables::npc_field::Figure);
  const uint8_t kind = record.U8(tables::npc_field::BodyType);
  Kind = kind;
  return kind;
}

uint8_t TBasePlayer::MountPet(uint32_t id) {
  const uint8_t slot = PetSlotById(id);
  if (slot == 0) return 0;
  SetAction(kRideAction);
  OnHorse = 1;
  TFollowNpc& pet = *Pets[slot];
  pet.Carried = 1;
  pet.SetAction(kStandAction);
  pet.RiderId = CharId;
  Horse = std::make_unique<THorse>();
  Horse->PetSlot = slot;
  return Horse->Setup(id);
}

void TBasePlayer::Dismount() {
  if (OnHorse == 0) return;
  if (const uint8_t slot = MountedPetSlot(); slot != 0) Pets[slot]->Carried = 0;
  // Off the horse even when its pet is gone already: while OnHorse stays
  // set every action turns back into riding.
  OnHorse = 0;
  Horse.reset();
  SetAction(kWalkAction);
}

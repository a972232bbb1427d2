#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "net/field_codec.h"

void TAttack::StartAction(int32_t kind, int32_t targetSlot) {
  // Checked before anything changes: a refused start keeps the running
  // action and leaves the slot safe.
  if (kind < 0 || kind > 0xFFFF || targetSlot < 0 || targetSlot > 100 || Slot > 100)
    throw net::RangeError("action slot");
  CancelAction();
  ActionKind = static_cast<uint16_t>(kind);
  if (kind == 0) return;
  if (kind == 38) {
    EnterFight = std::make_unique<TEnterFight>(Slot);
    return;
  }
  auto player = std::make_unique<TGY_Skill>();
  player->AttackerSlot = Slot;
  player->TargetSlot = static_cast<uint32_t>(targetSlot);
  if (kind == 39) {
    player->SkillId = 60041;
  } else if (kind == 258) {
    player->SkillId = 60040;
  } else if (TFightField* field = FightField()) {
    if (const TFightHum* f = field->Fighter(Slot)) player->SkillId = f->FSkillId;
  }
  Player = std::move(player);
}

bool TAttack::IsActionDone() const {
  if (ActionKind == 0) return false;
  if (ActionKind == 38) return !EnterFight || EnterFight->IsDone();
  return !Player || Player->Finished != 0;
}

void TAttack::CancelAction() {
  if (ActionKind == 0) return;
  EnterFight.reset();
  Player.reset();
  ActionKind = 0;
}

void TAttack::StepAction() {
  if (ActionKind == 0) return;
  if (ActionKind == 38) {
    if (EnterFight) EnterFight->StepOnce();
    return;
  }
  if (Player) Player->Step();
}

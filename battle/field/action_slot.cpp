#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "net/field_codec.h"

namespace {

// Slots reach their fighters through the running field only: while the
// field is being freed there is none, so nothing is touched half-freed.
TFightHum* FighterOfSlot(int64_t slot) {
  TFightField* field = FightField();
  if (!field || slot < 0 || slot > 100) return nullptr;
  return field->Fighter(static_cast<int32_t>(slot));
}

bool IsNpcKind(uint8_t kind) {
  return kind != 1 && kind != 2 && kind != 4 && kind != 7 && kind != 24 && kind != 32;
}

bool HasGlow(const TFightHum& f) {
  if (f.Kind == actor_kind::kLocalPlayer || actor_kind::IsCompanion(f.Kind)) return true;
  return IsNpcKind(f.Kind) && NpcTable && NpcTable->IsPartner(f.CharId);
}

void ApplyLook(TFightHum& f, const TFightHum::TLook& look) {
  f.SetAction(look.Action);
  f.Speed = look.Speed;
  f.FrameSet = look.FrameSet;
  f.FAnimState = look.AnimState;
}

// Every entering fighter flashes; the entry sound rides on the first flash
// of the battle only.
void StartEntryLight(TFightField& field, TFightHum& f) {
  if (f.IsKind23Npc() || !f.FActionLight) return;
  f.FActionLight->Play("S10154", 2, 0, 100);
  if (field.EntrySoundPlayed != 0) return;
  f.FActionLight->SetFrameSound(1, "SEB0066.wav");
  field.EntrySoundPlayed = 1;
}

}  // namespace

void RestoreFighterPose(int32_t slot) {
  TFightHum* found = FighterOfSlot(slot);
  if (!found) return;
  TFightHum& f = *found;
  const TFightField& field = *FightField();

  if (HasGlow(f) && f.FFloating != 0 && SkillTable &&
      SkillTable->RecordOf(f.FSkillId).U16(tables::skill_field::Requirement) != 0 &&
      field.BattleCode != 40000) {
    f.FFloating = 0;
    if (f.FActionLight) {
      f.FActionLight->Play("S10013", 8, 1, 15);
      f.FActionLight->SetFrameSound(1, "SEB0312.WAV");
      f.FActionLight->Scale = 200;
    }
  }

  const int8_t stepper = static_cast<int8_t>(f.FAnimState);
  if (stepper != -15) {
    if (const TFightCell* c = field.CellAt(f.FCellX, f.FCellY)) {
      f.ScreenX = f.PosX = f.DestX = c->ScreenX;
      f.ScreenY = f.PosY = f.DestY = c->ScreenY;
    }
  }

  if (f.GetAttribute(attr::kHp) <= 0) {
    // A shattered body lies as the dead; any other fallen fighter by its
    // down kind.
    if (f.FShattered == 0)
      f.ShowBattlePose();
    else
      f.ShowDeadPose();
    return;
  }
  if (stepper == 0 && f.FLockSlot == 0) {
    ApplyLook(f, f.FHomeLook);
    f.FSavedLook = {f.Action, f.Speed, f.FrameSet, f.FAnimState};
  } else {
    ApplyLook(f, f.FSavedLook);
  }
}

TEnterFight::TEnterFight(uint32_t slot) : Slot(slot) {
  if (TFightHum* f = FighterOfSlot(slot); f && f->GetAttribute(attr::kHp) == 0) f->SetAction(26);
}

TEnterFight::~TEnterFight() {
  try {
    RestoreFighterPose(static_cast<int32_t>(Slot));
  } catch (...) {
    // A pose that does not fit leaves the fighter as it stands.
  }
}

void TGY_Skill::LeaveOnCancel() {
  if (TFightHum* f = FighterOfSlot(AttackerSlot)) f->LeaveBattle();
}

void TAttack::StartAction(int32_t kind, int32_t targetSlot) {
  // The running action ends first, also when the new one is refused: a
  // refused start leaves the slot idle.
  CancelAction();
  if (kind < 0 || kind > 0xFFFF || targetSlot < 0 || targetSlot > 100 || Slot > 100)
    throw net::RangeError("action slot");
  ActionKind = static_cast<uint16_t>(kind);
  if (kind == 0) return;
  if (kind == 38) {
    EnterFight = std::make_unique<TEnterFight>(Slot);
    TFightHum* f = FighterOfSlot(Slot);
    if (f) StartEntryLight(*FightField(), *f);
    return;
  }
  uint16_t skillId = 0;
  if (kind == 39) {
    skillId = 60041;
  } else if (kind == 258) {
    skillId = 60040;
  } else if (const TFightHum* f = FighterOfSlot(Slot)) {
    skillId = f->FSkillId;
  }
  Player = std::make_unique<TGY_Skill>(Slot, static_cast<uint32_t>(targetSlot), skillId);
}

bool TAttack::IsActionDone() const {
  if (ActionKind == 0) return false;
  if (ActionKind == 38) return !EnterFight || EnterFight->IsDone();
  return !Player || Player->Finished != 0;
}

void TAttack::CancelAction() {
  if (ActionKind == 0) return;
  // The slot is idle before anything runs, so a leave that comes back here
  // finds nothing left to cancel.
  const uint16_t kind = ActionKind;
  std::unique_ptr<TEnterFight> entry = std::move(EnterFight);
  std::unique_ptr<TGY_Skill> player = std::move(Player);
  ActionKind = 0;
  if ((kind == 39 || kind == 258) && player) player->LeaveOnCancel();
  player.reset();
  entry.reset();
}

void TAttack::StepAction() {
  if (ActionKind == 0) return;
  if (ActionKind == 38) {
    if (EnterFight) EnterFight->StepOnce();
    return;
  }
  if (Player) Player->Step();
}

void TAttack::UpdateAction() {
  if (IsActionDone()) CancelAction();
  StepAction();
}

TAttack::~TAttack() {
  try {
    CancelAction();
  } catch (...) {
    // The slot goes anyway; a failed leave is not worth a crash.
  }
}

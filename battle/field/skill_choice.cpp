#include <algorithm>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"

namespace {

constexpr uint8_t kRevivingItem = 118;

bool OwnCompanionKind(uint8_t kind) {
  return kind == 4 || kind == 24;
}

}  // namespace

bool TFightHum::IsDead() const {
  return GetAttribute(25) <= 0 && FShattered != 1;
}

uint8_t TFightField::CountSide(uint8_t side) const {
  uint8_t n = 0;
  for (int32_t slot = 1; slot < kSlots; ++slot)
    if (Fighters[size_t(slot)] && Fighters[size_t(slot)]->FSide == side) ++n;
  return n;
}

uint8_t TFightField::NearestLivingCompanion(int32_t slot, uint32_t ownerId) const {
  const TFightHum* from = Fighter(slot);
  if (!from || !LocalPlayer || LocalPlayer->BattleRole == 0) return 0;
  uint8_t best = 0;
  int32_t bestDistance = 999999;
  for (int32_t i = 1; i < kSlots; ++i) {
    const TFightHum* f = Fighters[size_t(i)].get();
    if (!f || !f->FShown || !OwnCompanionKind(f->Kind) || f->FOwnerId != ownerId ||
        f->GetAttribute(25) <= 0)
      continue;
    const int32_t d = BattleCellDistance(from->FCellX, from->FCellY, f->FCellX, f->FCellY);
    if (d < bestDistance) {
      bestDistance = d;
      best = uint8_t(i);
    }
  }
  return best;
}

uint8_t TFightField::CopySlotOf(int32_t slot) const {
  const TFightHum* of = Fighter(slot);
  if (!of) return 0;
  for (int32_t i = 1; i < kSlots; ++i) {
    const TFightHum* f = Fighters[size_t(i)].get();
    if (f && f->FShown && f->CharId == of->CharId && f->FSide == of->FSide &&
        (f->Kind == 9 || f->Kind == 32) && f->FOwnerId == of->FOwnerId)
      return uint8_t(i);
  }
  return 0;
}

uint8_t TFightField::FighterCategory(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return 0;
  switch (f->Kind) {
    case 1:
      return 1;
    case 4:
      return 2;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

bool TFightField::CanAffordSkill(uint16_t skillId) const {
  const TFightHum* f = CommandedSlot > 0 ? Fighter(CommandedSlot) : nullptr;
  if (!f || !SkillTable || SkillTable->IndexOf(skillId) == 0 || !LocalPlayer) return false;
  const tables::RecordView r = SkillTable->RecordOf(skillId);
  const uint8_t element = r.U8(tables::skill_field::WeaponClass);
  if (element == 0) return true;
  const auto cost = [&](const THuman& h) {
    const int32_t maxSp = std::clamp<int32_t>(h.GetAttribute(206), 0, 65535);
    return int32_t(SkillTable->GetSpCost(skillId, uint16_t(maxSp)));
  };
  const TPlayer& player = *LocalPlayer;
  switch (f->Kind) {
    case 1:
      if (element != 8 && player.LearnedSkillIndex(skillId) == 0) return false;
      return player.GetAttribute(26) >= cost(player);
    case 4:
    case 24: {
      const uint8_t petSlot = player.PetSlotById(uint32_t(f->CharId));
      const TFollowNpc* pet = petSlot ? player.Pets[petSlot].get() : nullptr;
      if (!pet || pet->InnateSkillIndex(skillId) == 0) return false;
      return pet->GetAttribute(26) >= cost(*pet);
    }
    case 32:
      return true;
    default:
      return false;
  }
}

bool TFightField::CanUseItemOnTarget(uint16_t itemId, int32_t x, int32_t y) const {
  const uint16_t index = ItemTable ? ItemTable->IndexOf(itemId) : 0;
  if (index == 0) return false;
  const TFightHum* target = Fighter(FighterAt(x, y));
  if (!target) return false;
  const bool fallen = target->GetAttribute(25) <= 0 && target->FShattered == 0;
  if (ItemTable->Record(index).U8(tables::item_field::SubKind) == kRevivingItem) {
    if (fallen) return true;
    ShowTimedMessage("Can use only on dead", 1200);
    return false;
  }
  if (target->GetAttribute(25) > 0 && target->FShattered == 0) return true;
  ShowTimedMessage("Can't use on dead", 1200);
  return false;
}

// --- The usability memo --------------------------------------------------------------

void TFightField::ClearUsabilityMemo() {
  UsabilityKnown->fill(0);
  UsabilityAnswer->fill(0);
}

void TFightField::ResetUsabilityMemo() {
  UsabilityMemoSlot = 0;
  UsabilityMemoCell = {0, 0};
  ClearUsabilityMemo();
}

void TFightField::ClearUsabilityMemoCell() {
  UsabilityMemoCell = {0, 0};
}

namespace {

std::array<uint8_t, 2> CellOf(const TFightHum* f) {
  return f ? std::array<uint8_t, 2>{f->FCellX, f->FCellY} : std::array<uint8_t, 2>{0, 0};
}

}  // namespace

void TFightField::StoreUsability(int32_t slot, uint16_t skillId, uint8_t answer) {
  const TFightHum* f = Fighter(slot);
  if (slot != UsabilityMemoSlot) ResetUsabilityMemo();
  if (CellOf(f) != UsabilityMemoCell) {
    ClearUsabilityMemo();
    ClearUsabilityMemoCell();
  }
  if (UsabilityMemoSlot == 0) UsabilityMemoSlot = slot;
  UsabilityMemoCell = CellOf(f);
  if ((*UsabilityKnown)[skillId]) return;
  (*UsabilityKnown)[skillId] = 1;
  (*UsabilityAnswer)[skillId] = answer;
}

bool TFightField::IsUsabilityKnown(int32_t slot, uint16_t skillId) {
  const TFightHum* f = Fighter(slot);
  if (slot != UsabilityMemoSlot) ResetUsabilityMemo();
  if (CellOf(f) != UsabilityMemoCell) {
    ClearUsabilityMemo();
    ClearUsabilityMemoCell();
  }
  if (slot != UsabilityMemoSlot || CellOf(f) != UsabilityMemoCell) return false;
  return (*UsabilityKnown)[skillId] != 0;
}

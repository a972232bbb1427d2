/*
 * Reads the player's skill, line-up and auto-battle state, and keeps the round targets of the
 * player and the partners. SkillLevel covers skills that come from worn items, so it first rules
 * out learned ones through LearnedSkillIndex. SetRoundTarget, IsTargetTaken and ClearRoundTargets
 * share RoundTarget and PetRoundTargets, whose marks stay until overwritten or cleared. Partner
 * arrays are indexed by slot from 1, except PetAutoTargetPos, which starts at 0.
 */
#include <algorithm>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr uint16_t kMaxSkillKey = 500;

// The first worn item, equipment 1..6 then costume 1..12, that grants the
// skill.
bool WearsItemGranting(const THuman& h, uint16_t skillId) {
  if (!ItemTable) return false;
  const auto grants = [&](const TEquip& e) {
    // Index 0 counts as not found, so an empty place or an unknown item grants nothing.
    const uint16_t n = e.ItemId != 0 ? ItemTable->IndexOf(e.ItemId) : 0;
    return n != 0 && ItemTable->Record(n).U16(tables::item_field::SkillId) == skillId;
  };
  return std::any_of(h.EquipLooks.begin() + 1, h.EquipLooks.end(), grants) ||
         std::any_of(h.CostumeLooks.begin() + 1, h.CostumeLooks.end(), grants);
}

}  // namespace

// Gives the key only while its grade is not 0. A key above 500 throws before it can index
// SkillGrades.
uint16_t TPlayer::LearnedSkillIndex(uint16_t skillId) const {
  if (!SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(skillId);
  if (key == 0) return 0;
  if (key > kMaxSkillKey) throw ERangeError();
  return SkillGrades[key] != 0 ? key : 0;
}

// Row 0 is the player, a higher row a pet slot. A result of 0 does not prove that the skill is
// missing: a learned skill, or an innate one with a level, also gives 0.
uint8_t TPlayer::SkillLevel(uint8_t row, uint16_t skillId) const {
  if (skillId == 0 || !SkillTable || SkillTable->IndexOf(skillId) == 0) return 0;
  bool found = false;
  if (row == 0) {
    if (LearnedSkillIndex(skillId) != 0) return 0;
    found = WearsItemGranting(*this, skillId);
  } else {
    const TFollowNpc* pet = Pets[CheckedIndex(row, 1, kMaxPetSlot)].get();
    if (!pet || !NpcTable || !NpcTable->RecordOf(pet->CharId).Data) return 0;
    const uint8_t innate = pet->InnateSkillIndex(skillId);
    if (innate != 0 && pet->InnateSkillLevels[innate] != 0) return 0;
    found = WearsItemGranting(*pet, skillId);
  }
  if (!found) return 0;
  // A granted skill counts at the table's top grade; a stored 0 becomes 1, because 0 already means
  // not granted.
  const uint8_t grade = SkillTable->RecordOf(skillId).U8(tables::skill_field::MaxGrade);
  return grade == 0 ? 1 : grade;
}

uint8_t TPlayer::FreeBattlePosition() const {
  for (uint8_t p = 1; p <= 4; ++p)
    if (BattleParty[p] == 0) return p;
  return 0;
}

uint8_t TPlayer::BattlePetSlotById(uint32_t charId) const {
  if (charId == 0) return 0;
  for (uint8_t p = 1; p <= 4; ++p) {
    const uint8_t slot = BattleParty[p];
    if (slot < 1 || slot > kMaxPetSlot) continue;
    const TFollowNpc* pet = Pets[slot].get();
    if (pet && pet->CharId == charId) return slot;
  }
  return 0;
}

// Resetting out first gives a partner number without a slot a default record instead of the
// caller's old contents.
void TPlayer::GetAutoBattleRecord(uint8_t n, bool bySlot, TAutoBattleRecord& out) const {
  out = TAutoBattleRecord{};
  if (n == 0) {
    out = AutoBattleRecords[0];
    return;
  }
  const uint8_t slot = bySlot ? n : PetSlotByOrder(n);
  if (slot == 0) return;
  out = AutoBattleRecords[CheckedIndex(slot, 0, kMaxPetSlot)];
}

void TPlayer::RefreshBattleButtons() {
  TPlayerLinks& hooks = PlayerLinks();
  links::Call(hooks.SelectBattleMember, int32_t(1), int32_t(0));
  // Option 2 of a record hands its position mode to the command bar.
  const TAutoBattleRecord& own = AutoBattleRecords[0];
  if (AutoPlayRunning && own.Options[1])
    links::Call(hooks.SetBattleAutoMark, int32_t(1), int32_t(0), own.StandMode);
  for (uint8_t i = 1; i <= kMaxPetSlot; ++i) {
    const uint8_t s = PetSlotByOrder(i);
    if (s == 0 || s > kMaxPetSlot) continue;
    const int32_t kind = s == CurrentPetSlot ? 4 : 24;
    links::Call(hooks.SelectBattleMember, kind, int32_t(s));
    const TAutoBattleRecord& rec = AutoBattleRecords[s];
    if (AutoPlayRunning && rec.Options[1])
      links::Call(hooks.SetBattleAutoMark, kind, int32_t(s), rec.StandMode);
  }
}

int32_t TPlayer::GetAutoTargetPos(uint8_t who, uint8_t petSlot) const {
  if (who == 1) return AutoTargetPos;
  if (petSlot == 0) return 0;
  // The array has no unused element 0: slot 1 reads element 0 and slot 10 element 9.
  return PetAutoTargetPos[CheckedIndex(petSlot, 1, kMaxPetSlot) - 1];
}

void TPlayer::SetRoundTarget(uint8_t who, int32_t target, uint8_t petSlot) {
  // Checked before the cast, which would turn 256 into 0, the value that stands for no target.
  const auto t = static_cast<uint8_t>(CheckedIndex(target, 0, 255));
  if (who == 1) {
    RoundTarget = t;
    return;
  }
  if (petSlot == 0) return;
  PetRoundTargets[CheckedIndex(petSlot, 1, kMaxPetSlot)] = t;
}

void TPlayer::ClearRoundTargets() {
  RoundTarget = 0;
  PetRoundTargets.fill(0);
}

bool TPlayer::IsTargetTaken(uint8_t who, uint8_t target, uint8_t ownSlot) const {
  if (who == 1) {
    for (int s = 1; s <= kMaxPetSlot; ++s)
      if (PetRoundTargets[size_t(s)] != 0 && PetRoundTargets[size_t(s)] == target) return true;
    return false;
  }
  if (ownSlot == 0) return false;
  if (RoundTarget == target) return true;
  // The partner's own slot is left out, so its earlier mark does not block it from keeping the
  // same target.
  for (int s = 1; s <= kMaxPetSlot; ++s)
    if (s != ownSlot && PetRoundTargets[size_t(s)] == target) return true;
  return false;
}

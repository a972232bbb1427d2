/*
 * Finds the skill an item calls on and the level at which a fighter plays a skill.
 * EffectiveSkillLevel is the centre: it takes a raw grade from the local player's records, a pet
 * or the NPC table, scales it into the skill record's range, adds the grade bonus and may finally
 * replace the result by a field-wide level. GuardingPetSlot builds on it to test whether a pet's
 * guard skill reaches. Skill ids are first turned into table indexes, where 0 means not found.
 */
#include <algorithm>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/motion_skill.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/arith_errors.h"
#include "player/player.h"

namespace {

namespace sf = tables::skill_field;
namespace itf = tables::item_field;

constexpr uint16_t kNpcLevelClass = 111;
constexpr uint8_t kSkillItemKind = 24;
constexpr uint8_t kGuardStatus = 112;
constexpr uint16_t kGuardSkill = 25012;

tables::RecordView SkillAt(uint16_t index) {
  return SkillTable ? SkillTable->Record(index) : tables::RecordView{};
}

uint16_t IndexOfSkill(uint16_t id) {
  return SkillTable ? SkillTable->IndexOf(id) : 0;
}

uint8_t MaxGradeOf(uint16_t id) {
  return SkillAt(IndexOfSkill(id)).U8(sf::MaxGrade);
}

bool Wears(const THuman& h, uint16_t item, size_t from, size_t to) {
  for (size_t i = from; i <= to && i < h.CostumeLooks.size(); ++i)
    if (h.CostumeLooks[i].ItemId == item) return true;
  return false;
}

// What an item calls on in battle: Known when the item table holds it;
// Carries for a skill item or one with a skill word, whose Skill is that
// word while the skill can play (else 0).
struct TItemSkill {
  bool Known = false;
  bool Carries = false;
  uint16_t Skill = 0;
};

TItemSkill ItemSkillOf(uint16_t itemId) {
  TItemSkill out;
  if (itemId == 0 || !ItemTable) return out;
  const uint16_t index = ItemTable->IndexOf(itemId);
  if (index == 0 || index > ItemTable->RecordCount()) return out;
  out.Known = true;
  const tables::RecordView r = ItemTable->Record(index);
  const uint16_t skill = r.U16(itf::SkillId);
  out.Carries = r.U8(itf::Kind) == kSkillItemKind || skill != 0;
  if (out.Carries && SkillHasMotion(skill)) out.Skill = skill;
  return out;
}

}  // namespace

bool SkillHasMotion(uint16_t skillId) {
  const uint16_t index = IndexOfSkill(skillId);
  // The index test must come first: without a skill table the index is 0, which stops the
  // condition before SkillTable is dereferenced.
  if (index == 0 || index > SkillTable->RecordCount() || !MotionSkill) return false;
  const uint16_t motion = MotionSkill->MotionOfSkill(SkillAt(index).U16(sf::Motion2));
  return motion != 0 && motion <= MotionSkill->Count();
}

uint16_t TFightHum::UsableItemSkill(uint16_t itemId) const {
  const TItemSkill s = ItemSkillOf(itemId == 0 ? FItemId : itemId);
  if (!s.Known) return 0;
  // A skill item whose skill cannot play answers 0 here and does not fall through to the default
  // ids.
  if (s.Carries) return s.Skill;
  return FHasMoved ? 10001 : 60021;
}

uint16_t TFightHum::ItemUseSkill(uint16_t itemId) const {
  const TItemSkill s = ItemSkillOf(itemId == 0 ? FItemId : itemId);
  if (!s.Known) return 0;
  if (s.Carries) return s.Skill;
  return Kind == 1 || Kind == 2 || Kind == 9 ? 10024 : 10025;
}

// Returns the battle slot of the owner's current pet when it stands in reach to guard this
// fighter, else 0. Kind 1 looks at the local player's pet and kind 2 at that of the player with
// this CharId. It is not a pure query: finding the pet without HP clears the first status.
uint8_t TFightHum::GuardingPetSlot() {
  if (FStatus[1].Class != kGuardStatus) return 0;
  const TFighterField* field = FighterField();
  if (!field || !LocalPlayer) return 0;
  const bool own = Kind == 1;
  const TBasePlayer* owner = own         ? static_cast<const TBasePlayer*>(LocalPlayer)
                             : Kind == 2 ? PlayerInSlot(PlayerSlotById(CharId))
                                         : nullptr;
  const TFollowNpc* pet = owner ? owner->CurrentPet() : nullptr;
  if (!pet || pet->CharId == 0) return 0;
  const int32_t slot = field->PetIndexByOwner(pet->CharId, CharId);
  TFightHum* guard = slot > 0 ? field->Fighter(slot) : nullptr;
  // The slot found must really hold the current pet.
  if (!guard || guard->CharId != pet->CharId) return 0;
  if (!own && guard->Kind != 4 && guard->Kind != 24) return 0;
  if (guard->GetAttribute(attr::kHp) < 1) {
    // A fallen guard guards no more.
    FStatus[1] = {};
    return 0;
  }
  if (!IsValidBattleCell(guard->FCellX, guard->FCellY) || !IsValidBattleCell(FCellX, FCellY))
    return 0;
  const uint8_t level = guard->EffectiveSkillLevel(kGuardSkill, false);
  return field->SkillReaches(FReach, guard->FCellX, guard->FCellY, FCellX, FCellY, kGuardSkill,
                             level)
             ? uint8_t(slot)
             : 0;
}

bool TFightHum::HasGunnerBoost() const {
  if ((Kind != 4 && Kind != 24) || CharId != 12002 || !ItemTable) return false;
  return ItemTable->IsFirearm(CostumeLooks[3].ItemId) && Wears(*this, 25069, 7, 11);
}

// Maps a raw grade onto the record's range: raw 3 of divisor 5 with a cap of 10 gives 3 * 10 / 5 =
// 6. Multiplying first matters, since 3 / 5 alone would be 0. The result is at least 1.
uint8_t TFightHum::ScaledSkillLevel(int32_t raw, int32_t divisor, uint16_t skillIndex) const {
  const tables::RecordView r = SkillAt(skillIndex);
  const int32_t floor = r.U8(sf::ShortReach);
  const int32_t cap = r.U8(sf::LongReach);
  const uint16_t family = r.U16(sf::Id);
  if (divisor == 0) divisor = 1;
  int32_t level = raw * cap / divisor;
  // These two families stay at the floor until the raw grade reaches the divisor.
  if ((family == 21053 || family == 21054) && raw < divisor) level = floor;
  // In this order the cap wins if the floor lies above it, a case std::clamp does not allow.
  level = std::min(std::max(level, floor), cap);
  return uint8_t(level == 0 ? 1 : std::clamp(level, 0, 255));
}

// The bonus comes after the cap, so the result may exceed it: a cap of 10 with bonus 2 can give
// 12.
uint8_t TFightHum::ScaledSkillLevelPlus(int32_t raw, int32_t divisor, uint16_t skillIndex,
                                        int32_t bonus) const {
  const tables::RecordView r = SkillAt(skillIndex);
  const int32_t floor = r.U8(sf::ShortReach);
  const int32_t cap = r.U8(sf::LongReach);
  if (divisor == 0) divisor = 1;
  int32_t level = std::min(std::max(raw * cap / divisor, floor), cap);
  if (level == 0) level = 1;
  return uint8_t(std::clamp(level + bonus, 0, 255));
}

bool TFightHum::SkillGradeBonus(uint16_t skillId) const {
  if (!LocalPlayer) return false;
  const TPlayer& player = *LocalPlayer;
  if ((Kind == 4 || Kind == 24) && CharId == 12017 && skillId == 21000 && NpcTable) {
    const uint8_t row = Kind == 4 ? player.CurrentPetSlot : FPetRow;
    const TFollowNpc* pet = row >= 1 && row <= kMaxPetSlot ? player.Pets[row].get() : nullptr;
    const uint8_t slot = NpcTable->IndexOfSkill(12017, 21052);
    return pet && slot >= 1 && slot <= 6 && pet->InnateSkillLevels[slot] == MaxGradeOf(21052);
  }
  if (Kind == 1 && (skillId == 12707 || skillId == 13707)) {
    const uint16_t companion = skillId == 12707 ? 12711 : 13709;
    // A nonzero index also proves that SkillTable exists, which the next line relies on.
    if (IndexOfSkill(companion) == 0) return false;
    const uint16_t key = SkillTable->GetKey(companion);
    return key >= 1 && key <= 500 && player.SkillGrades[key] == MaxGradeOf(companion);
  }
  if (Kind == 1 && skillId == 14084 && SkillTable) {
    const uint16_t key = SkillTable->GetKey(14084);
    const uint8_t grade = key >= 1 && key <= 500 ? player.SkillGrades[key] : 0;
    return grade >= 2 && grade <= 4;
  }
  return false;
}

uint8_t TFightHum::SkillTargetByte(uint16_t skillId) const {
  const uint16_t index = IndexOfSkill(skillId == 0 ? FSkillId : skillId);
  return index <= 2000 ? SkillAt(index).U8(sf::TargetMode) : 0;
}

// Id 0 stands for the fighter's chosen skill. Errors thrown while the level is worked out end as
// level 0, which the grade bonus can still raise to 1. With raw set, the field-wide replacement at
// the end is skipped.
uint8_t TFightHum::EffectiveSkillLevel(uint16_t skillId, bool raw) const {
  const uint16_t id = skillId == 0 ? FSkillId : skillId;
  const uint16_t index = IndexOfSkill(id);
  const int32_t maxGrade = SkillAt(index).U8(sf::MaxGrade);
  const uint16_t family = SkillAt(index).U16(sf::Id);
  int32_t level = 0;
  try {
    if (!LocalPlayer) throw ERangeError();
    const TPlayer& player = *LocalPlayer;
    if (Kind == 1) {
      const uint8_t r = player.SkillLevel(0, id);
      const uint16_t key = player.LearnedSkillIndex(id);
      const int32_t learnt = player.SkillGrades[key];
      // The player's reported level goes first; the learnt grade stands in when that is 0.
      level = ScaledSkillLevel(r != 0 ? r : learnt, maxGrade, index);
      if (id == 12412 || id == 13412) {
        const int32_t maxHp = GetAttribute(attr::kMaxHp);
        if (maxHp == 0) throw ERangeError();
        const int32_t hp = GetAttribute(attr::kHp);
        const int64_t p = int64_t(hp) * 100 / maxHp;
        // The steps add up: 250 of 1000 HP is 25 percent and gains 3, 400 of 2000 is 20 percent
        // and gains 2, 500 of 1000 gains 1. The absolute limit of 301 counts only at a quarter or
        // less.
        if (p <= 50) {
          ++level;
          if (p <= 25) {
            ++level;
            if (hp <= 301) ++level;
          }
        }
      }
      // Halved until the learnt grade is full, so 7 becomes 3; a 1 would become 0 and is lifted
      // back to 1 below.
      if (id == 12709 && learnt < maxGrade) level >>= 1;
      if (level == 0) level = 1;
    } else if (Kind == 4 || Kind == 24 || Kind == 32) {
      uint8_t row = Kind == 4 ? player.CurrentPetSlot : FPetRow;
      if (Kind == 32) {
        const TFighterField* field = FighterField();
        const TFightHum* source = field ? field->Fighter(field->CloneOwnerIndex(FSlot)) : nullptr;
        if (!source) throw ERangeError();
        // Kind 32 has no row of its own here and uses that of the fighter it was cloned from.
        row = source->Kind == 4 ? player.CurrentPetSlot : source->FPetRow;
      }
      const TFollowNpc* pet = player.Pets[CheckedIndex(row, 1, kMaxPetSlot)].get();
      if (!pet) throw ERangeError();
      const uint8_t slot = pet->InnateSkillIndex(id);
      const int32_t slotLevel = pet->InnateSkillLevels[slot];
      const int32_t v = player.SkillLevel(row, id);
      int32_t bonus = 0;
      if (pet->CharId == 12004 && Wears(*pet, 25044, 7, 11) &&
          (family == 21036 || family == 21037 || family == 21038 || family == 21007 ||
           family == 21049))
        bonus = 2;
      if (pet->CharId == 12009 && Wears(*pet, 10081, 1, 6) && family == 21057) bonus = 1;
      const int32_t rawLevel = v != 0 ? v : slotLevel;
      level = bonus != 0 ? ScaledSkillLevelPlus(rawLevel, maxGrade, index, bonus)
                         : ScaledSkillLevel(rawLevel, maxGrade, index);
      // Replaces the level computed above, starting from the innate slot level alone; skill 21089
      // at level 1 or more adds one.
      if (pet->CharId == 12065 && family == 21083) {
        level = player.SkillLevel(row, 21089) >= 1
                    ? ScaledSkillLevelPlus(slotLevel, maxGrade, index, 1)
                    : ScaledSkillLevel(slotLevel, maxGrade, index);
      }
      if (level == 0) level = 1;
    } else {
      const tables::RecordView npc = NpcTable ? NpcTable->RecordOf(CharId) : tables::RecordView{};
      const uint8_t levelClass = npc.U8(kNpcLevelClass);
      // Class 0 takes half the maximum grade and class 2 all of it; other classes start from 0 and
      // so end at the floor. With a maximum of 10 and a cap of 20, class 0 gives 5 * 20 / 10 = 10.
      const int32_t rawLevel = levelClass == 0 ? maxGrade / 2 : levelClass == 2 ? maxGrade : 0;
      level = ScaledSkillLevel(rawLevel, maxGrade, index);
    }
  } catch (...) {
    level = 0;
  }
  try {
    // Its own try block lets a failing bonus keep the level found so far, and the bound stops 255
    // from wrapping to 0 in the returned byte.
    if (SkillGradeBonus(id) && level + 1 < 256) ++level;
  } catch (...) {
  }
  const TFighterField* field = FighterField();
  // In these field modes the computed level is discarded for a fixed 10 or 20, chosen by the
  // skill's area shape.
  if (field && !raw && (field->HoverMode() || field->HeaderFlag()))
    return SkillAt(index).U8(sf::AreaShape) == 10 ? 10 : 20;
  return uint8_t(level);
}

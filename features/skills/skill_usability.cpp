/*
 * Decides whether a skill may be used now and, for a basic action, puts the attack to perform in
 * its place. CanUseSkill builds a TUsability for one call. Its Run looks up motion and skill
 * record, goes through a branch chosen by the user's Kind, and ends with the SP and energy tests,
 * which see the id as the branch left it. The id travels by reference all the way, so a caller
 * must read it again after the call. SpecialSkillOf and the partner weapon tests also work alone.
 */
#include "features/skills/skill_usability.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "actors/follow_npc.h"
#include "battle/field/field_fighters.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/motion_skill.h"
#include "data/attribute_codes.h"
#include "data/form_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/constant_tables.h"

namespace {

namespace sf = tables::skill_field;
namespace itf = tables::item_field;
namespace nf = tables::npc_field;

// Codes with no text here, kSkillUsable and kSkillNone among them, give an empty view, which
// CanUseSkill takes as nothing to show.
std::string_view TextOf(uint8_t code) {
  switch (code) {
    case kSkillWrongWeapon:
      return "Incompatible weapon";
    case kSkillLowSp:
      return "Insufficient SP";
    case kSkillLowEnergy:
      return "Not enough energy";
    case kSkillNeedsForm:
      return "Transform to use it";
    case kSkillInUse:
      return "Skill is used";
    case kSkillInvisible:
      return "Invisible can't use";
    case kSkillNeedsStr:
      return "STR must be higher than INT by 100 to use this skill";
    case kSkillNeedsInt:
      return "INT must be higher than STR by 100 pts to use this skill";
    case kSkillUnknown:
      return "Wrong EXCEL file";
    case kSkillNoMotion:
      return "Skill file doesn't exist";
    case kSkillRefused:
      return "Can't use this";
    default:
      return {};
  }
}

// Ties a partner NPC to the item ids that count as its own weapons and to the one skill bound to
// them.
struct TPartnerWeapons {
  uint32_t Npc;
  std::array<uint16_t, 2> Weapons;  // 0: no second weapon
  uint16_t Skill;
};

constexpr TPartnerWeapons kPartnerWeapons[] = {
    {40519, {20059, 20061}, 21102}, {40520, {10064, 10069}, 21106}, {40522, {14076, 14080}, 21110},
    {40525, {12045, 12047}, 21114}, {40527, {12046, 12048}, 21118}, {40529, {15057, 15058}, 21122},
    {40530, {11080, 11083}, 21126}, {40531, {11081, 11084}, 21130}, {40532, {20062, 20063}, 21134},
    {40534, {20064, 0}, 21141},     {40535, {10070, 0}, 21145},
};

// The zero test keeps an empty hand from matching the 0 that fills the second place of a
// one-weapon row such as {20064, 0}.
bool Lists(const TPartnerWeapons& row, uint16_t item) {
  return item != 0 && (row.Weapons[0] == item || row.Weapons[1] == item);
}

int32_t Attr(const THuman& h, int32_t index) {
  return h.GetAttribute(index);
}

// Attributes are signed 32-bit but the SP tests take 16 bits: 70000 becomes 65535 instead of
// wrapping to 4464, and -5 becomes 0.
uint16_t Clamp16(int32_t v) {
  return uint16_t(std::clamp<int32_t>(v, 0, 65535));
}

// The weapon worn: kind and parameter bytes of its record, or none.
struct TWeapon {
  uint16_t Id = 0;
  // Row in ItemTable; 0 for bare hands and also for an item the table lacks.
  uint16_t Index = 0;
  uint8_t Kind = 0;
  uint8_t Parameter = 0;
};

// False when a weapon is worn that the item table lacks or that does not
// sit where weapons sit.
bool ReadWeapon(uint16_t id, TWeapon& w) {
  w = {};
  w.Id = id;
  // Bare hands are a success with every field 0, so callers need no case of their own for them.
  if (id == 0) return true;
  w.Index = ItemTable ? ItemTable->IndexOf(id) : 0;
  if (w.Index == 0) return false;
  const tables::RecordView r = ItemTable->Record(w.Index);
  const uint8_t position = r.U8(itf::EquipPos);
  if (position != 3 && position != 15) return false;
  w.Kind = r.U8(itf::Kind);
  w.Parameter = r.U8(itf::Rank);
  return true;
}

// The class a weapon fights as for the motion test: its kind byte.
uint8_t TestClass(const TWeapon& w) {
  // A parameter of 0 counts as bare hands: kind 5 gives class 0 with parameter 0, and class 5 with
  // parameter 1.
  return w.Id == 0 || w.Parameter == 0 ? 0 : w.Kind;
}

// The class a basic action turns into an attack by.
uint8_t AttackClass(const TWeapon& w) {
  // Same bare-hands rule as TestClass, but a real weapon's kind goes through ItemKindForSkill
  // first, so the two classes are not interchangeable.
  return w.Id == 0 || w.Parameter == 0 ? 0 : ItemKindForSkill(w.Id, w.Kind);
}

uint16_t MotionIndexOf(uint16_t motionId) {
  return MotionSkill ? MotionSkill->MotionOfSkill(motionId) : 0;
}

bool Invisible(const TFightHum& f) {
  return f.FStatus2.Class[7] == 53;
}

// State of one check. id_ refers to the caller's variable, so Refuse and the branches write
// straight into it, and the object must not outlive that variable.
class TUsability {
 public:
  TUsability(const THuman& user, uint16_t& id, uint8_t energy)
      : user_(user), id_(id), energy_(energy) {}

  uint8_t Run() {
    if (id_ == 0) return Refuse(kSkillNone);
    const uint16_t motion = Record(id_).U16(sf::Motion2);
    const uint16_t motionIndex = MotionIndexOf(motion);
    // This test comes before the skill table's, so an id that fails both is reported as
    // kSkillNoMotion.
    if (motionIndex == 0 || !MotionSkill || motionIndex > MotionSkill->Count())
      return Refuse(kSkillNoMotion);
    const uint16_t index = SkillTable ? SkillTable->IndexOf(id_) : 0;
    if (index == 0 || index > SkillTable->RecordCount()) return Refuse(kSkillUnknown);
    const uint8_t targetKind = Record(id_).U8(sf::ActionKind);
    // These action kinds leave before the branches and CommonTests: no weapon, SP or energy is
    // tested and the id stays as it came.
    if (targetKind == 10 || targetKind == 11 || targetKind == 12) return kSkillUsable;
    uint8_t code = kSkillUsable;
    switch (user_.Kind) {
      case 1:
      case 2:
      case 9:
        code = PlayerBranch(motionIndex);
        break;
      case 4:
      case 24:
        code = PetBranch(motionIndex);
        break;
      default:
        break;
    }
    // Usable from a branch is not yet the answer. CommonTests reads id_ afresh, so a basic action
    // that became another skill is tested for that skill's SP and energy.
    if (code != kSkillUsable) return code;
    return CommonTests();
  }

 private:
  tables::RecordView Record(uint16_t id) const {
    return SkillTable ? SkillTable->Record(SkillTable->IndexOf(id)) : tables::RecordView{};
  }

  // Every refusal in this class returns through here. One that returned its code directly would
  // leave the id set.
  uint8_t Refuse(uint8_t code) {
    id_ = 0;
    return code;
  }

  // The order of tests decides the result: STR and INT, weapon record, known level, then
  // weapon-class skills, and last the basic action, which is replaced by an attack.
  uint8_t PlayerBranch(uint16_t motionIndex) {
    if (!LocalPlayer) return Refuse(kSkillRefused);
    const TPlayer& local = *LocalPlayer;
    const int32_t str = Attr(user_, attr::kStr), intel = Attr(user_, attr::kInt);
    // With INT 150, STR 250 passes and 249 is refused. As this stands before the level test below,
    // a skill with a level must meet it too.
    if ((id_ == 12412 || id_ == 13412) && str < intel + 100) return Refuse(kSkillNeedsStr);
    if ((id_ == 12712 || id_ == 13710) && intel < str + 100) return Refuse(kSkillNeedsInt);
    TWeapon w;
    const uint16_t worn =
        user_.HasFullFigure(1) ? user_.CostumeLooks[5].ItemId : user_.EquipLooks[3].ItemId;
    if (!ReadWeapon(worn, w)) return Refuse(kSkillRefused);
    // A skill with a level passes here without the weapon motion test; only level 0 ids go on to
    // the cases below.
    if (local.SkillLevel(0, id_) != 0) return kSkillUsable;
    const uint16_t form = user_.TransformNpcId;
    if (Record(id_).U8(sf::WeaponClass) != 0) {
      if (form != 0) return Refuse(kSkillRefused);
      const uint16_t key = SkillTable->GetKey(id_);
      // The key indexes SkillGrades, so its range 1..500 is tested before the read.
      if (key == 0 || key > 500 || local.SkillGrades[key] == 0) return Refuse(kSkillRefused);
      uint16_t motion = motionIndex;
      if (id_ == kCommandSkillPlaceholder) {
        const uint8_t code = CommandCode(local.BodyType, 0);
        // The command table's third word is the item the command needs.
        if (local.EquipLooks[2].ItemId != HomeMapTable.At(code)[2]) return Refuse(kSkillRefused);
        // The placeholder borrows the motion of the class command's skill. id_ itself stays the
        // placeholder, which CommonTests needs to recognise it.
        motion = MotionIndexOf(Record(CommandSkillId(local.BodyType, 0)).U16(sf::Motion2));
      }
      if (!HasWeaponMotion(TestClass(w), motion)) return Refuse(kSkillWrongWeapon);
      return kSkillUsable;
    }
    if (form == 0) {
      id_ = DefaultSkillOfItemKind(AttackClass(w), 0, 0, 0);
      return kSkillUsable;
    }
    const tables::RecordView npc = NpcTable ? NpcTable->RecordOf(form) : tables::RecordView{};
    if (!npc.Data) return Refuse(kSkillRefused);
    // A form's fixed attack goes before both its weapon and its innate attack.
    if (const uint16_t fixed = npc.U16(nf::FixedAttackSkill)) {
      id_ = fixed;
      return kSkillUsable;
    }
    // Forms 0 and 2 attack by the weapon worn and form 1 by its innate kind; any other value keeps
    // the id and still answers usable.
    switch (npc.U8(nf::PartnerForm)) {
      case 0:
      case 2:
        id_ = DefaultSkillOfItemKind(AttackClass(w), 1, 0, 0);
        break;
      case 1:
        InnateAttack(npc.U8(nf::InnateAttackKind));
        break;
      default:
        break;
    }
    return kSkillUsable;
  }

  void InnateAttack(uint8_t kind) {
    if (kind == 0) id_ = 10023;
    if (kind == 1 || kind == 2) id_ = 10010;
  }

  uint8_t PetBranch(uint16_t motionIndex) {
    const tables::RecordView npc =
        NpcTable ? NpcTable->RecordOf(user_.CharId) : tables::RecordView{};
    if (!npc.Data || !LocalPlayer) return Refuse(kSkillRefused);
    const TPlayer& local = *LocalPlayer;
    // Kind 4 takes the current pet's slot whatever its CharId; kind 24 is found by CharId. A slot
    // outside 1..kMaxPetSlot ends as a null pet and is refused.
    const uint8_t slot =
        user_.Kind == 4 ? local.CurrentPetSlot : local.PetSlotById(uint32_t(user_.CharId));
    const TFollowNpc* pet = slot >= 1 && slot <= kMaxPetSlot ? local.Pets[slot].get() : nullptr;
    if (!pet) return Refuse(kSkillRefused);
    uint16_t worn = 0;
    if (!user_.HasFullFigure(1)) {
      worn = pet->EquipLooks[3].ItemId;
    } else {
      // In full figure the costume weapon counts first. The held one stands in only when the
      // costume place is empty and the item is 20058 on 12061 or one of the NPC's own, as 20064 is
      // for 40534. Otherwise worn stays 0, bare hands.
      worn = pet->CostumeLooks[5].ItemId;
      const uint16_t held = pet->EquipLooks[3].ItemId;
      if (worn == 0 && user_.CharId == 12061 && held == 20058) worn = held;
      if (worn == 0 && IsPartnerWeaponItem(uint32_t(user_.CharId), held)) worn = held;
    }
    TWeapon w;
    if (!ReadWeapon(worn, w)) return Refuse(kSkillRefused);
    const uint8_t style = npc.U8(nf::PartnerForm);
    // Styles 0, 2 and 8 fight with a weapon and style 1 by its innate attack; the rest leave at
    // once with the id unchanged.
    const bool armed = style == 0 || style == 2 || style == 8;
    if (!armed && style != 1) return kSkillUsable;
    if (local.SkillLevel(slot, id_) != 0) return kSkillUsable;
    if (Record(id_).U8(sf::WeaponClass) == 0) {
      if (const uint16_t fixed = npc.U16(nf::FixedAttackSkill)) {
        id_ = fixed;
      } else if (armed) {
        id_ = DefaultSkillOfItemKind(AttackClass(w), 1, uint32_t(user_.CharId),
                                     user_.EquipLooks[3].ItemId);
      } else {
        InnateAttack(npc.U8(nf::InnateAttackKind));
      }
      return kSkillUsable;
    }
    // The record's six skills are 16-bit words in a row: i = 3 reads at Skills + 4 and pairs with
    // InnateSkillLevels[3], which must be above 0.
    bool innate = false;
    for (uint8_t i = 1; i <= 6 && !innate; ++i)
      innate = npc.U16(uint32_t(nf::Skills + 2 * (i - 1))) == id_ && pet->InnateSkillLevels[i] > 0;
    if (!innate) return Refuse(kSkillRefused);
    if (!armed) return kSkillUsable;
    if (id_ == 21090 && w.Id != 20058) return Refuse(kSkillWrongWeapon);
    if (!PartnerSkillWeaponOk(npc.U16(nf::Id), id_, w.Index)) return Refuse(kSkillWrongWeapon);
    if (!HasWeaponMotion(TestClass(w), motionIndex)) return Refuse(kSkillWrongWeapon);
    return kSkillUsable;
  }

  uint8_t CommonTests() {
    const uint16_t sp = Clamp16(Attr(user_, attr::kSp));
    const uint16_t maxSp = Clamp16(Attr(user_, attr::kMaxSp));
    if (id_ == kCommandSkillPlaceholder) {
      // The placeholder is tested for the SP of the class command's skill, and returns before the
      // energy test.
      const uint16_t command = LocalPlayer ? CommandSkillId(LocalPlayer->BodyType, 0) : 0;
      return HasSkillSp(sp, command, maxSp) ? kSkillUsable : Refuse(kSkillLowSp);
    }
    const TFieldFighters* field = FightFieldFighters();
    const TFightHum* commanded = field ? field->CommandedFighter() : nullptr;
    if (id_ == 21018) {
      // Battle skills: outside a battle nothing stands to be cloned.
      if (!commanded) return Refuse(kSkillRefused);
      if (field->CountSameFighter(field->CommandedSlot) > 1 ||
          field->CountSide(commanded->FSide) >= 50)
        return Refuse(kSkillInUse);
      if (Invisible(*commanded)) return Refuse(kSkillInvisible);
      return kSkillUsable;
    }
    if (id_ == 21015) {
      if (!commanded) return Refuse(kSkillRefused);
      return Invisible(*commanded) ? Refuse(kSkillInUse) : kSkillUsable;
    }
    if (!MeetsSkillRequirement(energy_, id_)) return Refuse(kSkillLowEnergy);
    if (!HasSkillSp(sp, id_, maxSp)) return Refuse(kSkillLowSp);
    // Without a commanded fighter, as outside a battle, these two skills are refused for 12052
    // even when SP and energy suffice.
    if (user_.CharId == 12052 && (id_ == 21079 || id_ == 21080) &&
        !(commanded && commanded->TransformState != 0))
      return Refuse(kSkillNeedsForm);
    return kSkillUsable;
  }

  const THuman& user_;
  uint16_t& id_;
  uint8_t energy_;
};

}  // namespace

bool IsPartnerWeaponItem(uint32_t npcId, uint16_t itemId) {
  for (const TPartnerWeapons& row : kPartnerWeapons)
    if (row.Npc == npcId) return Lists(row, itemId);
  return false;
}

// NPCs without a row pass at once. For the others the row is found by skill: 40519 using 21102
// passes with item 20061, while weapon index 0 gives item 0, which no row lists.
bool PartnerSkillWeaponOk(uint32_t npcId, uint16_t skillId, uint16_t weaponIndex) {
  const bool listedNpc = std::any_of(std::begin(kPartnerWeapons), std::end(kPartnerWeapons),
                                     [&](const TPartnerWeapons& r) { return r.Npc == npcId; });
  if (!listedNpc) return true;
  for (const TPartnerWeapons& row : kPartnerWeapons) {
    if (row.Skill != skillId) continue;
    const uint16_t item =
        weaponIndex != 0 && ItemTable ? ItemTable->Record(weaponIndex).U16(itf::Id) : 0;
    return Lists(row, item);
  }
  return true;
}

uint8_t CanUseSkill(const THuman& user, uint16_t& skillId, uint8_t energy, bool showMessage) {
  uint8_t code = kSkillUsable;
  const auto tell = [&] {
    const std::string_view text = TextOf(code);
    if (showMessage && !text.empty()) ShowTimedMessage(text, 1500);
  };
  try {
    code = TUsability(user, skillId, energy).Run();
  } catch (...) {
    tell();
    throw;
  }
  tell();
  return code;
}

// A player has one candidate skill, chosen by the type attribute; a pet or partner has the first
// fitting innate one. Any exception is answered with 0, the same as having none.
uint16_t SpecialSkillOf(const THuman& user) {
  try {
    if (!SkillTable || !LocalPlayer) return 0;
    const TPlayer& local = *LocalPlayer;
    if (user.Kind == 1) {
      const int32_t type = user.GetAttribute(attr::kType);
      const uint16_t skill = type == 2 ? 12201 : type == 3 ? 13201 : 0;
      if (skill == 0) return 0;
      const uint16_t key = SkillTable->GetKey(skill);
      return key != 0 && key <= 500 && local.SkillGrades[key] > 0 ? skill : 0;
    }
    if (user.Kind != 4 && user.Kind != 24) return 0;
    const tables::RecordView npc =
        NpcTable ? NpcTable->RecordOf(user.CharId) : tables::RecordView{};
    const uint8_t slot =
        user.Kind == 4 ? local.CurrentPetSlot : local.PetSlotById(uint32_t(user.CharId));
    if (!npc.Data || slot == 0 || slot > kMaxPetSlot || !local.Pets[slot]) return 0;
    for (uint8_t i = 1; i <= 6; ++i) {
      const uint16_t skill = npc.U16(uint32_t(nf::Skills + 2 * (i - 1)));
      // Empty places and unknown skills are passed over without ending the search, so when several
      // skills fit, the lowest place wins.
      if (skill == 0 || SkillTable->IndexOf(skill) == 0) continue;
      if (SkillTable->RecordOf(skill).U16(sf::Requirement) == 0) continue;
      if (local.Pets[slot]->InnateSkillLevels[i] > 0) return skill;
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

// Attributes by index: the one vocabulary through which messages, battles,
// windows and formulas read and write an actor's values.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "actors/actor_context.h"
#include "actors/attribute_links.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/actor_kinds.h"
#include "data/calculator.h"
#include "data/form_rules.h"
#include "data/formula_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

namespace idx {
constexpr int32_t Hp = 25, Sp = 26, Int = 27, Str = 28, Con = 29, Agi = 30, Job = 31, Wis = 33,
                  Level = 35, Exp = 36, StatPoints = 38, EffectiveLevel = 40, Atk = 41, Spd = 45,
                  HpGrowth = 48, SpGrowth = 49, DefExtra = 51, MatkExtra = 52, MdefExtra = 53,
                  SpdExtra = 54, MaxHpExtra = 55, AtkExtra = 57, Follower64 = 64, Lives = 65,
                  Attr66 = 66, Attr69 = 69, SkillLevel = 110, SkillPoints = 111, MaxHp = 205,
                  MaxSp = 206, MaxHpBonus = 207, MaxSpBonus = 208, AtkBonus = 210, DefBonus = 211,
                  SpdBonus = 214, MatkBonus = 215, MdefBonus = 216;
}  // namespace idx

constexpr uint16_t kSpeedSkillA = 14020, kSpeedSkillB = 14025, kGrowthSkill = 14048;
constexpr int32_t kMaxSkillSlot = 500, kMaxInnateSlot = 6;

void CheckIndex(int32_t index) {
  if (index < 0 || index > 255) throw ERangeError();
}

enum class Width { U8, U16, I32 };

// Raises ERangeError instead of cutting the value to the width. The parameter has 64 bits so that
// callers can add two 32-bit numbers and have the true sum checked.
int32_t Fit(int64_t value, Width width) {
  switch (width) {
    case Width::U8:
      if (value < 0 || value > 0xFF) throw ERangeError();
      break;
    case Width::U16:
      if (value < 0 || value > 0xFFFF) throw ERangeError();
      break;
    case Width::I32:
      if (value < std::numeric_limits<int32_t>::min() ||
          value > std::numeric_limits<int32_t>::max())
        throw ERangeError();
      break;
  }
  return int32_t(value);
}

// The width of the fields a plain clamped store writes.
bool ClampedStoreWidth(int32_t index, Width& width) {
  switch (index) {
    case 24:
    case 31:
    case 39:
    case 62:
    case 67:
    case 68:
    case 102:
      width = Width::U8;
      return true;
    case 27:
    case 28:
    case 29:
    case 30:
    case 37:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
      width = Width::U16;
      return true;
    default:
      return false;
  }
}

// Cuts a Big5 text to at most n bytes without splitting a character.
std::string CutBig5(const std::string& text, size_t n) {
  // A byte 0x81..0xFE with another byte after it counts as one two-byte character. With n = 4,
  // three ASCII letters followed by such a character are cut to 3 bytes, because the pair would
  // end at 5. A lead byte at the very end of the text counts as a single byte.
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = uint8_t(text[i]);
    const size_t step = lead >= 0x81 && lead <= 0xFE && i + 1 < text.size() ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return text.substr(0, i);
}

// Without a loaded table the formulas run on a default-constructed one, so callers need no null
// test. It is static because a reference to it is returned.
const TFormula& Formula() {
  static const TFormula empty;
  return FormulaTable ? *FormulaTable : empty;
}

TCalculator Calc() {
  return Calculator ? *Calculator : TCalculator();
}

// The local player's level of a skill, 0 when it is outside 0..the skill's
// maximum level (or the skill or its slot is unknown).
int32_t LocalSkillLevel(uint16_t skillId) {
  const TSkillBook* skills = LocalSkills();
  if (!skills || !SkillTable) return 0;
  const uint16_t slot = SkillTable->GetKey(skillId);
  if (slot < 1 || slot > kMaxSkillSlot) return 0;
  const int32_t level = skills->SkillGrades[slot];
  const int32_t maxLevel = SkillTable->RecordOf(skillId).U8(tables::skill_field::MaxGrade);
  // A level above the maximum reads as 0, not as the maximum; UntrainableGrowth, which wants the
  // capped level, uses LocalSkillGrade with std::min instead.
  return level <= maxLevel ? level : 0;
}

// The local player's stored level of a skill, whatever its maximum.
int32_t LocalSkillGrade(uint16_t skillId) {
  const TSkillBook* skills = LocalSkills();
  if (!skills || !SkillTable) return 0;
  const uint16_t slot = SkillTable->GetKey(skillId);
  return slot >= 1 && slot <= kMaxSkillSlot ? skills->SkillGrades[slot] : 0;
}

int32_t MaxLevelOfSkill(uint16_t skillId) {
  return SkillTable ? SkillTable->RecordOf(skillId).U8(tables::skill_field::MaxGrade) : 0;
}

// Compares addresses, not ids: a copy or display figure with the player's CharId does not count.
// Pet slots start at 1.
bool IsLocalOrItsPet(const THuman& h) {
  const TBasePlayer* local = LocalActor();
  if (!local) return false;
  if (&h == local) return true;
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot)
    if (local->Pets[size_t(slot)].get() == &h) return true;
  return false;
}

// The level-up sound, then the voice clip unless muted.
void PlayLevelUp(const THuman& h, const std::string& voice) {
  if (links::Ask(AttributeLinks().SoundEffectsOn, false)) PlaySoundByName("sound\\wav0150.wav");
  // LevelUpSilent and VoiceMuted hold back only the voice; the sound above depends on the
  // SoundEffectsOn link alone, which counts as off while unset.
  if (h.LevelUpSilent != 0 || voice.empty() || h.VoiceMuted != 0) return;
  if (VoiceExists(voice + ".ogg")) PlaySoundByName(voice + ".ogg");
}

// Keeps the last two digits and pads with a zero: 7 gives "07", 123 gives "23".
std::string TwoDigits(uint32_t v) {
  std::string s = std::to_string(v % 100);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

TAttributeLinks& AttributeLinks() {
  static TAttributeLinks links;
  return links;
}

int32_t THuman::StoredAttribute(int32_t index) const {
  CheckIndex(index);
  return attributes_[size_t(index)];
}

void THuman::StoreAttribute(int32_t index, int32_t value) {
  CheckIndex(index);
  attributes_[size_t(index)] = value;
}

// Unlike the other readers by index, this one does not raise for an index outside 0..255; the
// range test also keeps index - 210 within the six entries of seconds_.
int32_t THuman::GetSecondValue(int32_t index) const {
  if (index < 210 || index > 215) return 0;
  return seconds_[size_t(index - 210)];
}

uint32_t THuman::GetUnsignedAttribute(int32_t index) const {
  return index == idx::Exp ? uint32_t(attributes_[idx::Exp]) : 0;
}

uint16_t THuman::NpcId() const {
  // Record index 0 stands for "no record", so it is answered before the table is asked.
  if (!NpcTable || NpcRecordIndex == 0) return 0;
  return NpcTable->Record(NpcRecordIndex).U16(tables::npc_field::Id);
}

// Answers in three ways: plain fields as stored, 41..45 computed afresh on each call from stats,
// bonuses and level, and 0 for the rest. Bonuses and extras such as 210 or 57 therefore read 0
// here, and code that needs them must use StoredAttribute.
int32_t THuman::GetAttribute(int32_t index) const {
  CheckIndex(index);
  const auto field = [&](int32_t i) { return attributes_[size_t(i)]; };
  switch (index) {
    case idx::EffectiveLevel:
      return EffectiveLevel(field(idx::Level), IsValue7To10(field(idx::Job)) ? 1 : 0);
    case idx::Exp:
      // The unsigned field in its 32 bits; GetUnsignedAttribute reads it as
      // a number.
      return field(idx::Exp);
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
      break;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case idx::Wis:  // the formulas' specialisation test reads WIS here
    case 35:
    case 37:
    case 38:
    case 39:
    case 62:
    case 63:
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
    case 102:
    case 205:
    case 206:
      // A negative number can get into these fields through StoreAttribute, which checks nothing
      // but the index; it raises here, on reading.
      if (field(index) < 0) throw ERangeError();
      return field(index);
    default:
      return 0;
  }

  // The derived values: stat, bonus and extra of each, the job that
  // specialises in it with its factor, and its coefficient group.
  struct Derived {
    int32_t Stat, Bonus, Extra, Job;
    double Factor;
    uint16_t Group;
  };
  static constexpr Derived kDerived[] = {
      {idx::Str, idx::AtkBonus, idx::AtkExtra, 7, 0.1, TFormula::AtkFactors},
      {idx::Con, idx::DefBonus, idx::DefExtra, 8, 0.05, TFormula::DefFactors},
      {idx::Int, idx::MatkBonus, idx::MatkExtra, 9, 0.1, TFormula::MatkFactors},
      {idx::Wis, idx::MdefBonus, idx::MdefExtra, 8, 0.05, TFormula::MdefFactors},
      {idx::Agi, idx::SpdBonus, idx::SpdExtra, 10, 0.1, TFormula::SpdFactors},
  };
  // The row is found by position, so kDerived must stay in the order of indices 41..45. The same k
  // also picks the entry of the skill book's ExtraPoints.
  const size_t k = size_t(index - idx::Atk);
  const Derived& d = kDerived[k];
  const TFormula& f = Formula();
  // This calls GetAttribute again, but index 40 returns straight from the switch, so the recursion
  // ends there.
  const double level = GetAttribute(idx::EffectiveLevel);
  // Each group holds three coefficients: the stat's at Group, the level's at Group + 8 and the
  // bonus's at Group + 16. Base takes in level and stat only, because the specialisation factor
  // below applies to these and not to bonus or extra.
  const double base = level * f.Double(uint16_t(d.Group + 8)) + field(d.Stat) * f.Double(d.Group);
  double sum = base + field(d.Bonus) * f.Double(uint16_t(d.Group + 16)) + field(d.Extra);
  const TSkillBook* local = Kind == 1 ? LocalSkills() : nullptr;
  if (local) sum += local->ExtraPoints[k];
  if (index == idx::Spd && Kind != 4) {
    // The caps limit the two skills to 18 and 33 points, 51 together.
    sum += 2 * std::min(LocalSkillLevel(kSpeedSkillA), 9);
    sum += 3 * std::min(LocalSkillLevel(kSpeedSkillB), 11);
  }
  const double factor = field(idx::Job) == d.Job && Calc().IsJobSpecialised(*this) ? d.Factor : 0.0;
  // The two parts are rounded separately, which can differ by one from rounding the total: a sum
  // of 120.4 and a base of 104 with factor 0.1 give 120 + 10 = 130, while 130.8 would round to
  // 131. The addition is done in 64 bits so that the test below sees an overflow.
  const int64_t result = int64_t(RoundHalfUp(sum)) + RoundHalfUp(base * factor);
  if (result < 0 || result > std::numeric_limits<int32_t>::max()) throw ERangeError();
  return int32_t(result);
}

void THuman::SetUnsignedAttribute(int32_t index, uint32_t value, int32_t) {
  // Keeps the 32 bits as they are: 3000000000 is stored as -1294967296, and GetUnsignedAttribute
  // turns it back into 3000000000. Any other index is ignored without an error.
  if (index == idx::Exp) attributes_[idx::Exp] = int32_t(value);
}

namespace {

// The growth bonus of the local player's untrainable pets: the player's
// level of the growth skill.
int32_t UntrainableGrowth(const THuman& h, const THuman* local) {
  // The bonus needs a companion kind, the local player as owner and an NPC the table calls
  // untrainable; every other figure gets 0, which leaves the maximum formulas unchanged.
  if (actor_kind::IsCompanion(h.Kind) && local && h.OwnerId == local->CharId && NpcTable &&
      NpcTable->IsUntrainable(h.NpcId()))
    return std::min(LocalSkillGrade(kGrowthSkill), MaxLevelOfSkill(kGrowthSkill));
  return 0;
}

// SP within 0..MaxSP, but a value beyond 16 bits keeps 0xFFFF.
int32_t StoredSp(int32_t value, int32_t maxSp) {
  // With a maximum of 500, a value of 600 becomes 500 but 70000 becomes 65535.
  if (value < 0) return 0;
  if (value > 0xFFFF) return 0xFFFF;  // even above the maximum
  return std::min(value, maxSp);
}

// Lives within 0..5; out of battle the change is told.
int32_t StoredLives(const std::string& name, int32_t old, int32_t value, const THuman* local) {
  // The message tells the change after clamping: from 2 lives, a value of 9 stores 5 and reports 3
  // added. The cut to 30 bytes is made before the number is appended, so a long name cannot cost
  // digits.
  const int32_t lives = std::clamp(value, 0, 5);
  if (!local || local->BattleState == 0) {
    const bool drops = old > lives;
    const std::string text = CutBig5(name + (drops ? " Lives drops " : " Lives adds  "), 30) +
                             std::to_string(drops ? old - lives : lives - old);
    ShowTimedMessage(text, 2000);
  }
  return lives;
}

}  // namespace

// Works in two stages: the fields of ClampedStoreWidth are checked, stored and done, and the
// switch handles those with side effects. Inputs of the HP and SP maximums are written first and
// the maximum is recomputed after, since the refresh lambdas read the stored fields. Depending on
// the index, a value out of range raises, is clamped or is ignored.
void THuman::SetAttribute(int32_t index, int32_t value, int32_t second) {
  CheckIndex(index);
  TAttributeLinks& links = AttributeLinks();
  auto& a = attributes_;

  const THuman* local = LocalHuman();
  const int32_t growth = UntrainableGrowth(*this, local);
  const auto refreshMaxSp = [&](int32_t level) {
    // Half the growth bonus, rounded down, counts as extra WIS in the formula only (growth 5 adds
    // 2); the stored stat does not change. The current SP is not touched here, unlike in the MaxSp
    // case below.
    const int32_t wis = Fit(int64_t(a[idx::Wis]) + growth / 2, Width::U16);
    a[idx::MaxSp] =
        Fit(Calc().MaxSpOf(level, uint16_t(wis), a[idx::MaxSpBonus], uint16_t(a[idx::SpGrowth])),
            Width::U16);
  };
  const auto refreshMaxHp = [&](int32_t level) {
    const int32_t con = Fit(int64_t(a[idx::Con]) + growth / 2, Width::U16);
    a[idx::MaxHp] = Calc().MaxHpOf(level, uint16_t(con), a[idx::MaxHpBonus],
                                   uint16_t(a[idx::HpGrowth]), a[idx::MaxHpExtra], this);
  };
  // Taken before the switch writes anything, so the Level case cannot use it and computes its own.
  const int32_t level = EffectiveLevel(a[idx::Level], IsValue7To10(a[idx::Job]) ? 1 : 0);

  Width width;
  if (ClampedStoreWidth(index, width)) {
    // Fit runs before the assignment, so a value that does not fit raises and leaves the old one
    // in place.
    a[size_t(index)] = Fit(value, width);
    if (index >= idx::Int && index <= idx::Agi && links::Ask(links.AttrRegressShown, false))
      links::Call(links.RefreshAttrRegress);
    return;
  }

  switch (index) {
    case idx::Hp:
    case idx::Sp:
      // A change of HP or SP cancels the pending automatic use only when it concerns the local
      // player or one of its pets.
      if (TSkillBook* skills = IsLocalOrItsPet(*this) ? LocalSkills() : nullptr)
        skills->AutoUsePending = 0;
      // The inner std::max matters because std::clamp requires an upper bound not below the lower
      // one, and the stored maximum is a signed number.
      if (index == idx::Hp)
        a[idx::Hp] = std::clamp(value, 0, std::max(a[idx::MaxHp], 0));
      else
        a[idx::Sp] = StoredSp(value, a[idx::MaxSp]);
      break;
    case idx::Wis:
    case idx::SpGrowth:
      a[size_t(index)] = Fit(value, Width::U16);
      refreshMaxSp(level);
      break;
    case idx::MaxSpBonus:
      a[size_t(index)] = value;
      refreshMaxSp(level);
      break;
    case idx::HpGrowth:
      a[size_t(index)] = Fit(value, Width::U16);
      refreshMaxHp(level);
      break;
    case idx::MaxHpExtra:
    case idx::MaxHpBonus:
      a[size_t(index)] = value;
      refreshMaxHp(level);
      break;
    case idx::Level: {
      a[idx::Level] = Fit(value, Width::U8);
      if (this == local) {
        if (!links::Ask(links.StatusInfoShown, false)) links::Call(links.SetNewLevelMark);
        links::Call(links.ClearPendingPoints);
      }
      // Must follow the store above: for a job of 7 to 10 going from level 49 to 50, the earlier
      // constant still holds 169 while this gives 170.
      const int32_t newLevel = EffectiveLevel(a[idx::Level], IsValue7To10(a[idx::Job]) ? 1 : 0);
      refreshMaxHp(newLevel);
      refreshMaxSp(newLevel);
      break;
    }
    case idx::Exp:
      // Numbers above 2147483647 arrive here as negative and raise; they have to come through
      // SetUnsignedAttribute.
      if (value < 0) throw ERangeError();
      a[idx::Exp] = value;
      break;
    case idx::StatPoints: {
      const int32_t stored = Fit(value, Width::U16);
      // More points than before switch the flash on and zero switches it off; going from 5 to 3
      // leaves it as it is. The comparison needs the old value, so it comes before the store.
      if (stored > a[idx::StatPoints]) links::Call(links.SetFirstButtonFlash, true);
      a[idx::StatPoints] = stored;
      if (stored == 0) links::Call(links.SetFirstButtonFlash, false);
      break;
    }
    case idx::DefExtra:
    case idx::MatkExtra:
    case idx::MdefExtra:
    case idx::SpdExtra:
    case idx::AtkExtra:
    case 63:
    // Index 216 lies past the six entries of seconds_, so this bonus stores no second value and
    // cannot join the cases of the other bonuses below.
    case idx::MdefBonus:
      a[size_t(index)] = value;
      break;
    case idx::Follower64:
      // Other kinds ignore the call without an error. GetAttribute answers 0 for 64, so the value
      // is read back through StoredAttribute.
      if (Kind == 4 || Kind == 24) a[idx::Follower64] = Fit(value, Width::U8);
      break;
    case idx::Lives:
      a[idx::Lives] = StoredLives(Name, a[idx::Lives], value, local);
      break;
    case idx::Attr66:
      a[idx::Attr66] = std::clamp(value, 0, 200);
      break;
    case idx::Attr69:
      a[idx::Attr69] = std::clamp(value, 0, 1'990'541);
      break;
    case idx::SkillLevel:
      // For 110 and 111 the second argument carries the skill id and value the level or points.
      // Both are checked here, so SetSkillLevel can narrow the level to a byte without loss.
      SetSkillLevel(uint16_t(Fit(second, Width::U16)), Fit(value, Width::U8));
      break;
    case idx::SkillPoints: {
      const auto skillId = uint16_t(Fit(second, Width::U16));
      if (Kind == 1) {
        const uint16_t slot = SkillTable ? SkillTable->GetKey(skillId) : 0;
        // A slot beyond the array raises, while slot 0, an unknown skill, is ignored; the range
        // test has to come before SkillExps is indexed.
        if (slot > kMaxSkillSlot) throw ERangeError();
        if (slot == 0) break;
        if (auto* player = dynamic_cast<TSkillBook*>(this)) player->SkillExps[slot] = value;
      } else if (Kind == 4 || Kind == 24) {
        const uint8_t slot = NpcTable ? NpcTable->IndexOfSkill(NpcId(), skillId) : 0;
        if (slot > kMaxInnateSlot) throw ERangeError();
        if (slot != 0) InnateSkillPoints[slot] = value;
      }
      break;
    }
    case idx::MaxHp:
      // Value and second are added in 64 bits: 2000000000 twice raises instead of wrapping to a
      // negative maximum.
      a[idx::MaxHp] = Fit(int64_t(value) + second, Width::I32);
      // Lowering the maximum pulls the current HP down with it; raising it does not heal.
      if (a[idx::Hp] > a[idx::MaxHp]) a[idx::Hp] = a[idx::MaxHp];
      break;
    case idx::MaxSp:
      a[idx::MaxSp] = Fit(value, Width::U16);
      if (a[idx::Sp] > a[idx::MaxSp]) a[idx::Sp] = a[idx::MaxSp];
      break;
    case idx::AtkBonus:
    case idx::DefBonus:
    case idx::SpdBonus:
      a[size_t(index)] = value;
      seconds_[size_t(index - 210)] = second;
      break;
    case idx::MatkBonus:
      // The second value must fit a byte for this bonus only. It is checked first, so a failure
      // leaves both numbers as they were.
      seconds_[size_t(index - 210)] = Fit(second, Width::U8);
      a[size_t(index)] = value;
      break;
    default:
      break;  // no field behind this index
  }
}

// Kind 1 writes to its own skill book, kinds 4 and 24 to their innate slots 1..6, and other kinds
// do nothing. A message and sound follow only a rise, but the open skill page is rebuilt after a
// fall or an unchanged level too.
void THuman::SetSkillLevel(uint16_t skillId, int32_t level) {
  TAttributeLinks& links = AttributeLinks();
  const std::string skillName = SkillTable ? SkillTable->GetName(skillId) : std::string();
  if (Kind == 1) {
    auto* player = dynamic_cast<TSkillBook*>(this);
    const uint16_t slot = SkillTable ? SkillTable->GetKey(skillId) : 0;
    if (slot > kMaxSkillSlot) throw ERangeError();
    if (!player || slot == 0) return;
    // The old level is read before it is overwritten, because it decides between "risen to" (above
    // 0) and "Learned" (0).
    const int32_t old = player->SkillGrades[slot];
    player->SkillGrades[slot] = uint8_t(level);
    if (old < level) {
      if (old > 0) {
        // Each limit grows by the length of the piece added (26, then 2, 10 and 2 more bytes), so
        // a long skill name loses its own tail and never the words after it. The level is appended
        // uncut.
        std::string t = CutBig5("Skill[ " + skillName, 26);
        t = CutBig5(t + " ]", 28);
        t = CutBig5(t + " risen to ", 38);
        t = CutBig5(t + ": ", 40);
        ShowTimedMessage(t + std::to_string(level), 3000);
      } else {
        ShowTimedMessage(CutBig5("Learned: " + skillName, 30), 3000);
      }
      const std::string digits = "0" + std::to_string(OddEvenKind(BodyType));
      PlayLevelUp(*this, "10" + digits + "_bt91");
    }
    if (links::Ask(links.SkillFormShown, false)) links::Call(links.RebuildSkillPage);
    return;
  }
  if (Kind != 4 && Kind != 24) return;
  const uint8_t slot = NpcTable ? NpcTable->IndexOfSkill(NpcId(), skillId) : 0;
  if (slot > kMaxInnateSlot) throw ERangeError();
  if (slot == 0) return;
  const int32_t old = InnateSkillLevels[slot];
  InnateSkillLevels[slot] = uint8_t(level);
  if (old < level) {
    // The owner's pet of the same character id that has the skill.
    std::string petName;
    const TBasePlayer* local = LocalActor();
    // Looks up the name to show; it stays empty when no pet of the local player matches both the
    // character id and the skill.
    for (int32_t p = 1; local && p <= kMaxPetSlot; ++p) {
      const TFollowNpc* pet = local->Pets[size_t(p)].get();
      if (pet && pet->CharId == CharId && NpcTable &&
          NpcTable->IndexOfSkill(pet->NpcId(), skillId) != 0) {
        petName = pet->Name;
        break;
      }
    }
    if (old > 0)
      ShowTimedMessage(
          petName + " of Skill[ " + skillName + " ] level up: " + std::to_string(level), 3000);
    else
      ShowTimedMessage(petName + " of Learn skills: " + skillName, 3000);
    const TFollowNpc* current = local ? local->CurrentPet() : nullptr;
    const uint32_t currentId = current ? current->CharId : 0;
    // A non-zero byte gives a voice name starting with "20", zero falls back to the class with
    // "30": byte 7 gives "2007_bt91", byte 0 with class 3 gives "3003_bt91". Without a current pet
    // both are asked for id 0.
    const uint8_t byte110 = GetNpcByte110(currentId);
    const uint8_t cls = NpcByte110Class(currentId);
    PlayLevelUp(*this,
                (byte110 != 0 ? "20" + TwoDigits(byte110) : "30" + TwoDigits(cls)) + "_bt91");
  }
  if (links::Ask(links.SkillFormShown, false)) links::Call(links.RebuildSkillPage);
}

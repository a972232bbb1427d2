// The equipment preview of a partner's sets: the player's recomputation with
// the partner's affinity and loyalty shares, its set and gear levels.
#include <array>
#include <optional>

#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "data/equip_recalc_parts.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/text_helpers.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

namespace {

using namespace equip_recalc;

// Matches the stat number PartnerStatOfBonus gives for kBonusSpd, so the two have to change
// together.
constexpr int32_t kPartnerSpdStat = 45;
constexpr uint16_t kAffinitySkill = 14047;
constexpr uint16_t kAffinityFullItem = 25117, kAffinityHalfItem = 25119;
constexpr uint16_t kLoyalty8Item = 25165, kLoyalty6Item = 25164, kLoyalty4Item = 25163;

bool IsPartnerKind(uint8_t kind) {
  return actor_kind::IsCompanion(kind);
}

// The five bonuses the loyalty shares feed, and the computed stat of each.
int32_t PartnerStatOfBonus(int32_t attribute) {
  // The 0 of the default case doubles as "loyalty does not feed this attribute". AddTuningExtra
  // and TunedAttributes both test for it, so no real stat may be numbered 0 here.
  switch (attribute) {
    case kBonusAtk:
      return 41;
    case kBonusDef:
      return 42;
    case kBonusSpd:
      return 45;
    case kBonusMatk:
      return 43;
    case kBonusMdef:
      return 44;
    default:
      return 0;
  }
}

// Looks through the second group only. Empty slots are passed over, and without the item table the
// answer is false.
bool WearsSubKind136(const TEquipFigure& human) {
  for (int32_t p = kSecondGroupBegin; p <= kSecondGroupEnd; ++p) {
    const uint16_t id = human.EquipAt(p).ItemId;
    if (id != 0 && ItemTable && ItemTable->IsSubKind136(id)) return true;
  }
  return false;
}

// The local player's grade of the affinity skill, at most its maximum.
int32_t AffinitySkillGrade() {
  // A missing table or a key of 0 gives grade 0, which makes the whole share of a special NPC 0.
  if (!SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(kAffinitySkill);
  if (key == 0) return 0;
  const int32_t grade = links::Ask(ItemTableLinks().LocalSkillGrade, uint8_t(0), key);
  const int32_t maximum = SkillTable->RecordOf(kAffinitySkill).U8(tables::skill_field::MaxGrade);
  return grade < maximum ? grade : maximum;
}

// Names the item that acts: Plain for an item of sub-kind 136, Full for kAffinityFullItem, Half
// for kAffinityHalfItem.
enum class TAffinityKind : uint8_t { Plain, Full, Half };

// Turns x into its affinity share without checking that an item is worn; callers settle that
// first. NPCs 14272 and 14276 use fixed rates and no table values, so x = 50 gives 50 for Plain,
// 60 for Full and 25 for Half.
int32_t AffinityShare(const TEquipFigure& human, int32_t x, TAffinityKind kind) {
  const uint16_t npc = human.NpcId();
  if (NpcTable && NpcTable->IsNpc14272Or14276(npc)) {
    if (kind == TAffinityKind::Plain) return x;
    return FitInt32(
        Nearest(kind == TAffinityKind::Full ? (long double)x * 120 / 100 : (long double)x / 2));
  }
  int32_t a1, a2, a3, a4, a6;
  // A special NPC has no values of its own here: the player's skill grade stands in for all of
  // them. Grade 10 sets a1 to a4 to 40, so m is 40 percent and Full reaches 40 / 5 + 40 = 48
  // percent.
  if (NpcTable && NpcTable->IsSpecialNpc(npc)) {
    a6 = 0;
    a1 = a2 = a3 = a4 = 4 * AffinitySkillGrade();
  } else {
    const auto value = [&](int32_t n) {
      return links::Ask(CalculatorLinks().PetTableValue, int32_t(0), uint32_t(npc), n);
    };
    a1 = value(1), a2 = value(2), a3 = value(3), a4 = value(4), a6 = value(6);
  }
  // m is a percentage, the mean of a1, a2 and a4, and a6 lowers it only from 50 up. With all three
  // at 60 and a6 at 0, m is 60 and x = 200 gives 120 for Plain and 60 for Half; with a6 at 60, m
  // falls to 40.
  const long double m =
      a6 < 50 ? ((long double)a1 + a4 + a2) / 3 : ((long double)a1 + a4 - a6 + a2) / 3;
  switch (kind) {
    case TAffinityKind::Plain:
      return FitInt32(Nearest(x * m / 100));
    case TAffinityKind::Full:
      return FitInt32(Nearest(((long double)a3 / 5 + m) * x / 100));
    case TAffinityKind::Half:
      return FitInt32(Nearest(x * m / 100 / 2));
  }
  return 0;
}

// The share of a loyalty item known to be worn.
int32_t LoyaltyShare(const TEquipFigure& human, int32_t x, int32_t weaponClass, int32_t factor) {
  // Only classes 1 and 2 name a share; 0 would divide by zero.
  if (weaponClass <= 0) return 0;
  // The factor is divided in whole numbers first, so class 2 gets 4, 3 or 2 out of 8, 6 or 4.
  // Factor 8, class 2, loyalty 100 and x = 50 make 4 * 100 * 50 = 20000, a share of 200. Dividing
  // by 100 last means rounding only once.
  const int32_t product =
      CheckedMul32(CheckedMul32(factor / weaponClass, human.GetAttribute(attr::kLoyalty)), x);
  return FitInt32(Nearest((long double)product / 100));
}

// The affinity and tuning items that act, and the weapon they work with.
struct TPartnerShares {
  // Points at the figure given to FindShares, so the shares must not outlive it.
  const TEquipFigure* Human = nullptr;
  std::optional<TAffinityKind> Affinity;
  int32_t LoyaltyFactor = 0;  // 8, 6, 4 or 0 when none acts
  int32_t WeaponClass = 0;
  std::array<int32_t, 2> WeaponAttr{};

  // Needs both a loyalty item and a weapon of a known class; either one alone adds no tuning extra
  // and takes over no attribute.
  bool TuningActs() const { return WeaponClass != 0 && LoyaltyFactor != 0; }
  // FindShares settled which items act, so the shares need no second look
  // at the slots.
  int32_t AffinityOf(int32_t x) const { return Affinity ? AffinityShare(*Human, x, *Affinity) : 0; }
  int32_t LoyaltyOf(int32_t x, int32_t weaponClass) const {
    return LoyaltyFactor != 0 ? LoyaltyShare(*Human, x, weaponClass, LoyaltyFactor) : 0;
  }
  // The affinity extra of x for a strong slot's attribute.
  void AddAffinityExtra(TBonusSums& bonus, int32_t a, int32_t x) const {
    if (Affinity && (a == kBonusAtk || a == kBonusMatk)) bonus.Add(a, AffinityOf(x));
  }
  // The tuning extra of x: class 1 through the weapon's first attribute,
  // class 2 through each of its two.
  void AddTuningExtra(TBonusSums& bonus, int32_t a, int32_t x) const {
    if (!TuningActs() || PartnerStatOfBonus(a) == 0) return;
    if (WeaponClass == 1) {
      if (a == WeaponAttr[0]) bonus.Add(a, LoyaltyOf(x, 1));
    } else {
      // Each matching weapon attribute adds its own share, so a weapon naming the same attribute
      // twice adds it twice. LoyaltyShare halves the factor for class 2, which offsets the second
      // attribute.
      for (const int32_t w : WeaponAttr)
        if (w == a) bonus.Add(a, LoyaltyOf(x, 2));
    }
  }
  // The weapon attributes the tuning item takes over.
  std::array<int32_t, 2> TunedAttributes() const {
    // An entry of 0 means nothing is taken over in that place, and callers have to skip it before
    // clearing a bonus.
    std::array<int32_t, 2> tuned{};
    if (!TuningActs()) return tuned;
    for (size_t k = 0; k < (WeaponClass == 1 ? 1u : 2u); ++k)
      if (PartnerStatOfBonus(WeaponAttr[k]) != 0) tuned[k] = WeaponAttr[k];
    return tuned;
  }
};

// At most one affinity item and one loyalty item act, however many are worn. Full goes before
// Plain and Plain before Half; among loyalty items the highest factor wins. The order of the
// branches is that ranking.
TPartnerShares FindShares(const TEquipFigure& human) {
  TPartnerShares s;
  s.Human = &human;
  if (WearsInSecondGroup(human, kAffinityFullItem)) {
    s.Affinity = TAffinityKind::Full;
  } else if (WearsSubKind136(human)) {
    s.Affinity = TAffinityKind::Plain;
  } else if (WearsInSecondGroup(human, kAffinityHalfItem)) {
    s.Affinity = TAffinityKind::Half;
  }
  if (WearsInSecondGroup(human, kLoyalty8Item)) {
    s.LoyaltyFactor = 8;
  } else if (WearsInSecondGroup(human, kLoyalty6Item)) {
    s.LoyaltyFactor = 6;
  } else if (WearsInSecondGroup(human, kLoyalty4Item)) {
    s.LoyaltyFactor = 4;
  }
  s.WeaponClass = TCalculator::WeaponClass(human);
  // Position 6 is also the slot WeaponClass reads, so the class and the attributes describe the
  // same weapon.
  const TItemFacts weapon = KnownItemAt(human, 6);
  s.WeaponAttr = weapon.Attr;
  return s;
}

// A partner's set level d of a first-group item and its separate group-6
// level e.
struct TPartnerSetLevel {
  int32_t Level = 0;
  int32_t Group6Level = 0;
  int32_t Group6Count = 0;
};

// Counts, over the first group, how many worn items belong with x, then turns the counts into
// levels. The result depends on x, so it is worked out anew for each item.
TPartnerSetLevel PartnerSetLevel(const TEquipFigure& human, int32_t position, uint16_t x) {
  TPartnerSetLevel r;
  // A group 20 item takes its level from a separate rule and leaves both group-6 fields at 0.
  if (CompanionEquipGroup(x) == 20) {
    r.Level = FitsAllSetLevel(human, position, x);
    return r;
  }
  const uint16_t n = human.NpcId();
  // This needs a pass of its own: the loop below counts fits-all items from the first position on,
  // even when the group-6 item sits in a later slot.
  bool anyGroup6 = false;
  for (int32_t p = kFirstGroupBegin; p <= kFirstGroupEnd; ++p) {
    const uint16_t y = human.EquipAt(p).ItemId;
    if (y != 0 && CompanionEquipGroup(y) == 6) anyGroup6 = true;
  }
  const bool xInGroup6 = CompanionEquipGroup(x) == 6;
  int32_t d = 0, t = 0, c = 0, m = 0;
  for (int32_t p = kFirstGroupBegin; p <= kFirstGroupEnd; ++p) {
    const uint16_t y = human.EquipAt(p).ItemId;
    if (y == 0) continue;
    if (y != x && IsCompanionWeaponPair(x, y)) ++d;
    if (IsCompanionWeapon(n, y)) ++t;
    if (anyGroup6) {
      const bool yFitsAll = CompanionEquipGroup(y) == 20;
      if (IsCompanionWeapon6(y) || yFitsAll) ++c;
      // Takes back the count just added for a fits-all item when x is outside group 6. With two
      // group-6 weapons and one fits-all item worn, a group-6 x sees c = 3 and another x sees c =
      // 2.
      if (c != 0 && !xInGroup6 && yFitsAll) --c;
    }
    if (IsCompanionSkillPair(x, y)) ++m;
  }
  // The jumps apply to the bare pair count and so come before the additions below. A d of 3 raised
  // to 4 by the weapon count stays 4 and does not become 7.
  if (d == 4) d = 7;
  if (d == 5) d = 11;
  if (IsCompanionWeapon(n, x)) {
    // The steps add up: t = 3 gives 1, t = 4 or 5 gives 2, and t = 6 gives 4.
    if (t > 2) d += 1;
    if (t > 3) d += 1;
    if (t > 5) d += 2;
  }
  // NPC 12009 has its group-6 level folded into d; for other NPCs it is kept apart in Group6Level,
  // where c = 3 gives 4.
  if (n == 12009) {
    if (c == 2) d += 3;
    if (c == 3) d += 5;
    if (c >= 4) d += 11;
  } else {
    static constexpr int32_t kGroup6Levels[7] = {0, 0, 2, 4, 8, 12, 16};
    if (c >= 2 && c <= 6) r.Group6Level = kGroup6Levels[c];
  }
  // Two or more skill items replace d instead of adding to it, dropping the steps above. With m =
  // 3 the level is 6 for the NPC's own skill item and 4 otherwise. Group6Level and Group6Count are
  // kept.
  if (m >= 2 && m <= 6) {
    static constexpr int32_t kOwnSkillLevels[7] = {0, 0, 2, 6, 10, 18, 30};
    static constexpr int32_t kSkillLevels[7] = {0, 0, 2, 4, 6, 14, 22};
    d = IsCompanionSkill(n, x) ? kOwnSkillLevels[m] : kSkillLevels[m];
  }
  r.Level = d;
  r.Group6Count = c;
  return r;
}

// Counts the other worn items that pair with x. A second copy of x does not count, and gear not
// meant for this NPC gives 0.
int32_t PartnerGearLevel(const TEquipFigure& human, uint16_t x) {
  if (!IsCompanionGear(human.NpcId(), x)) return 0;
  int32_t b = 0;
  for (int32_t p = kFirstGroupBegin; p <= kFirstGroupEnd; ++p) {
    const uint16_t y = human.EquipAt(p).ItemId;
    if (y != 0 && y != x && IsCompanionGearPair(x, y)) ++b;
  }
  return b;
}

// Writes the stored values directly and does not go through SetAttribute, unlike
// ApplyPartnerBonuses.
void ZeroBonusesWithoutSetter(TEquipFigure& human) {
  for (const int32_t a : kBonusAttributes)
    human.StoreAttribute(a, 0);
}

// The steps one item goes through in both passes: bonus slots, bonus byte,
// stone with its extras, tuning byte, and the extras of the bonus. The
// first pass adds the forge and the set and gear levels between them.
struct TPartnerItemPass {
  const TPartnerShares& Shares;
  TEquipFigure& Human;
  TBonusSums& Bonus;
  const TEquipSlotView& Slot;
  const TItemFacts& X;
  int32_t Qualifying = 0;
  // BonusByte fills ByteShare and TuningByte fills Tuning. ExtrasOfTheBonus reads both, so it has
  // to run after them or it would see zeros.
  int32_t ByteShare = 0;
  std::array<int32_t, 2> Tuning{};

  void BonusSlots() {
    for (int32_t k = 0; k < 2; ++k) {
      const int32_t a = X.Attr[size_t(k)];
      if (a == 0 || X.Stored[size_t(k)] == 0) continue;
      const int32_t e = X.Bonus(k);
      // Sub-kind 138 treats its first value as a percentage of speed without the bonus and adds it
      // to speed, whatever attribute the slot names. With stat 45 at 230, a speed bonus of 30 and
      // e = 10, it adds 200 * 10 / 100 = 20. The second slot adds nothing.
      if (X.SubKind == 138) {
        if (k == 0) {
          const int64_t base =
              int64_t(Human.GetAttribute(kPartnerSpdStat)) - Human.GetAttribute(kBonusSpd);
          Bonus.Add(kBonusSpd, RoundHalfUp32((long double)base * e / 100));
        }
      } else {
        Bonus.Add(a, e);
      }
      // The figure's old bonus is cleared only after the speed base above has been read from it.
      // The new sums gather in Bonus, so clearing the same attribute again for a later item loses
      // nothing.
      if (IsBonusAttribute(a)) ClearBonus(Human, a);
      if (k == 0 && X.SubKind == 138) ClearBonus(Human, kBonusSpd);
    }
  }
  void BonusByte() {
    ByteShare = Slot.BonusByte != 0 ? BonusByteShare(Slot.BonusByte, Qualifying) : 0;
    for (int32_t k = 0; k < 2; ++k)
      if (X.Strong(k)) Bonus.Add(X.Attr[size_t(k)], ByteShare);
  }
  // Forge (J) or stone (R): the share with its affinity and tuning extras.
  void FlatWithExtras(int32_t v) {
    for (int32_t k = 0; k < 2; ++k) {
      if (!X.Strong(k)) continue;
      const int32_t a = X.Attr[size_t(k)];
      Bonus.Add(a, v);
      Shares.AddAffinityExtra(Bonus, a, v);
      Shares.AddTuningExtra(Bonus, a, v);
    }
  }
  void Stone() {
    const int32_t r = Slot.SocketItemId != 0 ? StoneShare(Slot.SocketItemId, X) : 0;
    if (r != 0) FlatWithExtras(r);
  }
  void TuningByte() {
    Tuning = {PackedNibble(Slot.TuningByte, 1), PackedNibble(Slot.TuningByte, 2)};
    // Unlike the byte share, a tuning value goes to any slot that names an attribute, strong or
    // not.
    for (int32_t k = 0; k < 2; ++k)
      if (X.Attr[size_t(k)] != 0) Bonus.Add(X.Attr[size_t(k)], Tuning[size_t(k)]);
  }
  void ExtrasOfTheBonus() {
    // The ATK slot draws slot 1's tuning value and the MATK slot slot 2's,
    // whichever slot carries them.
    for (int32_t k = 0; k < 2; ++k) {
      if (!X.Strong(k)) continue;
      const int32_t a = X.Attr[size_t(k)];
      const int32_t e = X.Bonus(k);
      if (Shares.Affinity && (a == kBonusAtk || a == kBonusMatk)) {
        const int32_t t = a == kBonusAtk ? Tuning[0] : Tuning[1];
        // Each part gets its own share and its own rounding. At 40 percent, parts of 1, 1 and 1
        // each round to 0, while their sum of 3 would have given 1. The tuning extra below rounds
        // the sum once and uses the value of its own slot.
        for (const int32_t v : {e, ByteShare, t})
          Shares.AddAffinityExtra(Bonus, a, v);
      }
      Shares.AddTuningExtra(Bonus, a, CheckedAdd32(CheckedAdd32(e, ByteShare), Tuning[size_t(k)]));
    }
  }
};

// Stores the seven bonuses (assigned, or added to the figure's own) and
// calls the setter, 207 and 208 with the maximum HP and SP rewrite.
void ApplyPartnerBonuses(const TCalculator& calc, TEquipFigure& human, const TBonusSums& bonus,
                         bool add, bool rewriteMaximum) {
  for (const int32_t a : kBonusAttributes) {
    // With add, a stored 30 and a sum of 12 make 42; without it the stored value is replaced by
    // 12.
    const int32_t value = add ? CheckedAdd32(human.StoredAttribute(a), bonus[a]) : bonus[a];
    human.StoreAttribute(a, value);
    human.SetAttribute(a, value, 0);
    if (rewriteMaximum && (a == kBonusMaxHp || a == kBonusMaxSp)) RewriteMaximum(calc, human, a);
  }
}

}  // namespace

// Reads the class from the item id at position 6. An empty slot or an id outside the ranges gives
// 0, which switches the tuning extras off.
int32_t TCalculator::WeaponClass(const TEquipFigure& human) {
  const uint16_t id = human.EquipAt(6).ItemId;
  if ((id >= 25025 && id <= 25029) || (id >= 25131 && id <= 25135)) return 1;
  if (id >= 25047 && id <= 25051) return 2;
  return 0;
}

// This and the five methods below each check only their own item and ignore the ranking of
// FindShares. With a full and a half item worn, both of those methods answer with a share.
int32_t TCalculator::PetAffinityShare(const TEquipFigure& human, int32_t x) const {
  return WearsSubKind136(human) ? AffinityShare(human, x, TAffinityKind::Plain) : 0;
}

int32_t TCalculator::PetAffinityShareFull(const TEquipFigure& human, int32_t x) const {
  return WearsInSecondGroup(human, kAffinityFullItem) ? AffinityShare(human, x, TAffinityKind::Full)
                                                      : 0;
}

int32_t TCalculator::PetAffinityShareHalf(const TEquipFigure& human, int32_t x) const {
  return WearsInSecondGroup(human, kAffinityHalfItem) ? AffinityShare(human, x, TAffinityKind::Half)
                                                      : 0;
}

int32_t TCalculator::LoyaltyShare8(const TEquipFigure& human, int32_t x,
                                   int32_t weaponClass) const {
  return WearsInSecondGroup(human, kLoyalty8Item) ? LoyaltyShare(human, x, weaponClass, 8) : 0;
}

int32_t TCalculator::LoyaltyShare6(const TEquipFigure& human, int32_t x,
                                   int32_t weaponClass) const {
  return WearsInSecondGroup(human, kLoyalty6Item) ? LoyaltyShare(human, x, weaponClass, 6) : 0;
}

int32_t TCalculator::LoyaltyShare4(const TEquipFigure& human, int32_t x,
                                   int32_t weaponClass) const {
  return WearsInSecondGroup(human, kLoyalty4Item) ? LoyaltyShare(human, x, weaponClass, 4) : 0;
}

// Sums the first group's bonuses in a local total while clearing old ones on the figure, lets the
// second pass store its own result, then adds the total on top. Every path returns 0, so the
// outcome is read from the figure.
int32_t TCalculator::RecalcEquipmentEx(TEquipFigure& human, bool, bool withSecond) const {
  if (!IsPartnerKind(human.ActorKind())) {
    ZeroBonusesWithoutSetter(human);
    return 0;
  }
  TBonusSums bonus;
  bool processed = false;
  const TPartnerShares shares = FindShares(human);

  // The share of the stat itself is added in this pass only. The second pass clears the same
  // bonuses but adds no such share, since its result is summed with this one and the share would
  // count twice.
  if (shares.Affinity) {
    ClearBonus(human, kBonusAtk);
    bonus.Add(kBonusAtk, shares.AffinityOf(human.GetAttribute(41)));
    ClearBonus(human, kBonusMatk);
    bonus.Add(kBonusMatk, shares.AffinityOf(human.GetAttribute(43)));
  }
  const int32_t tunedClass = shares.WeaponClass;
  for (const int32_t a : shares.TunedAttributes()) {
    if (a == 0) continue;
    ClearBonus(human, a);
    bonus.Add(a, shares.LoyaltyOf(human.GetAttribute(PartnerStatOfBonus(a)), tunedClass));
  }

  const uint16_t n = human.NpcId();
  for (int32_t position = kFirstGroupBegin; position <= kFirstGroupEnd; ++position) {
    const TEquipSlotView slot = human.EquipAt(position);
    const TItemFacts x = FactsOf(slot.ItemId);
    if (!x.Known) continue;
    processed = true;
    const TPartnerSetLevel set = PartnerSetLevel(human, position, x.Id);
    int32_t gear = PartnerGearLevel(human, x.Id);
    TPartnerItemPass pass{shares, human, bonus, slot, x, x.QualifyingCount()};

    pass.BonusSlots();
    pass.BonusByte();
    const int32_t forge = slot.ForgeLevel != 0 ? ForgeShare(slot.ForgeLevel, pass.Qualifying) : 0;
    if (slot.ForgeLevel != 0) pass.FlatWithExtras(forge);
    pass.Stone();
    pass.TuningByte();

    if (set.Level != 0) {
      const int32_t d = SetLevelShare(set.Level, pass.Qualifying);
      // Marks the first strong slot, which need not be slot 0. Group-6 items, and for NPC 12009
      // all items once the group-6 count passes 1, give their level to that slot alone; other
      // items give it to each strong slot.
      bool first = true;
      for (int32_t k = 0; k < 2; ++k) {
        if (!x.Strong(k)) continue;
        const int32_t a = x.Attr[size_t(k)];
        if (CompanionEquipGroup(x.Id) == 6) {
          if (first) bonus.Add(a, n == 12009 ? d : set.Group6Level);
        } else if (set.Group6Count > 1 && n == 12009) {
          if (first) bonus.Add(a, d);
        } else {
          bonus.Add(a, d);
        }
        first = false;
      }
    }
    if (gear != 0) {
      // The worn position overrides the pair count: any nonzero count becomes 6 at position 2 and
      // 4 at position 5. Elsewhere the count itself is added, and only to slot 0.
      if (x.EquipPos == 2) gear = 6;
      if (x.EquipPos == 5) gear = 4;
      if (x.Strong(0)) bonus.Add(x.Attr[0], gear);
    }
    pass.ExtrasOfTheBonus();
  }

  // Has to run before the bonuses are applied below: the second pass assigns its sums, and this
  // pass then adds to them. In the other order the assignment would wipe out this pass's sums.
  const bool second = withSecond && RecalcEquipmentExPart2(human, true);
  if (!processed && !second) {
    ResetMaxHpSp(&human);
    return 0;
  }
  ApplyPartnerBonuses(*this, human, bonus, true, true);
  return 0;
}

// Returns true only when it has stored bonuses, which tells RecalcEquipmentEx that there is
// something to add to. An empty last slot of the second group ends the pass at once, whatever the
// other slots hold.
bool TCalculator::RecalcEquipmentExPart2(TEquipFigure& human, bool) const {
  if (human.EquipAt(kSecondGroupEnd).ItemId == 0) {
    ResetMaxHpSp(&human);
    return false;
  }
  if (!IsPartnerKind(human.ActorKind())) {
    ZeroBonusesWithoutSetter(human);
    return false;
  }
  TBonusSums bonus;
  bool processed = false;
  const TPartnerShares shares = FindShares(human);
  // Exactly one level item has to be worn; with two or more, none of them acts.
  const bool levelItemsAct = LevelItemCount(human) == 1;
  if (shares.Affinity) {
    ClearBonus(human, kBonusAtk);
    ClearBonus(human, kBonusMatk);
  }
  for (const int32_t a : shares.TunedAttributes())
    if (a != 0) ClearBonus(human, a);

  const uint16_t n = human.NpcId();
  for (int32_t position = kSecondGroupBegin; position <= kSecondGroupEnd; ++position) {
    const TEquipSlotView slot = human.EquipAt(position);
    const TItemFacts x = FactsOf(slot.ItemId);
    if (!x.Known) continue;
    if (x.Kind == 55 && !ItemTable->GetRobotOfItem(n, x.Id)) continue;
    if (position >= kRowBegin && position <= kRowEnd) {
      const int32_t index = position - kPartSlotOffset;
      // Items skipped here do not count as processed. If nothing else is worn in the group, the
      // pass ends with the maximum reset and returns false.
      if (human.IsRepeatedPartnerSlotItem(index) || human.IsOutrankedPartnerSlotItem(index) ||
          human.IsBarredSlotItem(index))
        continue;
    }
    processed = true;
    TPartnerItemPass pass{shares, human, bonus, slot, x, x.QualifyingCount()};
    pass.BonusSlots();
    pass.BonusByte();
    pass.Stone();
    pass.TuningByte();
    pass.ExtrasOfTheBonus();

    const int32_t target = LevelItemTarget(x.Id);
    // The level value comes on top of the item's ordinary bonuses and draws the same extras.
    // Loyalty also feeds speed, so the tuning extra is tried for every target.
    if (levelItemsAct && target != 0) {
      const uint8_t petSlot = links::Ask(CalculatorLinks().PetSlotById, uint8_t(0), uint32_t(n));
      const int32_t v = LevelValue(petSlot);
      ClearBonus(human, target);
      bonus.Add(target, v);
      if (target != kBonusSpd) shares.AddAffinityExtra(bonus, target, v);
      shares.AddTuningExtra(bonus, target, v);
    }
  }

  if (!processed) {
    ResetMaxHpSp(&human);
    return false;
  }
  // Assigns and leaves the maximum HP and SP alone; RecalcEquipmentEx rewrites them after adding
  // its own sums.
  ApplyPartnerBonuses(*this, human, bonus, false, false);
  return true;
}

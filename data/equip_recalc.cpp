// The equipment preview of the player's own sets: the figure's bonus
// attributes recomputed from its equipment, and the pieces the partner form
// shares.
#include <algorithm>
#include <cmath>

#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "data/equip_recalc_parts.h"
#include "data/goods_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/text_helpers.h"
#include "platform/arith_errors.h"
#include "text/helpers.h"

namespace equip_recalc {

namespace f = tables::item_field;

bool IsBonusAttribute(int32_t attribute) {
  return std::find(kBonusAttributes.begin(), kBonusAttributes.end(), attribute) !=
         kBonusAttributes.end();
}

// Table values are biased by 100, so a stored 130 means a bonus of 30 and a stored 90 means -10.
// The attribute is not tested here: an empty slot storing 0 would give -100, which is why the
// passes check the attribute or Strong before using the result.
int32_t TItemFacts::Bonus(int32_t k) const {
  return CheckedSub32(Stored[size_t(k)], 100);
}

// Stricter than Strong, which accepts a nonzero attribute of whatever number. An item with 210
// stored at 120 and 250 stored at 110 has two strong slots but a count of 1, so its byte share is
// the doubled one and goes to both slots.
int32_t TItemFacts::QualifyingCount() const {
  int32_t n = 0;
  for (size_t k = 0; k < 2; ++k)
    if (IsBonusAttribute(Attr[k]) && Stored[k] >= 101) ++n;
  return n;
}

TItemFacts FactsOf(uint16_t itemId) {
  TItemFacts facts;
  if (itemId == 0 || !ItemTable) return facts;
  // Index 0 is the table's answer for an id it does not hold, so it must not be read as a record.
  const uint16_t record = ItemTable->IndexOf(itemId);
  if (record == 0) return facts;
  const tables::RecordView r = ItemTable->Record(record);
  facts.Known = true;
  facts.Id = itemId;
  facts.Kind = r.U8(f::Kind);
  facts.Power = r.U8(f::Rank);
  facts.EquipPos = r.U8(f::EquipPos);
  facts.SubKind = r.U8(f::SubKind);
  facts.Attr = {r.U16(f::BonusAttr1), r.U16(f::BonusAttr2)};
  facts.Stored = {r.I32(f::BonusValue1), r.I32(f::BonusValue2)};
  return facts;
}

void TBonusSums::Add(int32_t attribute, int32_t value) {
  // Item attributes come from 16-bit fields, so a record can carry a number past the array; it
  // raises here instead of writing outside it.
  if (attribute < 0 || attribute > 255) throw ERangeError();
  sums_[size_t(attribute)] = CheckedAdd32(sums_[size_t(attribute)], value);
}

int32_t TBonusSums::operator[](int32_t attribute) const {
  if (attribute < 0 || attribute > 255) throw ERangeError();
  return sums_[size_t(attribute)];
}

void ClearBonus(TEquipFigure& human, int32_t attribute) {
  human.StoreAttribute(attribute, 0);
  human.SetAttribute(attribute, 0, 0);
}

int32_t RoundHalfUp32(long double x) {
  // Written as a negated range test so that a NaN, for which both comparisons are false, raises as
  // well.
  if (!(x > -2147483649.0L && x < 2147483648.0L)) throw ERangeError();
  return RoundHalfUp(double(x));
}

int32_t BonusByteShare(uint8_t bonusByte, int32_t qualifying) {
  if (qualifying == 1) return 2 * bonusByte;
  return qualifying == 2 ? bonusByte : 0;
}

int32_t ForgeShare(uint8_t forgeLevel, int32_t qualifying) {
  // Level 0 and levels above 10 leave before the table is indexed. With two qualifying slots the
  // halving is an integer division, so an odd entry loses its half.
  if (forgeLevel < 1 || forgeLevel > 10) return 0;
  if (qualifying == 1) return goods_marks::kForgeBonus[forgeLevel];
  return qualifying == 2 ? goods_marks::kForgeBonus[forgeLevel] / 2 : 0;
}

// Counts strong slots itself instead of taking the qualifying count, so a strong slot outside the
// seven bonus attributes still counts unless it is 250. With one such slot a power of 127 gives
// 254, while 128 would give 256 and raises; with two slots the power is never doubled and cannot
// raise.
int32_t StoneShare(uint16_t socketItemId, const TItemFacts& item) {
  const TItemFacts stone = FactsOf(socketItemId);
  if (!stone.Known || stone.Kind != 52) return 0;
  int32_t c = 0;
  for (int32_t k = 0; k < 2; ++k)
    if (item.Strong(k) && item.Attr[size_t(k)] != 250) ++c;
  if (c == 1) {
    if (2 * stone.Power > 255) throw ERangeError();
    return 2 * stone.Power;
  }
  return c == 2 ? stone.Power : 0;
}

// Only a count of exactly 1 doubles; 0 and 2 both return the level unchanged. The highest level
// PlayerSetLevel produces is 22, which doubles to 44 and stays below the limit.
int32_t SetLevelShare(int32_t level, int32_t qualifying) {
  if (qualifying != 1) return level;
  if (2 * level >= 128) throw ERangeError();
  return 2 * level;
}

// Finds the group best represented among the other worn pieces and turns its count into a level.
// With pieces of groups 3, 3, 7 and 20, the group 20 piece counts towards every group, group 3
// reaches 3, and the level is 5.
int32_t FitsAllSetLevel(const TEquipFigure& human, int32_t position, uint16_t itemId) {
  std::array<int32_t, 13> counts{};  // groups 1..12
  for (int32_t p = kFirstGroupBegin; p <= kFirstGroupEnd; ++p) {
    const uint16_t other = human.EquipAt(p).ItemId;
    // The item's own position and further copies of the same id do not count, so from positions
    // 1..6 a group can reach at most 5.
    if (p == position || other == 0 || other == itemId) continue;
    const uint8_t group = CompanionEquipGroup(other);
    if (group == 20) {
      for (size_t g = 1; g <= 12; ++g)
        ++counts[g];
    } else if (group >= 1 && group <= 12) {
      ++counts[group];
    }
  }
  switch (*std::max_element(counts.begin() + 1, counts.end())) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 5;
    case 4:
      return 9;
    case 5:
      return 15;
    default:
      return 0;
  }
}

TItemFacts KnownItemAt(const TEquipFigure& human, int32_t position) {
  return FactsOf(human.EquipAt(position).ItemId);
}

bool WearsInSecondGroup(const TEquipFigure& human, uint16_t itemId) {
  // An empty position matches an id of 0, but FactsOf never knows id 0, so asking for 0 answers
  // false.
  for (int32_t p = kSecondGroupBegin; p <= kSecondGroupEnd; ++p)
    if (human.EquipAt(p).ItemId == itemId && FactsOf(itemId).Known) return true;
  return false;
}

// Copies of one id count separately. RecalcEquipmentPart2 lets level items act only when this is
// exactly 1, so wearing two of them, equal or different, switches off both.
int32_t LevelItemCount(const TEquipFigure& human) {
  int32_t n = 0;
  for (int32_t p = kSecondGroupBegin; p <= kSecondGroupEnd; ++p) {
    const uint16_t id = human.EquipAt(p).ItemId;
    if ((id == kLevelItemSpd || id == kLevelItemAtk || id == kLevelItemMatk) && FactsOf(id).Known)
      ++n;
  }
  return n;
}

// The maximum goes first because the setter cuts the current value against it. An attribute other
// than 207 is treated as the SP case.
void RewriteMaximum(const TCalculator& calc, TEquipFigure& human, int32_t bonusAttribute) {
  if (bonusAttribute == kBonusMaxHp) {
    human.SetAttribute(attr::kMaxHp, calc.MaxHp(human), 0);
    human.SetAttribute(attr::kHp, human.GetAttribute(attr::kHp), 0);
  } else {
    human.SetAttribute(attr::kMaxSp, calc.MaxSp(human), 0);
    human.SetAttribute(attr::kSp, human.GetAttribute(attr::kSp), 0);
  }
}

}  // namespace equip_recalc

namespace {

using namespace equip_recalc;

constexpr int32_t kRecalcAtkStat = 41, kRecalcMatkStat = 43, kRecalcSpdStat = 45,
                  kRecalcTypeAttr = 24, kRecalcJobAttr = 31, kRecalcSpdExtra = 54;

// The flags the player's special items of positions 8..19 raise.
struct TPlayerSpecialFlags {
  bool Attack = false;   // ATK and MATK
  bool Defence = false;  // DEF and MDEF
  bool Speed = false;
};

// Flags are merged over all positions, so a second copy of an item changes nothing. The part-row
// tests are not applied here: a piece that RecalcEquipmentPart2 skips still raises its flag.
TPlayerSpecialFlags PlayerSpecialFlags(const TEquipFigure& human) {
  TPlayerSpecialFlags flags;
  for (int32_t p = kSecondGroupBegin; p <= kSecondGroupEnd; ++p) {
    const uint16_t id = human.EquipAt(p).ItemId;
    if (id == 0 || !FactsOf(id).Known) continue;
    switch (id) {
      case 25170:
        flags.Attack = true;
        break;
      case 25171:
        flags.Speed = true;
        break;
      case 25172:
        flags.Defence = true;
        break;
      case 25188:
        flags.Attack = flags.Speed = true;
        break;
      case 25189:
        flags.Attack = flags.Defence = true;
        break;
      case 25190:
        flags.Defence = flags.Speed = true;
        break;
      case 25191:
        flags.Attack = flags.Defence = flags.Speed = true;
        break;
      default:
        break;
    }
  }
  return flags;
}

// Clears the bonuses the flags take over.
void ClearFlaggedBonuses(TEquipFigure& human, const TPlayerSpecialFlags& flags) {
  if (flags.Attack) {
    ClearBonus(human, kBonusAtk);
    ClearBonus(human, kBonusMatk);
  }
  if (flags.Defence) {
    ClearBonus(human, kBonusDef);
    ClearBonus(human, kBonusMdef);
  }
  if (flags.Speed) ClearBonus(human, kBonusSpd);
}

// The set level of a first-group item that is not fits-all.
int32_t PlayerSetLevel(const TEquipFigure& human, int32_t position, uint16_t x) {
  // Group 20 items take their level from the best matching group, so none of the tallies below
  // apply to them.
  if (CompanionEquipGroup(x) == 20) return FitsAllSetLevel(human, position, x);
  const bool inGroup6 = CompanionEquipGroup(x) == 6;
  int32_t pairs = 0, group6 = 0, skillPairs = 0;
  for (int32_t p = kFirstGroupBegin; p <= kFirstGroupEnd; ++p) {
    const uint16_t y = human.EquipAt(p).ItemId;
    if (y == 0) continue;
    // Copies of x are left out of this tally only; the other two also look at x's own position.
    if (y != x && IsCompanionWeaponPair(x, y)) ++pairs;
    if (inGroup6 &&
        (y == 21110 || y == 23079 || y == 24127 || y == 10052 || CompanionEquipGroup(y) == 20))
      ++group6;
    if (IsCompanionSkillPair(x, y)) ++skillPairs;
  }
  // Up to three pairs count as they are, four give 7 and five give 11. The group 6 tally is added
  // on top: three pairs with a tally of 2 give 4.
  int32_t level = pairs == 4 ? 7 : pairs == 5 ? 11 : pairs;
  if (group6 == 2) level += 1;
  if (group6 == 3) level += 2;
  if (group6 >= 4) level += 5;
  static constexpr int32_t kSkillSetLevels[7] = {0, 0, 2, 4, 6, 14, 22};
  // Two or more skill pairs replace the level reached so far, even when it was higher: four weapon
  // pairs give 7, but three skill pairs then make it 4.
  if (skillPairs >= 2 && skillPairs <= 6) level = kSkillSetLevels[skillPairs];
  return level;
}

// Attribute 45 less the SPD bonus and extra: the base of a sub-kind 138
// item's percentage.
int32_t PlayerSpeedBase(const TEquipFigure& human) {
  // The subtraction runs in 64 bits so that only the final result has to fit 32. With attribute 45
  // at 300, a SPD bonus of 40 and an extra of 10, the base is 250.
  return CheckedNarrow32(int64_t(human.GetAttribute(kRecalcSpdStat)) -
                         human.GetAttribute(kBonusSpd) - human.GetAttribute(kRecalcSpdExtra));
}

}  // namespace

// Returns only the extra, which callers add to the value themselves. Slot is 1 or 2, not the
// zero-based k of the passes. For job 7, an ATK slot of 25 on an item with EquipPos 3 earns 13:
// 12.5 plus 0.5, truncated.
int32_t TCalculator::JobBonusOfItem(uint16_t itemId, int32_t slot, int32_t value,
                                    const TAttributeReader& human) const {
  const TItemFacts item = FactsOf(itemId);
  if (!item.Known || (slot != 1 && slot != 2)) return 0;
  const int32_t a = item.Attr[size_t(slot - 1)];
  const uint8_t pos = item.EquipPos;
  const int32_t job = human.GetAttribute(kRecalcJobAttr);
  long double factor = 0;
  if (pos == 3 && ((job == 7 && a == kBonusAtk) || (job == 9 && a == kBonusMatk))) {
    factor = 0.5L;
  } else if (pos >= 1 && pos <= 6 &&
             ((job == 8 && (a == kBonusDef || a == kBonusMdef)) || (job == 10 && a == kBonusSpd))) {
    factor = 0.1L;
  }
  if (factor == 0 || !IsJobSpecialised(human)) return 0;
  return int32_t(std::truncl(value * factor + 0.5L));
}

void TCalculator::ResetMaxHpSp(TEquipFigure* human) const {
  if (!human) return;
  // Each maximum is recomputed right after its own bonus is cleared, so the formula already sees
  // 0.
  ClearBonus(*human, kBonusMaxHp);
  RewriteMaximum(*this, *human, kBonusMaxHp);
  ClearBonus(*human, kBonusMaxSp);
  RewriteMaximum(*this, *human, kBonusMaxSp);
  for (const int32_t a : {kBonusAtk, kBonusDef, kBonusMatk, kBonusMdef, kBonusSpd})
    ClearBonus(*human, a);
}

// Works in two phases: the walk over positions 1..6 collects sums in a local array while clearing
// the bonuses on the figure, then the end writes them back. Every bonus attribute that receives a
// sum has been cleared on the way; otherwise the final addition would count its old value again.
// The write switch concerns only 207 and 208. The result is always 0.
int32_t TCalculator::RecalcEquipment(TEquipFigure& human, bool write, bool withSecond) const {
  TBonusSums bonus;
  int32_t atkSum = 0, matkSum = 0, spdSum = 0;
  bool processed = false;

  // The flags come from positions 8..19 although this pass walks 1..6, and they act even when
  // withSecond is false.
  const TPlayerSpecialFlags flags = PlayerSpecialFlags(human);
  // Each stat reads only its own bonus, so all may be cleared first.
  ClearFlaggedBonuses(human, flags);
  if (flags.Attack) {
    // Read after the clearing, so the fifth is taken from the stat without the bonus it is about
    // to receive.
    atkSum = human.GetAttribute(kRecalcAtkStat);
    matkSum = human.GetAttribute(kRecalcMatkStat);
  }
  if (flags.Speed) spdSum = human.GetAttribute(kRecalcSpdStat);

  for (int32_t position = kFirstGroupBegin; position <= kFirstGroupEnd; ++position) {
    const TEquipSlotView slot = human.EquipAt(position);
    const TItemFacts x = FactsOf(slot.ItemId);
    if (!x.Known) continue;
    processed = true;
    const int32_t q = x.QualifyingCount();
    int32_t setLevel = PlayerSetLevel(human, position, x.Id);
    const auto job = [&](int32_t k, int32_t v) { return JobBonusOfItem(x.Id, k + 1, v, human); };

    // The bonus slots themselves.
    const int32_t type = human.GetAttribute(kRecalcTypeAttr),
                  jobNumber = human.GetAttribute(kRecalcJobAttr);
    const bool speedFrom142 = x.SubKind == 142 && type == 4 && (jobNumber == 3 || jobNumber == 6);
    for (int32_t k = 0; k < 2; ++k) {
      const int32_t a = x.Attr[size_t(k)];
      if (a == 0) continue;
      const int32_t e = x.Bonus(k);
      // The first slot's value is a percentage of the speed base: a stored 120 on a base of 250
      // adds 50 SPD. The second slot adds nothing, though its attribute is still cleared below.
      if (x.SubKind == 138) {
        if (k == 0)
          bonus.Add(kBonusSpd, RoundHalfUp32((long double)PlayerSpeedBase(human) * e / 100));
      } else {
        bonus.Add(a, CheckedAdd32(e, job(k, e)));
        // Adds the whole speed base once, on top of the slot's ordinary bonus.
        if (k == 0 && speedFrom142) bonus.Add(kBonusSpd, PlayerSpeedBase(human));
      }
      if (IsBonusAttribute(a)) ClearBonus(human, a);
      if (k == 0 && (x.SubKind == 138 || speedFrom142)) ClearBonus(human, kBonusSpd);
    }

    // Adds one flat share to every strong slot, with the job extra worked out per slot. A share of
    // 20 on an ATK slot that earns the half extra adds 30. The set level is passed without the
    // extra.
    const auto eachStrong = [&](int32_t v, bool withJob) {
      for (int32_t k = 0; k < 2; ++k)
        if (x.Strong(k)) bonus.Add(x.Attr[size_t(k)], withJob ? CheckedAdd32(v, job(k, v)) : v);
    };
    const int32_t byteShare = slot.BonusByte != 0 ? BonusByteShare(slot.BonusByte, q) : 0;
    if (slot.BonusByte != 0) eachStrong(byteShare, true);
    const int32_t forge = ForgeShare(slot.ForgeLevel, q);
    if (slot.ForgeLevel != 0) eachStrong(forge, true);
    const int32_t stone = slot.SocketItemId != 0 ? StoneShare(slot.SocketItemId, x) : 0;
    if (stone != 0) eachStrong(stone, true);
    const int32_t tuning[2] = {PackedNibble(slot.TuningByte, 1), PackedNibble(slot.TuningByte, 2)};
    // Unlike the flat shares, tuning reaches every slot with an attribute, strong or not. Each
    // slot takes its own nibble, which may be negative.
    if (slot.TuningByte != 0) {
      for (int32_t k = 0; k < 2; ++k)
        if (x.Attr[size_t(k)] != 0)
          bonus.Add(x.Attr[size_t(k)], CheckedAdd32(tuning[k], job(k, tuning[k])));
    }
    if (setLevel != 0) {
      setLevel = SetLevelShare(setLevel, q);
      eachStrong(setLevel, false);
    }

    // What the special items take a fifth of.
    for (int32_t k = 0; k < 2; ++k) {
      if (!x.Strong(k)) continue;
      const int32_t a = x.Attr[size_t(k)];
      // The part leaves out the job extra and the set level, so neither enters the special items'
      // fifth.
      int32_t part = x.Bonus(k);
      for (const int32_t v : {byteShare, tuning[k], forge, stone})
        part = CheckedAdd32(part, v);
      if (flags.Attack && a == kBonusAtk) atkSum = CheckedAdd32(atkSum, part);
      if (flags.Attack && a == kBonusMatk) matkSum = CheckedAdd32(matkSum, part);
      if (flags.Speed && a == kBonusSpd) spdSum = CheckedAdd32(spdSum, part);
    }
  }

  // Must stay between the walk and the final loop: the second pass overwrites the stored bonuses,
  // so running it earlier would let the walk clear its results, and running it later would lose
  // the first group's sums.
  const bool second = withSecond && RecalcEquipmentPart2(human, true);

  // A cleared stat of 400 and parts of 60 give 460, so 92 is added. Without the flag the sum stays
  // 0 and adds nothing.
  if (atkSum > 0) bonus.Add(kBonusAtk, RoundHalfUp32(0.2L * atkSum));
  if (matkSum > 0) bonus.Add(kBonusMatk, RoundHalfUp32(0.2L * matkSum));
  if (spdSum > 0) bonus.Add(kBonusSpd, RoundHalfUp32(0.2L * spdSum));

  if (!processed && !second) {
    ResetMaxHpSp(&human);
    return 0;
  }
  for (const int32_t a : kBonusAttributes) {
    // Adds to the stored value because the second pass may have left its own sums there.
    const int32_t value = CheckedAdd32(human.StoredAttribute(a), bonus[a]);
    human.StoreAttribute(a, value);
    if (a == kBonusMaxHp || a == kBonusMaxSp) {
      // Without write the new 207 and 208 are stored but neither the setter nor the maximum
      // formulas run.
      if (!write) continue;
      human.SetAttribute(a, value, 0);
      RewriteMaximum(*this, human, a);
    } else {
      human.SetAttribute(a, value, 0);
    }
  }
  return 0;
}

// Covers positions 8..19 and replaces the stored bonuses with its own sums. The result says
// whether position 19 is occupied, not whether a piece counted. When it is empty, all seven
// bonuses are reset and the other positions are not looked at.
bool TCalculator::RecalcEquipmentPart2(TEquipFigure& human, bool write) const {
  if (human.EquipAt(kSecondGroupEnd).ItemId == 0) {
    ResetMaxHpSp(&human);
    return false;
  }
  TBonusSums bonus;
  int32_t atkSum = 0, matkSum = 0, spdSum = 0;
  bool processed = false;
  const TPlayerSpecialFlags flags = PlayerSpecialFlags(human);
  const bool levelItemsAct = LevelItemCount(human) == 1;
  ClearFlaggedBonuses(human, flags);

  for (int32_t position = kSecondGroupBegin; position <= kSecondGroupEnd; ++position) {
    const TEquipSlotView slot = human.EquipAt(position);
    const TItemFacts x = FactsOf(slot.ItemId);
    if (!x.Known) continue;
    // ItemTable can be used without a test because a known item implies that the table exists.
    if (x.Kind == 55 && !ItemTable->GetRobotOfItem(0, x.Id)) continue;
    if (position >= kRowBegin && position <= kRowEnd) {
      // The slot tests take part slot indexes, so positions 14..18 become 7..11.
      const int32_t index = position - kPartSlotOffset;
      if (human.IsRepeatedSlotItem(index) || human.IsOutrankedSlotItem(index) ||
          human.IsBarredSlotItem(index))
        continue;
    }
    processed = true;
    const int32_t q = x.QualifyingCount();

    for (int32_t k = 0; k < 2; ++k) {
      const int32_t a = x.Attr[size_t(k)];
      if (a == 0) continue;
      const int32_t e = x.Bonus(k);
      if (x.SubKind == 138) {
        if (k == 0)
          bonus.Add(kBonusSpd, RoundHalfUp32((long double)PlayerSpeedBase(human) * e / 100));
      } else if (x.SubKind != 142) {
        // No job extra is added in this group. An item of sub-kind 142 contributes nothing from
        // its slot values, yet its bonus attributes are cleared and its shares and tuning still
        // count.
        bonus.Add(a, e);
      }
      if (IsBonusAttribute(a)) ClearBonus(human, a);
      if (k == 0 && x.SubKind == 138) ClearBonus(human, kBonusSpd);
    }
    const auto eachStrong = [&](int32_t v) {
      for (int32_t k = 0; k < 2; ++k)
        if (x.Strong(k)) bonus.Add(x.Attr[size_t(k)], v);
    };
    // The forge level and set levels play no part in this group, so only the bonus byte, the stone
    // and tuning follow.
    const int32_t byteShare = slot.BonusByte != 0 ? BonusByteShare(slot.BonusByte, q) : 0;
    eachStrong(byteShare);
    const int32_t stone = slot.SocketItemId != 0 ? StoneShare(slot.SocketItemId, x) : 0;
    eachStrong(stone);
    const int32_t tuning[2] = {PackedNibble(slot.TuningByte, 1), PackedNibble(slot.TuningByte, 2)};
    for (int32_t k = 0; k < 2; ++k)
      if (x.Attr[size_t(k)] != 0) bonus.Add(x.Attr[size_t(k)], tuning[k]);

    int32_t levelValue = 0;
    const int32_t target = LevelItemTarget(x.Id);
    if (levelItemsAct && target != 0) {
      levelValue = LevelValue(0);
      // Clears only the figure's field; what earlier positions added to this bonus stays in the
      // local sums, and the level value joins it.
      ClearBonus(human, target);
      bonus.Add(target, levelValue);
    }

    for (int32_t k = 0; k < 2; ++k) {
      if (!x.Strong(k)) continue;
      const int32_t a = x.Attr[size_t(k)];
      int32_t part = x.Bonus(k);
      for (const int32_t v : {byteShare, tuning[k], stone})
        part = CheckedAdd32(part, v);
      if (flags.Attack && a == kBonusAtk) atkSum = CheckedAdd32(atkSum, part);
      if (flags.Attack && a == kBonusMatk) matkSum = CheckedAdd32(matkSum, part);
      if (flags.Speed && a == kBonusSpd) spdSum = CheckedAdd32(spdSum, part);
    }
    // The level value is not part of a slot, so it has to join the sum for the fifth separately.
    if (flags.Attack && x.Id == kLevelItemAtk) atkSum = CheckedAdd32(atkSum, levelValue);
    if (flags.Attack && x.Id == kLevelItemMatk) matkSum = CheckedAdd32(matkSum, levelValue);
    if (flags.Speed && x.Id == kLevelItemSpd) spdSum = CheckedAdd32(spdSum, levelValue);
  }

  // These sums started at 0 rather than at the stat, so the stat's own fifth is counted once, in
  // RecalcEquipment.
  if (atkSum > 0) bonus.Add(kBonusAtk, RoundHalfUp32(0.2L * atkSum));
  if (matkSum > 0) bonus.Add(kBonusMatk, RoundHalfUp32(0.2L * matkSum));
  if (spdSum > 0) bonus.Add(kBonusSpd, RoundHalfUp32(0.2L * spdSum));
  if (flags.Defence) {
    // A flat 100 each, however many items raise the flag.
    bonus.Add(kBonusDef, 100);
    bonus.Add(kBonusMdef, 100);
  }

  // Reached when every known piece was skipped. The sums, including a flagged 100, are dropped,
  // but the answer is still true because position 19 is filled.
  if (!processed) {
    ResetMaxHpSp(&human);
    return true;
  }
  for (const int32_t a : kBonusAttributes) {
    // Stores the sum outright instead of adding, so the previous bonus never carries over, and
    // attributes without a sum become 0.
    human.StoreAttribute(a, bonus[a]);
    if ((a != kBonusMaxHp && a != kBonusMaxSp) || write) human.SetAttribute(a, bonus[a], 0);
  }
  return true;
}

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "data/equip_figure.h"

class TCalculator;

// The pieces the player's and the partners' equipment recomputations share.
namespace equip_recalc {

// The bonus attributes in the order the final application walks them.
inline constexpr std::array<int32_t, 7> kBonusAttributes{207, 208, 210, 211, 214, 215, 216};
inline constexpr int32_t kBonusMaxHp = 207, kBonusMaxSp = 208, kBonusAtk = 210, kBonusDef = 211,
                         kBonusSpd = 214, kBonusMatk = 215, kBonusMdef = 216;
inline constexpr int32_t kFirstGroupBegin = 1, kFirstGroupEnd = 6;
inline constexpr int32_t kSecondGroupBegin = 8, kSecondGroupEnd = 19;
inline constexpr int32_t kPartSlotOffset = 7;  // position = part slot + 7
inline constexpr int32_t kRowBegin = 14, kRowEnd = 18;
inline constexpr uint16_t kLevelItemSpd = 25175, kLevelItemAtk = 25178, kLevelItemMatk = 25179;

// The bonus a level item sets, 0 for any other item.
inline constexpr int32_t LevelItemTarget(uint16_t id) {
  return id == kLevelItemSpd    ? kBonusSpd
         : id == kLevelItemAtk  ? kBonusAtk
         : id == kLevelItemMatk ? kBonusMatk
                                : 0;
}

bool IsBonusAttribute(int32_t attribute);

// What the recomputation reads of an item record; Known false for id 0, an
// id the item table does not know, or no table.
struct TItemFacts {
  bool Known = false;
  uint16_t Id = 0;
  uint8_t Kind = 0;
  uint8_t Power = 0;  // byte 45
  uint8_t EquipPos = 0;
  uint8_t SubKind = 0;
  std::array<int32_t, 2> Attr{};
  std::array<int32_t, 2> Stored{};

  // Slot k (0 or 1): an attribute and a stored value above 100.
  bool Strong(int32_t k) const { return Attr[size_t(k)] != 0 && Stored[size_t(k)] > 100; }
  // The stored value less 100; EIntOverflow below the 32-bit range.
  int32_t Bonus(int32_t k) const;
  // Slots with a bonus attribute and a stored value of at least 101.
  int32_t QualifyingCount() const;
  int32_t StrongCount() const { return int32_t(Strong(0)) + int32_t(Strong(1)); }
};
TItemFacts FactsOf(uint16_t itemId);

// Bonus[0..255] of one pass.
class TBonusSums {
 public:
  // ERangeError for an attribute outside 0..255, EIntOverflow past 32 bits.
  void Add(int32_t attribute, int32_t value);
  int32_t operator[](int32_t attribute) const;

 private:
  std::array<int32_t, 256> sums_{};
};

// Stores 0 in a bonus and calls the setter with it.
void ClearBonus(TEquipFigure& human, int32_t attribute);
// RoundHalfUp of a real that must fit 32 bits (ERangeError otherwise).
int32_t RoundHalfUp32(long double x);

// The flat shares of an item by its number of qualifying slots: twice with
// one, plainly (the forge entry halved) with two, nothing otherwise.
int32_t BonusByteShare(uint8_t bonusByte, int32_t qualifying);
int32_t ForgeShare(uint8_t forgeLevel, int32_t qualifying);
// The inserted stone's share: its power twice with one strong slot whose
// attribute is not 250, once with two; 0 without a known stone of kind 52.
// ERangeError when the doubled power passes a byte.
int32_t StoneShare(uint16_t socketItemId, const TItemFacts& item);
// A set level doubled for one qualifying slot; ERangeError from 128 on.
int32_t SetLevelShare(int32_t level, int32_t qualifying);
// The set level of a fits-all (group 20) item at a position of 1..6.
int32_t FitsAllSetLevel(const TEquipFigure& human, int32_t position, uint16_t itemId);

// The item at a position, when the item table knows it.
TItemFacts KnownItemAt(const TEquipFigure& human, int32_t position);
// A known item of this id in positions 8..19.
bool WearsInSecondGroup(const TEquipFigure& human, uint16_t itemId);
// How many of the three level items positions 8..19 hold.
int32_t LevelItemCount(const TEquipFigure& human);

// After bonus 207 (208): maximum HP (SP) from the formulas, then HP (SP)
// set to itself so that it is cut to the new maximum.
void RewriteMaximum(const TCalculator& calc, TEquipFigure& human, int32_t bonusAttribute);

}  // namespace equip_recalc

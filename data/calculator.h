#pragma once
#include <cstdint>
#include <functional>

#include "data/attribute_reader.h"
#include "data/equip_figure.h"
#include "data/lookups.h"

class TFormula;

// The game's formulas for display and previews: maximum HP and SP, the EXP
// curves, levels from EXP, mastery and skill EXP, tiers, growth costs, level
// values and the job-specialisation test. Real arithmetic is extended
// precision (x87 long double; an ARM64 build's 128-bit long double may differ
// in the last unit); integer results are checked and raise ERangeError or
// EIntOverflow (platform/arith_errors.h) instead of wrapping or clamping.
class TCalculator {
 public:
  // Reads the coefficients of `formula`, or of the global FormulaTable when
  // none is given (all 0 while there is none).
  explicit TCalculator(const TFormula* formula = nullptr) : formula_(formula) {}

  int32_t MaxHp(const TAttributeReader& human) const;
  int32_t MaxHpOf(int32_t level, uint16_t con, int32_t maxHpBonus, uint16_t hpGrowth,
                  int32_t hpModifier, const TAttributeReader* human) const;
  int32_t MaxSp(const TAttributeReader& human) const;
  int32_t MaxSpOf(int32_t level, uint16_t wis, int32_t maxSpBonus, uint16_t spGrowth) const;

  uint32_t LevelExp(uint8_t level, uint8_t kind) const;
  uint32_t TotalExp(uint8_t level, uint8_t kind) const;
  int32_t LevelOfExp(uint32_t exp, uint8_t kind, uint8_t start) const;
  static int32_t MaxLevelOf(uint8_t kind) { return ::MaxLevelOf(kind); }

  int32_t TierThreshold(uint8_t i) const;
  int32_t TierOfPoints(int32_t points, int32_t extra) const;

  uint32_t MasteryStep(uint16_t n) const;
  uint32_t MasteryTotal(uint16_t n) const;
  int32_t MasteryLevelOf(uint32_t points, uint16_t start) const;

  int32_t PowerBonus(int32_t a) const;
  int32_t GrowthValue(int32_t base, int32_t n, double factor, double exponent) const;

  int32_t SkillLevelExp(uint8_t grade) const;
  int32_t SkillExpTotal(uint8_t grade) const;
  int32_t Fibonacci(int32_t n) const;

  // Index 0 the local player, 1 to 10 its pet in that slot (an empty slot
  // counts as level 0); ERangeError above 10. The figures come from
  // CalculatorLinks().LocalFigure.
  int32_t LevelValue(uint8_t index) const;

  bool IsJobSpecialised(const TAttributeReader& human) const;

  // --- Equipment previews (equip_recalc.cpp, partner_recalc.cpp) ----------
  // Rewrites the figure's seven bonus attributes (207, 208, 210, 211, 214,
  // 215, 216) from its equipment; write lets 207 and 208 through the setter
  // with the maximum HP and SP rewrite. Always 0. ERangeError for a bonus
  // attribute above 255, a doubled set level of 128 or more or a doubled
  // stone power above 255; EIntOverflow for a sum past 32 bits.
  int32_t RecalcEquipment(TEquipFigure& human, bool write, bool withSecond) const;
  // The pass over positions 8..19: false (and everything reset) when
  // position 19 is empty.
  bool RecalcEquipmentPart2(TEquipFigure& human, bool write) const;
  // Clears the seven bonuses and rewrites maximum HP and SP; nothing
  // without a figure.
  void ResetMaxHpSp(TEquipFigure* human) const;
  // The extra a specialised job draws from bonus slot 1 or 2 of an item.
  int32_t JobBonusOfItem(uint16_t itemId, int32_t slot, int32_t value,
                         const TAttributeReader& human) const;

  // The partner forms: the figure's kind must be 4, 14 or 24.
  int32_t RecalcEquipmentEx(TEquipFigure& human, bool write, bool withSecond) const;
  bool RecalcEquipmentExPart2(TEquipFigure& human, bool write) const;
  // A value's share by the partner's affinity; 0 unless an affinity item of
  // that kind (sub-kind 136, 25117, 25119) is worn in positions 8..19.
  int32_t PetAffinityShare(const TEquipFigure& human, int32_t x) const;
  int32_t PetAffinityShareFull(const TEquipFigure& human, int32_t x) const;
  int32_t PetAffinityShareHalf(const TEquipFigure& human, int32_t x) const;
  // A value's share by the partner's loyalty (attribute 65) for weapon class
  // 1 or 2; 0 unless 25165, 25164 or 25163 is worn in positions 8..19.
  int32_t LoyaltyShare8(const TEquipFigure& human, int32_t x, int32_t weaponClass) const;
  int32_t LoyaltyShare6(const TEquipFigure& human, int32_t x, int32_t weaponClass) const;
  int32_t LoyaltyShare4(const TEquipFigure& human, int32_t x, int32_t weaponClass) const;
  // 1 or 2 by the weapon in position 6, else 0.
  static int32_t WeaponClass(const TEquipFigure& human);

 private:
  const TFormula& Formula() const;
  int32_t SumHp(int64_t r, int32_t bonus, int32_t growth, int32_t modifier,
                const TAttributeReader* human) const;
  int32_t SumSp(int64_t r, int32_t bonus, int32_t growth) const;

  const TFormula* formula_;
};

extern TCalculator* Calculator;

// The local player and its pets, which live above the tables.
struct TCalculatorLinks {
  // Slot 0 the local player, 1 to 10 its pet in that slot.
  std::function<const TAttributeReader*(uint8_t slot)> LocalFigure;  // neutral: nullptr
  // Byte 1..12 of the local player's pet-table entry of a companion.
  std::function<int32_t(uint32_t npcId, int32_t n)> PetTableValue;  // neutral: 0
  // The local player's pet slot 1..10 of an NPC id.
  std::function<uint8_t(uint32_t npcId)> PetSlotById;  // neutral: 0
};
TCalculatorLinks& CalculatorLinks();

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_calculator(registration::StartupRegistry& tables);

// The power function of the formulas: x^0 = 1, 0^y = 0 for y > 0, integral
// exponents by repeated multiplication, others through powl. EInvalidOp for
// a negative base with a fractional exponent and for 0 to a negative power.
long double FormulaPower(long double x, long double y);

// The nearest integer, halves to even; ERangeError when it does not fit 64
// bits.
int64_t Nearest(long double x);
// A 64-bit result that must fit 32 bits; ERangeError when it does not.
int32_t FitInt32(int64_t v);

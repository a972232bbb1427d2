/*
 * Computes the game's derived numbers: maximum Hp and Sp, experience and mastery totals with their
 * inverse lookups, tiers, growth values and level values. Most formulas raise a level or count to
 * a power with FormulaPower in extended precision, round with Nearest and narrow through a range
 * check. Sums use checked additions, so a result that does not fit throws instead of wrapping.
 * Some coefficients come from the table that Formula() picks, others are constants here. The
 * inverse lookups add one level at a time until the total passes the given points.
 */
#include "data/calculator.h"

#include <cmath>
#include <exception>
#include <limits>

#include "data/formula_table.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "text/helpers.h"

TCalculator* Calculator = nullptr;
[[maybe_unused]] const bool kTrackedCalculator = platform::TrackSingleton("Calculator", Calculator);

// The function-local static is built on first use, so the links can be reached during static
// initialization in any order.
TCalculatorLinks& CalculatorLinks() {
  static TCalculatorLinks links;
  return links;
}

namespace {

// Attribute indexes of a character.
constexpr int32_t kInt = 27, kStr = 28, kCon = 29, kAgi = 30, kJob = 31, kWis = 33, kLevel = 35,
                  kEffectiveLevel = 40, kHpGrowth = 48, kSpGrowth = 49, kHpModifier = 55,
                  kMaxHpBonus = 207, kMaxSpBonus = 208;

// The exponents of curve kind 0 from level 90 and from level 100, and the
// offset of the level value, are doubles; every other constant is extended.
constexpr double kExp90 = 3.3;
constexpr double kExp100 = 3.35;
// This is 195 / 4, the quarter-level term at level 195, where LevelValue turns linear.
constexpr double kLevelValueOffset = 48.75;

int64_t Add(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

// Unsigned addition would wrap silently and make a large running total look small; the inverse
// lookups rely on totals that only grow.
uint32_t AddU32(uint32_t a, uint32_t b) {
  uint32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

uint32_t FitUInt32(int64_t v) {
  if (v < 0 || v > int64_t(std::numeric_limits<uint32_t>::max())) throw ERangeError();
  return uint32_t(v);
}

// RoundHalfUp of a real that must fit 32 bits.
int32_t RoundUp32(long double x) {
  // The negated form also rejects NaN, which fails both comparisons.
  if (!(x > -2147483649.0L && x < 2147483648.0L)) throw ERangeError();
  return RoundHalfUp(double(x));
}

// The level value of a level below the advanced band.
int32_t PlainLevelValue(int32_t level) {
  // The quarter is rounded before the power is added and the sum is rounded again. Level 110 gives
  // 10^1.3 = 19.95 plus 28 (from 27.5), so 48.
  if (level > 100) {
    return RoundUp32(FormulaPower(level - 100, 1.3L) + RoundUp32(level / 4.0L));
  }
  return RoundUp32(level / 4.0L);
}

const TFormula& EmptyFormula() {
  static const TFormula empty;
  return empty;
}

}  // namespace

// An exponent of 0 gives 1 even for base 0. Base 0 with a negative exponent, and a negative base
// with a fractional one, have no real result and throw EInvalidOp.
long double FormulaPower(long double x, long double y) {
  if (y == 0) return 1;
  if (x == 0) {
    if (y > 0) return 0;
    throw EInvalidOp();
  }
  if (std::isnan(x) || std::isnan(y)) throw EInvalidOp();
  // Whole exponents are multiplied out, so 2 to the -3 is 1 / 8. The limit of 4096 bounds the loop
  // and keeps infinities away from the integer cast.
  if (y == std::truncl(y) && std::fabs(y) <= 4096) {
    auto n = int32_t(y);
    const bool negative = n < 0;
    if (negative) n = -n;
    long double r = 1;
    for (int32_t i = 0; i < n; ++i)
      r *= x;
    return negative ? 1 / r : r;
  }
  if (x < 0 && y != std::truncl(y)) throw EInvalidOp();
  return powl(x, y);
}

int32_t FitInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw ERangeError();
  return int32_t(v);
}

int64_t Nearest(long double x) {
  // Beyond ±2^63 (and NaN) there is no 64-bit result.
  if (!(x >= -9223372036854775808.0L && x < 9223372036854775808.0L)) throw ERangeError();
  // llrintl follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
  // 4, unlike RoundHalfUp.
  return llrintl(x);
}

// The calculator's own table wins over the global one. With neither, an empty table keeps the
// callers working without a null check.
const TFormula& TCalculator::Formula() const {
  if (formula_) return *formula_;
  if (FormulaTable) return *FormulaTable;
  return EmptyFormula();
}

int32_t TCalculator::SumHp(int64_t r, int32_t bonus, int32_t growth, int32_t modifier,
                           const TAttributeReader* human) const {
  int64_t sum = Add(r, Formula().Word(TFormula::HpBase));
  sum = Add(sum, bonus);
  sum = Add(sum, growth);
  sum = Add(sum, modifier);
  // The extra 300 needs a figure, so a null human simply goes without it. The range check comes
  // before the clamp to 0, so a sum below the 32-bit range throws.
  if (human && human->GetAttribute(kJob) == 8 && IsJobSpecialised(*human)) sum = Add(sum, 300);
  const int32_t result = FitInt32(sum);
  return result < 0 ? 0 : result;
}

namespace {

// Nearest(L^exponent × (S × statFactor) + L × levelFactor + S × statTerm).
int64_t PowerTerm(const TFormula& f, int32_t level, int32_t stat, uint16_t exponent,
                  uint16_t statFactor, uint16_t levelFactor, uint16_t statTerm) {
  // Converting first keeps the products out of integer arithmetic. The whole sum is rounded once;
  // rounding the three terms separately could shift the result.
  const long double l = level, s = stat;
  const long double p = FormulaPower(l, f.Double(exponent));
  return Nearest(p * (s * f.Double(statFactor)) + l * f.Double(levelFactor) +
                 s * f.Double(statTerm));
}

}  // namespace

// Level and con are read as shown values, but the bonus, growth and modifier as stored fields,
// which GetAttribute might compute instead.
int32_t TCalculator::MaxHp(const TAttributeReader& human) const {
  const int64_t r = PowerTerm(
      Formula(), human.GetAttribute(kEffectiveLevel), human.GetAttribute(kCon),
      TFormula::HpExponent, TFormula::HpStatFactor, TFormula::HpLevelFactor, TFormula::HpStatTerm);
  return SumHp(r, human.StoredAttribute(kMaxHpBonus), human.StoredAttribute(kHpGrowth),
               human.StoredAttribute(kHpModifier), &human);
}

// Uses the same formula on plain numbers; human matters only for the job bonus and may be null.
int32_t TCalculator::MaxHpOf(int32_t level, uint16_t con, int32_t maxHpBonus, uint16_t hpGrowth,
                             int32_t hpModifier, const TAttributeReader* human) const {
  const int64_t r = PowerTerm(Formula(), level, con, TFormula::HpExponent, TFormula::HpStatFactor,
                              TFormula::HpLevelFactor, TFormula::HpStatTerm);
  return SumHp(r, maxHpBonus, hpGrowth, hpModifier, human);
}

int32_t TCalculator::MaxSp(const TAttributeReader& human) const {
  const int64_t r = PowerTerm(
      Formula(), human.GetAttribute(kEffectiveLevel), human.GetAttribute(kWis),
      TFormula::SpExponent, TFormula::SpStatFactor, TFormula::SpLevelFactor, TFormula::SpStatTerm);
  return SumSp(r, human.StoredAttribute(kMaxSpBonus), human.StoredAttribute(kSpGrowth));
}

int32_t TCalculator::MaxSpOf(int32_t level, uint16_t wis, int32_t maxSpBonus,
                             uint16_t spGrowth) const {
  const int64_t r = PowerTerm(Formula(), level, wis, TFormula::SpExponent, TFormula::SpStatFactor,
                              TFormula::SpLevelFactor, TFormula::SpStatTerm);
  return SumSp(r, maxSpBonus, spGrowth);
}

// Unlike SumHp, a negative sum is returned as it is.
int32_t TCalculator::SumSp(int64_t r, int32_t bonus, int32_t growth) const {
  int64_t sum = Add(r, Formula().Word(TFormula::SpBase));
  sum = Add(sum, bonus);
  sum = Add(sum, growth);
  return FitInt32(sum);
}

// Kind 0 changes its exponent at levels 90 and 100, while other kinds change formula after 150 and
// 189. Each power is rounded before adding: level 10 of another kind gives 2239 + 60 + 1445 =
// 3744.
uint32_t TCalculator::LevelExp(uint8_t level, uint8_t kind) const {
  const long double l = level;
  int64_t exp;
  if (kind == 0) {
    long double e = Formula().Double(TFormula::ExpExponent);
    if (level >= 100) {
      e = kExp100;
    } else if (level >= 90) {
      e = kExp90;
    }
    exp = Add(Nearest(FormulaPower(l, e)), Formula().Int32(TFormula::ExpAddend));
  } else if (level <= 150) {
    exp = Nearest(FormulaPower(l, 3.35L)) + 60 + Nearest(FormulaPower(l, 3.16L));
  } else if (level <= 189) {
    exp = Nearest(FormulaPower(l, 3.35L)) + 6500 + Nearest(FormulaPower(l, 3.16L)) +
          Nearest(FormulaPower(l, 2.49L));
  } else {
    exp = Nearest(FormulaPower(l, 3.38L)) + Nearest(FormulaPower(l, 3.2L)) +
          Nearest(FormulaPower(l, 3));
  }
  return FitUInt32(exp);
}

uint32_t TCalculator::TotalExp(uint8_t level, uint8_t kind) const {
  uint32_t total = 0;
  // The counter is wider than the level because a uint8_t could never exceed 255 and the loop
  // would not end.
  for (int32_t i = 1; i <= level; ++i)
    total = AddU32(total, LevelExp(uint8_t(i), kind));
  return total;
}

// Returns the last level whose total does not exceed exp, but never less than start. For kind 1
// the totals begin 62, 141, 273, so exp 200 from start 1 stops at level 3 and returns 2; exactly
// 141 also gives 2. Passing MaxLevelOf(kind) ends the search too.
int32_t TCalculator::LevelOfExp(uint32_t exp, uint8_t kind, uint8_t start) const {
  // The total of each level is the previous total plus one level: the same
  // sums, in the same order, as summing from level 1 every step.
  if (start == 255) throw ERangeError();  // the first step already leaves the byte
  int32_t level = start;
  uint32_t total = TotalExp(start, kind);
  for (uint32_t steps = 1;; ++steps) {
    if (++level > 255) throw ERangeError();
    total = AddU32(total, LevelExp(uint8_t(level), kind));
    if (total > exp || level > MaxLevelOf(kind) || steps >= 65535) break;
  }
  return level - 1;
}

// The first thresholds are 5, 10 and 248, for i = 0, 1 and 2.
int32_t TCalculator::TierThreshold(uint8_t i) const {
  return FitInt32(Nearest(FormulaPower(i, 5.6L) * 5.0F + 5.0F));
}

// extra counts twice: it joins the points and sets a minimum tier of 1 to 3. Points 100 with extra
// 25 sum to 125, which lies in tier 2 (10 to 247), but the minimum of 3 wins.
int32_t TCalculator::TierOfPoints(int32_t points, int32_t extra) const {
  int32_t floor = extra / 10 + 1;
  if (floor > 3) floor = 3;
  const int32_t s = CheckedAdd32(points, extra);
  int32_t found = 1;
  for (uint8_t i = 1; i <= 11; ++i) {
    if (TierThreshold(uint8_t(i - 1)) <= s && s < TierThreshold(i)) {
      found = i;
      break;
    }
  }
  return floor > found ? floor : found;
}

uint32_t TCalculator::MasteryStep(uint16_t n) const {
  return FitUInt32(Add(Nearest(FormulaPower(n, 3)), 20));
}

uint32_t TCalculator::MasteryTotal(uint16_t n) const {
  uint32_t total = 0;
  for (int32_t i = 1; i <= n; ++i)
    total = AddU32(total, MasteryStep(uint16_t(i)));
  return total;
}

// The totals run 21, 49, 96, so 50 points from start 0 stop at level 3 and return 2. The search
// also ends once level reaches 201, which returns 200.
int32_t TCalculator::MasteryLevelOf(uint32_t points, uint16_t start) const {
  // Running totals, as in LevelOfExp.
  if (start == 65535) throw EIntOverflow();  // the first step already wraps
  uint16_t level = start;
  uint32_t total = MasteryTotal(start);
  do {
    if (level == 65535) throw EIntOverflow();
    ++level;
    total = AddU32(total, MasteryStep(level));
  } while (!(total > points || level > 200));
  return int32_t(level) - 1;
}

// For a = 100 the power is 2.75, rounded to 3, so the bonus is 6. A negative a has no real power,
// and a standard exception raised on the way turns into the minimum of 3.
int32_t TCalculator::PowerBonus(int32_t a) const {
  try {
    const int64_t bonus = Add(3, Nearest(FormulaPower(a, 0.22L)));
    return bonus < 3 ? 3 : FitInt32(bonus);
  } catch (const std::exception&) {
    return 3;
  }
}

// For n of 0 or less the base comes back without the factor; n = 1 already gives base x factor.
int32_t TCalculator::GrowthValue(int32_t base, int32_t n, double factor, double exponent) const {
  if (n <= 0) return base;
  return FitInt32(Nearest(FormulaPower(n, exponent) * (base * (long double)factor)));
}

int32_t TCalculator::SkillLevelExp(uint8_t grade) const {
  // The formula would go negative here, at 1.5 - 70, so the first grade is fixed at 0. Grade 2
  // gives 40.
  if (grade == 1) return 0;
  return FitInt32(Nearest(FormulaPower(grade, 6.2L) * 1.5F - 70.0F));
}

int32_t TCalculator::SkillExpTotal(uint8_t grade) const {
  int32_t total = 0;
  for (int32_t g = 1; g <= grade; ++g)
    total = CheckedAdd32(total, SkillLevelExp(uint8_t(g)));
  return total;
}

// The sequence starts 1, 1, 2, 3, 5, 8 from n = 0, so n = 5 gives 8.
int32_t TCalculator::Fibonacci(int32_t n) const {
  // Iterative: the same numbers and the same overflow (at n = 46) as the
  // recursive definition, without its exponential cost.
  if (n <= 1) return 1;
  int32_t previous = 1, current = 1;
  for (int32_t i = 2; i <= n; ++i) {
    const int32_t next = CheckedAdd32(current, previous);
    previous = current;
    current = next;
  }
  return current;
}

// Index 0 uses the effective level and grows by 1 per level above 195, continuing from the value
// at 195: 421 there, 422 at 196. Indexes 1 to 10 use the plain level without that band. Without a
// figure the result is 0.
int32_t TCalculator::LevelValue(uint8_t index) const {
  if (index > 10) throw ERangeError();
  const TAttributeReader* figure = links::Ask(CalculatorLinks().LocalFigure,
                                              static_cast<const TAttributeReader*>(nullptr), index);
  if (index == 0) {
    if (!figure) return 0;
    const int32_t level = figure->GetAttribute(kEffectiveLevel);
    if (level > 195) {
      const int32_t top = RoundUp32(FormulaPower(95, 1.3L) + RoundUp32(kLevelValueOffset));
      return CheckedAdd32(top, level - 195);
    }
    return PlainLevelValue(level);
  }
  return PlainLevelValue(figure ? figure->GetAttribute(kLevel) : 0);
}

// Jobs 7, 9 and 10 need one stat at least 100 above each of the other four. Job 8 needs con + wis
// at least 150 above each of the other three: con 120 and wis 100 pass while those stay at 70 or
// less.
bool TCalculator::IsJobSpecialised(const TAttributeReader& human) const {
  // The stats compare as unsigned values, without wrapping.
  const auto stat = [&](int32_t index) { return int64_t(uint32_t(human.GetAttribute(index))); };
  const int64_t str = stat(kStr), con = stat(kCon), intl = stat(kInt), wis = stat(kWis),
                agi = stat(kAgi);
  switch (human.GetAttribute(kJob)) {
    case 7:
      return str >= con + 100 && str >= intl + 100 && str >= wis + 100 && str >= agi + 100;
    case 8:
      return con + wis >= str + 150 && con + wis >= intl + 150 && con + wis >= agi + 150;
    case 9:
      return intl >= str + 100 && intl >= con + 100 && intl >= wis + 100 && intl >= agi + 100;
    case 10:
      return agi >= str + 100 && agi >= con + 100 && agi >= intl + 100 && agi >= wis + 100;
    default:
      return false;
  }
}

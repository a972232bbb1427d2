// The formula table and the calculator's curves, with the worked values of
// the game's own numbers.
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "data/calculator.h"
#include "data/formula_table.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/npc_skill_writers.h"
#include "platform/arith_errors.h"
#include "platform/files.h"

namespace {

using fixtures::Bytes;

// A figure's attributes as plain stored values; the effective level (40),
// which a figure derives from its level and job, is set by hand.
class TFigure : public TAttributeReader {
 public:
  TFigure() = default;
  // The map is held by value, so a copy is independent of its source. Stats returns figures by
  // value and the case tables hold them that way.
  TFigure(const TFigure&) = default;
  TFigure& operator=(const TFigure&) = default;
  ~TFigure() = default;
  int32_t GetAttribute(int32_t index) const override { return StoredAttribute(index); }
  int32_t StoredAttribute(int32_t index) const override {
    // An attribute that was never set reads as 0. find is used because operator[] would insert an
    // entry and cannot be called in a const method.
    const auto it = values_.find(index);
    return it == values_.end() ? 0 : it->second;
  }
  // Returns the figure itself so calls can be chained. Setting an index again replaces its value,
  // which the tests use to change one stat at a time.
  TFigure& Set(int32_t index, int32_t value) {
    values_[index] = value;
    return *this;
  }

 private:
  std::map<int32_t, int32_t> values_;
};

// Load errors arrive as notices and do not stop the return, so a caller that needs a good table
// has to look at the sink.
TFormula LoadFormula(const fixtures::FormulaFileWriter& w, tables::NoticeSink& notices) {
  TFormula formula;
  formula.LoadFromBytes(w.Write(), notices);
  return formula;
}

TEST(FormulaTable, ReadsThePlainRecord) {
  fixtures::FormulaFileWriter w;
  w.Double(TFormula::HpExponent, 1.25).I32(TFormula::ExpAddend, -7).U16(TFormula::SpBase, 55);
  Bytes bytes = w.Write();
  // One record is 439 bytes. The filler is 0xFF and not 0, so bytes taken from beyond record 0
  // would change the values checked below.
  bytes.resize(439 * 2 + 5, 0xFF);  // a second record and a partial one: only record 0 is held
  tables::ListNoticeSink notices;
  TFormula formula;
  formula.LoadFromBytes(bytes, notices);
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(formula.RecordCount(), 1);
  EXPECT_EQ(formula.Version(), 3);  // not cleared
  EXPECT_EQ(formula.Double(TFormula::HpExponent), 1.25);
  EXPECT_EQ(formula.Int32(TFormula::ExpAddend), -7);
  EXPECT_EQ(formula.Word(TFormula::SpBase), 55);
  // A double needs 8 bytes: from offset 435 it would reach 442, while the last byte of the record
  // is 438. Such a read gives 0.
  EXPECT_EQ(formula.Double(435), 0);  // runs past the record
}

TEST(FormulaTable, Failures) {
  {
    tables::ListNoticeSink notices;
    TFormula formula;
    // One byte short of a record. Each byte is 3, the value of a good version, so Version() of 0
    // proves that nothing of the short input was kept.
    formula.LoadFromBytes(Bytes(438, 3), notices);
    EXPECT_EQ(notices.Notices, std::vector<std::string>{"Error Formula.Dat"});
    EXPECT_EQ(formula.Version(), 0);
  }
  {
    // A wrong version keeps what was read.
    fixtures::FormulaFileWriter w;
    // Byte 0 holds the version. The 2 brings the error notice, but the fields are still filled, so
    // a notice alone does not mean an empty table.
    w.U8(0, 2).U16(TFormula::HpBase, 90);
    tables::ListNoticeSink notices;
    const TFormula formula = LoadFormula(w, notices);
    EXPECT_EQ(notices.Notices, std::vector<std::string>{"Error Formula.Dat"});
    EXPECT_EQ(formula.Word(TFormula::HpBase), 90);
  }
  {
    tables::ListNoticeSink notices;
    TFormula formula;
    formula.LoadFromFile(notices, "Data\\Absent.Dat");
    // The notice has a fixed text: it names Formula.Dat although another path was asked for.
    EXPECT_EQ(notices.Notices, std::vector<std::string>{"Formula.Dat missing"});
  }
  {
    fixtures::TempDir dir;
    // The letter case differs from the Formula.Dat of the notices, and the load without a path
    // must still find the file under the install root.
    dir.Write("data/FORMULA.DAT", fixtures::SampleFormula().Write());
    const std::string oldRoot = platform::InstallRoot();
    platform::SetInstallRoot(dir.Path());
    tables::ListNoticeSink notices;
    TFormula formula;
    formula.LoadFromFile(notices);
    // The install root is shared by the whole process. It is put back right after the load, so
    // later tests do not look in this folder.
    platform::SetInstallRoot(oldRoot);
    EXPECT_TRUE(notices.Notices.empty());
    EXPECT_EQ(formula.Word(TFormula::HpBase), 95);
  }
}

class CalculatorTest : public ::testing::Test {
 protected:
  // Must be declared before calc_, which keeps a pointer to it: members are built in this order
  // and destroyed in reverse. It is never loaded, so its fields count as 0 in the curves.
  TFormula empty_;
  TCalculator calc_{&empty_};
};

TEST_F(CalculatorTest, TierThresholds) {
  const int32_t expected[] = {5,       10,      248,     2'354,     11'768,    41'044,
                              113'929, 270'102, 570'529, 1'103'392, 1'990'541, 3'394'452};
  for (uint8_t i = 0; i <= 11; ++i)
    EXPECT_EQ(calc_.TierThreshold(i), expected[i]) << int(i);
  EXPECT_THROW(calc_.TierThreshold(255), ERangeError);
}

TEST_F(CalculatorTest, TierOfPoints) {
  struct Case {
    int32_t Points, Extra, Tier;
  };
  const Case cases[] = {{0, 35, 3},         {300, 0, 3},   {4'000'000, 0, 1}, {5, 0, 1},
                        {10, 0, 2},         {9, 0, 1},     {0, 15, 2},        {0, 0, 1},
                        {3'394'451, 0, 11}, {-100, -50, 1}};
  // With no extra, 9 points stay in tier 1, 10 reach tier 2 and 300 are past 248 and give tier 3.
  // 3,394,451 is one below the last threshold and gives 11, while 4,000,000 lies above it and
  // gives 1 again. An extra of 35 already gives tier 3, so it does not count one for one as
  // points.
  for (const Case& c : cases)
    EXPECT_EQ(calc_.TierOfPoints(c.Points, c.Extra), c.Tier) << c.Points << " " << c.Extra;
  EXPECT_THROW(calc_.TierOfPoints(INT32_MAX, 1), EIntOverflow);
}

TEST_F(CalculatorTest, SkillExpAndFibonacci) {
  const int32_t grades[][2] = {{0, -70}, {1, 0}, {2, 40}, {3, 1'292}};
  for (const auto& g : grades)
    EXPECT_EQ(calc_.SkillLevelExp(uint8_t(g[0])), g[1]) << g[0];
  EXPECT_THROW(calc_.SkillLevelExp(30), ERangeError);
  // The total starts at grade 1: 0 + 40 + 1,292 = 1,332. The -70 of grade 0 is left out, and a
  // total up to 0 is empty.
  EXPECT_EQ(calc_.SkillExpTotal(3), 1'332);
  EXPECT_EQ(calc_.SkillExpTotal(0), 0);

  const int32_t fib[] = {1, 1, 2, 3, 5, 8, 13};
  for (int32_t n = 0; n < 7; ++n)
    EXPECT_EQ(calc_.Fibonacci(n), fib[n]) << n;
  // Negative positions give 1, like 0 and 1. As the sequence starts 1, 1, position 45 is the last
  // that fits a signed 32-bit number; position 46 would be 2,971,215,073 and throws.
  EXPECT_EQ(calc_.Fibonacci(-4), 1);
  EXPECT_EQ(calc_.Fibonacci(45), 1'836'311'903);
  EXPECT_THROW(calc_.Fibonacci(46), EIntOverflow);
}

// Curve kind 1 by band: +60 up to 150, +6,500 up to 189, three powers from
// 190 (values from a 50-digit evaluation).
TEST_F(CalculatorTest, LevelExpOfCurveKind1) {
  const int64_t expected[][2] = {{1, 62},           {2, 79},           {150, 27'018'266},
                                 {151, 27'889'621}, {189, 58'371'459}, {190, 76'819'731},
                                 {200, 90'990'724}};
  for (const auto& e : expected)
    EXPECT_EQ(calc_.LevelExp(uint8_t(e[0]), 1), e[1]) << e[0];
  // Above the signed 32-bit maximum, so the total has to stay unsigned. By level 210 the sum
  // passes 4,294,967,295 as well and throws instead of wrapping.
  EXPECT_EQ(calc_.TotalExp(200, 1), 3'511'547'470u);
  EXPECT_EQ(calc_.TotalExp(0, 1), 0u);
  EXPECT_THROW(calc_.TotalExp(210, 1), EIntOverflow);
}

TEST_F(CalculatorTest, CurveKind0SwitchesExponentAt90And100) {
  fixtures::FormulaFileWriter w;
  w.Double(TFormula::ExpExponent, 2.0).I32(TFormula::ExpAddend, 5);
  tables::ListNoticeSink notices;
  const TFormula formula = LoadFormula(w, notices);
  const TCalculator calc(&formula);
  // Below 90 the exponent comes from the table, here 2: 89 x 89 + 5 = 7,926. From 90 on the
  // exponent is fixed, but the addend of the table still applies.
  EXPECT_EQ(calc.LevelExp(89, 0), 89u * 89 + 5);
  EXPECT_EQ(calc.LevelExp(90, 0), 2'811'903u + 5);   // 90^3.3
  EXPECT_EQ(calc.LevelExp(99, 0), 3'851'201u + 5);   // 99^3.3
  EXPECT_EQ(calc.LevelExp(100, 0), 5'011'872u + 5);  // 100^3.35
  // Without a formula table every level below 90 costs 1.
  EXPECT_EQ(calc_.LevelExp(1, 0), 1u);
  // Exponent 0 makes the power 1 and the addend is 0, so 89 levels cost 89 in total.
  EXPECT_EQ(calc_.TotalExp(89, 0), 89u);

  // The writer still holds exponent 2, so level 1 comes to 1 - 2 = -1, which an unsigned cost
  // cannot hold.
  w.I32(TFormula::ExpAddend, -2);
  const TFormula negative = LoadFormula(w, notices);
  EXPECT_THROW(TCalculator(&negative).LevelExp(1, 0), ERangeError);
}

TEST_F(CalculatorTest, LevelOfExp) {
  struct Case {
    uint32_t Exp;
    uint8_t Kind, Start;
    int32_t Level;
  };
  const Case cases[] = {
      {61, 1, 0, 0},
      {62, 1, 0, 1},
      {140, 1, 0, 1},
      {141, 1, 0, 2},
      {4'000'000'000, 1, 0, 200},
      {0, 1, 50, 50},
      {4'000'000'000, 0, 0, 195},
      {0, 0, 200, 200},
      {89, 0, 0, 89},
      {88, 0, 0, 88},
  };
  // A level is reached when the points equal its total. For kind 1 the totals are 62 and 62 + 79 =
  // 141, so 140 is still level 1 and 141 is level 2. The search only climbs: with 0 points and
  // start 50 the answer is 50. It ends at 200 however many points are left.
  for (const Case& c : cases)
    EXPECT_EQ(calc_.LevelOfExp(c.Exp, c.Kind, c.Start), c.Level)
        << c.Exp << " " << int(c.Kind) << " " << int(c.Start);
  EXPECT_THROW(calc_.LevelOfExp(0, 1, 255), ERangeError);
  // The total of level 211 overflows before the stop at 200 is looked at.
  EXPECT_THROW(calc_.LevelOfExp(0, 1, 210), EIntOverflow);
}

TEST_F(CalculatorTest, Mastery) {
  EXPECT_EQ(calc_.MasteryStep(0), 20u);
  EXPECT_EQ(calc_.MasteryStep(2), 28u);
  // As with skills, the total leaves out step 0: 21 for level 1 plus 28 for level 2 is 49. The 20
  // of step 0 is never charged, so level 1 is reached at 21 points.
  EXPECT_EQ(calc_.MasteryTotal(2), 49u);
  EXPECT_THROW(calc_.MasteryStep(1700), ERangeError);
  struct Case {
    uint32_t Points;
    uint16_t Start;
    int32_t Level;
  };
  const Case cases[] = {{20, 0, 0},           {21, 0, 1},    {48, 0, 1},   {49, 0, 2},
                        {UINT32_MAX, 0, 200}, {0, 200, 200}, {0, 250, 250}};
  // The climb ends at 200, but a start above that, such as 250, is handed back unchanged and not
  // lowered.
  for (const Case& c : cases)
    EXPECT_EQ(calc_.MasteryLevelOf(c.Points, c.Start), c.Level) << c.Points << " " << c.Start;
  // The start is a 16-bit number here, and its top value raises the overflow error, whereas
  // LevelOfExp reports a range error for its top byte.
  EXPECT_THROW(calc_.MasteryLevelOf(0, 65535), EIntOverflow);
}

TEST_F(CalculatorTest, PowerBonusAndGrowth) {
  EXPECT_EQ(calc_.PowerBonus(0), 3);
  EXPECT_EQ(calc_.PowerBonus(-5), 3);
  EXPECT_EQ(calc_.PowerBonus(1), 4);
  EXPECT_EQ(calc_.PowerBonus(1000), 8);  // 3 + nearest(4.57)
  // Zero or negative growth returns the base and ignores both factors; the 9.0 would show at once
  // if they were applied.
  EXPECT_EQ(calc_.GrowthValue(100, 0, 9.0, 9.0), 100);
  EXPECT_EQ(calc_.GrowthValue(100, -3, 9.0, 9.0), 100);
  // 100 x 1.5 x 2 squared = 600.
  EXPECT_EQ(calc_.GrowthValue(100, 2, 1.5, 2.0), 600);
  EXPECT_EQ(calc_.GrowthValue(5, 1, 0.5, 1.0), 2);  // 2.5: halves to even
  EXPECT_THROW(calc_.GrowthValue(1'000'000, 1000, 1.0, 2.0), ERangeError);
}

// The power function and the rounding the curves are built on.
TEST(FormulaPower, EdgesAndRounding) {
  EXPECT_EQ(FormulaPower(0, 0), 1);
  EXPECT_EQ(FormulaPower(-3, 0), 1);
  EXPECT_EQ(FormulaPower(0, 2.5L), 0);
  EXPECT_EQ(FormulaPower(-2, 3), -8);
  EXPECT_EQ(FormulaPower(2, -2), 0.25L);
  // A negative base works with a whole exponent, as in -2 cubed = -8, but a fractional one has no
  // real result. Zero to a negative power would divide by zero and throws the same error.
  EXPECT_THROW(FormulaPower(-2, 0.5L), EInvalidOp);
  EXPECT_THROW(FormulaPower(0, -1), EInvalidOp);
  // Halves go to the even neighbour, so 2.5 goes down and 3.5 goes up. Rounding halves upward
  // would shift curve values by 1.
  EXPECT_EQ(Nearest(2.5L), 2);
  EXPECT_EQ(Nearest(3.5L), 4);
  EXPECT_EQ(Nearest(-2.5L), -2);
  // Larger than a signed 64-bit integer can hold, about 9.22e18.
  EXPECT_THROW(Nearest(1e19L), ERangeError);
}

class CalculatorPlayerTest : public CalculatorTest {
 protected:
  void SetUp() override {
    // The calculator asks this link for the figure in a slot: 0 is the player, 3 a pet, and the
    // others are empty. The tests change the two figures in place, so no new link is needed
    // between cases.
    CalculatorLinks().LocalFigure = [this](uint8_t slot) -> const TAttributeReader* {
      if (slot == 0) return &player_;
      return slot == 3 ? &pet_ : nullptr;
    };
  }
  // The links outlive the fixture and the lambda holds its this pointer, so they are cleared
  // before the figures go away.
  void TearDown() override { CalculatorLinks() = {}; }
  TFigure player_, pet_;
};

TEST_F(CalculatorPlayerTest, LevelValue) {
  EXPECT_EQ(calc_.LevelValue(0), 0);
  // The player's value steps at effective level 195; the pets' reads the plain level.
  const std::pair<int32_t, int32_t> cases[] = {{100, 25}, {101, 26}, {195, 421}, {196, 422},
                                               {2, 1},    {1, 0},    {375, 601}};
  for (const auto& [effective, value] : cases) {
    // Attribute 35 is held at 1 so that only the effective level, 40, can move the result. Up to
    // 195 the curve is steep: 95^1.3 + 48.75 gives 421. Beyond that the rows rise by 1 a level:
    // 196 gives 422 and 375 gives 421 + 180 = 601.
    player_.Set(40, effective).Set(35, 1);
    EXPECT_EQ(calc_.LevelValue(0), value) << effective;
  }
  // The reverse of the player's case: 40 is held at 1 and 35 carries the level.
  pet_.Set(35, 104).Set(40, 1);  // 4^1.3 + 26 = 32.06
  EXPECT_EQ(calc_.LevelValue(3), 32);
  pet_.Set(35, 250);                    // no step above 195 for pets
  EXPECT_EQ(calc_.LevelValue(3), 737);  // 150^1.3 + 63
  EXPECT_EQ(calc_.LevelValue(4), 0);
  // An empty slot such as 4 simply gives 0, but a slot number out of range is an error.
  EXPECT_THROW(calc_.LevelValue(11), ERangeError);
}

// A figure with the five base stats and a job.
TFigure Stats(int32_t job, int32_t str, int32_t con, int32_t intl, int32_t wis, int32_t agi) {
  TFigure h;
  // The attribute numbers do not follow the order of the parameters, so each pair has to be
  // matched by hand. Whatever is not set here, such as the effective level 40, reads as 0.
  h.Set(31, job).Set(28, str).Set(29, con).Set(27, intl).Set(33, wis).Set(30, agi);
  return h;
}

TEST_F(CalculatorTest, JobSpecialisation) {
  struct Case {
    TFigure Human;
    bool Specialised;
  };
  const Case cases[] = {
      {Stats(9, 10, 10, 110, 10, 10), true},     {Stats(9, 10, 11, 110, 10, 10), false},
      {Stats(7, 200, 100, 100, 100, 100), true}, {Stats(7, 199, 100, 100, 100, 99), false},
      {Stats(8, 10, 100, 10, 60, 10), true},     {Stats(8, 10, 100, 10, 59, 10), false},
      {Stats(10, 0, 0, 0, 0, 100), true},        {Stats(11, 0, 0, 0, 0, 900), false},
  };
  // The rows sit on the edge of each rule. For job 9, INT leads CON by exactly 100, and one more
  // point of CON ends it. For job 7, STR 199 still leads AGI 99 by 100 but the other stats by only
  // 99, so AGI alone is not enough. Job 11 stays false even with AGI 900.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(calc_.IsJobSpecialised(cases[i].Human), cases[i].Specialised) << i;
}

TEST_F(CalculatorTest, MaxHpAndSp) {
  fixtures::FormulaFileWriter w;
  w.Double(TFormula::HpLevelFactor, 10)
      .Double(TFormula::HpStatFactor, 0.5)
      .Double(TFormula::HpExponent, 1)
      .Double(TFormula::HpStatTerm, 4)
      .U16(TFormula::HpBase, 100)
      .Double(TFormula::SpLevelFactor, 5)
      .Double(TFormula::SpStatFactor, 0.25)
      .Double(TFormula::SpExponent, 1)
      .Double(TFormula::SpStatTerm, 2)
      .U16(TFormula::SpBase, 50);
  tables::ListNoticeSink notices;
  const TFormula formula = LoadFormula(w, notices);
  const TCalculator calc(&formula);

  // Level 10, CON 100: 10 x (100 x 0.5) + 10 x 10 + 100 x 4 = 1,000, plus
  // base 100 and the bonus, growth and modifier.
  TFigure h = Stats(0, 10, 100, 10, 60, 10);
  // 40 is the effective level; 207, 48 and 55 hold the bonus, growth and modifier. The values 1, 2
  // and 3 add up to 6, and with the base the sum is 1,000 + 100 + 6 = 1,106.
  h.Set(40, 10).Set(207, 1).Set(48, 2).Set(55, 3);
  EXPECT_EQ(calc.MaxHp(h), 1'106);
  EXPECT_EQ(calc.MaxHpOf(10, 100, 1, 2, 3, nullptr), 1'106);
  // A specialised job 8 gets exactly 300 more; missing a margin by 1, none.
  h.Set(31, 8);
  // Taken before WIS changes. WIS has no part in the HP sum, so the difference is the job's 300
  // and nothing else.
  const int32_t job8 = calc.MaxHp(h);
  h.Set(33, 59);
  EXPECT_EQ(job8 - calc.MaxHp(h), 300);
  h.Set(33, 60);
  // The figure passed last serves the specialisation check; the stats of the sum come from the
  // other arguments. With a null figure the 300 is left out.
  EXPECT_EQ(calc.MaxHpOf(10, 100, 1, 2, 3, &h) - calc.MaxHpOf(10, 100, 1, 2, 3, nullptr), 300);
  // A sum below 0 gives 0.
  EXPECT_EQ(calc.MaxHpOf(0, 0, -1000, 0, 0, nullptr), 0);
  // Level and CON add nothing, but the base 100 on top of the largest integer no longer fits.
  EXPECT_THROW(calc.MaxHpOf(0, 0, INT32_MAX, 0, 0, nullptr), ERangeError);

  // Level 10, WIS 60: 10 x 15 + 50 + 120 = 320, plus base 50, bonus 7, growth 8.
  EXPECT_EQ(calc.MaxSpOf(10, 60, 7, 8), 385);
  EXPECT_EQ(calc.MaxSpOf(0, 0, -1000, 0), -950);  // no floor at 0
  TFigure s;
  // 208 and 49 are for SP what 207 and 48 are for HP.
  s.Set(40, 10).Set(33, 60).Set(208, 7).Set(49, 8);
  EXPECT_EQ(calc.MaxSp(s), 385);
}

TEST_F(CalculatorTest, MissingTableLeavesTheAttributeTerms) {
  TFigure h;
  h.Set(40, 50).Set(29, 80).Set(207, 11).Set(48, 22);
  // All factors and the base are 0, so level 50 and CON 80 add nothing and 11 + 22 = 33 remains.
  EXPECT_EQ(calc_.MaxHp(h), 33);
  EXPECT_EQ(TCalculator().MaxHp(h), 33);  // no global FormulaTable either
}

// The sample installation's formula gives the maxima the demo records
// carry, so the windows that compute a maximum agree with the status bar's.
TEST(SampleFormula, GivesTheMaximaOfTheDemoRecords) {
  tables::ListNoticeSink notices;
  const TFormula formula = LoadFormula(fixtures::SampleFormula(), notices);
  // Stops here on a failed load, since an empty table would only produce misleading differences in
  // the maxima below.
  ASSERT_TRUE(notices.Notices.empty());
  const TCalculator calc(&formula);
  using Status = fixtures::StatusScene;
  const fixtures::OwnAttributesBuilder plain;
  struct Case {
    int32_t Level;
    uint16_t Con, Wis;
    int32_t HpBonus, SpBonus;
    uint32_t MaxHp, MaxSp;
  };
  const Case cases[] = {
      {fixtures::kDemoListLevel, plain.Con, plain.Wis, 0, 0, fixtures::ListFigures::MaxHp,
       fixtures::ListFigures::MaxSp},
      {Status::kLevel, Status::kCon, Status::kWis, Status::kMaxHpBonus, Status::kMaxSpBonus,
       Status::kMaxHp, Status::kMaxSp},
  };
  for (const Case& c : cases) {
    // Growth and modifier are 0 and the figure is null, so the demo maxima have to come from
    // level, stat, base and bonus alone. A change to the sample formula or to the demo figures
    // needs the other one changed with it.
    EXPECT_EQ(calc.MaxHpOf(c.Level, c.Con, c.HpBonus, 0, 0, nullptr), int32_t(c.MaxHp)) << c.Level;
    EXPECT_EQ(calc.MaxSpOf(c.Level, c.Wis, c.SpBonus, 0), int32_t(c.MaxSp)) << c.Level;
  }
  // The level-1 record of the plain builder.
  EXPECT_EQ(calc.MaxHpOf(1, plain.Con, 0, 0, 0, nullptr), plain.MaxHp);
}

}  // namespace

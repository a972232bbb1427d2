// The formula record's loader, then the formulas that read its
// coefficients: a value that does not fit is an error raised, never a wrap or
// an undefined conversion.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "data/calculator.h"
#include "data/formula_table.h"
#include "data/table_file.h"

namespace {

template <typename F>
void Survive(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* formula = new TFormula();
  tables::ListNoticeSink notices;
  formula->LoadFromBytes(std::span<const uint8_t>(data, size), notices);
  const TCalculator calc(formula);
  for (const int32_t level : {1, 50, 200}) {
    Survive([&] { calc.MaxHpOf(level, 30, 100, 2, 0, nullptr); });
    Survive([&] { calc.MaxSpOf(level, 30, 100, 2); });
  }
  for (const uint8_t kind : {0, 1, 2}) {
    Survive([&] { calc.LevelExp(10, kind); });
    Survive([&] { calc.TotalExp(99, kind); });
    Survive([&] { calc.LevelOfExp(123'456, kind, 1); });
  }
  Survive([&] { calc.TierOfPoints(5'000, 10); });
  Survive([&] { calc.MasteryLevelOf(99'999, 1); });
  Survive([&] { calc.SkillExpTotal(20); });
  return 0;
}

// Start-up load of full NPC, mark and skill tables, and the level curves
// that EXP bars call (LevelOfExp and MasteryLevelOf at their top levels).
#include <benchmark/benchmark.h>

#include <memory>

#include "data/calculator.h"
#include "data/formula_table.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"

namespace {

// Used both to write and to load all three tables; the two sides must agree.
constexpr tables::TableKeys kNpcSkillKeys{0xC3, 0x3CC3, 0x0F1E2D3C, 2};

// A file at the table's capacity, records numbered by id at idOffset.
fixtures::Bytes FullFile(const tables::TableLayout& layout, uint16_t idOffset,
                         uint16_t nameCapacity) {
  fixtures::TableFileWriter w(layout, kNpcSkillKeys);
  // Capacity comes from the layout, so the file grows with the table. Ids are 7, 14, 21 and so on,
  // cut to 16 bits.
  for (uint32_t i = 1; i <= layout.Capacity; ++i)
    w.Add().Str(0, nameCapacity, "A name").U16(idOffset, uint16_t(i * 7));
  return w.Write();
}

// One timing body for the three tables. A table type needs a default constructor, LoadFromBytes
// taking bytes, keys and notices, and RecordCount.
template <typename Table>
void LoadFull(benchmark::State& state, const fixtures::Bytes& bytes) {
  auto table = std::make_unique<Table>();
  tables::ListNoticeSink notices;
  for (auto _ : state) {
    table->LoadFromBytes(bytes, kNpcSkillKeys, notices);
    benchmark::DoNotOptimize(table->RecordCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_LoadFullNpcTable(benchmark::State& state) {
  // The id offset and name capacity are plain numbers that must follow the record layout. In all
  // three calls the id starts two bytes past the name capacity: 12 after 10, 256 after 254, 22
  // after 20.
  static const fixtures::Bytes bytes = FullFile(tables::kNpcLayout, 12, 10);
  LoadFull<TFNpc>(state, bytes);
}
BENCHMARK(BM_LoadFullNpcTable)->Unit(benchmark::kMillisecond);

void BM_LoadFullMarkTable(benchmark::State& state) {
  // Each benchmark keeps its own static file, built once however often the library calls the
  // function.
  static const fixtures::Bytes bytes = FullFile(tables::kMarkLayout, 256, 254);
  LoadFull<TFMark>(state, bytes);
}
BENCHMARK(BM_LoadFullMarkTable)->Unit(benchmark::kMillisecond);

void BM_LoadFullSkillTable(benchmark::State& state) {
  static const fixtures::Bytes bytes = FullFile(tables::kSkillLayout, 22, 20);
  LoadFull<TFSkill>(state, bytes);
}
BENCHMARK(BM_LoadFullSkillTable)->Unit(benchmark::kMillisecond);

void BM_LevelOfExpTop(benchmark::State& state) {
  const TFormula formula;
  // The calculator is given the formula's address, so the formula is declared first and outlives
  // it.
  const TCalculator calc(&formula);
  // Four billion still fits the unsigned 32-bit range, which ends at 4,294,967,295.
  for (auto _ : state)
    benchmark::DoNotOptimize(calc.LevelOfExp(4'000'000'000u, 1, 0));
}
BENCHMARK(BM_LevelOfExpTop)->Unit(benchmark::kMicrosecond);

void BM_MasteryLevelOfTop(benchmark::State& state) {
  const TFormula formula;
  const TCalculator calc(&formula);
  // UINT32_MAX is the largest value a 32-bit experience count can hold, so no higher input of that
  // width exists.
  for (auto _ : state)
    benchmark::DoNotOptimize(calc.MasteryLevelOf(UINT32_MAX, 0));
}
BENCHMARK(BM_MasteryLevelOfTop)->Unit(benchmark::kMicrosecond);

}  // namespace

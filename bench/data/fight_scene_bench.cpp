// The start-up load of full battle-ground tables: 700 chip records and 2,600
// entry records, each of a size a real battle ground has.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/fight_scene_tables.h"
#include "fixtures/fight_scene_writers.h"

namespace {

fixtures::Bytes FullChipFile() {
  // One record per table place, so the load is measured at full capacity.
  std::vector<fixtures::ChipFileRecord> records(TFightSceInfo::kCapacity);
  for (size_t i = 0; i < records.size(); ++i) {
    fixtures::ChipFileRecord& r = records[i];
    r.GroundMap = uint16_t(100 + i);
    // Scene numbers are 10, 20 and so on up to 7000 for 700 records. The entry file below relies
    // on this numbering.
    r.SceneNumber = uint16_t(10 * (i + 1));
    // A 12 x 10 field and a few second entries.
    for (uint8_t x = 0; x < 12; ++x)
      for (uint8_t y = 0; y < 10; ++y)
        r.Cells.push_back({uint8_t(20 + x), uint8_t(40 + y), 1, 2, 0, 0, 0});
    r.Seconds.assign(4, {1, 2, 3});
  }
  return fixtures::MakeChipFile(records);
}

fixtures::Bytes FullEnterFile() {
  std::vector<fixtures::EnterFileRecord> records(TFightEnterInfo::kCapacity);
  for (size_t i = 0; i < records.size(); ++i) {
    fixtures::EnterFileRecord& r = records[i];
    r.Key = int32_t(59000 + i);
    // The 700 matches the chip record count, so each entry names a scene number that the chip file
    // also uses. Entry 699 gets 7000 and entry 700 starts again at 10.
    r.SceneNumber = uint16_t(10 * (i % 700 + 1));
    r.Points.assign(12, {5, 6, 2});
    r.Entries.assign(4, {1, 2, 3, 4, 5});
  }
  return fixtures::MakeEnterFile(records);
}

void BM_LoadFullChipTable(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the file is then built only once.
  static const fixtures::Bytes bytes = FullChipFile();
  auto table = std::make_unique<TFightSceInfo>();
  tables::ListNoticeSink notices;
  for (auto _ : state) {
    // The same table is loaded again each time, so every pass after the first replaces a full
    // table.
    table->LoadFromBytes(bytes, notices);
    benchmark::DoNotOptimize(table->Count());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_LoadFullChipTable)->Unit(benchmark::kMillisecond);

void BM_LoadFullEnterTable(benchmark::State& state) {
  static const fixtures::Bytes bytes = FullEnterFile();
  auto table = std::make_unique<TFightEnterInfo>();
  tables::ListNoticeSink notices;
  for (auto _ : state) {
    table->LoadFromBytes(bytes, notices);
    benchmark::DoNotOptimize(table->Count());
  }
  // File size times iterations lets the library report bytes per second.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_LoadFullEnterTable)->Unit(benchmark::kMillisecond);

}  // namespace

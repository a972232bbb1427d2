// Start-up load of a full Item.Dat (read, unscramble, correct, index) and
// the per-frame accessors over it.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"

namespace {

constexpr tables::TableKeys kKeys{0x5A, 0xA55A, 0x12345678, 3};

// Built on first use and kept for the whole run, so both benchmarks below share one file and
// neither times its making.
const fixtures::Bytes& FullItemFile() {
  static const fixtures::Bytes bytes = [] {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kKeys);
    for (uint32_t i = 1; i <= TFItem::kCapacity; ++i) {
      w.Add()
          .Str(f::Name, f::NameCapacity, "Item name")
          .U16(f::Id, uint16_t(i * 7))
          .U16(f::LookWord1, uint16_t(i))
          .U8(f::EquipPos, uint8_t(i % 19))
          .Str(f::Description, f::DescriptionCapacity, "A description of some length.")
          .U8(f::Width, 1)
          .U8(f::Height, 1);
    }
    return w.Write();
  }();
  return bytes;
}

void BM_LoadFullItemTable(benchmark::State& state) {
  const fixtures::Bytes& bytes = FullItemFile();
  auto items = std::make_unique<TFItem>();
  tables::ListNoticeSink notices;
  for (auto _ : state) {
    // The bytes are const, so each pass starts from the same scrambled file.
    items->LoadFromBytes(bytes, kKeys, notices);
    benchmark::DoNotOptimize(items->RecordCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_LoadFullItemTable)->Unit(benchmark::kMillisecond);

void BM_AccessorsMillionCalls(benchmark::State& state) {
  auto items = std::make_unique<TFItem>();
  tables::ListNoticeSink notices;
  // Loaded before the loop, so only the accessor calls are timed.
  items->LoadFromBytes(FullItemFile(), kKeys, notices);
  for (auto _ : state) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < 1'000'000; ++i) {
      // A million calls sweep the whole 16-bit id range 15 times and part of a 16th, so ids are
      // looked up whether or not a record carries them.
      const auto id = uint16_t(i % 65'536);
      sum += items->GetKind(id) + uint32_t(items->IsEquipment(id));
    }
    // Using the sum keeps the compiler from dropping the calls; its unsigned overflow would only
    // wrap.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_AccessorsMillionCalls)->Unit(benchmark::kMillisecond);

}  // namespace

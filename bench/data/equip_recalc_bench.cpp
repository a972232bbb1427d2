// One equipment preview of a figure wearing 18 items (positions 1..6 and
// 8..19), as the equipment-change window runs it each drawn frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "data/calculator.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"

namespace equip_recalc_bench {

// The same keys must scramble the file and load it.
constexpr tables::TableKeys kRecalcKeys{0x5A, 0xA55A, 0x12345678, 3};

// A minimal figure for the calculator: attributes live in a plain array and worn items in a public
// one that the benchmark fills, so the figure adds almost no cost of its own.
class TBenchFigure : public TEquipFigure {
 public:
  // The mask keeps any index inside the 256 entries: 256 reads entry 0 and -1 reads entry 255.
  // Both getters read the same array, so stored and effective values never differ here.
  int32_t GetAttribute(int32_t index) const override { return attrs_[size_t(index & 255)]; }
  int32_t StoredAttribute(int32_t index) const override { return attrs_[size_t(index & 255)]; }
  void StoreAttribute(int32_t index, int32_t value) override {
    attrs_[size_t(index & 255)] = value;
  }
  // The third argument is ignored, which makes this the same as StoreAttribute.
  void SetAttribute(int32_t index, int32_t value, int32_t) override {
    attrs_[size_t(index & 255)] = value;
  }
  // A position outside the array gives an empty view instead of reading past its end.
  TEquipSlotView EquipAt(int32_t position) const override {
    return position >= 0 && position < kEquipPositionCount ? equip[size_t(position)]
                                                           : TEquipSlotView{};
  }
  uint8_t ActorKind() const override { return 1; }
  uint16_t NpcId() const override { return 0; }
  // These five answers are all false, so no worn item is reported as repeated, outranked or
  // barred.
  bool IsRepeatedSlotItem(int32_t) const override { return false; }
  bool IsOutrankedSlotItem(int32_t) const override { return false; }
  bool IsBarredSlotItem(int32_t) const override { return false; }
  bool IsRepeatedPartnerSlotItem(int32_t) const override { return false; }
  bool IsOutrankedPartnerSlotItem(int32_t) const override { return false; }

  std::array<TEquipSlotView, kEquipPositionCount> equip{};

 private:
  std::array<int32_t, 256> attrs_{};
};

void BM_RecalcEquipment18Items(benchmark::State& state) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kRecalcKeys);
  constexpr uint16_t kStone = 40000;
  w.Add().U16(f::Id, kStone).U8(f::Kind, 52).U8(f::Rank, 5);
  TBenchFigure figure;
  static constexpr uint16_t kAttrs[] = {207, 208, 210, 211, 214, 215, 216};
  for (int32_t p = 1; p < kEquipPositionCount; ++p) {
    // Position 7 gets neither a row nor an item and keeps its empty view.
    if (p == 7) continue;
    const auto id = uint16_t(40000 + p);
    w.Add()
        .U16(f::Id, id)
        .U8(f::EquipPos, uint8_t(p))
        .U16(f::BonusAttr1, kAttrs[p % 7])
        .I32(f::BonusValue1, 110 + p)
        .U16(f::BonusAttr2, kAttrs[(p + 3) % 7])
        .I32(f::BonusValue2, 105);
    figure.equip[size_t(p)] = {id, uint8_t(p % 11), 2, kStone, 0x31};
  }
  auto items = std::make_unique<TFItem>();
  tables::ListNoticeSink notices;
  const fixtures::Bytes bytes = w.Write();
  items->LoadFromBytes(bytes, kRecalcKeys, notices);
  // The global must be set before the recalculation and cleared before items is freed.
  ItemTable = items.get();
  const TCalculator calc;
  for (auto _ : state) {
    calc.RecalcEquipment(figure, true, true);
    // Attribute 210 is named by five worn items: positions 2, 9 and 16 as first bonus, 6 and 13 as
    // second.
    benchmark::DoNotOptimize(figure.StoredAttribute(210));
  }
  ItemTable = nullptr;
}
BENCHMARK(BM_RecalcEquipment18Items)->Unit(benchmark::kMicrosecond);

}  // namespace equip_recalc_bench

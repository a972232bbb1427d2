// The donation window's SyncIcons over a full bag, as every frame runs it
// while the window is open: fifty slots, each item's class and kind read
// from a 500-item table, half of them offered (weapons and goods), half
// left out. The weapon bank's pass over the same bag beside it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "panels/donate_forms.h"
#include "player/player.h"

namespace {

constexpr uint16_t kFirstItem = 1001;
constexpr int32_t kItems = 500;

struct FullBag {
  TFItem Items;
  TPlayer Player;

  FullBag() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    for (int32_t n = 0; n < kItems; ++n) {
      // Every fourth a weapon item, every fourth a quest item, the rest goods.
      const uint8_t kind = n % 4 == 0 ? 53 : n % 4 == 1 ? 21 : 3;
      w.Add()
          .Str(f::Name, f::NameCapacity, "Item")
          .U16(f::Id, uint16_t(kFirstItem + n))
          .U16(f::Picture, uint16_t(2000 + n % 50))
          .U8(f::Kind, kind)
          .U8(f::Byte44, uint8_t(n % 3 == 0 ? 9 : 3))
          .U8(f::Width, 1)
          .U8(f::Height, 1);
    }
    tables::ListNoticeSink notices;
    Items.LoadFromBytes(w.Write(), {}, notices);
    for (uint8_t slot = 1; slot <= 50; ++slot) {
      Player.Inventory[slot].ItemId = uint16_t(kFirstItem + slot * 7 % kItems);
      Player.Inventory[slot].Count = uint8_t(1 + slot % 20);
    }
    ItemTable = &Items;
    LocalPlayer = &Player;
  }
  ~FullBag() {
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
};

void BM_DonateSyncIcons(benchmark::State& state) {
  FullBag bag;
  TFq_DonateForm donate;
  for (auto _ : state) {
    donate.SyncIcons();
    benchmark::DoNotOptimize(donate.Icons[50]->ItemId);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 50);
}
BENCHMARK(BM_DonateSyncIcons)->Unit(benchmark::kMicrosecond);

void BM_WeaponBankSyncIcons(benchmark::State& state) {
  FullBag bag;
  TFq_ArmyWeaponBank bank;
  for (auto _ : state) {
    bank.SyncIcons();
    benchmark::DoNotOptimize(bank.Icons[50]->ItemId);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 50);
}
BENCHMARK(BM_WeaponBankSyncIcons)->Unit(benchmark::kMicrosecond);

}  // namespace

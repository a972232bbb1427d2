// The vending machine window rebuilds its five rows, with each good's name
// and full description, in every frame it is shown.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "gui/lists/img_list_item.h"
#include "player/layouts.h"

namespace {

// Two item ids stand in the item table together: the machine itself as a furniture piece, and the
// one good it sells in all five rows.
constexpr uint16_t kVendingPiece = 39058;
constexpr uint16_t kVendSword = 4510;

void BM_VendingRowsRebuild(benchmark::State& state) {
  namespace f = tables::item_field;
  benchsupport::BenchWorld world;
  world.AddIconItem(kVendingPiece, "Vendor", 0).U16(f::PlaceWord1, 7001);
  world.AddIconItem(kVendSword, "Sword", 0)
      .U8(f::EquipPos, 1)
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 112)
      .U16(f::BonusAttr2, 26)
      .I32(f::BonusValue2, 104)
      .U8(f::RequiredLevel, 20);
  // Both items are added first, so the load covers the machine and its good.
  world.LoadItems();
  world.Player->Id = 9;
  world.Player->MapNo = 63600;
  world.Player->FloorKind = 1;
  TUtensilManage manage;
  manage.OwnerId = 9;
  // The global points at a local here, so it is cleared at the end, before that local goes out of
  // scope.
  UtensilManage = &manage;
  TGdUtensil& piece = *manage.At(1);
  piece.Reset();
  piece.Slot = 1;
  piece.FurnitureNo = 1;
  piece.ItemId = kVendingPiece;
  // The slot, the piece's FurnitureNo and this lookup entry all agree on number 1, which is also
  // the number given to the form below.
  manage.UtensilOfNumber[1] = 1;
  // Five full goods: levels, two bonuses and their adjustments.
  for (int32_t i = 1; i <= 5; ++i) {
    TStallInFurItem& good = UtensilGoods().VendItems[size_t(i)];
    good.ItemId = kVendSword;
    good.Count = uint8_t(i);
    good.Price = 100 * i;
    good.ItemData[36] = 3;
    good.ItemData[11] = 2;
    good.ItemData[37] = 0xD3;
    // Entry i of the piece refers to goods entry i, so i = 3 gives a good with count 3 and price
    // 300.
    piece.Contents[size_t(i)] = uint8_t(i);
  }
  TZi_VendingmachineForm form;
  form.FurnitureNo = 1;
  for (auto _ : state) {
    form.RebuildRows();
    benchmark::DoNotOptimize(form.ItemList->Count());
  }
  UtensilManage = nullptr;
}
BENCHMARK(BM_VendingRowsRebuild);

}  // namespace

// One frame with the item bank and the warehouse open over a full bag and
// full stores, as the window manager draws them above the status window:
// each window copies its 100 slot records into its icons and draws them,
// the warehouse's marked half under its orange cover. Headless.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/crafting/bank_item_form.h"
#include "features/crafting/ware_menu.h"
#include "gui/manager/ui_handler.h"
#include "items/bank_manage.h"
#include "items/item_icon.h"
#include "platform/display_globals.h"

namespace {

constexpr uint16_t kFirstItem = 5001;

void BM_BankAndWarehouseFrame(benchmark::State& state) {
  TBankThingManage bank;  // outlives the windows the world deletes
  benchsupport::BenchWorld world;
  world.AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  world.AddPicture("Form_itemBank_1", 414, 467, {40, 60, 50});
  world.AddPicture("Form_Warehouse", 441, 299, {40, 50, 60});
  world.AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  for (uint16_t i = 0; i < 50; ++i)
    world.AddIconItem(uint16_t(kFirstItem + i), "Ore", 16)
        .U16(tables::item_field::Material, uint16_t(i % 3));
  world.LoadItems();
  for (int32_t s = 1; s <= 50; ++s) {
    const TThing& t = world.PutInBag(size_t(s), uint16_t(kFirstItem + s - 1));
    world.Player->WarehouseItems[size_t(s)] = t;
    world.Player->BankItems[size_t(s)].AddItems(t.ItemId, 1, {});
  }
  BankThingManage = &bank;
  world.ShowStatusWindow();
  auto* bankForm = new TZi_BankItemForm();
  BankItemForm = bankForm;
  world.ShowWindow(bankForm);
  auto* ware = new TWk_WareMenu();
  WareMenu = ware;
  UIHandler->AddWindow(ware);
  ware->Open();
  for (int32_t s = 1; s <= 50; s += 2)
    ware->WarehouseIcons[size_t(s)]->Selected = 1;
  world.PointAside();

  for (auto _ : state) {
    world.DrawFrame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  BankItemForm = nullptr;
  WareMenu = nullptr;
  BankThingManage = nullptr;
}
BENCHMARK(BM_BankAndWarehouseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

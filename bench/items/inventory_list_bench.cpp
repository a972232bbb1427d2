// The whole inventory from the server (23/5) with 50 records, through the
// reply table as the receive loop calls it: every slot cleared, then each
// record stacked into its slot and placed on the inventory grid. The grid
// is emptied before each run, as the status window's per-frame rebuild
// does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "fixtures/table_writers.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace {

constexpr uint16_t kFirstItem = 20'000;

struct FullInventory {
  FullInventory() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    for (uint16_t n = 0; n < 10; ++n)
      w.Add()
          .Str(f::Name, f::NameCapacity, "Item")
          .U16(f::Id, uint16_t(kFirstItem + n))
          .U8(f::Width, 1)
          .U8(f::Height, 1);
    tables::ListNoticeSink notices;
    const fixtures::Bytes bytes = w.Write();
    items.LoadFromBytes(bytes, {}, notices);
    ItemTable = &items;
    manage.InventoryGrid = &grid;
    ThingManage = &manage;
    LocalPlayer = &player;
    RegisterInventoryMessages(handlers, builders);
    fixtures::BodyWriter list(23, 5);
    for (uint8_t slot = 1; slot <= 50; ++slot)
      list.bytes(fixtures::InventoryRecordBytes(
          {slot, uint16_t(kFirstItem + slot % 10), uint8_t(1 + slot % 40)}));
    body = list.take();
  }
  ~FullInventory() {
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  TFItem items;
  TGY_ItemGrid grid{nullptr, 50, 50};
  TThingManage manage;
  TPlayer player;
  net::Dispatcher handlers;
  net::Composer builders;
  std::string body;
};

void BM_InventoryList50(benchmark::State& state) {
  FullInventory inv;
  const std::string_view payload = std::string_view(inv.body).substr(1);
  for (auto _ : state) {
    inv.grid.Clear();
    inv.handlers.DispatchMessage(23, payload);
    benchmark::DoNotOptimize(inv.player.Inventory[50].Count);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InventoryList50);

}  // namespace

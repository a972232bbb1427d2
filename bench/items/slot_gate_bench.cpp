// The slot gate's searches over a full inventory and three full extra bags:
// every item feature asks them before it acts, so a whole scan (50 slots and
// 75 bag cells) has to stay cheap and allocate nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "player/player.h"

namespace {

namespace f = tables::item_field;
constexpr uint16_t kHerb = 30001;   // stackable
constexpr uint16_t kChest = 30002;  // 2 x 3
// Known to the item table but held by no slot or bag cell, so a search for it finds no match to
// stop at.
constexpr uint16_t kAbsent = 30003;

// Must stay where it was built: the globals, the manager and the IconState lambda all hold
// pointers into this object.
struct FullGateInventory {
  FullGateInventory() {
    fixtures::TableFileWriter w(tables::kItemLayout);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Herb")
        .U16(f::Id, kHerb)
        .U8(f::Width, 1)
        .U8(f::Height, 1);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Chest")
        .U16(f::Id, kChest)
        .U8(f::Width, 2)
        .U8(f::Height, 3);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Stone")
        .U16(f::Id, kAbsent)
        .U8(f::Width, 1)
        .U8(f::Height, 1);
    tables::ListNoticeSink notices;
    const fixtures::Bytes bytes = w.Write();
    items.LoadFromBytes(bytes, tables::TableKeys{}, notices);
    ItemTable = &items;
    player = std::make_unique<TPlayer>();
    LocalPlayer = player.get();
    // Fills the slots and the grid alike, so slot s and grid cell s hold the same 50 herbs.
    for (uint8_t s = 1; s <= 50; ++s) {
      player->Inventory[s].AddItems(kHerb, 50, {});
      // AddItem gets a copy, so nothing it does to its argument can disturb the loop counter.
      uint8_t cell = s;
      grid.AddItem(kHerb, 50, cell);
    }
    manage.InventoryGrid = &grid;
    manage.IconState = [this](uint8_t slot) { return &icons[slot]; };
    ThingManage = &manage;
    // These links ignore the bag and cell numbers, so each bag reports the same size and each cell
    // the same stack of 50 herbs.
    ExtraBagLinks().BagSize = [](uint8_t) { return uint8_t(4); };
    ExtraBagLinks().Cell = [](uint8_t, uint8_t) { return TBagCell{kHerb, 50}; };
    ExtraBagLinks().CanUseItem = [](uint8_t, uint8_t) { return true; };
  }
  // The bag links are global like the three pointers, and are reset so that a later benchmark in
  // the same binary does not inherit full bags.
  ~FullGateInventory() {
    ExtraBagLinks() = {};
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  TFItem items;
  std::unique_ptr<TPlayer> player;
  TGY_ItemGrid grid{nullptr, 50, 50};
  // One more than the 50 slots, so that slot numbers 1..50 index it directly.
  std::array<TSlotState, 51> icons{};
  // Declared last and so destroyed first, before the grid and icons it refers to.
  TThingManage manage;
};

void BM_FindItemSlotEverywhere(benchmark::State& state) {
  FullGateInventory inv;
  for (auto _ : state)
    benchmark::DoNotOptimize(inv.manage.FindItemSlot(kAbsent, false, 0));
}
BENCHMARK(BM_FindItemSlotEverywhere);

// All stacks hold the same herb and count, so whether one is open has the same answer everywhere.
void BM_FindOpenStack(benchmark::State& state) {
  FullGateInventory inv;
  for (auto _ : state)
    benchmark::DoNotOptimize(inv.manage.FindItemSlot(kHerb, true, 0));
}
BENCHMARK(BM_FindOpenStack);

void BM_CanUseEverySlot(benchmark::State& state) {
  FullGateInventory inv;
  for (auto _ : state)
    for (int32_t s = 1; s <= 50; ++s)
      benchmark::DoNotOptimize(inv.manage.CanUseSlot(s));
  // One iteration is 50 checks, so the rate is per slot.
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_CanUseEverySlot);

void BM_RoomForItem(benchmark::State& state) {
  FullGateInventory inv;
  for (auto _ : state)
    benchmark::DoNotOptimize(inv.manage.RoomForItem(kHerb));
}
BENCHMARK(BM_RoomForItem);

// Cells 1 to 50 each hold a herb of one cell, which leaves no free 2 x 3 area: this times a search
// that has to turn every place down.
void BM_FreeGridPlaceOfALargeItem(benchmark::State& state) {
  FullGateInventory inv;
  for (auto _ : state)
    benchmark::DoNotOptimize(inv.manage.FindFreeGridSlot(kChest));
}
BENCHMARK(BM_FreeGridPlaceOfALargeItem);

}  // namespace

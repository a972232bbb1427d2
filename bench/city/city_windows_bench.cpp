// The production panel's list, built on each click on a building: 100
// table records, 99 of which the selected building makes possible, each
// checked for its three prerequisites against a city of 100 buildings, the
// first 19 that pass (and the road's demolish entry) fitted with their
// icons and sorted.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "fixtures/table_writers.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Owns the tables, player, city and three forms, and points the globals at them for its lifetime.
// Those globals hold addresses inside this object, hence no copying.
struct ProduceBenchWorld {
  TFBuilding buildings;
  TFItem items;
  TPlayer player;
  std::unique_ptr<TStructManage> city;
  std::unique_ptr<TSelectedStructForm> selected;
  std::unique_ptr<TStructProduceForm> produce;
  std::unique_ptr<TStructBottomForm> bottom;

  ProduceBenchWorld() {
    namespace f = tables::building_field;
    fixtures::TableFileWriter w(tables::kBuildingLayout);
    // Kind 100 makes kinds 101..199 possible; each needs 100 and two of
    // its neighbours.
    w.Add().U16(f::Id, 100).U8(f::MaxLevel, 5);
    // Prerequisite 3 is kind 250 when k divides by 7 (105, 112 .. 196, 14 kinds). The city below
    // has no such building, so those rows exercise the failing check; the other 85 find all they
    // need. Byte334 falls from 99 at kind 101 to 1 at kind 199, against the table's order.
    for (uint16_t k = 101; k < 200; ++k)
      w.Add()
          .U16(f::Id, k)
          .U8(f::MaxLevel, 5)
          .U16(f::Prereq1, 100)
          .U8(f::Prereq1Level, 1)
          .U16(f::Prereq2, uint16_t(k - 1))
          .U8(f::Prereq2Level, 1)
          .U16(f::Prereq3, uint16_t(k % 7 == 0 ? 250 : 100))
          .U8(f::Prereq3Level, 1)
          .U8(f::Byte334, uint8_t(200 - k));
    tables::ListNoticeSink notices;
    buildings.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
    BuildingTable = &buildings;
    player.CharId = 5000;
    player.CityLayout = MakeWorldCityGrid(&items);
    LocalPlayer = &player;
    city = std::make_unique<TStructManage>();
    StructManage = city.get();
    // Records are written straight into the grid's slots, with no placement and no position set.
    // Slot 1 gets kind 100 and slot 100 gets kind 199, so every kind in the table stands once at
    // level 1.
    for (int32_t s = 1; s <= 100; ++s) {
      TStructRec& r = CityGrid()->Buildings[size_t(s)];
      r.Kind = uint16_t(99 + s);
      r.Level = 1;
      r.State = 1;
    }
    selected = std::make_unique<TSelectedStructForm>();
    produce = std::make_unique<TStructProduceForm>();
    bottom = std::make_unique<TStructBottomForm>();
    SelectedStructForm = selected.get();
    StructProduceForm = produce.get();
    StructBottomForm = bottom.get();
  }
  // Clears the globals while the objects still exist; the members are then destroyed in reverse
  // order, forms before city.
  ~ProduceBenchWorld() {
    StructBottomForm = nullptr;
    StructProduceForm = nullptr;
    SelectedStructForm = nullptr;
    StructManage = nullptr;
    LocalPlayer = nullptr;
    BuildingTable = nullptr;
  }
  ProduceBenchWorld(const ProduceBenchWorld&) = delete;
  ProduceBenchWorld& operator=(const ProduceBenchWorld&) = delete;
};

void BM_StructProduceBuild(benchmark::State& state) {
  ProduceBenchWorld world;
  // Index 1 holds kind 100, which the rows from 101 on name as their first prerequisite.
  const std::array<uint16_t, 2> kinds{0, 100};
  // Read after the world is built, so setup is left out, but the first Build is counted.
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state) {
    world.produce->Build(kinds, 1, 1);
    benchmark::DoNotOptimize(world.produce->Count);
  }
  // kAvgIterations divides the total by the iterations: 300 allocations in 100 rounds show as 3.
  // The right side is evaluated first, so creating the counter's entry is not counted.
  state.counters["allocations"] = benchmark::Counter(
      double(benchsupport::BenchAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["listed"] = double(world.produce->Count);
}
BENCHMARK(BM_StructProduceBuild);

}  // namespace

// The farmers' regrouping, which runs for every farm added or removed: 16
// farms on one road, each member tested against every farm by a road flood
// that restores the roads-only grid after each test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/instructions.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/farmer_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/events/event_manage.h"
#include "fixtures/sample_city.h"
#include "fixtures/table_writers.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/scene_element.h"

namespace {

// Installs its own members in the game's globals, so one instance may live at a time: a second
// would repoint them, and destroying either would clear them for both. Copying is deleted for the
// same reason.
struct FarmerBenchWorld {
  TFBuilding buildings;
  TSwmData swm;
  TFItem items;
  TPlayer player;
  TEventManage events;
  std::unique_ptr<TStructManage> city;
  TFarmerManage farmers;

  FarmerBenchWorld() {
    fixtures::TableFileWriter table(tables::kBuildingLayout);
    fixtures::AddCityBuildings(table);
    tables::ListNoticeSink notices;
    buildings.LoadFromBytes(table.Write(), tables::TableKeys{}, notices);
    BuildingTable = &buildings;
    // The position in Numbers is also the template's index. Entry 0 takes "0", so the first sample
    // kind is pushed to index 1 and its sizes go to Templates[1].
    swm.Numbers.assign(1, "0");
    for (const fixtures::SampleCity::Kind& k : fixtures::SampleCity::Kinds()) {
      swm.Numbers.push_back(std::to_string(k.Resource * 10));
      TSceElement& t = *swm.Templates[swm.Numbers.size() - 1];
      t.FootprintW = t.FootprintH = 1;
      t.PicW = 100;
      t.PicH = 50;
    }
    SwmData = &swm;
    player.CharId = 5000;
    player.SceneNumber = fixtures::SampleCity::kMap;
    player.CityLayout = MakeWorldCityGrid(&items);
    LocalPlayer = &player;
    events.CityStage = 3;
    EventManage = &events;
    city = std::make_unique<TStructManage>();
    StructManage = city.get();
    FarmerManage = &farmers;
    city->OwnerId = 5000;
    // Sixteen farms in two rows, 40 and 42, and a road between them.
    for (int32_t i = 0; i < 16; ++i) {
      TStructRec r;
      r.Kind = 140;
      // Farms stand on every other column: i = 0..7 gives x 24, 26 .. 38 on row 40, and i = 9
      // gives x 26 on row 42. Slots start at 1.
      r.X = uint8_t(24 + 2 * (i % 8));
      r.Y = uint8_t(i < 8 ? 40 : 42);
      r.Level = 1;
      r.State = 1;
      city->AddStruct(r, i + 1, 0, 3);
    }
    // Row 41 is filled without a gap, so each farm in both rows touches a road cell directly.
    for (int32_t x = 24; x <= 39; ++x)
      CityGrid()->SetCellValue({x, 41}, 101);
  }
  // The body runs before the members are destroyed, so no global outlives what it points to.
  ~FarmerBenchWorld() {
    FarmerManage = nullptr;
    StructManage = nullptr;
    EventManage = nullptr;
    LocalPlayer = nullptr;
    SwmData = nullptr;
    BuildingTable = nullptr;
  }
  FarmerBenchWorld(const FarmerBenchWorld&) = delete;
  FarmerBenchWorld& operator=(const FarmerBenchWorld&) = delete;
};

void BM_Goal_CityFarmersRegroupSixteenLinked(benchmark::State& state) {
  FarmerBenchWorld world;
  // Setup and the full rebuild stay outside the loop; just Regroup is timed.
  world.farmers.RebuildAll();
  benchsupport::InstructionCounter instructions;
  for (auto _ : state) {
    world.farmers.Regroup();
    benchmark::DoNotOptimize(world.farmers.FarmList);
  }
  instructions.Report(state);
  // Takes the highest group number the last Regroup left, not a count of distinct groups.
  int32_t groups = 0;
  for (const TFarmerManage::TFarmEntry& e : world.farmers.FarmList)
    if (e.Group > groups) groups = e.Group;
  state.counters["farms"] = 16;
  state.counters["groups"] = double(groups);
  // Once per farm placed or removed: far inside a frame.
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_Goal_CityFarmersRegroupSixteenLinked)->Unit(benchmark::kMicrosecond);

}  // namespace

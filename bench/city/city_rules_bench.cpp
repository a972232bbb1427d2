// The placement rules a click runs: the passage flood from the entrance to
// the inner target with a building as it would stand, and the fire
// station's count of burning buildings it reaches by road at its worst, 99
// burning buildings on one road network, each wave restoring the grid from
// one copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "bench/support/instructions.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "features/city/model/architecture_mng.h"
#include "features/city/model/placement_rules.h"
#include "fixtures/table_writers.h"
#include "world/scene_element.h"

namespace {

constexpr uint8_t kCityRulesArea = 3;  // x 21..54, y 32..46

struct CityRulesBenchWorld {
  TFBuilding buildings;
  TSwmData swm;
  TFItem items;
  std::unique_ptr<TArchitectureMng> grid;

  CityRulesBenchWorld() {
    namespace bf = tables::building_field;
    fixtures::TableFileWriter w(tables::kBuildingLayout, tables::TableKeys{});
    for (const uint16_t kind : {99, 136})
      w.Add()
          .U16(bf::Id, kind)
          .U16(bf::Resource1, kind)
          .U16(bf::Resource2, kind)
          .U16(bf::Resource3, kind);
    tables::ListNoticeSink notices;
    buildings.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
    BuildingTable = &buildings;
    swm.Numbers = {"0"};
    for (const int32_t number : {990, 991, 1360, 1361}) {
      swm.Numbers.push_back(std::to_string(number));
      swm.Templates.at(swm.Numbers.size() - 1)->FootprintW = 1;
      swm.Templates.at(swm.Numbers.size() - 1)->FootprintH = 1;
    }
    SwmData = &swm;
    grid = MakeWorldCityGrid(&items);
  }
  ~CityRulesBenchWorld() {
    BuildingTable = nullptr;
    SwmData = nullptr;
  }
  CityRulesBenchWorld(const CityRulesBenchWorld&) = delete;
  CityRulesBenchWorld& operator=(const CityRulesBenchWorld&) = delete;

  static TStructRec Rec(uint16_t kind, int32_t x, int32_t y) {
    TStructRec r;
    r.Kind = kind;
    r.X = uint8_t(x);
    r.Y = uint8_t(y);
    r.Level = 1;
    r.State = 1;
    return r;
  }
};

void BM_Goal_CityCheckPassage(benchmark::State& state) {
  CityRulesBenchWorld world;
  // A half-built city: houses on every third column, gaps between them.
  int32_t slot = 1;
  for (int32_t x = 23; x <= 50 && slot <= 60; x += 3)
    for (int32_t y = 33; y <= 45 && slot <= 60; y += 2)
      world.grid->AddBuilding(slot++, CityRulesBenchWorld::Rec(99, x, y), kCityRulesArea);
  cityrules::TPassageGrid passage{};
  const TStructRec candidate = CityRulesBenchWorld::Rec(99, 40, 40);
  benchsupport::InstructionCounter instructions;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        cityrules::CheckPassage(passage, candidate, *world.grid, kCityRulesArea));
  instructions.Report(state);
  // Once a click: far inside a frame.
  state.counters["goal_ms"] = 0.2;
}
BENCHMARK(BM_Goal_CityCheckPassage)->Unit(benchmark::kMicrosecond);

void BM_Goal_CityCountRoadLinkedWorst(benchmark::State& state) {
  CityRulesBenchWorld world;
  // The station and 99 burning houses, every other cell of the area a road
  // joining them all.
  TArchitectureMng& g = *world.grid;
  g.AddBuilding(1, CityRulesBenchWorld::Rec(136, 22, 33), kCityRulesArea);
  int32_t slot = 2;
  for (int32_t x = 22; x <= 54; x += 2)
    for (int32_t y = 35; y <= 46 && slot <= 100; y += 2) {
      TStructRec r = CityRulesBenchWorld::Rec(99, x, y);
      r.FireState = 5;
      g.AddBuilding(slot++, r, kCityRulesArea);
    }
  for (int32_t x = 21; x <= 54; ++x)
    for (int32_t y = 32; y <= 46; ++y)
      if (g.OccupantAt({x, y}) == 0 && (x % 2 == 1 || y % 2 == 0)) g.SetCellValue({x, y}, 150);
  cityrules::TPassageGrid passage{};
  TPoint road{};
  int32_t reached = 0;
  benchsupport::InstructionCounter instructions;
  for (auto _ : state) {
    reached = cityrules::CountRoadLinked(passage, g, kCityRulesArea, 1, false, road);
    benchmark::DoNotOptimize(reached);
  }
  instructions.Report(state);
  state.counters["burning"] = double(slot - 2);
  state.counters["reached"] = double(reached);
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_Goal_CityCountRoadLinkedWorst)->Unit(benchmark::kMicrosecond);

}  // namespace

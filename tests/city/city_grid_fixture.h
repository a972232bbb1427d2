#pragma once
// A small city for the grid tests: a building table whose kinds name their
// scene elements (resource word = kind, so element kind x 10, + 1 for the
// alternative picture) and the elements' footprints, in memory.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "features/city/model/architecture_mng.h"
#include "fixtures/table_writers.h"
#include "world/scene_element.h"

namespace citygrid_test {

struct CityKind {
  uint16_t Kind;
  uint16_t Word;  // 0: no element number
  uint8_t Width, Depth;
  bool Element = true;  // false: the element is missing from the table
};

// 105 a 2 x 3 hall, 130 a 2 x 2 house, 99 and 120 single cells (a cart, a
// wall), 117 a 3 x 1 gate, 122 a road piece, 140 without an element number,
// 150 with a missing element.
inline const std::vector<CityKind>& CityKinds() {
  static const std::vector<CityKind> kinds = {
      {105, 105, 2, 3}, {130, 130, 2, 2}, {99, 99, 1, 1},  {120, 120, 1, 1},
      {117, 117, 3, 1}, {122, 122, 1, 1}, {140, 0, 1, 1},  {150, 150, 1, 1, false},
      {136, 136, 1, 1}, {101, 101, 1, 1}, {110, 110, 1, 1}};
  return kinds;
}

class CityGridWorld {
 public:
  CityGridWorld() {
    fixtures::TableFileWriter w(tables::kBuildingLayout, tables::TableKeys{});
    namespace bf = tables::building_field;
    for (const CityKind& k : CityKinds())
      w.Add()
          .U16(bf::Id, k.Kind)
          .U16(bf::Resource1, k.Word)
          .U16(bf::Resource2, k.Word)
          .U16(bf::Resource3, k.Word);
    tables::ListNoticeSink notices;
    buildings_.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
    swm_.Numbers = {"0"};
    for (const CityKind& k : CityKinds()) {
      if (!k.Element || k.Word == 0) continue;
      AddElement(k.Word * 10, k.Width, k.Depth);
      AddElement(k.Word * 10 + 1, k.Width, k.Depth);
    }
    oldBuildings_ = std::exchange(BuildingTable, &buildings_);
    oldSwm_ = std::exchange(SwmData, &swm_);
  }
  ~CityGridWorld() {
    BuildingTable = oldBuildings_;
    SwmData = oldSwm_;
  }
  CityGridWorld(const CityGridWorld&) = delete;
  CityGridWorld& operator=(const CityGridWorld&) = delete;

  // An element number with its own footprint (the wall and gate pieces).
  void AddElement(int32_t number, uint8_t width, uint8_t depth) {
    const size_t index = swm_.Numbers.size();
    swm_.Numbers.push_back(std::to_string(number));
    swm_.Templates.at(index)->FootprintW = width;
    swm_.Templates.at(index)->FootprintH = depth;
  }

  // The grid a world entry makes, with the item table set.
  std::unique_ptr<TArchitectureMng> Grid() { return MakeWorldCityGrid(&items_); }

 private:
  TFBuilding buildings_;
  TSwmData swm_;
  TFItem items_;
  TFBuilding* oldBuildings_ = nullptr;
  TSwmData* oldSwm_ = nullptr;
};

inline TStructRec Rec(uint16_t kind, uint8_t x, uint8_t y, uint8_t level = 1, uint8_t variant = 0) {
  TStructRec r;
  r.Kind = kind;
  r.X = x;
  r.Y = y;
  r.Level = level;
  r.Variant = variant;
  r.State = 1;
  return r;
}

}  // namespace citygrid_test

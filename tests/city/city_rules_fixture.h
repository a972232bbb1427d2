/*
 * Turns a short list of building kinds into the bytes of a building table, loads them into a city
 * and puts a movable mouse over it. CostKinds holds the numbers, CityCostTable encodes them, and
 * the fixture's constructor passes the result to the table's loader. The global MouseInfo points
 * at the fixture's own mouse while the fixture lives. City empties the sent messages and shown
 * texts after its layout is received, so what a test reads later comes from its own actions.
 */
#pragma once
// A city whose building table carries costs, prerequisites and limits, for
// the rule checks and the mouse commands.
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "tests/city/city_fixture.h"

namespace cityrulestest {

struct TCostSpec {
  uint16_t Kind;
  const char* Name;
  // Ore comes first here, while TCityCost lists gold first: the Mine's 100, 5, 5, 5 is expected
  // there as 5, 100, 5, 5.
  uint16_t Ore, Gold, Food, People;
  // Each kind pairs with the level at the same index, and 0 stands for no prerequisite.
  uint16_t Prereq[3];
  uint8_t PrereqLevel[3];
  uint8_t Limit;
  bool Unit;
};

inline const std::vector<TCostSpec>& CostKinds() {
  static const std::vector<TCostSpec> kinds = {
      {99, "Cart", 0, 0, 0, 0, {}, {}, 1, false},
      {100, "Fort", 10, 10, 10, 10, {}, {}, 1, false},
      {101, "Mine", 100, 5, 5, 5, {}, {}, 3, false},
      {105, "Inn", 0, 5, 0, 0, {100, 124, 109}, {2, 1, 3}, 5, false},
      {109, "TaxHall", 0, 0, 0, 0, {}, {}, 5, false},
      {122, "Road", 0, 0, 0, 0, {}, {}, 200, false},
      {124, "School", 0, 0, 0, 0, {}, {}, 5, false},
      {127, "Smithy", 0, 0, 0, 0, {}, {}, 1, false},
      {128, "Works", 0, 0, 0, 0, {}, {}, 1, false},
      {130, "Rebuilder", 0, 0, 0, 0, {}, {}, 1, false},
      {132, "Watch", 0, 0, 0, 0, {}, {}, 5, false},
      {133, "Barracks", 0, 0, 0, 0, {}, {}, 2, false},
      {137, "Guard", 0, 0, 0, 0, {}, {}, 30, true},
      {140, "Farm", 0, 0, 0, 0, {}, {}, 5, false},
      {142, "Golem", 0, 0, 0, 0, {}, {}, 30, true},
      {145, "Titan", 0, 0, 0, 0, {}, {}, 30, true},
  };
  return kinds;
}

inline fixtures::TableFileWriter CityCostTable() {
  namespace f = tables::building_field;
  fixtures::TableFileWriter w(tables::kBuildingLayout);
  const auto dbl = [](double v) {
    fixtures::Bytes b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  // With cost factor and exponent both at 1.0, prices grow evenly with the level: the Mine's 100
  // ore becomes 200 at level 2.
  for (const TCostSpec& k : CostKinds()) {
    w.Add()
        .Str(f::Name, f::NameCapacity, k.Name)
        .U16(f::Id, k.Kind)
        .U16(f::Resource1, k.Kind)
        .U16(f::Resource2, k.Kind)
        .U16(f::Resource3, k.Kind)
        .U8(f::MaxLevel, 24)
        .U16(f::LevelBase, 100)
        .Raw(f::LevelFactor, dbl(0.0))
        .U16(f::Prereq1, k.Prereq[0])
        .U8(f::Prereq1Level, k.PrereqLevel[0])
        .U16(f::Prereq2, k.Prereq[1])
        .U8(f::Prereq2Level, k.PrereqLevel[1])
        .U16(f::Prereq3, k.Prereq[2])
        .U8(f::Prereq3Level, k.PrereqLevel[2])
        .U16(f::CostOre, k.Ore)
        .U16(f::CostGold, k.Gold)
        .U16(f::CostGrain, k.Food)
        .U16(f::CostPeople, k.People)
        .U16(f::Duration, 10)
        .Raw(f::CostFactor, dbl(1.0))
        .Raw(f::CostExponent, dbl(1.0))
        .U16(f::Soldier, k.Unit ? 900 : 0)
        .U8(f::MaxPerCity, k.Limit)
        .U8(f::Byte333, k.Unit ? 1 : 0);
  }
  return w;
}

class CityRulesFixture : public citytest::CityFixture {
 public:
  CityRulesFixture() {
    tables::ListNoticeSink notices;
    buildings_.LoadFromBytes(CityCostTable().Write(), tables::TableKeys{}, notices);
    // Templates for the kinds the city fixture has none of.
    for (const uint16_t kind : {127, 128, 130, 133}) {
      // The template index follows from the pushed number, so the push comes first.
      swm_.Numbers.push_back(std::to_string(citytest::ElementOf(kind)));
      TSceElement& t = *swm_.Templates[swm_.Numbers.size() - 1];
      t.Name = swm_.Numbers.back();
      t.FootprintW = 1;
      t.FootprintH = 1;
      t.PicW = 100;
      t.PicH = 80;
    }
    MouseInfo = &mouse_;
  }
  // mouse_ dies with the fixture, so the global must not keep pointing at it.
  ~CityRulesFixture() { MouseInfo = nullptr; }

  // The own city with these records.
  void City(const std::vector<std::pair<uint8_t, TStructRec>>& recs) {
    Recv(citytest::Layout(citytest::kOwnId, recs));
    session_.ClearSent();
    Shown.clear();
  }
  // The mouse inside a city cell (the view stays at the map's corner).
  void MouseAt(TPoint cell) {
    const TPoint top = Grid().CellToScreen(cell);
    mouse_.x = top.X;
    // Moving 20 pixels down from the cell's screen point keeps the mouse off the cell's border.
    mouse_.y = top.Y + 20;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    // The texts keep the order in which they were shown but lose their durations; tests of those
    // read Shown.
    for (const TShown& s : Shown)
      t.push_back(s.Text);
    return t;
  }

  TMouseInfo mouse_;
};

}  // namespace cityrulestest

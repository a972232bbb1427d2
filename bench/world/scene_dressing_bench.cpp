// The city and house floors' own passes: a city of 100 buildings of 30
// strips among a full actor set, gathered and drawn; a house floor of 130
// pieces and 50 actors, binned and walked over both passes, with no
// allocation a frame. Drawing is counted, not painted: the passes' own
// cost is measured.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>

#include "actors/players_array.h"
#include "bench/support/alloc_counter.h"
#include "bench/world/layer_counter.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/city_pass.h"
#include "world/house_pass.h"
#include "world/map.h"

namespace {

// What both benches share: a world whose clock, map and local player are this object's own
// members, reached through globals. The layers member registers itself as the role drawer when it
// is constructed, so figures are counted from then on. One instance at a time, since a second
// would take over the same globals.
struct Floor {
  platform::SteppedClock clock;
  TMap map;
  THumManage set;
  TPlayer local{0};
  LayerCounter layers;
  uint64_t drawn = 0;

  Floor() {
    platform::SetClock(&clock);
    SceneMap = &map;
    LocalPlayer = &local;
    set.SceneReady = 1;
    CreatePlayersArray();
  }
  ~Floor() {
    // The links hold lambdas that refer to the counter in this object, so they are emptied before
    // it goes.
    CityPassLinks() = {};
    HousePassLinks() = {};
    FreePlayersArray();
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    ItemTable = nullptr;
    platform::SetClock(nullptr);
  }
};

void BM_CityPass(benchmark::State& state) {
  Floor f;
  f.local.SceneNumber = 61001;
  // Only even slots are filled, so the gather also has to step over an empty slot beside each
  // player.
  for (int32_t s = 2; s <= kMaxPlayerSlot; s += 2) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = uint32_t(s);
    PlayersArray[size_t(s)]->PosY = s % 700;
  }
  // The slots were filled directly, so the upper bound is set by hand.
  f.set.HighestSlot = kMaxPlayerSlot;
  TCityPassLinks& l = CityPassLinks();
  // Stands in for the city's building data. Building 7, for example, gets Y 49 and 30 strips of
  // depth 3; the depths run from 1 to 5.
  l.Building = [](int32_t b, TCityStructure& out) {
    out.BuildingId = uint16_t(b);
    out.Y = b * 7;
    out.PartDepths.assign(30, b % 5 + 1);
    return true;
  };
  l.DrawPart = [&f](uint8_t, int32_t, int32_t, int32_t, int32_t) { ++f.drawn; };
  for (auto _ : state) {
    GatherCityList(f.set);
    DrawCityList(f.set);
    benchmark::DoNotOptimize(f.drawn);
  }
  state.counters["entries"] = f.set.CityCount;
}
BENCHMARK(BM_CityPass);

// 130 pieces of 1x1 to 3x2 cells packed over the floor's grid at levels
// 1..2, the local player and 49 players standing among them.
void BM_HousePass(benchmark::State& state) {
  Floor f;
  namespace fld = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, tables::TableKeys{});
  // Six items whose two place bytes give the extents: k = 5 is item 39305 with 3 columns and 2
  // rows.
  for (uint16_t k = 0; k < 6; ++k)
    w.Add()
        .U16(fld::Id, uint16_t(39300 + k))
        .U8(fld::PlaceByte2, uint8_t(1 + k % 3))
        .U8(fld::PlaceByte1, uint8_t(1 + k / 3));
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
  ItemTable = &items;

  // Cells is indexed by column, row and level and holds a piece's record number, 0 meaning empty.
  // Records start at 1, hence 131 layouts for 130 pieces, and the highest number still fits a
  // byte.
  struct Grid {
    std::array<std::array<std::array<uint8_t, 6>, 51>, 45> Cells{};
    std::array<THouseLayout, 131> Layouts{};
  };
  auto grid = std::make_unique<Grid>();
  int32_t placed = 0;
  // The steps of 3 columns and 2 rows equal the largest piece, so no two overlap. A level takes 6
  // x 18 = 108 pieces, which leaves 22 for level 2.
  for (int32_t level = 1; level <= 2 && placed < 130; ++level)
    for (int32_t y = 15; y + 1 <= 50 && placed < 130; y += 2)
      for (int32_t x = 27; x + 2 <= 44 && placed < 130; x += 3) {
        const uint16_t item = uint16_t(39300 + placed % 6);
        // Must agree with the extents in the item table: placed = 4 gives item 39304 and 2 x 2
        // cells in both. Item and extents are both taken before placed is raised, the record
        // number after.
        const int32_t ex = 1 + placed % 3, ey = 1 + (placed % 6) / 3;
        ++placed;
        grid->Layouts[size_t(placed)] = THouseLayout{item, x, y, uint8_t(level), 0, 0};
        for (int32_t dy = 0; dy < ey; ++dy)
          for (int32_t dx = 0; dx < ex; ++dx)
            grid->Cells[size_t(x + dx)][size_t(y + dy)][size_t(level)] = uint8_t(placed);
      }
  THousePassLinks& l = HousePassLinks();
  l.Layout = [&grid](uint16_t r, THouseLayout& out) {
    if (r < 1 || r > 130) return false;
    out = grid->Layouts[r];
    return true;
  };
  l.GridValueAt = [&grid](uint8_t, int32_t x, int32_t y, int32_t level) -> int32_t {
    if (x < 0 || x > 44 || y < 0 || y > 50 || level < 1 || level > 5) return 0;
    return grid->Cells[size_t(x)][size_t(y)][size_t(level)];
  };
  // Folds a position into columns 27..44 and rows 15..50, so 100, 100 lands on column 37, row 43.
  // This holds for positions from 0 up, which is what the players below are given.
  l.CellAt = [](int32_t x, int32_t y, int32_t& column, int32_t& row) {
    column = 27 + x % 18;
    row = 15 + y % 36;
    return true;
  };
  l.FloorRect = [](uint8_t) { return TRect{27, 15, 44, 50}; };
  l.DrawSlice = [&f](uint16_t, int32_t, int32_t) { ++f.drawn; };
  l.DrawPiece = [&f](uint16_t) { ++f.drawn; };
  // The fixed seed gives the same positions on every run, so results can be compared.
  std::mt19937 rng(5);
  f.local.PosX = int32_t(rng() % 1000);
  f.local.PosY = int32_t(rng() % 1000);
  for (int32_t s = 1; s <= 49; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = uint32_t(800 + s);
    PlayersArray[size_t(s)]->PosX = int32_t(rng() % 1000);
    PlayersArray[size_t(s)]->PosY = int32_t(rng() % 1000);
  }
  f.set.HighestSlot = 49;
  // One full frame runs before the allocation count is read, so that what is allocated only on
  // first use is not charged to the loop.
  BinHouseActors(f.set);
  DrawHouseFloor(f.set);  // the ground picture is looked up once
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state) {
    BinHouseActors(f.set);
    DrawHouseFloor(f.set);
    benchmark::DoNotOptimize(f.drawn);
  }
  const int64_t allocations = benchsupport::BenchAllocations() - before;
  state.counters["pieces"] = placed;
  state.counters["actors"] = f.set.House.Count;
  state.counters["allocations"] = double(allocations);
  state.counters["goal_allocations"] = 0;
  // A single allocation over all the timed frames is enough to turn the run into an error.
  if (allocations != 0) state.SkipWithError("the house pass allocated");
}
BENCHMARK(BM_HousePass);

}  // namespace

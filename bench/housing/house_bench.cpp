// The house walk runs once a click: a serpentine over floor 5 with the
// target in the far corner is its worst case, a free straight line its
// usual one. The whole house (62/4) with 130 records arrives on every
// house entry.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/house_walk_path.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

// Times two path searches over floor 5, one through a maze and one over a layout with no cells
// filled in, and then the decoding of a whole-house message. The searches work on a layout built
// locally and passed in. The message run instead goes through the ItemTable and LocalPlayer
// globals, which point at locals and are cleared before those go away.
constexpr uint8_t kFloor5 = 5;  // kind 6: cells x 31..42, y 15..50

std::unique_ptr<TGY_FurnitureMng> Floor5Maze() {
  auto home = std::make_unique<TGY_FurnitureMng>();
  SetupHomeLayout(*home, nullptr);
  home->FloorKinds[kFloor5] = 6;
  // Each odd row is a wall with a single gap, and the even rows between stay free. The gap changes
  // sides from wall to wall: y = 17 gives 8 % 2 = 0 and a gap at x = 42, y = 19 gives 9 % 2 = 1
  // and a gap at x = 31. A path down must therefore cross nearly the full width between walls.
  for (int32_t y = 17; y <= 49; y += 2)
    for (int32_t x = 31; x <= 42; ++x)
      if (x != ((y / 2) % 2 ? 31 : 42)) home->SetCellValue(x, y, 1, 7, kFloor5);
  return home;
}

// Turns a cell into a point relative to the view's corner, 15 below what CellToScreen returns.
// Both ends of a search go through here, so they share one origin.
TPoint HouseBenchCentre(const TGY_FurnitureMng& home, int32_t x, int32_t y) {
  const TPoint p = home.CellToScreen(x, y, 1);
  return {p.X - home.ViewX, p.Y + 15 - home.ViewY};
}

void BM_FindWalkPathMaze(benchmark::State& state) {
  const auto home = Floor5Maze();
  housewalk::TWalkPath path{};
  for (auto _ : state) {
    int32_t count = 0;
    // The target row, 50, lies just beyond the last wall at y = 49, so all 17 walls have to be
    // passed.
    housewalk::FindWalkPath(*home, HouseBenchCentre(*home, 32, 15), HouseBenchCentre(*home, 41, 50),
                            1, -5000, -5000, 10000, 10000, count, path, kFloor5);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_FindWalkPathMaze);

void BM_FindWalkPathStraight(benchmark::State& state) {
  auto home = std::make_unique<TGY_FurnitureMng>();
  SetupHomeLayout(*home, nullptr);
  housewalk::TWalkPath path{};
  for (auto _ : state) {
    int32_t count = 0;
    housewalk::FindWalkPath(*home, HouseBenchCentre(*home, 32, 16), HouseBenchCentre(*home, 41, 49),
                            1, -5000, -5000, 10000, 10000, count, path, kFloor5);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_FindWalkPathStraight);

void BM_HouseContent130(benchmark::State& state) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  w.Add()
      .U16(f::Id, 39061)
      .U8(f::PlaceByte1, 1)
      .U8(f::PlaceByte2, 1)
      .U8(f::PlaceByte3, 1)
      .U16(f::PlaceWord1, 7000);
  TFItem items;
  tables::ListNoticeSink notices;
  items.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
  ItemTable = &items;
  auto player = std::make_unique<TPlayer>(0);
  player->HomeLayout->SetItemTable(&items);
  LocalPlayer = player.get();
  TUtensilManage manage;
  fixtures::BodyWriter body(62, 4);
  body.u32(77);
  // 130 one-cell pieces over floor 0 (x 29..44, y 27..50).
  for (int32_t n = 1; n <= 130; ++n) {
    TFurnitureRec r;
    r.ItemId = 39061;
    // Sixteen pieces fill a row before Y moves on, so no two share a cell: n = 17 lands on 29, 28
    // and n = 130 on 30, 35.
    r.X = 29 + (n - 1) % 16;
    r.Y = 27 + (n - 1) / 16;
    r.Z = 1;
    body.u16(uint16_t(n)).bytes(r.Encode());
  }
  // RecvHome is given the body without its first byte.
  const std::string message = body.take().substr(1);
  for (auto _ : state) {
    manage.RecvHome(message);
    benchmark::DoNotOptimize(manage.PlacedCount);
  }
  // The same manager takes the message on every pass, so this also catches pieces piling up from
  // one pass to the next.
  if (manage.PlacedCount != 130) state.SkipWithError("the house lost pieces");
  LocalPlayer = nullptr;
  ItemTable = nullptr;
}
BENCHMARK(BM_HouseContent130);

}  // namespace

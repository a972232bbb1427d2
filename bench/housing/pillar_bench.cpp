// Decor mode each frame on floor 5 walled on every free cell: the hover
// walk front to back with the mouse over the back row and every piece
// drawn; and, outside decor mode, the see-through fill from the player
// behind the front row. Also one full 65/11 list. The frames may not
// allocate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "player/layouts.h"

namespace {

constexpr uint16_t kPiece = 39300;

struct PillarBenchWorld {
  benchsupport::BenchWorld World;
  TUtensilManage Manage;
  std::unique_ptr<TPillarManage> Pillars;
  int32_t Picture = -1, SeeThrough = -1;

  PillarBenchWorld() {
    namespace f = tables::item_field;
    World.AddIconItem(kPiece, "Wall", 0)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 3)
        .U16(f::PlaceWord1, 7751)
        .U16(f::PlaceWord2, 7752);
    World.LoadItems();
    World.AddPicture("7751", 60, 90, {150, 110, 80});
    World.AddPicture("7752", 60, 90, {200, 190, 170});
    World.Player->Id = 9;
    World.Player->MapNo = 63600;
    World.Player->FloorKind = 5;
    World.Player->HomeLayout = std::make_unique<TGY_FurnitureMng>();
    SetupHomeLayout(*World.Player->HomeLayout, ItemTable);
    Manage.OwnerId = 9;
    UtensilManage = &Manage;
    Pillars = std::make_unique<TPillarManage>();
    PillarManage = Pillars.get();
    for (int32_t x = 1; x <= TPillarManage::kColumns; ++x)
      for (int32_t y = 1; y <= TPillarManage::kRows; ++y)
        Pillars->AddPiece(x, y, 5);
    Picture = PicDB->IndexOfName("7751");
    SeeThrough = PicDB->IndexOfName("7752");
    // The player behind the front row, the mouse over the back row.
    const TPoint at = World.Player->HomeLayout->CellToScreen(36, 46, 1);
    World.Player->PosX = at.X;
    World.Player->PosY = at.Y + 15;
    const TPoint back = World.Player->HomeLayout->CellToScreen(36, 15, 1);
    World.Device.SetMousePos(back.X, back.Y + 15);
  }
  ~PillarBenchWorld() {
    PillarManage = nullptr;
    UtensilManage = nullptr;
  }
  void DrawAll() {
    for (int32_t y = 1; y <= TPillarManage::kRows; ++y)
      for (int32_t x = 1; x <= TPillarManage::kColumns; ++x)
        Pillars->DrawPieceAtCell(x + 26, y + 14, Picture, SeeThrough);
  }
};

void CheckNoDecorAllocations(benchmark::State& state, uint64_t before) {
  const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
  state.counters["allocations"] = double(allocations);
  state.counters["goal_allocations"] = 0;
  if (allocations != 0) state.SkipWithError("the frame allocated");
}

void BM_DecorModeFrame(benchmark::State& state) {
  PillarBenchWorld house;
  house.Pillars->SetDecorMode(3);
  house.Pillars->UpdateFrame();
  house.DrawAll();
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    house.Pillars->UpdateFrame();
    house.DrawAll();
    benchmark::ClobberMemory();
  }
  CheckNoDecorAllocations(state, before);
}
BENCHMARK(BM_DecorModeFrame);

void BM_SeeThroughFrame(benchmark::State& state) {
  PillarBenchWorld house;
  const int32_t x = house.World.Player->PosX, y = house.World.Player->PosY;
  house.Pillars->MarkPiecesInFront(x, y, 6);
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    house.Pillars->MarkPiecesInFront(x, y, 6);
    house.DrawAll();
    benchmark::ClobberMemory();
  }
  CheckNoDecorAllocations(state, before);
}
BENCHMARK(BM_SeeThroughFrame);

// One full list: floor 5's whole bitmap in a kind-1 block.
void BM_FullPieceList(benchmark::State& state) {
  PillarBenchWorld house;
  std::string body = {char(11), char(5), char(1), char(81)};
  body += std::string(81, char(0xFF));
  for (auto _ : state) {
    house.Pillars->RecvPieces(body);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullPieceList);

}  // namespace

// One frame of a full house: 130 placed pieces (every fifth shows two
// goods, 50 in all) with the mouse over the back row. The hover pass and
// the draw pass are measured apart; neither may allocate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "player/layouts.h"

namespace {

// Furnishes a house once, then times the hover pass and the draw pass over it separately. Each
// slot is described twice under the same number, as a record in the player's home layout and as an
// object in the manager. Both runs read the allocation count after all setup and hand it to a
// shared check once the loop ends, so only what the passes allocate can fail them.
constexpr uint16_t kSaleStand = 39059;  // sale kind 1: shows goods
constexpr uint16_t kFireplace = 39126;  // an overlay strip
constexpr uint16_t kGood = 48017;

struct HouseBenchWorld {
  benchsupport::BenchWorld World;
  TUtensilManage Manage;

  // Pictures and items are registered first, because the slot loop looks its picture up by name
  // and refers to the items by number.
  HouseBenchWorld() {
    namespace f = tables::item_field;
    World.AddIconItem(kSaleStand, "Stand", 0)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 2)
        .U8(f::PlaceByte3, 1)
        .U16(f::PlaceWord1, 7001);
    World.AddIconItem(kFireplace, "Fire", 0).U8(f::PlaceByte3, 3).U16(f::PlaceWord1, 7001);
    World.AddIconItem(kGood, "Cup", 0);
    World.LoadItems();
    World.AddPicture("7001", 300, 120, {150, 110, 70});
    World.AddPicture("Fire_LB", 30, 100, {250, 140, 20});
    World.Player->Id = 9;
    World.Player->MapNo = 63600;
    World.Player->FloorKind = 1;
    if (!World.Player->HomeLayout) World.Player->HomeLayout = std::make_unique<TGY_FurnitureMng>();
    Manage.OwnerId = 9;
    UtensilManage = &Manage;
    int32_t goods = 0;
    for (int32_t n = 1; n <= TUtensilManage::kSlots; ++n) {
      const uint16_t item = n % 2 == 0 ? kSaleStand : kFireplace;
      TGY_FurnitureMng::TPlace place;
      // Thirteen pieces make a row and rows are three cells apart: n = 14 goes to X 27, Y 18. The
      // pixel position set below follows the same grid, which puts n = 14 at 60, 110.
      place.X = 27 + (n - 1) % 13;
      place.Y = 15 + (n - 1) / 13 * 3;
      place.Level = 1;
      place.Floor = 1;
      World.Player->HomeLayout->AddFurniture(uint32_t(n), item, place);
      TGdUtensil& o = *Manage.At(n);
      // Reset comes before the fields are filled, so it cannot undo them.
      o.Reset();
      o.Slot = n;
      o.FurnitureNo = uint16_t(n);
      o.ItemId = item;
      o.UsePicture(PicDB->IndexOfName("7001"));
      o.MapX = 60 + (n - 1) % 13 * 55;
      o.MapY = 60 + (n - 1) / 13 * 50;
      utensil_machine::SetupMachine(o, 0, 0);
      // Stands occupy the even slots, so the test on 5 leaves slots 10, 20, 30 and so on. Each
      // takes two running numbers: slot 10 gets goods 1 and 2, slot 20 gets 3 and 4. The cap of 50
      // would be reached at slot 250.
      if (item == kSaleStand && n % 5 == 0 && goods < 50) {
        std::string record(50, '\0');
        // The item number is stored low byte first from offset 1: 48017 is 0xBB91, so byte 1 is
        // 0x91 and byte 2 is 0xBB.
        record[1] = char(kGood & 0xFF);
        record[2] = char(kGood >> 8);
        PutSaleItem(uint32_t(n), 1, record, uint32_t(++goods));
        PutSaleItem(uint32_t(n), 2, record, uint32_t(++goods));
      }
    }
    // The mouse over the back row: every piece is tested before one is hit.
    World.Device.SetMousePos(400, 30);
  }
  // The body runs before the members are destroyed, so the global is cleared while Manage still
  // exists.
  ~HouseBenchWorld() { UtensilManage = nullptr; }
};

// Fails the run if anything was allocated since the count in before was taken. The difference is
// worked out first, since adding counters to the state can itself allocate. It covers all
// iterations together, so a single allocation in any one of them is enough.
void CheckNoAllocations(benchmark::State& state, uint64_t before) {
  const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
  state.counters["allocations"] = double(allocations);
  state.counters["goal_allocations"] = 0;
  if (allocations != 0) state.SkipWithError("the pass allocated");
}

void BM_HouseHoverPass130(benchmark::State& state) {
  HouseBenchWorld house;
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state)
    benchmark::DoNotOptimize(utensil_machine::HoverPass(house.Manage, house.World.Device, false));
  CheckNoAllocations(state, before);
}
BENCHMARK(BM_HouseHoverPass130);

void BM_HouseDrawPass130(benchmark::State& state) {
  HouseBenchWorld house;
  // Pictures are cached after their first draw.
  for (int32_t s = 1; s <= TUtensilManage::kSlots; ++s)
    house.Manage.At(s)->DrawFurniture(0, 0);
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    // One iteration is a whole frame, with three draw calls for every slot, so the reported time
    // is per house and not per piece.
    for (int32_t s = 1; s <= TUtensilManage::kSlots; ++s) {
      TGdUtensil& o = *house.Manage.At(s);
      o.DrawFurniture(1, 1);
      o.DrawFurniture(2, 1);
      o.DrawFurniture(1, 2);
    }
    benchmark::ClobberMemory();
  }
  CheckNoAllocations(state, before);
}
BENCHMARK(BM_HouseDrawPass130);

}  // namespace

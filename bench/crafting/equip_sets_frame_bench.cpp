// One frame of the equipment sets window with a full set 1: the eleven
// slots filled from the marks of six worn pieces and five bag items among a
// full bag, the preview figure dressed in them, the attribute recompute and
// the panel's digits and bars. The window keeps nothing between frames, so
// this is also the cost of every change of the set. Headless.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "platform/display_globals.h"

namespace {

constexpr uint16_t kFirstGear = 6001;  // positions 1..6, then 17 for the rest

void BM_EquipSetsFrameWithFullSet(benchmark::State& state) {
  benchsupport::BenchWorld world;
  world.AddPicture("Form_EQChg_1", 216, 407, {40, 50, 60});
  world.AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  world.AddPicture("Main_Empty", 80, 8, {20, 20, 24});
  world.AddPicture("Main_Hp", 78, 6, {200, 40, 40});
  world.AddPicture("Main_Sp", 78, 6, {40, 90, 210});
  world.AddPicture("Icon_EmptySpec", 32, 32, {30, 30, 30});
  namespace f = tables::item_field;
  for (uint16_t i = 0; i < 60; ++i)
    world.AddIconItem(uint16_t(kFirstGear + i), "Gear", 2)
        .U8(f::EquipPos, uint8_t(i < 6 ? i + 1 : 17))
        .U16(f::BonusAttr1, 25)
        .I32(f::BonusValue1, 10);
  world.LoadItems();
  TPlayer& player = *world.Player;
  player.StoreAttribute(25, 900);
  player.StoreAttribute(26, 300);
  for (size_t p = 1; p <= 6; ++p) {
    player.EquipLooks[p].ItemId = uint16_t(kFirstGear + p - 1);
    player.EquipLooks[p].Attribute4 = 100;
  }
  for (int32_t s = 1; s <= 50; ++s)
    world.PutInBag(size_t(s), uint16_t(kFirstGear + 6 + s - 1)).Attribute4 = s <= 5 ? 100 : 10;
  auto* form = new TOq_EQChgForm();
  EQChgForm = form;
  world.ShowWindow(form);
  world.PointAside();

  for (auto _ : state) {
    world.DrawFrame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  EQChgForm = nullptr;
}
BENCHMARK(BM_EquipSetsFrameWithFullSet)->Unit(benchmark::kMicrosecond);

}  // namespace

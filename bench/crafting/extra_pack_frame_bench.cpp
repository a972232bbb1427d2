// One frame of the extra packs window with five packs, 25 one-cell items,
// over the status window, as the window manager draws it: the grid model and
// the 25 icons rebuilt from the pack records, the icons drawn. Headless.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/support/bench_world.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "gui/manager/ui_handler.h"
#include "platform/display_globals.h"

namespace {

constexpr uint16_t kFirstPackOre = 5001;

void BM_ExtraPackFrameWithFullPacks(benchmark::State& state) {
  benchsupport::BenchWorld world;
  world.AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  world.AddPicture("Form_pack5", 213, 260, {60, 52, 40});
  world.AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  for (uint16_t i = 0; i < 25; ++i)
    world.AddIconItem(uint16_t(kFirstPackOre + i), "Ore", 16);
  world.LoadItems();
  world.Player->BagSpace = 5;
  for (int32_t c = 1; c <= 25; ++c)
    world.Player->ExtraPackItems[size_t(c)].AddItems(uint16_t(kFirstPackOre + c - 1), 7, {});
  world.ShowStatusWindow();
  auto* packs = new TGy_MiniThingGridForm();
  ExtraPackForm = packs;
  UIHandler->AddWindow(packs);
  packs->ApplyPackCount();
  packs->Show();
  world.PointAside();

  for (auto _ : state) {
    world.DrawFrame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  ExtraPackForm = nullptr;
}
BENCHMARK(BM_ExtraPackFrameWithFullPacks)->Unit(benchmark::kMicrosecond);

}  // namespace

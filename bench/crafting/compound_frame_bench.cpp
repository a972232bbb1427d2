// One frame of the compound window over a full bag, as the window manager
// draws it above the status window: the 50 bag icons copied from the status
// window, the three materials refreshed from their slots, the alchemy
// controls, the effect step and the grey-block pass asking each item's
// compound state (a third of them greyed). Headless.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/support/bench_world.h"
#include "data/item_layout.h"
#include "features/crafting/compound_form.h"
#include "platform/display_globals.h"

namespace {

constexpr uint16_t kFirstOre = 5001;

void BM_CompoundFrameWithFullBag(benchmark::State& state) {
  benchsupport::BenchWorld world;
  world.AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  world.AddPicture("Form_Compound_1", 279, 418, {50, 40, 70});
  world.AddPicture("grayblock_2", 32, 32, {60, 60, 60});
  world.AddPicture("Compounding", 48, 48 * 24, {120, 90, 230});
  world.AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  for (uint16_t i = 0; i < 50; ++i)
    world.AddIconItem(uint16_t(kFirstOre + i), "Ore", 16)
        .U16(tables::item_field::Material, uint16_t(i % 3));
  world.LoadItems();
  for (int32_t s = 1; s <= 50; ++s)
    world.PutInBag(size_t(s), uint16_t(kFirstOre + s - 1));
  world.ShowStatusWindow();
  auto* form = new TGy_CompoundForm();
  CompoundForm = form;
  world.ShowWindow(form);
  for (int32_t s = 1; s <= 3; ++s)
    form->SetMaterial(s, s, 1);
  world.PointAside();

  for (auto _ : state) {
    world.DrawFrame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  CompoundForm = nullptr;
}
BENCHMARK(BM_CompoundFrameWithFullBag)->Unit(benchmark::kMicrosecond);

}  // namespace

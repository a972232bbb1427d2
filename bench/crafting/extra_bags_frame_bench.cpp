// One frame with the three extra bags open at their largest beside the
// status window: each bag rewrites its 25 icons from the player record and
// draws them over its picture. Headless.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/bench_world.h"
#include "features/crafting/storage/extra_bag_form.h"
#include "platform/display_globals.h"

namespace {

constexpr uint16_t kFirstCloth = 5001;

void BM_ExtraBagsFrameAllOpen(benchmark::State& state) {
  benchsupport::BenchWorld world;
  world.AddPicture("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
  for (const char* prefix : {"Form_Tools_4", "Form_Materials_4", "Form_Pledges_4"})
    world.AddPicture(prefix, 213, 260, {50, 50, 60});
  world.AddPicture("Num_MainInfo", 8, 77, {200, 200, 0});
  for (uint16_t i = 0; i < 25; ++i)
    world.AddIconItem(uint16_t(kFirstCloth + i), "Cloth", 31);
  world.LoadItems();
  world.ShowStatusWindow();
  TUw_Form** globals[3] = {&ToolsBagForm, &MaterialsBagForm, &PledgesBagForm};
  for (uint8_t k = 1; k <= 3; ++k) {
    world.Player->BagSizeLevel[k] = 4;
    for (uint8_t c = 1; c <= 25; ++c)
      world.Player->BagCells[k][c] = {uint16_t(kFirstCloth + c - 1), uint8_t(c)};
    auto* bag = new TUw_Form();
    bag->SetKind(k);
    *globals[k - 1] = bag;
    world.ShowWindow(bag);
    bag->Top = 40 + 20 * k;
  }
  world.PointAside();

  for (auto _ : state) {
    world.DrawFrame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  ToolsBagForm = MaterialsBagForm = PledgesBagForm = nullptr;
}
BENCHMARK(BM_ExtraBagsFrameAllOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

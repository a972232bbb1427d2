// One frame of the inn window with both groups full: ten partners carried
// (each with its panel, name and status icon) and ten kept at the inn, into
// a frame buffer with the picture database's drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "actors/follow_npc.h"
#include "bench/support/paint_screen.h"
#include "data/attribute_codes.h"
#include "features/pets/inn_form.h"
#include "player/player.h"

namespace {

void BM_InnWindowFrameBothGroupsFull(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  TPlayer local;
  LocalPlayer = &local;
  for (uint8_t n = 1; n <= 10; ++n) {
    TFollowNpc& pet = *local.Pets[n];
    pet.LookReady = 1;
    pet.CharId = 3000u + n;
    pet.ListOrder = n;
    pet.Name = "Partner" + std::to_string(n);
    pet.PartnerState = n % 2;
    pet.StoreAttribute(attr::kLoyalty, n % 3);
    local.InnPartners[n].NpcId = uint16_t(3100 + n);
    local.InnPartners[n].Name = "Kept" + std::to_string(n);
    local.InnPartners[n].State = n % 2;
  }
  local.PetCount = 10;
  local.CurrentPetSlot = 2;
  local.RidePetSlot = 3;
  TGy_InnForm form;
  form.Show();
  for (auto _ : state) {
    screen.Clock.Advance(30);
    form.PaintTree(screen.Device);
    benchmark::ClobberMemory();
  }
  LocalPlayer = nullptr;
}
BENCHMARK(BM_InnWindowFrameBothGroupsFull)->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of the partner potential window with ten partners and a bag
// full of the six tools: the six counts over the 50 slots, the rows' texts
// of the page, the big figure, the ring at level 9 and the five stats.
// Headless; the frame should stay well below a millisecond.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/follow_npc.h"
#include "bench/support/bench_world.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/pets/potential_form.h"
#include "fixtures/table_writers.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

constexpr uint16_t kPotentialBenchNpc = 13001;

void BM_PotentialFrameTenPartnersFullBag(benchmark::State& state) {
  benchsupport::BenchWorld world;
  world.AddPicture("Form_Potential_1", 268, 532, {34, 30, 44});
  world.AddPicture("PotentialFire1", 16, 104, {240, 120, 20});
  world.AddPicture("PotentialFire2", 8, 56, {240, 200, 20});
  world.AddPicture("Icon_PotentialMark_1", 20, 20, {90, 40, 20});
  world.AddPicture("Icon_ImageFrame", 36, 36, {200, 170, 90});
  for (size_t k = 1; k <= 6; ++k)
    world.AddIconItem(TPotentialForm::kToolItems[k], "Tool", 16);
  world.LoadItems();

  namespace npf = tables::npc_field;
  fixtures::TableFileWriter npcRows(tables::kNpcLayout);
  npcRows.Add().Str(npf::Name, npf::NameCapacity, "Pup").U16(npf::Id, kPotentialBenchNpc);
  TFNpc npcs;
  npcs.LoadFromBytes(npcRows.Write(), {}, world.Notices);
  NpcTable = &npcs;

  TPlayer& player = *world.Player;
  player.Name = "Ann";
  player.Potential = 9;
  for (uint8_t slot = 1; slot <= 10; ++slot) {
    auto pet = std::make_unique<TFollowNpc>(-1, 0);
    pet->LookReady = 1;
    pet->ListOrder = slot;
    pet->CharId = kPotentialBenchNpc;
    pet->NpcRecordIndex = npcs.IndexOf(kPotentialBenchNpc);
    pet->Name = "Pet";
    pet->Potential = slot;
    player.Pets[slot] = std::move(pet);
    ++player.PetCount;
  }
  for (size_t s = 1; s <= 50; ++s)
    world.PutInBag(s, TPotentialForm::kToolItems[1 + s % 6], 50);
  auto* form = new TPotentialForm();
  PotentialForm = form;
  world.ShowWindow(form);
  form->SelectRow(0);
  world.PointAside();
  form->PaintTree(world.Device);

  for (auto _ : state) {
    form->PaintTree(world.Device);
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  PotentialForm = nullptr;
  NpcTable = nullptr;
}
BENCHMARK(BM_PotentialFrameTenPartnersFullBag)->Unit(benchmark::kMicrosecond);

}  // namespace

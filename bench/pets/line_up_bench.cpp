// The line-up window's row refresh runs every frame while it is shown: ten
// rows, four partners, a chosen one, a forbidden one and a mandatory
// assist. It must allocate nothing; the benchmark counts the allocations
// of its loop and fails when there are any.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/follow_npc.h"
#include "bench/support/alloc_counter.h"
#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/pets/battle_organ_form.h"
#include "fixtures/table_writers.h"
#include "player/player.h"

namespace {

void BM_LineUpRowRefresh(benchmark::State& state) {
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  for (uint16_t id = 3001; id <= 3004; ++id)
    npcs.Add().U16(tables::npc_field::Id, id);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  auto player = std::make_unique<TPlayer>();
  player->CharId = 70000;
  LocalPlayer = player.get();
  for (uint8_t slot = 1; slot <= 4; ++slot) {
    player->AddPetToSlot(slot, uint16_t(3000 + slot));
    player->Pets[slot]->ListOrder = slot;
    player->Pets[slot]->StoreAttribute(attr::kLoyalty, 50);
  }
  player->CurrentPetId = 3001;
  player->CurrentPetSlot = 1;
  auto form = std::make_unique<TBattleOrganForm>();
  form->ChosenIds[2] = 3002;
  form->ForbiddenIds[1] = 3003;
  form->Assists[1] = {3004, 1, 1};
  form->AssistCount = 1;
  form->RefreshRowStates();
  // The first frame makes the row list's lines; the frames after it keep them.
  form->RebuildPartnerRows();
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  for (auto _ : state) {
    form->RefreshRowStates();
    form->RebuildPartnerRows();
    benchmark::DoNotOptimize(form->RowStates);
  }
  const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
  state.counters["allocations"] = double(allocations);
  if (allocations != 0) state.SkipWithError("the row refresh allocated");
  form.reset();
  LocalPlayer = nullptr;
  player.reset();
  NpcTable = nullptr;
}
BENCHMARK(BM_LineUpRowRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

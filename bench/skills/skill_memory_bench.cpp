// One SyncSkillMemory as the battle skill picker and the special-skill
// command run it: the partners' memory file read whole from the
// installation, packed, and checked against ten pets.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "actors/follow_npc.h"
#include "features/skills/skill_record_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/skill_memory_writers.h"
#include "platform/files.h"
#include "player/player.h"

namespace {

void BM_SyncSkillMemory(benchmark::State& state) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  TPlayer player;
  player.Id = 77;
  std::array<fixtures::SkillMemoryEntry, 10> entries{};
  for (uint8_t slot = 1; slot <= 10; ++slot) {
    player.Pets[slot]->CharId = 3000u + slot;
    player.Pets[slot]->LookReady = 1;
    player.Pets[slot]->ListOrder = slot;
    entries[slot - 1] = {uint16_t(3000 + slot), 0, {0, 11001, 0, 11002, 0}};
  }
  player.CurrentPetSlot = 4;
  LocalPlayer = &player;
  const std::string bytes = fixtures::SkillMemoryFileBytes(entries);
  dir.Write("user/77NpcSkillMem.Dat", fixtures::Bytes(bytes.begin(), bytes.end()));
  platform::ForgetDirectoryCache();
  TGy_SkillRecordForm form;
  for (auto _ : state) {
    form.SyncSkillMemory();
    benchmark::DoNotOptimize(form.PetMemory);
  }
  LocalPlayer = nullptr;
  SavedSkillShortcuts() = {};
}
BENCHMARK(BM_SyncSkillMemory);

}  // namespace

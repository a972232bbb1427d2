// The equip checks over the whole class table: the status window asks them
// for every drop and the row checks ask them for each bag entry, so one call
// has to stay a few table reads with nothing allocated on the silent path.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {

namespace f = tables::item_field;
namespace n = tables::npc_field;
constexpr uint16_t kFirstRuleItem = 2000;  // 2000 + r: restriction r, 0..14
constexpr uint8_t kClasses = 15;
constexpr uint32_t kPartnerNpc = 13001;

// Publishes its own members through the globals ItemTable, NpcTable and LocalPlayer, so one
// instance may live at a time: a second would take the globals over, and whichever ended first
// would null them for the other.
struct ClassTableWorld {
  ClassTableWorld() {
    fixtures::TableFileWriter w(tables::kItemLayout);
    for (uint8_t r = 0; r < kClasses; ++r)
      w.Add()
          .Str(f::Name, f::NameCapacity, "Worn")
          .U16(f::Id, uint16_t(kFirstRuleItem + r))
          .U8(f::EquipPos, 1)
          .U8(f::EquipRestriction, r);
    tables::ListNoticeSink notices;
    items.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
    ItemTable = &items;
    fixtures::TableFileWriter npcWriter(tables::kNpcLayout);
    // The partner's CharId below repeats this record's Id, 13001; the two must agree for the
    // partner to be matched with its body type and partner form.
    npcWriter.Add()
        .Str(n::Name, n::NameCapacity, "Npc")
        .U16(n::Id, uint16_t(kPartnerNpc))
        .U8(n::BodyType, 2)
        .U8(n::PartnerForm, 1);
    npcs.LoadFromBytes(npcWriter.Write(), tables::TableKeys{}, notices);
    NpcTable = &npcs;
    // Built after both tables are published, so the player's constructor already runs with them in
    // place.
    player = std::make_unique<TPlayer>();
    player->StoreAttribute(35, 50);
    LocalPlayer = player.get();
    // Index 1 is also the partner number that the partner benchmark passes to CanEquipPartnerItem.
    TFollowNpc& partner = *player->Pets[1];
    partner.LookReady = 1;
    partner.CharId = kPartnerNpc;
    partner.StoreAttribute(35, 50);
  }
  // Runs before the members are destroyed, so the globals never point at a dying table or player.
  ~ClassTableWorld() {
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    ItemTable = nullptr;
  }
  TFItem items;
  TFNpc npcs;
  std::unique_ptr<TPlayer> player;
};

void BM_CanEquipItemOverTheClassTable(benchmark::State& state) {
  ClassTableWorld world;
  for (auto _ : state) {
    for (uint8_t body = 1; body <= 4; ++body) {
      world.player->BodyType = body;
      for (uint8_t r = 0; r < kClasses; ++r)
        benchmark::DoNotOptimize(CanEquipItem(uint16_t(kFirstRuleItem + r), false));
    }
  }
  // The factor has to follow the loop bounds: 4 bodies x 15 items are 60 checks, so 1,000
  // iterations report 60,000 and the rate is per check, comparable with the partner run.
  state.SetItemsProcessed(state.iterations() * 4 * kClasses);
}
BENCHMARK(BM_CanEquipItemOverTheClassTable);

void BM_CanEquipPartnerItemOverTheClassTable(benchmark::State& state) {
  ClassTableWorld world;
  for (auto _ : state)
    for (uint8_t r = 0; r < kClasses; ++r)
      benchmark::DoNotOptimize(CanEquipPartnerItem(1, uint16_t(kFirstRuleItem + r), false));
  state.SetItemsProcessed(state.iterations() * kClasses);
}
BENCHMARK(BM_CanEquipPartnerItemOverTheClassTable);

}  // namespace

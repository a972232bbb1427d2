// The login partner list 15/8 with all ten partners, each with a name,
// equipment and costume records, a look NPC and the stats recomputed from a
// formula table: one message per iteration, through the real dispatcher,
// with the ten slots emptied before each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/formula_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/social/partner_manage.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/partner_writers.h"
#include "fixtures/table_writers.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace {

constexpr uint16_t kFirstNpc = 3001, kLookNpc = 4000, kItem = 30001;

void BM_PartnerListOfTen(benchmark::State& state) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcWriter(tables::kNpcLayout);
  for (uint16_t i = 0; i < 10; ++i)
    npcWriter.Add().Str(nf::Name, nf::NameCapacity, "Partner").U16(nf::Id, kFirstNpc + i);
  npcWriter.Add()
      .Str(nf::Name, nf::NameCapacity, "Look")
      .U16(nf::Id, kLookNpc)
      .I32(nf::Look1, 123456789);
  tables::ListNoticeSink notices;
  TFNpc npcs;
  npcs.LoadFromBytes(npcWriter.Write(), {}, notices);
  NpcTable = &npcs;

  namespace f = tables::item_field;
  fixtures::TableFileWriter itemWriter(tables::kItemLayout);
  itemWriter.Add().Str(f::Name, f::NameCapacity, "Sword").U16(f::Id, kItem).U8(f::EquipPos, 1);
  TFItem items;
  items.LoadFromBytes(itemWriter.Write(), {}, notices);
  ItemTable = &items;

  fixtures::FormulaFileWriter formulaWriter = fixtures::SampleFormula();
  TFormula formula;
  formula.LoadFromBytes(formulaWriter.Write(), notices);
  FormulaTable = &formula;

  std::vector<fixtures::PartnerRecord> records(10);
  for (uint8_t i = 0; i < 10; ++i) {
    fixtures::PartnerRecord& r = records[i];
    r.Slot = uint8_t(i + 1);
    r.NpcId = uint16_t(kFirstNpc + i);
    r.Level = 40;
    r.Str = r.Con = r.Int = r.Agi = r.Wis = 120;
    r.Name = "Partner" + std::to_string(i);
    r.Equipment[0].ItemId = kItem;
    r.LookNpcId = kLookNpc;
  }
  const std::string body = fixtures::PartnerListBody(records);
  net::Dispatcher handlers;
  net::Composer builders;
  RegisterPartnerMessages(handlers, builders);

  TPlayer player;
  LocalPlayer = &player;
  for (auto _ : state) {
    // As at a login: the slots start empty, so every partner joins anew.
    for (uint8_t slot = 1; slot <= 10; ++slot)
      player.RenewPetSlot(slot);
    player.PetCount = 0;
    handlers.DispatchMessage(15, std::string_view(body).substr(1));
    benchmark::DoNotOptimize(player.Pets[10]->StoredAttribute(205));
  }
  state.SetItemsProcessed(state.iterations());
  LocalPlayer = nullptr;
  FormulaTable = nullptr;
  ItemTable = nullptr;
  NpcTable = nullptr;
}
BENCHMARK(BM_PartnerListOfTen)->Unit(benchmark::kMicrosecond);

}  // namespace

// A condition-list update of 50 entries per message, as a mission battle
// gets them: 86/3 with 50 condition items (ten held, the rest known or past
// the tenth), 86/7 with 50 reach items, each followed by the lines' refresh
// and the lists the condition window reads. Not per frame: per message.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/field/fight_field.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/condition_writers.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"

namespace {

constexpr int kEntries = 50;

struct ConditionBattle {
  platform::SteppedClock clock;
  TFNpc npcs;

  ConditionBattle() {
    platform::SetClock(&clock);
    fixtures::TableFileWriter writer(tables::kNpcLayout);
    for (uint16_t id = 3001; id <= 3050; ++id)
      writer.Add()
          .U16(tables::npc_field::Id, id)
          .Str(tables::npc_field::Name, tables::npc_field::NameCapacity,
               "Wolf" + std::to_string(id));
    tables::ListNoticeSink notices;
    npcs.LoadFromBytes(writer.Write(), {}, notices);
    NpcTable = &npcs;
    OpenFightField(0, 0, 0);
  }
  ~ConditionBattle() {
    CloseFightField();
    NpcTable = nullptr;
    platform::SetClock(nullptr);
  }
};

// Kill and health conditions on 50 NPCs, in groups of five, and a lose
// condition every tenth entry.
std::vector<fixtures::ConditionItem> Items() {
  std::vector<fixtures::ConditionItem> items;
  for (int i = 0; i < kEntries; ++i) {
    const uint16_t npc = uint16_t(3001 + i);
    if (i % 10 == 9)
      items.push_back({.Kind = 3, .Sub = 6, .P3 = uint32_t(i)});
    else
      items.push_back({.Kind = 2,
                       .Sub = uint16_t(i % 2 ? 5 : 2),
                       .P1 = 1,
                       .P2 = npc,
                       .P3 = uint32_t(i),
                       .Group = uint8_t(i / 5)});
  }
  return items;
}

void BM_ConditionListOf50(benchmark::State& state) {
  ConditionBattle battle;
  TFightField& field = *FightField();
  const std::string body = fixtures::ConditionsBody(3, Items());
  const std::string_view payload = std::string_view(body).substr(1);
  for (auto _ : state) {
    field.RevConditions(payload);
    field.RefreshConditionTexts();
    benchmark::DoNotOptimize(field.WinTexts.data());
  }
  state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ConditionListOf50)->Unit(benchmark::kMicrosecond);

void BM_ReachConditionsOf50(benchmark::State& state) {
  ConditionBattle battle;
  TFightField& field = *FightField();
  std::vector<std::string> entries;
  for (int i = 0; i < kEntries; ++i)
    entries.push_back(fixtures::ReachConditionBytes(
        {{.Kind = 2, .Sub = 4, .P1 = uint16_t(i)}, uint8_t(i), uint8_t(2 * i), 2, 2, 900}));
  const std::string body = fixtures::ConditionListBody(7, 2, entries);
  const std::string_view payload = std::string_view(body).substr(1);
  for (auto _ : state) {
    field.ConditionCount = 0;
    field.ConditionSources = {};
    field.RevMoreConditions(payload);
    field.RefreshConditionTexts();
    benchmark::DoNotOptimize(field.WinTexts.data());
  }
  state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ReachConditionsOf50)->Unit(benchmark::kMicrosecond);

}  // namespace

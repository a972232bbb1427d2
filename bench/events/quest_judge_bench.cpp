// Judging every quest of a full layout as the quest list window does each
// frame it shows them: 800 rows over 2,000 quest pairs, each with four
// prerequisites and a level, plus the story chain's queries. The states are
// computed from the flag set every time, never cached.
#include <benchmark/benchmark.h>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/mission_list.h"
#include "fixtures/table_writers.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

void BM_JudgeEveryQuest(benchmark::State& state) {
  namespace mf = tables::mark_field;
  fixtures::TableFileWriter w(tables::kMarkLayout);
  for (uint16_t q = 0; q < 2'000; ++q) {
    w.Add().U16(mf::Id, uint16_t(10'000 + 2 * q)).U8(518, uint8_t(q < 100 ? q + 1 : 0));
    w.Add().U16(mf::Id, uint16_t(10'001 + 2 * q)).U16(mf::Number, uint16_t(q + 1));
  }
  TFMark marks;
  tables::ListNoticeSink notices;
  marks.LoadFromBytes(w.Write(), {}, notices);
  MarkTable = &marks;
  TPlayer player;
  for (size_t i = 0; i < player.FlagSet.size(); i += 2)
    player.FlagSet[i] = 0x5A;
  LocalPlayer = &player;
  THv_MissionList list;
  list.BuildStoryChain();
  TMissionTable* tables[] = {&list.MissionList, &list.MissionList2, &list.MissionList3};
  const uint16_t sizes[] = {100, 200, 500};
  for (int t = 0; t < 3; ++t) {
    tables[t]->Rows.resize(size_t(sizes[t]) + 1);
    tables[t]->Count = sizes[t];
    for (uint16_t i = 1; i <= sizes[t]; ++i) {
      TMissionRow& r = tables[t]->Rows[i];
      r.QuestId = uint16_t(10'000 + 2 * ((i * 7 + t * 13) % 2'000));
      for (int k = 0; k < 4; ++k)
        r.Prerequisites[size_t(k)] = uint16_t(10'000 + 2 * ((i + k * 31) % 2'000));
      r.Level = uint8_t(i % 60);
    }
  }
  for (auto _ : state) {
    int done = 0;
    for (const TMissionTable* t : tables)
      for (uint16_t i = 1; i <= t->Count; ++i)
        done += int(list.RowState(t->Row(i)));
    for (uint16_t p = 1; p <= list.StoryCount; ++p)
      done += int(list.StoryState(p));
    done += list.AllGroupQuestsDone() + list.NextStoryQuest() + list.IsQuestLocked(10'500);
    benchmark::DoNotOptimize(done);
  }
  LocalPlayer = nullptr;
  MarkTable = nullptr;
}
BENCHMARK(BM_JudgeEveryQuest);

}  // namespace

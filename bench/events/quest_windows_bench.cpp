// The quest windows' per-frame and per-change work over full tables:
// - one paint of the quest list on every page of every tab (100 story
//   quests, 200 mission rows, 500 mini-mission rows), which judges each
//   quest shown and sets its button;
// - one quest log rebuild with 2,000 set completion flags and 200 progress
//   slots over 4,500 mark records (target well under 1 ms once the flag
//   index is built).
#include <benchmark/benchmark.h>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/mission_list.h"
#include "features/events/task_view.h"
#include "fixtures/table_writers.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

namespace mf = tables::mark_field;

// 2,250 quest pairs; the first 100 form the story chain.
void LoadMarks(TFMark& marks) {
  fixtures::TableFileWriter w(tables::kMarkLayout);
  for (uint16_t q = 0; q < 2'250; ++q) {
    w.Add()
        .Str(mf::Name, mf::TextCapacity, "Quest " + std::to_string(q))
        .U16(mf::Id, uint16_t(10'000 + 2 * q))
        .Str(mf::Text, mf::TextCapacity, "#01go#02back#99done")
        .U8(518, uint8_t(q < 100 ? q + 1 : 0));
    w.Add()
        .Str(mf::Name, mf::TextCapacity, "Quest " + std::to_string(q))
        .U16(mf::Id, uint16_t(10'001 + 2 * q))
        .U16(mf::Number, uint16_t(q + 1));
  }
  tables::ListNoticeSink notices;
  marks.LoadFromBytes(w.Write(), {}, notices);
}

void BM_QuestListPaintsEveryPage(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  TFMark marks;
  LoadMarks(marks);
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
      r.Page = uint8_t((i - 1) / 27 + 1);
      r.Column = uint8_t((i - 1) % 3 + 1);
      r.Row = uint8_t((i - 1) / 3 % 9 + 1);
      r.Prerequisites[0] = uint16_t(10'000 + 2 * ((i + 31) % 2'000));
      r.Level = uint8_t(i % 60);
    }
  }
  list.Show();
  for (auto _ : state) {
    for (uint8_t tab = 1; tab <= 3; ++tab) {
      list.SelectTab(tab);
      for (uint8_t page = 1; page <= list.PageCount; ++page) {
        list.Page = page;
        list.Paint();
      }
    }
    benchmark::DoNotOptimize(list.Page);
  }
  LocalPlayer = nullptr;
  MarkTable = nullptr;
}
BENCHMARK(BM_QuestListPaintsEveryPage);

void BM_QuestLogRebuild(benchmark::State& state) {
  TFMark marks;
  LoadMarks(marks);
  MarkTable = &marks;
  TPlayer player;
  player.FlagSet.fill(0xFF);
  for (uint16_t s = 1; s <= TPlayerProgress::kProgressEntries; ++s)
    player.ProgressTable[s] = {uint16_t(10'000 + 2 * (s * 9 % 2'250)), 1};
  LocalPlayer = &player;
  Tux_TaskView log;
  for (auto _ : state) {
    player.FlagsChanged = 1;
    log.RefreshQuests();
    benchmark::DoNotOptimize(log.States.size());
  }
  LocalPlayer = nullptr;
  MarkTable = nullptr;
}
BENCHMARK(BM_QuestLogRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

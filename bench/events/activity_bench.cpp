// The event calendar over full slots: one rebuild of the list from the
// states of all 100 records (88/19: line texts, the flash check and the
// nearest running event), and one paint of the open calendar with a line
// picked.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "features/events/activity_form.h"
#include "fixtures/activity_writers.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Fills each slot from 1 to kSlots once, with fields derived from the slot number, so every run
// gets the same calendar.
std::vector<fixtures::ActivityRecord> FullCalendar() {
  std::vector<fixtures::ActivityRecord> records;
  for (int i = 1; i <= THv_ActivityForm::kSlots; ++i) {
    fixtures::ActivityRecord r;
    r.Daily = uint8_t(i % 2);
    r.Name = "Event " + std::to_string(i);
    r.Type = uint8_t(i % 80);
    // The hour goes in the hundreds and the minute below it: slot 61 gives 13 * 100 + 1 = 1301.
    r.StartTime = uint16_t((i % 24) * 100 + i % 60);
    r.Duration = uint16_t(30 * i);
    // The remainder plus one keeps the day between 1 and 28, valid in any month: slot 27 gives 28,
    // slot 28 gives 1.
    r.StartDate = 20240100 + i % 28 + 1;
    r.Description = std::string(150, 'd');
    r.LevelLimit = uint8_t(i);
    records.push_back(r);
  }
  return records;
}

void BM_CalendarRebuild(benchmark::State& state) {
  TPlayer player;
  LocalPlayer = &player;
  THv_ActivityForm form;
  const std::string records = fixtures::ActivityRecordsBody(FullCalendar());
  // The parser gets the body without its first byte, as a view into `records`, and runs before the
  // timed loop.
  form.RevEventRecords(std::string_view(records).substr(1));
  std::vector<std::pair<uint8_t, uint8_t>> states;
  // The states run 1, 2, 1 and repeat, so two slots in three hold state 1 and none holds 0.
  for (int i = 1; i <= THv_ActivityForm::kSlots; ++i)
    states.emplace_back(uint8_t(i), uint8_t(i % 3 == 0 ? 1 : i % 3));
  const std::string body = fixtures::ActivityStatesBody(states);
  for (auto _ : state) {
    form.RevEventStates(std::string_view(body).substr(1));
    // Clearing is part of the timed work, and keeps one pass's notices from carrying into the
    // next.
    form.ClearNotices();
    benchmark::DoNotOptimize(form.NearestSlot);
  }
  // The player is a local, so the global must not outlive it.
  LocalPlayer = nullptr;
}
BENCHMARK(BM_CalendarRebuild);

void BM_CalendarPaint(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  TPlayer player;
  LocalPlayer = &player;
  THv_ActivityForm form;
  const std::string records = fixtures::ActivityRecordsBody(FullCalendar());
  form.RevEventRecords(std::string_view(records).substr(1));
  std::vector<std::pair<uint8_t, uint8_t>> states;
  for (int i = 1; i <= THv_ActivityForm::kSlots; ++i)
    states.emplace_back(uint8_t(i), uint8_t(1));
  const std::string body = fixtures::ActivityStatesBody(states);
  form.RevEventStates(std::string_view(body).substr(1));
  form.Visible = true;
  // The pick follows the states because the list's lines are built from them.
  form.SelectLine(0);
  for (auto _ : state)
    form.Paint();
  LocalPlayer = nullptr;
}
BENCHMARK(BM_CalendarPaint);

}  // namespace

// The per-frame trigger check at its worst: 300 door zones and 100 event
// NPCs with approach events and trigger rectangles, none of which holds the
// player, so every pass scans them all. The clock steps 200 ms per call so
// the throttle lets each one through.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/map_npc.h"
#include "features/events/event_manage.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

void FillBusiestScene(TEventTables& t) {
  t.Events.emplace_back();
  t.Events.back().Flags = {1, 1, 0, 0};
  t.EventIndexOfSlot[5] = t.EventCount();
  for (int32_t d = 1; d <= 300; ++d) {
    TDoor& door = t.Doors.emplace_back();
    door.X = (d % 20) * 200;
    door.Y = (d / 20) * 200;
    door.Width = door.Height = 100;
    door.EventCount = 1;
    door.Events[0] = 5;
  }
  for (uint16_t i = 1; i <= kMaxMapNpcs; ++i) {
    TRole& role = t.Roles.emplace_back();
    role.X = (i % 10) * 300 + 150;
    role.Y = (i / 10) * 300 + 150;
    role.EventCount = 1;
    role.Events[0] = 5;
    role.TriggerRect = {role.X, role.Y + 20, 40, 40};
    MapNpcs[i] = std::make_unique<TMapNpc>(kMapNpcBase + i);
    MapNpcs[i]->X = role.X;
    MapNpcs[i]->Y = role.Y;
    MapNpcs[i]->State = 1;
  }
}

void BM_CheckTriggers300Doors100Roles(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  THumManage actors;
  actors.SceneReady = 1;
  HumManage = &actors;
  TPlayer player;
  player.X = -500;  // outside every zone and reach
  player.Y = -500;
  LocalPlayer = &player;
  TEventManage events;
  FillBusiestScene(events.Tables);
  for (auto _ : state) {
    clock.Advance(200);
    events.CheckTriggers();
  }
  benchmark::DoNotOptimize(events.Running);
  ClearMapNpcs();
  LocalPlayer = nullptr;
  HumManage = nullptr;
  platform::SetClock(nullptr);
}
BENCHMARK(BM_CheckTriggers300Doors100Roles)->Unit(benchmark::kMicrosecond);

}  // namespace

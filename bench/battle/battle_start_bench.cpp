// The battle start 11/250 with 100 fighter records: the whole handler, with
// the field and the ground made and every record placed. The leave of the
// battle scene between two starts is not timed.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "fixtures/battle_message_writers.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

void BM_BattleStart100Records(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);  // the field's pauses pass at once
  TPlayer me;
  me.Id = 1;
  LocalPlayer = &me;
  TFightManage manage;
  FightManage = &manage;
  const std::string body =
      fixtures::BattleStartBody(fixtures::BattleStartHead{}, fixtures::SampleBattleRecords(100));
  const std::string_view payload = std::string_view(body).substr(1);
  int64_t placed = 0;
  for (auto _ : state) {
    manage.RecvBattleStart(payload);
    state.PauseTiming();
    placed = FightField() ? FightField()->UsedSlotCount : 0;
    manage.LeaveBattleScene();
    state.ResumeTiming();
  }
  state.counters["records"] = 100;
  state.counters["slots_used"] = double(placed);
  FightManage = nullptr;
  LocalPlayer = nullptr;
  platform::SetClock(nullptr);
}
BENCHMARK(BM_BattleStart100Records)->Unit(benchmark::kMillisecond);

}  // namespace

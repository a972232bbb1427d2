// The round's action list (50/1) as the server sends it for a full field:
// 100 actions of 10 targets with 5 hits each, parsed and queued on the
// action slots. It runs once per round.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "fixtures/round_message_writers.h"
#include "platform/clock.h"

namespace {

// Places 100 fighters, encodes one action for each of them and times RevAttackSkill on the same
// payload every iteration. Targets use the same slot-to-cell formula as the placement, so each hit
// names an occupied cell: slot 50 stands at (0, 12) and slot 100 at (0, 14). The targets are the
// next ten slots, wrapping after 100, so slot 95 aims at 96..100 and then 1..5, never at itself.
// The payload is a view into body without its first byte, so body must outlive the loop, while
// "bytes" still counts that byte.
void BM_ActionListOfAFullField(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  TFightManage manage;
  FightManage = &manage;
  TFightField& field = *OpenFightField(0, 0, 0);
  std::vector<fixtures::ActionRecord> records;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const uint8_t x = uint8_t(slot % 50);
    const uint8_t y = uint8_t(slot / 50 * 2 + 10);
    TFightHum& f = *field.Fighter(slot);
    f.CharId = uint32_t(slot);
    f.FShown = 1;
    f.FSlot = uint8_t(slot);
    f.FCellX = x;
    f.FCellY = y;
    f.StoreAttribute(25, 100);
    field.MarkFighterCells(uint8_t(slot), x, y);
    fixtures::ActionRecord r{x, y, 10001, 0, {}};
    for (int32_t t = 0; t < 10; ++t) {
      const int32_t target = (slot + t) % 100 + 1;
      r.Targets.push_back({uint8_t(target % 50), uint8_t(target / 50 * 2 + 10), 1, 0,
                           std::vector<fixtures::ActionHit>(5, {1, 25, 101})});
    }
    records.push_back(r);
  }
  const std::string body = fixtures::ActionListBody(records);
  const std::string_view payload = std::string_view(body).substr(1);
  for (auto _ : state) {
    manage.RevAttackSkill(payload);
    benchmark::DoNotOptimize(manage.ActionCounter);
  }
  state.counters["bytes"] = double(body.size());
  CloseFightField();
  FightManage = nullptr;
  platform::SetClock(nullptr);
}
BENCHMARK(BM_ActionListOfAFullField)->Unit(benchmark::kMicrosecond);

}  // namespace

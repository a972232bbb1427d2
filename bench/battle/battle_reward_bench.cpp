// The reward text of a battle's end, built once when the field is freed:
// the longest text there is, the player and ten pets (nine of them
// companions) each gaining EXP and a level, exploit and a rank, losing lives
// and changing trust and hate, shown in the timed box.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "actors/follow_npc.h"
#include "battle/flow/fight_manage.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

constexpr int32_t kBenchCurve = 39, kBenchExp = 36, kBenchLives = 65, kBenchExploit = 69;
constexpr int32_t kTrust = 1, kHate = 5;  // partner table columns

// Every value of the player and its pets as at the battle's start
// (before) or at its end.
void SetPartyValues(TPlayer& me, bool after) {
  const TCalculator calc;
  const auto set = [&](THuman& h, uint8_t level) {
    h.StoreAttribute(kBenchCurve, 1);
    h.SetUnsignedAttribute(kBenchExp, calc.TotalExp(uint8_t(after ? level + 1 : level), 1) + 10);
    h.StoreAttribute(kBenchExploit, after ? 300'000 : 1'000);
    h.StoreAttribute(kBenchLives, after ? 2 : 5);
  };
  set(me, 40);
  for (size_t slot = 1; slot <= 10; ++slot) {
    TFollowNpc& pet = *me.Pets[slot];
    pet.CharId = slot <= 9 ? CompanionIdOfIndex(int32_t(slot)) : 7'010;
    pet.Name = "Companion of the long road " + std::to_string(slot);
    set(pet, uint8_t(20 + slot));
    if (slot <= 9) {
      me.PartnerTable[slot][kTrust] = after ? 60 : 40;
      me.PartnerTable[slot][kHate] = after ? 10 : 30;
    }
  }
}

void BM_ShowBattleReward(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  TPlayer me;
  me.Name = "Hero of the northern marches";
  LocalPlayer = &me;
  TFightManage manage;
  FightManage = &manage;
  TFq_TalkMsgFormPlus box;
  TimedMsgBox = &box;
  size_t length = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetPartyValues(me, false);
    manage.SnapshotParty();
    SetPartyValues(me, true);
    state.ResumeTiming();
    manage.ShowBattleReward();
    length = box.Text.size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["text_bytes"] = double(length);
  TimedMsgBox = nullptr;
  FightManage = nullptr;
  LocalPlayer = nullptr;
  platform::SetClock(nullptr);
}
BENCHMARK(BM_ShowBattleReward)->Unit(benchmark::kMicrosecond);

}  // namespace

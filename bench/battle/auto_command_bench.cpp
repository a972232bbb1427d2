// The automatic battle's step on a full field: ten own fighters in
// automatic mode (characters, so no partner records are needed), each
// commanded in turn within one frame, against ninety foes. Each fighter picks its target among the
// ninety, checks its route (the approach search over its move range) and settles on its command;
// nothing leaves the client (no connection). The fighters' round state is
// put back between frames so every frame decides ten commands ("frame_us").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

void BM_AutoCommandStepTenOwnFighters(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  namespace sf = tables::skill_field;
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  skills.Add().U16(sf::Id, 10001).U8(sf::ShortReach, 1).U8(sf::LongReach, 1).U8(sf::MaxGrade, 1);
  skills.Add().U16(sf::Id, 60021).U8(sf::TargetSide, 2);
  tables::ListNoticeSink notices;
  TFSkill skillTable;
  skillTable.LoadFromBytes(skills.Write(), {}, notices);
  SkillTable = &skillTable;
  TPlayer player(0);
  player.CharId = 900;
  player.BattleRole = 1;
  player.AutoPlayRunning = 1;
  player.AutoPlayOptions[1] = 1;
  LocalPlayer = &player;
  CommandPhaseLinks().AutoModeOfFighter = [](int32_t slot) {
    return slot <= 10 ? uint8_t(5) : uint8_t(0);
  };

  TFightField& field = *OpenFightField(0, 0, 0);
  TFightField::TFighterBlock block{};
  block[0] = 100;  // maximum HP
  block[6] = 100;  // HP
  for (int32_t i = 0; i < 100; ++i) {
    uint8_t entry = 0;
    const bool own = i < 10;
    // Own fighters in the two left columns, foes spread over the right.
    const int32_t x = own ? 2 + i % 2 : 12 + i % 8;
    const int32_t y = own ? 20 + 2 * i : 4 + 2 * (i / 8);
    field.AddFighterFromRecord(own ? (i == 0 ? 900u : 3100u + uint32_t(i)) : 7000u + uint32_t(i), x,
                               entry, block, false, own && i > 0 ? 900u : 0u, own ? 1 : 3, y);
  }
  for (int32_t slot = 1; slot <= 100; ++slot)
    if (TFightHum* f = field.Fighter(slot)) f->FSide = slot <= 10 ? 1 : 2;

  double total = 0;
  for (auto _ : state) {
    for (int32_t slot = 1; slot <= 10; ++slot) {
      TFightHum* f = field.Fighter(slot);
      f->FCommandIssued = 0;
      f->FSkillId = 0;
      f->FItemId = 0;
      f->ResetRound();
    }
    const auto start = Clock::now();
    for (int32_t slot = 1; slot <= 10; ++slot) {
      field.CommandedSlot = slot;
      field.AutoCommandStep();
    }
    total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
  state.counters["frame_us"] = total / double(state.iterations());
  CloseFightField();
  CommandPhaseLinks() = {};
  LocalPlayer = nullptr;
  SkillTable = nullptr;
  platform::SetClock(nullptr);
}
BENCHMARK(BM_AutoCommandStepTenOwnFighters)->Unit(benchmark::kMicrosecond);

}  // namespace

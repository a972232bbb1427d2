// One battle frame with 100 placed fighters, each carrying six lasting
// statuses whose skills animate (a motion of 8 frames and two 32 x 32
// lights): the field's update (which steps every lasting group) and its
// drawing (which draws their lights among the other layers), with and
// without the whole-frame fade of a skill; and the whole frame as a battle
// shows it, the ground's three layers and every fighter's body besides.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "bench/battle/hundred_fighters.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/instructions.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/motion_writers.h"
#include "fixtures/table_writers.h"
#include "platform/display_globals.h"

namespace lasting_effects_bench {

constexpr uint16_t kFirstSkill = 14001;  // six skills, motions 4001..4006

fixtures::MotionEntry LastingMotion(int32_t n) {
  fixtures::MotionEntry e;
  for (uint8_t s = 1; s <= 8; ++s)
    e.Steps.push_back({uint8_t(8 + s % 8), 0, 1.0, 60});
  e.PointCount = 8;
  for (int32_t s = 1; s <= 8; ++s)
    e.StepPoints[6].push_back({s % 3 - 1, 0});
  for (int32_t k = 0; k < 2; ++k) {
    fixtures::MotionEntry::Light l;
    l.Picture = 8001;
    l.Facing = uint8_t(k + 1);
    for (auto& list : l.Path)
      list = {{-20 * k + n, 30}, {20 * k - n, -30}};
    l.FirstFrame = l.HoldFrame = 1;
    l.LastFrame = 4;
    l.PlayMode = 2;
    l.PathMode = 1;
    l.Speed = 0.2;
    l.FrameTime = 50;
    l.Intensity = 200;
    e.Lights.push_back(l);
  }
  return e;
}

struct Battle : HundredFighterBattle {
  TFSkill skills;
  Pv_TMotionSkill motions;

  explicit Battle(bool bodiesAndGround) {
    if (bodiesAndGround) AddBodiesAndGround();
    for (const char* name : {"S8001L01", "S8001L02", "S8001L03", "S8001L04", "S8001R01", "S8001R02",
                             "S8001R03", "S8001R04"})
      AddPicture(name, 32, 32);
    fixtures::TableFileWriter writer(tables::kSkillLayout);
    for (uint16_t i = 0; i < 6; ++i)
      writer.Add()
          .U16(tables::skill_field::Id, uint16_t(kFirstSkill + i))
          .U8(tables::skill_field::LastingStatus, 1)
          .U16(tables::skill_field::Motion, uint16_t(4001 + i));
    tables::ListNoticeSink notices;
    skills.LoadFromBytes(writer.Write(), {}, notices);
    SkillTable = &skills;
    for (uint16_t i = 0; i < 6; ++i) {
      const fixtures::Bytes block = fixtures::MotionEntryBlock(LastingMotion(i));
      Pv_TMotionInfo_RunTime m;
      ReadMotionEntry(block.data(), block.size(), m);
      motions.AddMotion(uint16_t(4001 + i), m);
    }
    MotionSkill = &motions;
    OpenField();
    for (int32_t s = 1; s <= 100; ++s)
      for (size_t slot = 1; slot <= 6; ++slot)
        field->Fighter(s)->FStatus[slot] = {uint8_t(120 + slot), uint16_t(kFirstSkill + slot - 1),
                                            0};
  }
  ~Battle() {
    CloseFightField();
    MotionSkill = nullptr;
    SkillTable = nullptr;
  }
};

void LastingFrame(benchmark::State& state, bool fade, bool bodiesAndGround = false) {
  Battle battle(bodiesAndGround);
  battle.field->FadeActive = fade ? 1 : 0;
  battle.field->FadeLevel = 128;
  const int64_t allocsBefore = benchsupport::BenchAllocations();
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    battle.clock.Advance(30);
    FrameTime += 30;
    if (bodiesAndGround) BattleGround->Update();
    battle.field->Update();
    battle.field->Draw();
    battle.field->DrawFade();
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      double(benchsupport::BenchAllocations() - allocsBefore), benchmark::Counter::kAvgIterations);
  int64_t built = 0;
  for (int32_t s = 1; s <= 100; ++s)
    for (size_t slot = 1; slot <= 6; ++slot)
      built += battle.field->Fighter(s)->FStatus[slot].Animated;
  state.counters["built"] = double(built);
  FrameTime = 0;
}

void BM_LastingEffectsFrame(benchmark::State& state) {
  LastingFrame(state, false);
}
BENCHMARK(BM_LastingEffectsFrame)->Unit(benchmark::kMicrosecond);

void BM_LastingEffectsFrameWithFade(benchmark::State& state) {
  LastingFrame(state, true);
}
BENCHMARK(BM_LastingEffectsFrameWithFade)->Unit(benchmark::kMicrosecond);

// The goal: the whole frame (no fade) within one millisecond of one core
// and 6 million instructions.
void BM_Goal_BattleFrame100(benchmark::State& state) {
  LastingFrame(state, false, true);
  state.counters["goal_ms"] = 1.0;
  state.counters["goal_instructions"] = 6.0e6;
}
BENCHMARK(BM_Goal_BattleFrame100)->Unit(benchmark::kMillisecond);

}  // namespace lasting_effects_bench

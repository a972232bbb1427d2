// The battle field's logic step of one frame with 100 placed fighters, each
// running a skill action: the phase counters, the fighters' own steps, the
// action slots, the snaps, the lasting effects and the field lights. Only
// the step itself is timed ("frame_us"); actions that ended are started
// again between frames so every frame steps 100 of them ("running" is how
// many were running when the step began, on average). Each action plays a
// 40-step motion of a one-entry skill table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"

namespace {

void BM_FightFieldUpdate100Fighters(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  skills.Add().U16(tables::skill_field::Id, 10001).U16(tables::skill_field::Motion2, 300);
  tables::ListNoticeSink notices;
  TFSkill skillTable;
  skillTable.LoadFromBytes(skills.Write(), {}, notices);
  SkillTable = &skillTable;
  Pv_TMotionInfo_RunTime motion;
  motion.StepCount = motion.PointCount = 40;
  for (auto& points : motion.StepPoints)
    points.assign(41, TMotionPoint{4, 2});
  motion.StepPose.assign(41, 8);
  motion.StepFrame.assign(41, 0);
  motion.StepSpeed.assign(41, 0.2);
  motion.StepDuration.assign(41, 30);
  Pv_TMotionSkill motions;
  motions.AddMotion(300, motion);
  MotionSkill = &motions;
  TFightField& field = *OpenFightField(0, 0, 0);
  TFightField::TFighterBlock block{};
  block[0] = 100;  // maximum HP
  block[6] = 100;  // HP
  for (int32_t i = 0; i < 100; ++i) {
    uint8_t entry = 0;
    field.AddFighterFromRecord(7000 + uint32_t(i), 1 + i % 4, entry, block, false, 0, 3,
                               2 + 2 * (i / 4));
  }
  const auto restart = [&field] {
    for (int32_t slot = 1; slot <= 100; ++slot)
      if (TAttack* a = field.Attacks[size_t(slot)].get(); a && a->ActionKind == 0)
        a->StartAction(1, (slot % 100) + 1);
  };
  double total = 0;
  double running = 0;
  for (auto _ : state) {
    restart();
    for (int32_t slot = 1; slot <= 100; ++slot)
      running += field.Attacks[size_t(slot)]->IsActionDone() ? 0 : 1;
    clock.Advance(30);
    const auto t0 = Clock::now();
    field.Update();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    total += us;
    state.SetIterationTime(us / 1e6);
  }
  const double n = state.iterations() ? double(state.iterations()) : 1;
  state.counters["frame_us"] = total / n;
  state.counters["running"] = running / n;
  CloseFightField();
  MotionSkill = nullptr;
  SkillTable = nullptr;
  platform::SetClock(nullptr);
}
BENCHMARK(BM_FightFieldUpdate100Fighters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of ten acting fighters' action motions: each walks out along a
// six-point path with held steps, shows its approach, shadow and afterimages,
// runs home and starts again. "allocs_per_frame" should stay 0: the motion
// player works in its fixed arrays.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/fight_channel.h"
#include "bench/support/alloc_counter.h"
#include "platform/clock.h"

namespace {

// Times the per-frame calls on ten motion channels and counts the heap allocations made during
// them. The benchmark's array owns the fighters; the field adapter only refers to it and is
// published through SetFighterField. Fill sets up one motion, the loop takes it along its path and
// then home, and Fill runs again on arrival, so the work never dries up.
constexpr int32_t kFighters = 10;

class MotionField : public TFighterField {
 public:
  explicit MotionField(std::array<std::unique_ptr<TFightHum>, kFighters + 1>& fighters)
      : fighters_(fighters) {}
  // Slots start at 1: the array has 11 places and place 0 stays null, and slots 0 and 11 both give
  // nullptr.
  TFightHum* Fighter(int32_t slot) const override {
    return slot >= 1 && slot <= kFighters ? fighters_[size_t(slot)].get() : nullptr;
  }

 private:
  std::array<std::unique_ptr<TFightHum>, kFighters + 1>& fighters_;
};

void Fill(Pv_TBattleMotion& m, int32_t slot, const TFightHum& f) {
  m.Reset();
  m.FFighter = uint8_t(slot);
  m.FApproachClass = uint8_t(slot % 2);
  m.FReturnClass = 0;
  m.FApproachArc = m.FReturnArc = 1;
  m.FShadowMode = uint8_t(slot % 4);
  m.SetPointCount(6);
  m.SetStepCount(6);
  m.FBaseX = m.FX = f.ScreenX;
  m.FBaseY = m.FY = f.ScreenY;
  for (int32_t i = 1; i <= 6; ++i) {
    // Path points climb while track points keep the starting height: from (120, 230), point 6 is
    // (480, 170) and track point 6 is (480, 230).
    m.SetPoint(i, {f.ScreenX + 60 * i, f.ScreenY - 10 * i});
    m.SetTrackPoint(i, {f.ScreenX + 60 * i, f.ScreenY});
    m.SetStep(i, uint8_t(8 + i), uint8_t(i % 3), 0.3, 60);
  }
  m.SetTrackPoint(0, {f.ScreenX, f.ScreenY});
  m.SetTrackCount(6);
  // The two arrays pair up by index, giving 2 to 3 and 4 to 6, and the count passed below must
  // match their length.
  const uint8_t from[] = {2, 4};
  const uint8_t to[] = {3, 6};
  m.SetAirRanges(from, to, 2);
}

void BM_TenFightersMotionFrame(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  std::array<std::unique_ptr<TFightHum>, kFighters + 1> fighters;
  MotionField field(fighters);
  SetFighterField(&field);
  for (int32_t s = 1; s <= kFighters; ++s) {
    fighters[size_t(s)] = std::make_unique<TFightHum>(s);
    TFightHum& f = *fighters[size_t(s)];
    f.FShown = 1;
    f.FacingDir = 2;
    f.ScreenX = 100 + s * 20;
    f.ScreenY = 200 + s * 30;
    Fill(f.Channel(0).Motion, s, f);
  }
  int64_t frames = 0, allocs = 0;
  for (auto _ : state) {
    clock.Advance(30);
    const int64_t before = benchsupport::BenchAllocations();
    for (int32_t s = 1; s <= kFighters; ++s) {
      TFightHum& f = *fighters[size_t(s)];
      Pv_TBattleMotion& m = f.Channel(0).Motion;
      if (!m.FPathDone) {
        m.FollowPath();
        m.AdvanceStep();
        m.ShowApproach(true);
      } else {
        m.FSpeedMode = 2;
        m.ReturnHome(true);
      }
      m.UpdateShadow();
      m.UpdateTrail();
      // Both flags are needed: FPathDone alone marks the start of the way home, and refilling then
      // would cut the return short.
      if (m.FPathDone && m.FArrived) Fill(m, s, f);
    }
    allocs += benchsupport::BenchAllocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
  // The field and the clock are locals, so the globals must drop them before they are destroyed.
  SetFighterField(nullptr);
  platform::SetClock(nullptr);
}
BENCHMARK(BM_TenFightersMotionFrame);

}  // namespace

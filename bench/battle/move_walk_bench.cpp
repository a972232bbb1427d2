// A fighter's move range at its worst (50 rings over an open grid, body
// sizes 1 and 9) and a frame of walking for 100 fighters, on a field whose
// cells are all open ground of step cost 1.
#include <benchmark/benchmark.h>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "platform/clock.h"
#include "player/player.h"

namespace move_walk_bench {
namespace {

class OpenField {
 public:
  OpenField() {
    platform::SetClock(&clock_);
    player_.CharId = 900;
    player_.BattleRole = 1;
    LocalPlayer = &player_;
    field_ = OpenFightField(0, 0, 0);
    for (TFightCell& c : field_->Cells) {
      c.Kind = 1;
      c.ChipValue = 1;
    }
  }
  ~OpenField() {
    CloseFightField();
    LocalPlayer = nullptr;
    platform::SetClock(nullptr);
  }
  TFightHum& Fighter(int32_t slot) { return *field_->Fighter(slot); }

 private:
  platform::SteppedClock clock_;
  TPlayer player_{0};
  TFightField* field_ = nullptr;
};

void BM_BuildMoveRangeFiftyRings(benchmark::State& state) {
  OpenField field;
  TFightHum& f = field.Fighter(1);
  f.Kind = 4;
  f.FServerMoveBonus = 22;  // 3 + 22: 50 rings and 50 points
  f.FReach = uint8_t(state.range(0));
  f.FCellX = 25;
  f.FCellY = 50;
  for (auto _ : state) {
    f.BuildMoveRange(false, 0, 0, false);
    benchmark::DoNotOptimize(f.FMoveMap.data());
  }
}
BENCHMARK(BM_BuildMoveRangeFiftyRings)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_WalkStepHundredFighters(benchmark::State& state) {
  OpenField field;
  const auto startWalk = [](TFightHum& f, int32_t slot) {
    // A zigzag of 40 steps up the grid.
    const int32_t x = slot % 40 + 5;
    for (int32_t i = 40; i >= 1; --i) {
      const int32_t y = 10 + i;
      f.FPath[size_t(i)] = {x, y};
    }
    f.FPathCount = f.FPathLength = 40;
    f.FStepsWalked = 0;
    f.FLeaving = 1;  // no budget
    f.FWalking = 1;
  };
  for (int32_t s = 1; s <= 100; ++s) {
    field.Fighter(s).Kind = 2;
    startWalk(field.Fighter(s), s);
  }
  for (auto _ : state) {
    for (int32_t s = 1; s <= 100; ++s) {
      TFightHum& f = field.Fighter(s);
      if (f.FPathLength <= 2) startWalk(f, s);
      f.WalkStep(false);
    }
  }
}
BENCHMARK(BM_WalkStepHundredFighters);

}  // namespace
}  // namespace move_walk_bench

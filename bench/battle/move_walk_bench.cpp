// A fighter's move range at its worst (50 rings over an open grid, body
// sizes 1 and 9) and a frame of walking for 100 fighters. The field here
// floods with the movement search's neighbour rule and a body-sized
// footprint test, so the figures show the sweep's cost over that rule.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "battle/field/battle_grid.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"

namespace move_walk_bench {
namespace {

class OpenField : public TFighterField {
 public:
  OpenField() {
    for (int32_t s = 0; s <= 100; ++s)
      Slots[size_t(s)] = std::make_unique<TFightHum>(s);
  }
  TFightHum* Fighter(int32_t slot) const override {
    return slot >= 0 && slot <= 100 ? Slots[size_t(slot)].get() : nullptr;
  }
  TPoint BattleCellToScreen(int32_t x, int32_t y) const override {
    const TFieldPixel p = ::BattleCellToScreen(x, y);
    return {p.X + 50, p.Y + 25};
  }
  void BuildPassMap(const TFightHum&, TMoveMap& map) override { map.fill(0); }
  bool CanStandAt(const TFightHum& f, int32_t x, int32_t y, bool,
                  const TMoveMap& map) const override {
    // Every cell of a square footprint is looked at, as the field does.
    const int32_t d = f.FReach >= 3 && f.FReach % 2 == 1 ? (f.FReach - 1) / 2 : 0;
    bool fits = true;
    for (int32_t u = -d; u <= d; ++u)
      for (int32_t v = -d; v <= d; ++v) {
        const int32_t cx = x + u;
        const int32_t cy = y + 2 * v;
        fits = fits && (!IsValidBattleCell(cx, cy) || map[size_t(BattleCellIndex(cx, cy))] != 255);
      }
    return fits;
  }
  void RelaxMoveCost(TMoveMap& map, int32_t x, int32_t y, int32_t height,
                     const TFightHum& f) override {
    for (uint8_t code : {GridRT, GridRB, GridLT, GridLB}) {
      const TBattleCell n = BattleOneStep(x, y, code);
      if (!IsValidBattleCell(n) || !CanStandAt(f, n.X, n.Y, false, map)) continue;
      const int32_t offer = map[size_t(BattleCellIndex(x, y))] + 1 + std::abs(height);
      uint8_t& entry = map[size_t(BattleCellIndex(n.X, n.Y))];
      if (entry == 255 || (entry != 0 && entry <= offer)) continue;
      if (offer >= 255) return;
      entry = uint8_t(offer);
    }
  }
  std::array<std::unique_ptr<TFightHum>, 101> Slots;
};

void BM_BuildMoveRangeFiftyRings(benchmark::State& state) {
  OpenField field;
  SetFighterField(&field);
  TFightHum& f = *field.Slots[1];
  f.Kind = 4;
  f.FServerMoveBonus = 22;  // 3 + 22: 50 rings and 50 points
  f.FReach = uint8_t(state.range(0));
  f.FCellX = 25;
  f.FCellY = 50;
  for (auto _ : state) {
    f.BuildMoveRange(false, 0, 0, false);
    benchmark::DoNotOptimize(f.FMoveMap.data());
  }
  SetFighterField(nullptr);
}
BENCHMARK(BM_BuildMoveRangeFiftyRings)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_WalkStepHundredFighters(benchmark::State& state) {
  OpenField field;
  SetFighterField(&field);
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
    field.Slots[size_t(s)]->Kind = 2;
    startWalk(*field.Slots[size_t(s)], s);
  }
  for (auto _ : state) {
    for (int32_t s = 1; s <= 100; ++s) {
      TFightHum& f = *field.Slots[size_t(s)];
      if (f.FPathLength <= 2) startWalk(f, s);
      f.WalkStep(false);
    }
  }
  SetFighterField(nullptr);
}
BENCHMARK(BM_WalkStepHundredFighters);

}  // namespace
}  // namespace move_walk_bench

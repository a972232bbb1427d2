// One frame of a full battle's fighters: 100 shown fighters, each drawn at
// its drawing point (pose choice, figure, hover test, blink) with its four
// lights, then the status bar of the one under the mouse.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/fight_channel.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/player.h"

namespace {

// Stands in for the battle field with simple cells of 100 x 50 pixels: (350, 170) falls in cell
// (3, 3), which is also where the mouse always rests.
class BenchField : public TFighterField {
 public:
  TPoint ScreenToBattleCell(int32_t x, int32_t y) const override { return {x / 100, y / 50}; }
  TPoint MouseCell() const override { return {3, 3}; }
};

struct Battle {
  platform::SteppedClock clock;
  // A scripted sequence instead of real randomness keeps the runs comparable.
  platform::ScriptedRng rng{{3, 17, 29}};
  TPlayer local{0};
  BenchField field;
  std::array<std::unique_ptr<TFightHum>, 101> fighters;

  Battle() {
    platform::SetClock(&clock);
    platform::SetRng(&rng);
    local.Id = 1;
    local.BattleRole = 1;
    LocalPlayer = &local;
    SetFighterField(&field);
    // Slot 0 gets a fighter too, but it is left unplaced and the frame loop skips it.
    for (int32_t s = 0; s <= 100; ++s) {
      fighters[size_t(s)] = std::make_unique<TFightHum>(s);
      if (s == 0) continue;
      TFightHum& f = *fighters[size_t(s)];
      f.CharId = uint32_t(s);
      // Slot 1 has the local player's id and kind 1. Slots 2 to 50 are kind 4 on the same side,
      // and 51 to 100 are kind 3 on the other.
      f.Kind = s == 1 ? 1 : s <= 50 ? 4 : 3;
      f.FShown = 1;
      f.FSide = s <= 50 ? 1 : 2;
      // Slots 50 apart share a column but not a row: 10 stands at (10, 10) and 60 at (10, 60).
      f.FCellX = uint8_t(s % 50);
      f.FCellY = uint8_t(s % 100);
      f.ScreenX = f.PosX = 40 + (s % 10) * 70;
      f.ScreenY = f.PosY = 100 + (s / 10) * 45;
      f.StoreAttribute(25, 100);
      f.StoreAttribute(205, 100);
    }
  }
  // The globals are cleared here while the members they point to still exist; the fighters are
  // destroyed afterwards, with no field installed.
  ~Battle() {
    SetFighterField(nullptr);
    LocalPlayer = nullptr;
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }
};

void BM_HundredFightersDrawn(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.clock.Advance(30);
    for (int32_t s = 1; s <= 100; ++s) {
      TFightHum& f = *battle.fighters[size_t(s)];
      f.DrawFrame();
      f.DrawActionLight(f.DrawX(), f.DrawY());
      f.DrawRaisedLight(f.DrawX(), f.DrawY());
      f.DrawLeaveLight(f.DrawX(), f.DrawY());
      f.DrawExtraLight(f.DrawX(), f.DrawY());
    }
    // Drawn once per frame, after all the figures and lights, and for slot 33 whatever the hover
    // test finds. It is part of the time but not of the item count.
    battle.fighters[33]->DrawStatusBar();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredFightersDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

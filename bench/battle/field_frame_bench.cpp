// One battle frame of the field with 100 placed fighters: its update and
// its drawing into the headless 800 x 600 frame buffer (the layers, the
// depth-sorted list with 30 buildings of 6 parts and 15 field items, the
// fighters' lights, the round counter and the side banner), and the drawing
// alone for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/field/fight_field.h"
#include "bench/battle/hundred_fighters.h"
#include "platform/display_globals.h"

namespace field_frame_bench {

struct Battle : HundredFighterBattle {
  Battle() {
    AddPicture("Icon_RoundHead", 40, 24);
    AddPicture("Icon_RoundEnd", 30, 24);
    AddPicture("MySide", 300, 60);
    AddPicture("EnemySide", 300, 60);
    AddPicture("Btn_View_3", 60, 60);
    AddPicture("ItemIcon", 24, 24);
    OpenField();
    field->RoundNumber = 12;
    field->SideBannerActive = 1;
    field->AttackerSide = 1;
    const int32_t icon = db.IndexOfName("ItemIcon");
    for (int32_t r = 1; r <= 15; ++r)
      field->FieldItems->Items[size_t(r)] = {uint16_t(3000 + r),
                                             1,
                                             int16_t(100 + r * 40),
                                             int16_t(200 + r * 20),
                                             uint8_t(r + 2),
                                             uint8_t(r * 5),
                                             icon,
                                             0};
    for (int32_t b = 1; b <= 30; ++b) {
      TFieldElement& e = *field->Elements[size_t(b)];
      e.Shown = 1;
      e.BuildingId = 130;
      e.HeightCells = 2;
      e.AnchorX = int16_t(b % 40 + 5);
      e.AnchorY = int16_t(b * 3);
      e.CellCount = 1;
      e.Cells[0] = {e.AnchorX, e.AnchorY};
      e.StripCount = 6;
      for (int32_t j = 1; j <= 6; ++j)
        e.Strips[size_t(j)].Depth = int16_t(j * 10);
    }
    field->ElementCount = 30;
  }
  // The banner runs its course again and again.
  void Rearm() {
    if (!field->SideBannerActive) field->SideBannerActive = 1;
  }
};

void BM_BattleFrameUpdateAndDraw(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.clock.Advance(30);
    FrameTime += 30;
    battle.Rearm();
    battle.field->Update();
    battle.field->Draw();
    benchmark::ClobberMemory();
  }
  state.counters["entries"] = battle.field->DrawCount;
  FrameTime = 0;
}
BENCHMARK(BM_BattleFrameUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameDrawOnly(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.clock.Advance(30);
    FrameTime += 30;
    battle.Rearm();
    battle.field->Draw();
    benchmark::ClobberMemory();
  }
  FrameTime = 0;
}
BENCHMARK(BM_BattleFrameDrawOnly)->Unit(benchmark::kMicrosecond);

}  // namespace field_frame_bench

// One battle frame of the field with 100 placed fighters and the command
// bar's status panel shown over it (the own fighter's frame, portrait,
// bars, numbers and marks, the hover areas and the team heads), and the
// panel alone for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/field/fight_field.h"
#include "battle/ui/battle_main_form.h"
#include "bench/battle/hundred_fighters.h"
#include "gui/input/input_device.h"
#include "hud/main_status.h"
#include "platform/display_globals.h"

namespace status_panel_bench {

struct Battle : HundredFighterBattle {
  std::unique_ptr<TFq_MainStatus> status;
  std::unique_ptr<TGY_BattleMainForm> bar;
  TFq_HInputDevice device;

  Battle() {
    AddPicture("main_Status_1", 232, 188);
    AddPicture("Main_Empty", 100, 8);
    AddPicture("Main_Hp", 98, 6);
    AddPicture("Main_Sp", 98, 6);
    AddPicture("Main_Exp", 98, 6);
    AddPicture("Num_MainInfo", 8, 110);
    AddPicture("Icon_Element_1_1", 25, 25);
    AddPicture("Icon_Berserker_1", 30, 30);
    OpenField();
    status = std::make_unique<TFq_MainStatus>();
    MainStatus = status.get();
    bar = std::make_unique<TGY_BattleMainForm>();
    BattleMainForm = bar.get();
    bar->Visible = true;
    bar->FBarMode = 3;
    for (uint8_t s : {1, 2, 3, 4, 5})
      bar->AddTeamRow(s);
    local.StoreAttribute(31, 7);
    mouse.x = 30 + 25 + 93 + 5;  // over row 1's HP bar: its tip draws too
    mouse.y = 21 + 5 + 14 + 2;
  }
  ~Battle() {
    bar.reset();
    BattleMainForm = nullptr;
    status.reset();
    MainStatus = nullptr;
  }
};

void BM_BattleFrameWithStatusPanel(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.clock.Advance(30);
    FrameTime += 30;
    battle.field->Update();
    battle.field->Draw();
    battle.bar->PaintTree(battle.device);
    benchmark::ClobberMemory();
  }
  FrameTime = 0;
}
BENCHMARK(BM_BattleFrameWithStatusPanel)->Unit(benchmark::kMicrosecond);

void BM_StatusPanelOnly(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.clock.Advance(30);
    battle.bar->PaintStatusPanel();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatusPanelOnly)->Unit(benchmark::kMicrosecond);

}  // namespace status_panel_bench

// One battle frame of the field with 100 placed fighters: its update and
// its drawing into the headless 800 x 600 frame buffer (the layers, the
// depth-sorted list with 30 buildings of 6 parts and 15 field items, the
// fighters' lights, the round counter and the side banner), and the drawing
// alone for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "fixtures/fixture_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/player.h"

namespace {

struct Battle {
  platform::SteppedClock clock;
  platform::ScriptedRng rng{{3, 17, 29}};
  platform::NullDisplay display{800, 600, 16};
  TFq_CachePicDB db;
  TMouseInfo mouse;
  TPlayer local{0};
  TFightField* field = nullptr;

  Battle() {
    platform::SetClock(&clock);
    platform::SetRng(&rng);
    AllocateWorkBuffers();
    PicDB = &db;
    db.SetDXDraw(&display);
    db.SetBuffer(FrameBuffer);
    db.SetPixelBudget(62'914'560);
    const auto add = [&](const char* name, int32_t w, int32_t h) {
      db.AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, {180, 90, 40})), name, "", 0, true);
    };
    add("Icon_RoundHead", 40, 24);
    add("Icon_RoundEnd", 30, 24);
    add("MySide", 300, 60);
    add("EnemySide", 300, 60);
    add("Btn_View_3", 60, 60);
    add("ItemIcon", 24, 24);
    SendQueue = new StringQueue();
    MouseInfo = &mouse;
    local.Id = 1;
    local.BattleRole = 1;
    LocalPlayer = &local;
    NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
    BattleGround->FCameraY = Pv_TBattleGround::kStartY;
    field = OpenFightField(0, 0, 0);
    field->RoundNumber = 12;
    field->SideBannerActive = 1;
    field->AttackerSide = 1;
    for (int32_t s = 1; s <= 100; ++s) {
      TFightHum& f = *field->Fighter(s);
      f.CharId = uint32_t(s);
      f.Kind = s == 1 ? 1 : s <= 50 ? 4 : 3;
      f.FOwnerId = s <= 50 ? 1 : 0;
      f.FShown = 1;
      f.FSide = s <= 50 ? 1 : 2;
      f.FCellX = uint8_t(s % 40 + 5);
      f.FCellY = uint8_t(s % 90 + 5);
      f.ScreenX = 40 + (s % 10) * 70;
      f.ScreenY = 100 + (s / 10) * 45;
      f.StoreAttribute(25, 100);
      field->MarkFighterCells(uint8_t(s), f.FCellX, f.FCellY);
    }
    field->UsedSlotCount = 100;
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
  ~Battle() {
    CloseFightField();
    FreeBattleGround();
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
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

}  // namespace

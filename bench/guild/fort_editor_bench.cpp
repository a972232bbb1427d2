// One frame of the fort editor over the widest castle: the grid's 5,151
// cells all open ground (each drawn with its mark, the slot area with a
// second one) and every one of castle 2's 104 slots holding a fort.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/paint_screen.h"
#include "data/lookups.h"
#include "features/guild/fort_editor.h"
#include "fixtures/fixture_writers.h"
#include "world/map.h"
#include "world/scene_element.h"

namespace {

void BM_FortEditorFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  ScreenWidth = 800;
  ScreenHeight = 600;
  const auto add = [](const char* name, int32_t w, int32_t h, fixtures::Rgb c) {
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
  };
  add("Pilot", 100, 50, {250, 120, 200});
  add("Move", 100, 50, {90, 160, 250});
  add("FM21441", 180, 70, {150, 100, 50});
  {
    TSwmData swm;
    TSceElement& fort = *swm.Templates[1];
    fort.PicIndex = PicDB->IndexOfName("FM21441");
    fort.PicW = 180;
    fort.PicH = 70;
    fort.OffsetY = 25;
    SwmData = &swm;
    SetElementIndexOfNumber([](int32_t n) { return n == 21441 ? int32_t(1) : int32_t(0); });
    TMap map;
    map.ViewX = 1000;
    map.ViewY = 1200;
    SceneMap = &map;
    auto edit = std::make_unique<TCastleEdit>();
    edit->Mode = 2;
    edit->Castle = 2;
    for (auto& column : edit->Grid)
      for (TCastleEdit::TGridCell& c : column)
        c.Ground = 1;
    for (int32_t i = 1; i <= 26; ++i)
      for (int32_t j = 1; j <= 4; ++j) {
        edit->Slots[2][size_t(i)][size_t(j)] = 1;
        const TBattleCell c = TCastleEdit::SlotCell(2, i, j);
        edit->Grid[size_t(c.X)][size_t(c.Y)].SlotArea = 1;
      }
    for (auto _ : state) {
      edit->DrawGrid();
      edit->DrawForts();
      benchmark::DoNotOptimize(FrameBuffer[0]);
    }
    SceneMap = nullptr;
    SetElementIndexOfNumber(nullptr);
    SwmData = nullptr;
  }
}
BENCHMARK(BM_FortEditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

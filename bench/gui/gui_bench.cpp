// The window manager's frame pass over a full set of registered windows, and
// nine-slice drawing of large panels from small skins.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/gui/bench_pictures.h"
#include "bench/gui/bench_windows.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/components/component.h"
#include "gui/components/skin_cache.h"
#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "platform/display_globals.h"

namespace {

// Buffers, a picture database with a skin, a plate and an icon, a router
// and a window manager.
struct Screen {
  Screen() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    PicDB->AddPicture(fixtures::MakeBmp(Striped(30, 60)), "Skin", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Striped(160, 120)), "Plate", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Striped(24, 24)), "Icon", "", 0, true);
    handler = new TFq_UIHandler(&device);
  }
  ~Screen() {
    delete handler;
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  TFq_HInputDevice device;
  TFq_UIHandler* handler = nullptr;
};

// Argument 0 draws every skin piece by piece, 1 from its composed block.
struct ComposedSkins {
  explicit ComposedSkins(benchmark::State& state) {
    SkinBlocks().Clear();
    SkinBlocks().Enabled = state.range(0) != 0;
  }
  ~ComposedSkins() {
    SkinBlocks().Enabled = true;
    SkinBlocks().Clear();
  }
};

// 483 windows as the loading routine registers them; 20 of them open, each
// with 10 buttons and 20 icons, half nine-slice windows, half one-picture
// windows, cascaded over the screen.
void BM_DrawWindows(benchmark::State& state) {
  Screen screen;
  ComposedSkins skins(state);
  AddBenchWindows(*screen.handler);
  int32_t frame = 0;
  for (auto _ : state) {
    screen.device.SetMousePos(100 + frame % 400, 100 + frame % 300);
    screen.device.ClearStopObject();
    screen.handler->UpdateWindows();
    screen.handler->DrawWindows();
    benchmark::DoNotOptimize(screen.device.FStopObject);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawWindows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One panel from the 30 x 20 skin with 6-pixel borders: small, window-sized
// and screen-sized (about 3,000 pieces); the third argument as above.
void BM_NineSlicePanel(benchmark::State& state) {
  Screen screen;
  struct Skins {
    explicit Skins(bool on) {
      SkinBlocks().Clear();
      SkinBlocks().Enabled = on;
    }
    ~Skins() {
      SkinBlocks().Enabled = true;
      SkinBlocks().Clear();
    }
  } skins(state.range(2) != 0);
  TFq_panel panel;
  panel.SetPicture("Skin", 10, 10, int32_t(state.range(0)), int32_t(state.range(1)), true, 0, 0, 30,
                   20);
  for (auto _ : state) {
    panel.Paint();
    benchmark::DoNotOptimize(FrameBuffer[20 * 800 + 20]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NineSlicePanel)
    ->Args({100, 40, 0})
    ->Args({100, 40, 1})
    ->Args({200, 150, 0})
    ->Args({200, 150, 1})
    ->Args({300, 200, 0})
    ->Args({300, 200, 1})
    ->Args({780, 580, 0})
    ->Args({780, 580, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

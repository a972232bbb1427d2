// One frame of the hot-key bar as the window manager draws it on the map:
// the vertical bar, the page number and eight skill slots, one of them
// marked forbidden.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "hud/hotkey_bar.h"
#include "platform/display_globals.h"

namespace {

class HotKeyScreen {
 public:
  HotKeyScreen() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    const auto add = [](const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
    };
    add("Form_HotKey_V", 47, 261, {30, 28, 40});
    add("HotKeyPage_1", 9, 11, {240, 230, 200});
    add("Icon_Forbid_2", 16, 16, {200, 30, 30});
    for (int n = 1; n <= 8; ++n) {
      const std::string name = "icon_sk" + std::to_string(100 + n) + "s";
      add(name, 24, 24, {uint8_t(30 * n), 120, 200});
      bar_.ShowSlot(uint8_t(n), 2, uint16_t(12000 + n), PicDB->IndexOfName(name), 0);
    }
    bar_.SetSlotForbidden(5, true);
    bar_.Left = 753;
    bar_.Top = 214;
    bar_.Show();
  }
  ~HotKeyScreen() {
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  void Frame() { bar_.PaintTree(device_); }

 private:
  TFq_HInputDevice device_;
  TFq_HotKeyForm bar_;
};

void BM_HotKeyBarFrame(benchmark::State& state) {
  HotKeyScreen screen;
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_HotKeyBarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

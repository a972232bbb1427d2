// One frame of the shop ticker while it scrolls: a step of the stepped
// clock, the translucent band and the clipped text, with ASCII lines and
// with Big5 lines (two bytes a character).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/mall/mall_bench_screen.h"
#include "features/mall/shop_sys_msg_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

class TickerScreen {
 public:
  explicit TickerScreen(std::string line) : screen_({}), line_(std::move(line)) {
    platform::SetClock(&clock_);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    player_.SceneNumber = 10001;
    LocalPlayer = &player_;
    Refill();
  }
  ~TickerScreen() {
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
  }
  void Frame() {
    clock_.Advance(40);
    form_.PaintTree(device_);
    if (form_.Queue.size() < 2) Refill();
  }

 private:
  void Refill() {
    for (int32_t i = 0; i < 8; ++i)
      form_.AddLine(line_, 0);
  }

  MallBenchScreen screen_;
  platform::SteppedClock clock_;
  fixtures::TempDir dir_;
  TPlayer player_;
  TFq_HInputDevice device_;
  TShopSysMsgForm form_;
  std::string line_;
};

void BM_TickerFrameAscii(benchmark::State& state) {
  TickerScreen screen("The castle war starts at nine tonight: gather at the north gate!");
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_TickerFrameAscii)->Unit(benchmark::kMicrosecond);

void BM_TickerFrameBig5(benchmark::State& state) {
  std::string line;
  for (int32_t i = 0; i < 32; ++i)
    line += "\xA4\x40\xA4\x48";  // two full-width characters
  TickerScreen screen(line);
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_TickerFrameBig5)->Unit(benchmark::kMicrosecond);

}  // namespace

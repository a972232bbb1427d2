// Layer drawing per frame: 200 layers of a 100 × 120 figure frame spread over
// an 800 × 600 frame buffer, at natural size (scale 1.0) and at size class 1
// (scale 1.5), plain and flipped. Each layer runs the whole path: palette,
// 13 dye triples, keys, the hit test, PaletteTo16 and the indexed stretch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/human.h"
#include "actors/role_draw.h"
#include "actors/role_show.h"
#include "bench/actors/bench_figure.h"
#include "fixtures/jma_writers.h"
#include "graphics/mouse_info.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

class LayerBench {
 public:
  LayerBench() {
    WriteBenchFigure(dir_);
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    set_ = std::make_unique<Trole_show>("003a", true);
    set_->LoadActionFrames(1000, 0, 0);
    savedBuffer_ = FrameBuffer;
    savedW_ = ScreenWidth;
    savedH_ = ScreenHeight;
    savedMouse_ = MouseInfo;
    FrameBuffer = screen_.data();
    ScreenWidth = 800;
    ScreenHeight = 600;
    mouse_.x = 400;
    mouse_.y = 300;
    MouseInfo = &mouse_;
    actor_.Kind = 3;
    actor_.PattDigits.fill(5);
  }
  ~LayerBench() {
    FrameBuffer = savedBuffer_;
    ScreenWidth = savedW_;
    ScreenHeight = savedH_;
    MouseInfo = savedMouse_;
  }
  void Frame() {
    for (int i = 0; i < 200; ++i) {
      actor_.ScreenX = 60 + (i % 20) * 36;
      actor_.ScreenY = 120 + (i / 20) * 48;
      benchmark::DoNotOptimize(set_->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0));
    }
  }
  THuman& Actor() { return actor_; }

 private:
  fixtures::TempDir dir_;
  std::unique_ptr<Trole_show> set_;
  std::vector<uint16_t> screen_ = std::vector<uint16_t>(800 * 600);
  TMouseInfo mouse_;
  THuman actor_{5};
  uint16_t* savedBuffer_ = nullptr;
  uint16_t savedW_ = 0, savedH_ = 0;
  TMouseInfo* savedMouse_ = nullptr;
};

// range(0): 0 scale 1.0, 1 scale 1.5; range(1): 1 with both flips.
void BM_DrawLayers200(benchmark::State& state) {
  LayerBench bench;
  bench.Actor().FigureStyle = state.range(0) ? 1 : 0;
  bench.Actor().RoleDraw.FlipH = uint8_t(state.range(1));
  bench.Actor().RoleDraw.FlipV = uint8_t(state.range(1));
  for (auto _ : state)
    bench.Frame();
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_DrawLayers200)
    ->ArgNames({"scale15", "flips"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// After-images: 20 figures drawn through the real layer drawing, each layer
// shifted as the drawing does, in trail mode 3 (up to six faded copies per
// layer) against mode 0, to show what the battle motions' trails add.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/role_show.h"
#include "bench/actors/bench_figure.h"
#include "graphics/mouse_info.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

// Every layer of every road is the bench figure's one picture, drawn by the
// real set so the shifts and their nested drawings run in full.
class BenchFigureDrawer : public TRoleDrawer {
 public:
  explicit BenchFigureDrawer(Trole_show& set) : set_(set) {}
  bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t& frameCount, uint8_t& frameIndex,
                THuman& actor, uint8_t hit, uint8_t selector, uint8_t blend, int32_t alpha,
                int32_t tint, int32_t dx, int32_t dy) override {
    ++Layers;
    return set_.DrawRole(1000, 0, &frameCount, &frameIndex, actor, hit, selector, blend,
                         uint8_t(alpha), uint32_t(tint), 0, dx, dy);
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
  int64_t Layers = 0;

 private:
  Trole_show& set_;
};

class AfterImageBench {
 public:
  AfterImageBench() {
    WriteBenchFigure(dir_);
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    set_ = std::make_unique<Trole_show>("003a", true);
    set_->LoadActionFrames(1000, 0, 0);
    drawer_ = std::make_unique<BenchFigureDrawer>(*set_);
    SetRoleDrawer(drawer_.get());
    savedBuffer_ = FrameBuffer;
    savedW_ = ScreenWidth;
    savedH_ = ScreenHeight;
    savedMouse_ = MouseInfo;
    FrameBuffer = screen_.data();
    ScreenWidth = 800;
    ScreenHeight = 600;
    mouse_.x = 5;
    mouse_.y = 5;
    MouseInfo = &mouse_;
    for (int i = 0; i < 20; ++i) {
      auto f = std::make_unique<THuman>(100 + i);
      f->Kind = 2;
      f->BodyType = 3;
      f->PosX = f->PosY = 1;
      f->ScreenX = 80 + (i % 5) * 150;
      f->ScreenY = 150 + (i / 5) * 110;
      for (int p = 0; p < 6; ++p)
        f->TrailPoints[size_t(p)] = {f->ScreenX - 12 * p, f->ScreenY - 6 * p};
      f->TrailRefY = 1000;
      fighters_.push_back(std::move(f));
    }
  }
  ~AfterImageBench() {
    SetRoleDrawer(nullptr);
    FrameBuffer = savedBuffer_;
    ScreenWidth = savedW_;
    ScreenHeight = savedH_;
    MouseInfo = savedMouse_;
  }
  void SetTrailMode(uint8_t mode) {
    for (auto& f : fighters_)
      f->TrailMode = mode;
  }
  void Frame() {
    for (auto& f : fighters_)
      figure::Draw(*f, 1, 1, 255, 0);
  }
  int64_t Layers() const { return drawer_->Layers; }

 private:
  fixtures::TempDir dir_;
  std::unique_ptr<Trole_show> set_;
  std::unique_ptr<BenchFigureDrawer> drawer_;
  std::vector<std::unique_ptr<THuman>> fighters_;
  std::vector<uint16_t> screen_ = std::vector<uint16_t>(800 * 600);
  TMouseInfo mouse_;
  uint16_t* savedBuffer_ = nullptr;
  uint16_t savedW_ = 0, savedH_ = 0;
  TMouseInfo* savedMouse_ = nullptr;
};

// range(0): the trail mode, 0 (none) or 3 (six faded copies).
void BM_AfterImages(benchmark::State& state) {
  AfterImageBench bench;
  bench.SetTrailMode(uint8_t(state.range(0)));
  for (auto _ : state)
    bench.Frame();
  state.SetItemsProcessed(state.iterations() * 20);
  state.counters["layers_per_frame"] =
      benchmark::Counter(double(bench.Layers()) / double(state.iterations()));
}
BENCHMARK(BM_AfterImages)->ArgName("trail_mode")->Arg(0)->Arg(3);

}  // namespace

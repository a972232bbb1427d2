// The star sky's frames: one sky frame (the 832-pixel sky drawn twice and
// all 28 stars added at intensity 30, one of them hovered) and one frame of
// the full-screen fade over it.
#include <benchmark/benchmark.h>

#include "features/events/star_system.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_star_sky.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace {

class StarSkyScreen {
 public:
  StarSkyScreen() {
    platform::SetClock(&clock_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    for (const fixtures::NamedPicture& p : fixtures::SampleStarSkyPictures())
      PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    // Every star shows: the show-all flag of the local player.
    player_.StarSignShowAll = 1;
    LocalPlayer = &player_;
    mouse_.x = 190;
    mouse_.y = 360;
    MouseInfo = &mouse_;
    sky_.OwnStar = 3;
    sky_.OpenSky();
  }
  ~StarSkyScreen() {
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
  void Frame() {
    clock_.Advance(30);
    sky_.DrawState(sky_.State);
  }

  platform::SteppedClock clock_;
  TPlayer player_;
  TMouseInfo mouse_;
  Pv_StarSystem sky_;
};

void BM_StarSkyFrame(benchmark::State& state) {
  StarSkyScreen screen;
  for (auto _ : state) {
    screen.Frame();
    // Keep every star on the screen.
    screen.sky_.Drift.fill(0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_StarSkyFrame)->Unit(benchmark::kMicrosecond);

void BM_StarSkyFadeFrame(benchmark::State& state) {
  StarSkyScreen screen;
  for (auto _ : state) {
    // Always the darkening half, never the end of the sky.
    screen.sky_.Fade = Pv_StarSystem::FadeDarken;
    screen.sky_.FadeCounter = 10;
    screen.sky_.FadeStep();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_StarSkyFadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The frame's own cost (an empty login frame plus the present, in a world
// frame and under a mini-game) and the frame clock's pacing under load.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/instructions.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_minigame_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/register_minigames.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

// A main window with buffers, an empty picture database and a headless
// display, as after the set-up with nothing registered.
struct BareShell {
  explicit BareShell(int32_t bits) : display(800, 600, bits) {
    platform::SetClock(&clock);
    AllocateWorkBuffers();
    form.DXDraw1 = &display;
    Form1 = &form;
    FCtrl = new TFCtrl();
    PicDB = new TFq_CachePicDB();
    PicDB->SetDXDraw(&display);
    PicDB->SetBuffer(FrameBuffer);
  }
  ~BareShell() {
    delete PicDB;
    PicDB = nullptr;
    delete FCtrl;
    FCtrl = nullptr;
    Form1 = nullptr;
    form.DXDraw1 = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
  platform::SteppedClock clock;
  platform::NullDisplay display;
  TForm1 form;
};

void BM_EmptyFrameAndPresent(benchmark::State& state) {
  BareShell shell(int32_t(state.range(0)));
  for (auto _ : state) {
    shell.clock.Advance(30);
    shell.form.WMFrame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrameAndPresent)->Arg(16)->Arg(15)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_PresentBuffer(benchmark::State& state) {
  BareShell shell(16);
  for (auto _ : state) {
    shell.form.PresentBuffer(true);
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}
BENCHMARK(BM_PresentBuffer)->Unit(benchmark::kMicrosecond);

// The present as a frame pays it: the back surface's clear the frame asks
// for first, the copy to the display, and the frame buffer's clear left due
// and settled by what draws first in the next frame: a ground that paints
// the whole screen, or the covering test of the mini-game that runs.
void PresentAsTheFrameDoes(benchmark::State& state, BareShell& shell,
                           const std::function<bool()>& covered) {
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    TForm1::ClearBackSurface(&shell.display);
    shell.form.PresentBufferClearDue();
    SettleFrameBuffer(covered());
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  count.Report(state);
  state.counters["goal_ratio"] = 1.1;
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

// A plain copy of the frame, the reference of the present's goals.
void CopyTheFrame(benchmark::State& state) {
  BareShell shell(16);
  std::vector<uint16_t> surface(800 * 600);
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    std::memcpy(surface.data(), FrameBuffer, surface.size() * 2);
    benchmark::DoNotOptimize(surface[0]);
  }
  count.Report(state);
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

// The goal: the present of a world frame within 1.1 times a plain copy of
// the frame (the reference row).
void BM_Goal_PresentFrame(benchmark::State& state) {
  BareShell shell(16);
  PresentAsTheFrameDoes(state, shell, [] { return true; });
}
BENCHMARK(BM_Goal_PresentFrame)->Unit(benchmark::kMicrosecond);

void BM_GoalRef_PresentFrame(benchmark::State& state) {
  CopyTheFrame(state);
}
BENCHMARK(BM_GoalRef_PresentFrame)->Unit(benchmark::kMicrosecond);

// The same under the hit-mouse game of the sample, whose background (drawn
// once, so its tiles are decoded) covers the screen where no ground does.
void BM_Goal_PresentFrameMiniGame(benchmark::State& state) {
  fixtures::TempDir dir;
  fixtures::WriteSampleMiniGamePictures(dir.Path());
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  ExeDir = platform::InstallRoot();
  BareShell shell(16);
  for (const fixtures::NamedPicture& p : fixtures::SampleMiniGamePictures())
    PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  PicDB->OpenPack(ExeDir + "pic/jpeg_b02.Jmg");
  RegisterSportGames();
  TSportManage games;
  Pv_GameExplain explain;
  Pv_GameStartForm start;
  SportManage = &games;
  GameExplain = &explain;
  GameStartForm = &start;
  games.StartGame(std::string{char(1), char(3), char(0x5F), char(0x4A), char(0)});
  games.DrawGame();
  if (!games.DrawCoversScreen()) state.SkipWithError("the game's background does not cover");
  PresentAsTheFrameDoes(state, shell, [&games] { return games.DrawCoversScreen(); });
  games.EndGame();
  GameStartForm = nullptr;
  GameExplain = nullptr;
  SportManage = nullptr;
  ResetSportTable();
}
BENCHMARK(BM_Goal_PresentFrameMiniGame)->Unit(benchmark::kMicrosecond);

void BM_GoalRef_PresentFrameMiniGame(benchmark::State& state) {
  CopyTheFrame(state);
}
BENCHMARK(BM_GoalRef_PresentFrameMiniGame)->Unit(benchmark::kMicrosecond);

// The SDL clock posting to a main loop whose frames take state.range(0) ms
// of work: reports the interval between handled frames (its spread is the
// jitter), the ticks dropped while a frame was busy, and the most frames
// ever waiting at once (never above 1).
void BM_FrameClockUnderLoad(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || !platform::RegisterUserEvents()) {
    state.SkipWithError("SDL timer unavailable");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto work = std::chrono::milliseconds(state.range(0));
  double sum = 0, sumSq = 0, worst = 0;
  int64_t frames = 0, mostWaiting = 0;
  uint64_t dropped = 0, ticks = 0;
  for (auto _ : state) {
    std::atomic<int32_t> posted{0}, done{0};
    std::atomic<uint8_t> loading{1};
    platform::SdlFrameClock clock;
    clock.Start(30, {&posted, &done, &loading});
    const auto end = Clock::now() + std::chrono::milliseconds(900);
    auto last = Clock::time_point{};
    SDL_Event e;
    while (Clock::now() < end) {
      if (!SDL_WaitEventTimeout(&e, 5)) continue;
      platform::UserEvent kind;
      if (!platform::AsUserEvent(e, kind) || kind != platform::UserEvent::Frame) continue;
      mostWaiting = std::max<int64_t>(mostWaiting, posted.load() - done.load());
      const auto now = Clock::now();
      if (last != Clock::time_point{}) {
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        sum += ms;
        sumSq += ms * ms;
        worst = std::max(worst, ms);
        ++frames;
      }
      last = now;
      // The frame's work: a busy wait, as a long frame keeps the thread.
      const auto until = Clock::now() + work;
      while (Clock::now() < until) {
      }
      done.fetch_add(1);
    }
    clock.Stop();
    dropped += clock.BusyCount();
    ticks += clock.TickCount();
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
  const double mean = frames ? sum / double(frames) : 0;
  state.counters["interval_ms"] = mean;
  state.counters["jitter_ms"] =
      frames ? std::sqrt(std::max(0.0, sumSq / double(frames) - mean * mean)) : 0;
  state.counters["worst_ms"] = worst;
  state.counters["ticks"] = double(ticks);
  state.counters["dropped"] = double(dropped);
  state.counters["most_waiting"] = double(mostWaiting);
}
BENCHMARK(BM_FrameClockUnderLoad)
    ->Arg(0)
    ->Arg(20)
    ->Arg(45)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The in-game pass's own share of a frame: every collaborator that is a hook
// is filled with an empty call, and there is no actor set, so later
// subsystems can tell their cost from the shell's. The present (an 800 x 600 copy and clear) is
// part of it.
#include <benchmark/benchmark.h>

#include <functional>

#include "app/links.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

// A display whose flip costs nothing: the headless presenter's copy of the
// shown frame is not the shell's work.
struct FreeFlipDisplay : platform::NullDisplay {
  void Flip() override { ++flips; }
  int64_t flips = 0;
};

// Fills every hook of the pass: calls do nothing, questions answer as in an
// ordinary world frame (no battle, no cut-scene, nothing shown).
void FillHooks(bool answersTrue) {
  shell::TInGameLinks& h = shell::InGameLinks();
  auto none = [] {};
  for (std::function<void()>* hook :
       {&h.DelayedSceneMusic, &h.DrawEventIndicators, &h.ClearStorySnapshot, &h.InteractionTick,
        &h.FollowTick, &h.StandStillTick, &h.AutoPathTick, &h.QuarterHourTick, &h.DrawFloorHover,
        &h.DrawPlayerTexts})
    *hook = none;
  h.MainWindowActive = [] { return true; };
  h.EventSceneShown = [answersTrue] { return answersTrue; };
  h.StoryBoxHidden = [] { return false; };
  h.PlayerMode = [] { return uint8_t(0); };
}

void BM_InGameFrameStubbed(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  AllocateWorkBuffers();
  FreeFlipDisplay display;
  TForm1 form;
  form.DXDraw1 = &display;
  Form1 = &form;
  TFCtrl ctrl;
  ctrl.InWorld = 1;
  FCtrl = &ctrl;
  TPlayer player;
  LocalPlayer = &player;
  WireActorsLinks();
  FillHooks(state.range(0) != 0);
  for (auto _ : state) {
    clock.Advance(30);
    form.LastInputTick = clock.TickCount();
    form.InGameFrame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  state.SetItemsProcessed(state.iterations());
  shell::ResetInGameLinks();
  LocalPlayer = nullptr;
  FCtrl = nullptr;
  Form1 = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
// 0: the questions answer false; 1: the scene and mini-map questions answer
// true (the event-picture and mini-map branches).
BENCHMARK(BM_InGameFrameStubbed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// The two bottom lines the frame draws every frame: the coordinates line
// right-aligned at the bottom right and the name line at the button bar,
// with the fixture fonts into the 800 x 600 frame buffer. The player moves
// each frame, so the coordinates text is new every time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "text/draw_font.h"
#include "world/actor_set.h"
#include "world/bottom_lines.h"

namespace {

void BM_BottomLines(benchmark::State& state) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  platform::SetAppMinimised(false);
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  fixtures::WriteFontFolder(dir);
  DrawFont = new TDrawFont(dir.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // Argument 1: a long server name with a tag, cut on its way to the screen.
  static std::string server;
  server = state.range(0) != 0 ? "ServerGroupNumberOne<x>" : "Abc";
  BottomLineLinks().ServerName = []() -> const std::string& { return server; };
  auto player = std::make_unique<TPlayer>();
  LocalPlayer = player.get();
  player->MapNo = 7;
  auto set = std::make_unique<THumManage>();
  set->MapNumber = 7;
  set->MapName = "Harbour";
  int32_t step = 0;
  for (auto _ : state) {
    player->PosX = 1000 + (step & 255);
    player->PosY = 700 + (step >> 8 & 255);
    ++step;
    set->DrawMapCoordinates();
    set->DrawMapName();
    benchmark::ClobberMemory();
  }
  set.reset();
  LocalPlayer = nullptr;
  player.reset();
  BottomLineLinks() = {};
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
  FreeWorkBuffers();
}
BENCHMARK(BM_BottomLines)->Arg(0)->Arg(1);

}  // namespace

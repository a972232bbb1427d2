// The robot-shooting game at its busiest: one update and one draw of the
// frame with 50 live robots, each with its HP bar, gun effect and two
// explosion lights ready, on the sample's pictures, against the 2 ms frame
// budget.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/instructions.h"
#include "bench/support/paint_screen.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_solo_game_pictures.h"
#include "graphics/mouse_info.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/register_minigames.h"
#include "minigames/robot/sport_robot.h"
#include "minigames/sport_manage.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

void BM_Goal_RobotFrame50(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  fixtures::TempDir dir;
  fixtures::WriteSampleSoloGamePictures(dir.Path());
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  ExeDir = platform::InstallRoot();
  for (const fixtures::NamedPicture& p : fixtures::SampleSoloGamePictures())
    screen.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  TMouseInfo mouse;
  MouseInfo = &mouse;
  TSportManage frame;
  Pv_GameExplain explain;
  Pv_GameStartForm start;
  RegisterSportGames();
  SportManage = &frame;
  GameExplain = &explain;
  GameStartForm = &start;
  frame.StartGame(std::string{char(1), char(23), 0, 0, 0});
  auto* game = frame.Game<robot::TSport_Robot>(23);
  game->PageStart();
  while (game->RobotCount < robot::TSport_Robot::kSlots)
    game->Spawn(false);
  // Every robot walks and none ever arrives: a full frame of facing, gun
  // effects and HP bars.
  for (auto& r : game->Robots)
    if (r) r->AttackCountdown = 1'000'000;
  mouse.x = 400;
  mouse.y = 300;
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    screen.Clock.Advance(30);
    game->Update();
    game->Draw();
    game->Time = 30;
    for (auto& r : game->Robots)
      if (r) {
        r->Hp = r->MaxHp;
        r->AttackCountdown = 1'000'000;
      }
  }
  count.Report(state);
  state.counters["goal_ms"] = 2;
  benchmark::DoNotOptimize(FrameBuffer);
  frame.EndGame();
  GameStartForm = nullptr;
  GameExplain = nullptr;
  SportManage = nullptr;
  MouseInfo = nullptr;
  ResetSportTable();
}
BENCHMARK(BM_Goal_RobotFrame50)->Unit(benchmark::kMillisecond);

}  // namespace

// One frame of two solo sports games at their busiest, with the sleeper's
// pauses on the stepped clock: the clutch sheep at level 5 with every one
// of its sheep out (half wandering, half walking in their sliding pens) and
// its window painted, and the boating race at full speed with all four
// obstacles on the river; each counts the allocations its frames make.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/paint_screen.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_boating.h"
#include "fixtures/sample_clutch_sheep.h"
#include "fixtures/sample_solo_game_pictures.h"
#include "minigames/boating/boating_form.h"
#include "minigames/boating/boating_game.h"
#include "minigames/clutch_sheep/clutch_sheep.h"
#include "minigames/clutch_sheep/clutch_sheep_form.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/register_minigames.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"

namespace {

std::string SportsStart(uint8_t type) {
  return std::string{char(1), char(type), 0, 0, 0};
}

class SportsScreen {
 public:
  SportsScreen() {
    for (const auto& set : {fixtures::SampleClutchSheepPictures(),
                            fixtures::SampleBoatingPictures(), fixtures::SampleSoloGamePictures()})
      for (const fixtures::NamedPicture& p : set)
        screen_.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    RegisterSportGames();
    SportManage = &frame_;
    GameExplain = &explain_;
    GameStartForm = &start_;
    ClutchsheepForm = &clutch_;
    BoatingForm = &boating_;
  }
  ~SportsScreen() {
    frame_.EndGame();
    BoatingForm = nullptr;
    ClutchsheepForm = nullptr;
    GameStartForm = nullptr;
    GameExplain = nullptr;
    SportManage = nullptr;
    ResetSportTable();
  }
  SportsScreen(const SportsScreen&) = delete;
  SportsScreen& operator=(const SportsScreen&) = delete;

  void Frame() {
    screen_.Clock.Advance(30);
    frame_.UpdateGame();
    frame_.DrawGame();
  }

  benchsupport::PaintScreen screen_;
  TSportManage frame_;
  Pv_GameExplain explain_;
  Pv_GameStartForm start_;
  TClutchsheepForm clutch_;
  TSport_Boating_Form boating_;
};

void SportsAllocations(benchmark::State& state, int64_t before) {
  state.counters["allocations_per_frame"] =
      double(benchsupport::BenchAllocations() - before) / double(state.iterations());
}

void BM_ClutchSheepTwentyOneSheep(benchmark::State& state) {
  SportsScreen screen;
  screen.frame_.StartGame(SportsStart(21));
  TSport_Clutchsheep* game = RunningClutchsheep();
  game->PageStart();
  game->Level = 5;
  game->Goal = 20;
  game->Scatter(false);
  game->State = TSport_Clutchsheep::kPlaying;
  TClutchsheepForm& form = screen.clutch_;
  // Every second sheep in its pen, the others wandering over the meadow.
  for (int32_t i = 2; i < TClutchsheepForm::kSheep; i += 2) {
    Tmaterial& m = *form.Sheep[size_t(i)];
    m.Wandering = 0;
    m.Penned = 1;
    m.Visible = false;
  }
  // The first frame looks its pictures up.
  screen.Frame();
  form.PaintTree(screen.screen_.Device);
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state) {
    game->Time = 30;
    game->Penned = 0;
    screen.Frame();
    form.PaintTree(screen.screen_.Device);
  }
  SportsAllocations(state, before);
}
BENCHMARK(BM_ClutchSheepTwentyOneSheep)->Unit(benchmark::kMicrosecond);

void BM_BoatingFourObstaclesAtFullSpeed(benchmark::State& state) {
  using Item = TSport_Boating_MoveItem;
  SportsScreen screen;
  screen.frame_.StartGame(SportsStart(45));
  TSport_BoatingGame* game = RunningBoating();
  game->PageStart();
  game->State = TSport_BoatingGame::kRacing;
  game->SetSpeed(37);
  // Two enemy boats, a stone and a whirlpool, all below the boat.
  const uint8_t kinds[] = {Item::kEnemy, Item::kEnemy, Item::kStone, Item::kWhirlpool};
  const int32_t xs[] = {190, 470, 300, 400};
  // The set-up of obstacles that have gone by is neither timed nor counted.
  int64_t setUp = 0;
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state) {
    state.PauseTiming();
    const int64_t setUpFrom = benchsupport::BenchAllocations();
    for (int32_t i = 1; i <= TSport_BoatingGame::kObstacles; ++i) {
      Item& o = *game->Obstacles[size_t(i)];
      if (!o.Active() || o.Kind != kinds[i - 1] || o.Bounds.Top < 250) {
        o.Init(kinds[i - 1], xs[i - 1], 520);
        o.Visible = true;
      }
    }
    setUp += benchsupport::BenchAllocations() - setUpFrom;
    state.ResumeTiming();
    const double now = double(GetTickCount());
    game->Time = 30;
    game->Lives = 3;
    game->Progress = 300;
    game->SpawnStamp = game->SpeedUpStamp = now;
    game->BoatY = 45;
    screen.Frame();
  }
  SportsAllocations(state, before + setUp);
}
BENCHMARK(BM_BoatingFourObstaclesAtFullSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace

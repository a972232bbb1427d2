// One frame of each arcade solo game at its busiest, with the sleeper's
// pauses on the stepped clock: the missile defence with all 61 missiles
// flying, the dodge missile with its 20 falling, and the shoot bird with
// its five birds and thirty bombs thrown; each counts the allocations its
// frames make.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "actors/human.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/paint_screen.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_missile_defence.h"
#include "minigames/dodge_missile/dodge_missile.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/missile_defence/kboom_game.h"
#include "minigames/register_minigames.h"
#include "minigames/shoot_bird/shoot_bird.h"
#include "minigames/shoot_bird/shoot_bird_form.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"

namespace {

// Each benchmark builds an ArcadeScreen, starts one game by its type byte, forces it into play,
// and only then reads the allocation counter. Before every frame it rewrites state that play would
// change, so that the load does not fade as the iterations go on. The screen publishes its own
// members through global pointers, so only one may be alive at a time.
std::string ArcadeStart(uint8_t type) {
  // The brace list keeps the zero bytes as part of the string: type 26 gives the five bytes 1, 26,
  // 0, 0, 0.
  return std::string{char(1), char(type), 0, 0, 0};
}

class ArcadeScreen {
 public:
  ArcadeScreen() {
    for (const fixtures::NamedPicture& p : fixtures::SampleMissileDefencePictures())
      screen_.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    RegisterSportGames();
    SportManage = &frame_;
    GameExplain = &explain_;
    GameStartForm = &start_;
    ShootBirdForm = &bird_;
  }
  ~ArcadeScreen() {
    // The game ends while the global pointers still reach live members; they are cleared here
    // because the members are destroyed right after this body.
    frame_.EndGame();
    ShootBirdForm = nullptr;
    GameStartForm = nullptr;
    GameExplain = nullptr;
    SportManage = nullptr;
    ResetSportTable();
  }
  // A copy's destructor would clear the globals while the original still relied on them.
  ArcadeScreen(const ArcadeScreen&) = delete;
  ArcadeScreen& operator=(const ArcadeScreen&) = delete;

  void Frame() {
    screen_.Clock.Advance(30);
    frame_.UpdateGame();
    frame_.DrawGame();
  }

  benchsupport::PaintScreen screen_;
  TSportManage frame_;
  Pv_GameExplain explain_;
  Pv_GameStartForm start_;
  TShootBirdForm bird_;
};

// Call it after the loop, when the iteration count is final. The result is a mean over the run: 3
// allocations in 2 frames give 1.5.
void ArcadeAllocations(benchmark::State& state, int64_t before) {
  state.counters["allocations_per_frame"] =
      double(benchsupport::BenchAllocations() - before) / double(state.iterations());
}

void BM_KBoomSixtyOneMissiles(benchmark::State& state) {
  ArcadeScreen screen;
  screen.frame_.StartGame(ArcadeStart(26));
  TSport_KBoom* game = RunningKBoom();
  game->Started = 1;
  game->Countdown.Ended = true;
  game->PlayStart = double(GetTickCount());
  for (int32_t i = 0; i < TSport_KBoom::kMissiles; ++i)
    game->Launch(i);
  // Read after the launches, so these are not counted; the first frame is, and any one-time
  // allocation in it is averaged in.
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state) {
    // The clock and the missiles held in flight.
    game->PlayStart = double(GetTickCount());
    for (kboom::TMissile& m : game->Missiles)
      m.Stage = 5;
    screen.Frame();
  }
  ArcadeAllocations(state, before);
}
BENCHMARK(BM_KBoomSixtyOneMissiles)->Unit(benchmark::kMicrosecond);

void BM_DodgeTwentyMissiles(benchmark::State& state) {
  ArcadeScreen screen;
  screen.frame_.StartGame(ArcadeStart(27));
  TSport_DodgeMissile* game = RunningDodgeMissile();
  game->Started = 1;
  game->Countdown.Ended = true;
  game->PlayStart = double(GetTickCount());
  game->MoveMissiles();
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state) {
    game->PlayStart = double(GetTickCount());
    // Refilled before each frame, so lost hearts cannot add up over a long run.
    game->Figure->Hearts = 5;
    screen.Frame();
  }
  ArcadeAllocations(state, before);
}
BENCHMARK(BM_DodgeTwentyMissiles)->Unit(benchmark::kMicrosecond);

void BM_ShootBirdFifteenBirdsThirtyBombs(benchmark::State& state) {
  ArcadeScreen screen;
  screen.frame_.StartGame(ArcadeStart(28));
  TSportShootBird* game = RunningShootBird();
  game->PageStart();
  // The body is 13, 2, then one byte per bird counting up from 1.
  std::string paths{char(13), char(2)};
  for (int32_t n = 1; n <= TSportShootBird::kBirds; ++n)
    paths += char(n);
  game->Receive(paths);
  game->State = TSportShootBird::kPlaying;
  game->Thrown = TSportShootBird::kBombs;
  const int64_t before = benchsupport::BenchAllocations();
  for (auto _ : state) {
    game->PlayStart = double(GetTickCount());
    game->LastThrow = double(GetTickCount());
    // Slots count from 1, and the spacing keeps the bombs apart: bomb 1 is at 20, 300 and bomb 2
    // at 40, 300.
    for (int32_t i = 1; i <= TSportShootBird::kBombs; ++i)
      game->Bombs[size_t(i)] = TSportShootBird::TBomb{20 * i, 300};
    screen.Frame();
  }
  ArcadeAllocations(state, before);
}
BENCHMARK(BM_ShootBirdFifteenBirdsThirtyBombs)->Unit(benchmark::kMicrosecond);

}  // namespace

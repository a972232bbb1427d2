// One in-game frame of the mini-game frame (update, draw and overlay) with
// the hit-mouse game playing, with the turn-egg machine turning and with the
// throw game's eight throwers and fifty balls in the air, and the strip
// sprite's frame against pixman's plain copy of the same rectangle.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/human.h"
#include "actors/light.h"
#include "bench/support/paint_screen.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_minigame_pictures.h"
#include "fixtures/sample_throw_pictures.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/hit_mouse/hit_mouse_game.h"
#include "minigames/register_minigames.h"
#include "minigames/sport_manage.h"
#include "minigames/throw/throw_game.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

std::string StartBody(uint8_t type, uint16_t param) {
  return std::string{char(1), char(type), char(param & 0xFF), char(param >> 8), char(0)};
}

class MiniGameScreen {
 public:
  MiniGameScreen() {
    fixtures::WriteSampleMiniGamePictures(dir_.Path());
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    ExeDir = platform::InstallRoot();
    for (const fixtures::NamedPicture& p : fixtures::SampleMiniGamePictures())
      screen_.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    screen_.Db.OpenPack(ExeDir + "pic/jpeg_b02.Jmg");
    RegisterSportGames();
    SportManage = &frame_;
    GameExplain = &explain_;
    GameStartForm = &start_;
    TrunEggForm = &egg_;
  }
  ~MiniGameScreen() {
    frame_.EndGame();
    TrunEggForm = nullptr;
    GameStartForm = nullptr;
    GameExplain = nullptr;
    SportManage = nullptr;
    ResetSportTable();
  }
  MiniGameScreen(const MiniGameScreen&) = delete;
  MiniGameScreen& operator=(const MiniGameScreen&) = delete;

  void Frame() {
    screen_.Clock.Advance(30);
    frame_.UpdateGame();
    frame_.DrawGame();
    frame_.DrawGameOverlay();
  }

  benchsupport::PaintScreen screen_;
  fixtures::TempDir dir_;
  TSportManage frame_;
  Pv_GameExplain explain_;
  Pv_GameStartForm start_;
  TTrunEggForm egg_;
};

// Seven holes busy, the hammer swinging and a hit light playing.
void BM_HitMouseFrame(benchmark::State& state) {
  MiniGameScreen screen;
  screen.frame_.StartGame(StartBody(3, 19039));
  auto* game = screen.frame_.Game<Pv_THitMouseGame>(3);
  game->Started = 1;
  game->State = Pv_THitMouseGame::kPlaying;
  for (auto _ : state) {
    for (int32_t h = 1; h <= Pv_THitMouseGame::kHoles; ++h) {
      auto& hole = game->Holes[size_t(h)];
      if (hole.State == Pv_THitMouseGame::kEmpty) {
        hole.State = Pv_THitMouseGame::kUp;
        hole.Frame = 5;
      }
    }
    game->TimeLeft = 30;
    screen.Frame();
  }
}
BENCHMARK(BM_HitMouseFrame)->Unit(benchmark::kMicrosecond);

// The machine started, its handle turning: the background, twelve prizes
// with their names, the handle and the window.
void BM_TrunEggFrame(benchmark::State& state) {
  MiniGameScreen screen;
  screen.frame_.StartGame(StartBody(6, 0));
  auto* game = screen.frame_.Game<TTrunEggGame>(6);
  game->Started = 1;
  game->MusicStarted = true;
  for (auto _ : state) {
    game->Turning = true;
    game->Rolling = false;
    game->HandleFrame = 2;
    screen.Frame();
  }
}
BENCHMARK(BM_TrunEggFrame)->Unit(benchmark::kMicrosecond);

// The throw game in play: eight throwers and all fifty balls in flight above
// them, so that every frame moves, sorts and draws the 58 entries.
void BM_ThrowGameFrame(benchmark::State& state) {
  MiniGameScreen screen;
  for (const fixtures::NamedPicture& p : fixtures::SampleThrowPictures())
    screen.screen_.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  TPlayer me(0);
  me.CharId = 77;
  LocalPlayer = &me;
  screen.frame_.StartGame(StartBody(1, 11019) + char(1));
  auto* game = screen.frame_.Game<Pv_TThrowGame>(1);
  game->Started = 1;
  game->MusicOn = 1;
  for (auto _ : state) {
    const double now = double(GetTickCount());
    for (int32_t i = 1; i <= Pv_TThrowGame::kBalls; ++i) {
      Pv_TThrowGame::TBall& b = game->Balls[size_t(i)];
      b.State = Pv_TThrowGame::kFlying;
      b.Side = uint8_t(i % 2 + 1);
      b.X = 300 + i;
      b.Y = 100 + i;
      b.TargetX = b.Side == 1 ? 0 : 800;
      b.TargetY = 200 + i;
      b.Dx = 300;
      b.Dy = 100;
      b.Distance = 400;
      b.XTick = b.YTick = now;
    }
    game->InFlight = Pv_TThrowGame::kBalls;
    game->Playing = 1;
    for (int32_t j = 1; j <= Pv_TThrowGame::kSide; ++j)
      game->Own[size_t(j)].Lives = game->Foes[size_t(j)].Lives = 3;
    screen.Frame();
  }
  screen.frame_.EndGame();
  LocalPlayer = nullptr;
}
BENCHMARK(BM_ThrowGameFrame)->Unit(benchmark::kMicrosecond);

// The claw's closing strip, 154 x 242 a frame, drawn and stepped.
void BM_PicDrawAnimated154x242(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  fixtures::Picture strip(154, 242 * 6, {200, 120, 60});
  screen.Db.AddPicture(fixtures::MakeBmp(strip), "Catching", "", 0, true);
  TPicCatching claw;
  for (auto _ : state) {
    claw.DrawAnimated(300, 200, true);
    if (claw.IsLastFrame()) claw.Rewind();
  }
  benchmark::DoNotOptimize(FrameBuffer[200 * 800 + 300]);
}
BENCHMARK(BM_PicDrawAnimated154x242);

// pixman's SRC copy of a 154 x 242 rectangle into the 800 x 600 frame.
void BM_PixmanSrc154x242(benchmark::State& state) {
  std::vector<uint16_t> dst(800 * 600), src(154 * 242 * 6, 0x7BEF);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_r5g6b5, 800, 600,
                                               reinterpret_cast<uint32_t*>(dst.data()), 1600);
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_r5g6b5, 154, 242 * 6,
                                               reinterpret_cast<uint32_t*>(src.data()), 308);
  int32_t frame = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 242 * frame, 0, 0, 300, 200, 154,
                             242);
    frame = (frame + 1) % 6;
  }
  benchmark::DoNotOptimize(dst[200 * 800 + 300]);
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_PixmanSrc154x242);

}  // namespace

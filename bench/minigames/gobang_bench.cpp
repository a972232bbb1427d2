// Five in a row: a hall list of 1,500 ids as the server sends it (57/11/1)
// into a full id table's search, and one frame of the board with a game
// half played.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/paint_screen.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_gobang_pictures.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/register_minigames.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

class GobangScreen {
 public:
  GobangScreen() {
    fixtures::WriteSampleGobangPictures(dir_.Path());
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    ExeDir = platform::InstallRoot();
    for (const fixtures::NamedPicture& p : fixtures::SampleGobangPictures())
      screen_.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    RegisterSportGames();
    SportManage = &frame_;
    GameExplain = &explain_;
    GameStartForm = &start_;
    frame_.StartGame(std::string{char(1), char(18), 0, 0, 0});
    game_ = RunningGobang();
  }
  ~GobangScreen() {
    frame_.EndGame();
    GameStartForm = nullptr;
    GameExplain = nullptr;
    SportManage = nullptr;
    ResetSportTable();
  }
  GobangScreen(const GobangScreen&) = delete;
  GobangScreen& operator=(const GobangScreen&) = delete;

  benchsupport::PaintScreen screen_;
  fixtures::TempDir dir_;
  TSportManage frame_;
  Pv_GameExplain explain_;
  Pv_GameStartForm start_;
  TGobang* game_ = nullptr;
};

// Each id is looked for among those before it: the list's worst case.
void BM_GobangHallList1500(benchmark::State& state) {
  GobangScreen screen;
  net::Body list(57, 11);
  list.u8(1).u16(1500);
  for (uint32_t id = 1; id <= 1500; ++id)
    list.u32(100'000 + id);
  const std::string body = list.take();
  const std::string_view payload = std::string_view(body).substr(1);
  for (auto _ : state) {
    screen.game_->Ids = {};
    screen.game_->RevGobang(payload);
  }
  benchmark::DoNotOptimize(screen.game_->Ids[1500]);
}
BENCHMARK(BM_GobangHallList1500)->Unit(benchmark::kMicrosecond);

// The board with every other cell taken, on the player's turn.
void BM_GobangBoardFrame(benchmark::State& state) {
  GobangScreen screen;
  TGobang& g = *screen.game_;
  g.TableView = 1;
  g.Tables[0].Colour = 1;
  for (int32_t c = 1; c <= TGobang::kSide; ++c)
    for (int32_t r = 1; r <= TGobang::kSide; ++r)
      if ((c + r) % 2 == 0) g.Board[size_t(c)][size_t(r)] = uint8_t(1 + (c % 2));
  for (auto _ : state) {
    screen.screen_.Clock.Advance(30);
    g.TurnStart = Now();
    screen.frame_.DrawGame();
  }
  benchmark::DoNotOptimize(FrameBuffer[300 * 800 + 300]);
}
BENCHMARK(BM_GobangBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// One cut-scene frame with 20 walking actors, the lead actor and 10 gliding
// pictures: the update (participants, moves, frame end check), the drawing
// and the depth sort after the windows. The frame lasts long, so every
// iteration is a frame in the middle of the walk.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "features/events/event_links.h"
#include "features/events/movie.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/movie_writers.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"

namespace {

fixtures::MovieFile BusyMovie() {
  fixtures::MovieFile m;
  fixtures::MovieActor lead;
  lead.Identity = 65535;
  lead.Actions = {{255, 0, 0, 1}, {255, 4000, 3000, 1}, {255, 4000, 3000, 1}};
  m.Lead = lead;
  for (int32_t a = 0; a < 20; ++a) {
    fixtures::MovieActor actor;
    actor.Identity = 99909;  // the viewer, outside a party
    actor.Actions = {{255, a * 30, 0, 1}, {255, 4000 - a * 30, 3000, 1}, {255, 0, 0, 1}};
    m.Actors.push_back(actor);
  }
  for (int32_t p = 0; p < 10; ++p) {
    fixtures::MoviePicture pic;
    pic.Name = "fire";
    pic.Keys = {{p * 50, 600, 1}, {3000, p * 50, 1}, {0, 0, 1}};
    m.Pictures.push_back(pic);
  }
  m.Frames = {{1'000'000'000}, {1'000'000'000}, {0}};
  return m;
}

void BM_MovieFrame20Actors10Pictures(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  fixtures::TempDir dir;
  dir.Write("sty/bench.sty", fixtures::MakeMovieFile(BusyMovie()));
  const std::string savedRoot = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  std::vector<uint16_t> frame(1024 * 768);
  FrameBuffer = frame.data();
  ScreenWidth = 800;
  ScreenHeight = 600;
  TPlayer player;
  player.CharId = 1;
  LocalPlayer = &player;
  uint8_t mode = 1;
  EventLinks().MovieMode = [&mode] { return mode; };
  EventLinks().SetMovieMode = [&mode](uint8_t m) { mode = m; };
  TMovie movie;
  movie.PlayMovie(MovieFilePath("bench"));
  for (auto _ : state) {
    clock.Advance(30);
    movie.Update();
    movie.Draw();
    movie.Resort();
  }
  benchmark::DoNotOptimize(movie.DrawList.data());
  FrameBuffer = nullptr;
  LocalPlayer = nullptr;
  EventLinks() = {};
  platform::SetInstallRoot(savedRoot);
  platform::SetClock(nullptr);
}
BENCHMARK(BM_MovieFrame20Actors10Pictures);

}  // namespace

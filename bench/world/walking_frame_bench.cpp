// A frame of a busy map: 100 other players walking their paths across an
// open map (a new end whenever one arrives), stepped by the actor set's
// update, then gathered, sorted and drawn (drawing counted, not painted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "app/links.h"
#include "bench/world/layer_counter.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/map.h"
#include "world/scene_pass.h"

namespace {

struct WalkingScene {
  platform::SteppedClock clock;
  TMap map;
  THumManage set;
  TPlayer local{0};
  std::mt19937 rng{5};
  LayerCounter layers;

  explicit WalkingScene(int32_t walkers) {
    platform::SetClock(&clock);
    SceneMap = &map;
    LocalPlayer = &local;
    WireActorsLinks();
    map.Width = 1'200;
    map.Height = 900;
    map.CellsAcross = 60;
    map.CellsDown = 45;
    for (int32_t c = 0; c <= 61; ++c)
      for (int32_t r = 0; r <= 46; ++r)
        map.SetCell(c, r, 0);
    local.PosX = 600;
    local.PosY = 450;
    set.SceneReady = 1;
    for (int32_t s = 1; s <= walkers; ++s) {
      PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
      TPlayers& p = *PlayersArray[size_t(s)];
      p.CharId = uint32_t(900'000 + s);
      p.PlaceAt(Coordinate(1'100), Coordinate(800));
      NewEnd(p);
      set.HighestSlot = s;
    }
  }
  ~WalkingScene() {
    ResetScenePassLinks();
    FreePlayersArray();
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    platform::SetClock(nullptr);
  }

  int32_t Coordinate(int32_t span) { return 50 + int32_t(rng() % uint32_t(span)); }

  // A new end within a few screens' walk, as the server's walking messages
  // give them.
  void NewEnd(TPlayers& p) {
    p.DestX = std::clamp(p.PosX + int32_t(rng() % 400) - 200, 40, 1'160);
    p.DestY = std::clamp(p.PosY + int32_t(rng() % 400) - 200, 40, 860);
    p.Idle = 0;
    p.BuildRemotePath();
  }

  void Frame() {
    clock.Advance(30);
    set.UpdateActors();
    for (int32_t s = 1; s <= set.HighestSlot; ++s) {
      TPlayers& p = *PlayersArray[size_t(s)];
      if (p.PathIndex >= p.PathCount) NewEnd(p);
    }
    GatherDepthList(set);
    DrawActorsByDepth(set);
  }
};

void BM_WalkingFrame(benchmark::State& state) {
  WalkingScene scene(int32_t(state.range(0)));
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.layers.Layers);
  }
  state.counters["walkers"] = double(state.range(0));
}
BENCHMARK(BM_WalkingFrame)->Arg(100);

}  // namespace

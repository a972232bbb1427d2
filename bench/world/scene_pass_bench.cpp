// The depth-ordered scene pass of a busy map: 300 actors (players, their
// pets and map NPCs) with ground objects and tile overlays, gathered, sorted
// and walked every frame; the sort against the game's own bubble sort; and
// the city list of a full city with every other player slot empty.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "app/links.h"
#include "bench/world/layer_counter.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/city_pass.h"
#include "world/ground_obj.h"
#include "world/map.h"
#include "world/scene_pass.h"

namespace {

// The local player, 150 players (every third with its current pet) and map
// NPCs up to the actor count, plus 300 ground objects of level 3 and 255
// tile overlays, all at random depths within a few screens.
struct Scene {
  platform::SteppedClock clock;
  TMap map;
  THumManage set;
  TPlayer local{0};
  uint64_t drawn = 0;  // tile overlays
  LayerCounter layers;

  explicit Scene(int32_t actors) {
    platform::SetClock(&clock);
    SceneMap = &map;
    LocalPlayer = &local;
    WireActorsLinks();
    set.SceneReady = 1;
    std::mt19937 rng(11);
    auto y = [&] { return int32_t(rng() % 1800) - 600; };
    local.ScreenY = y();
    int32_t made = 1;
    for (int32_t s = 1; made < actors && s <= 150; ++s, ++made) {
      PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
      TPlayers& p = *PlayersArray[size_t(s)];
      p.CharId = uint32_t(800000 + s);
      p.ScreenY = y();
      set.HighestSlot = s;
      if (s % 3 == 0 && made + 1 < actors) {
        p.CurrentPetId = 1;
        p.Pets[1]->ScreenY = y();
        ++made;
      }
    }
    for (int32_t j = 1; made < actors && j <= 100; ++j, ++made) {
      MapNpcs[size_t(j)] = std::make_unique<TMapNpc>(1500 + j);
      MapNpcs[size_t(j)]->ScreenY = y();
    }
    if (made != actors) throw std::logic_error("scene too small for the actor count");
    map.GroundObjCount = MaxGroundObjs;
    for (int32_t j = 1; j <= MaxGroundObjs; ++j) {
      map.GroundObjAt(j).Level = 3;
      map.GroundObjAt(j).Y = int16_t(y() + 100);
    }
    map.TileOverlayCount = 255;
    for (int32_t j = 1; j <= 255; ++j) {
      const uint8_t row = uint8_t(1 + j % MaxTileRows), col = uint8_t(1 + j / MaxTileRows);
      map.TileOverlays[size_t(j)] = TTileOverlay{int16_t(j), -1, row, col};
      map.TileSlots[row][col].OverlayDepth = y();
    }
    // Drawing is counted, not painted: the pass's own cost is measured. The
    // ground objects and overlays have no picture loaded; the mini map's mark
    // counts the overlays.
    ScenePassLinks().MarkMiniMapOverlay = [this](int32_t, int32_t) { ++drawn; };
  }
  ~Scene() {
    ResetScenePassLinks();
    FreePlayersArray();
    ClearMapNpcs();
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    platform::SetClock(nullptr);
  }
};

void BM_ScenePass(benchmark::State& state) {
  Scene scene(int32_t(state.range(0)));
  for (auto _ : state) {
    GatherDepthList(scene.set);
    DrawActorsByDepth(scene.set);
    benchmark::DoNotOptimize(scene.drawn);
    benchmark::DoNotOptimize(scene.layers.Layers);
  }
  state.counters["entries"] = scene.set.DepthCount;
}
BENCHMARK(BM_ScenePass)->Arg(300);

// The sort alone on the gathered list: the stable sort in use against the
// bubble sort it replaces (same order, checked once).
void SortBench(benchmark::State& state, bool bubble) {
  Scene scene(300);
  GatherDepthList(scene.set);
  const uint16_t n = scene.set.DepthCount;
  std::vector<TDepthEntry> unsorted(scene.set.DepthList.begin() + 1,
                                    scene.set.DepthList.begin() + 1 + n);
  std::mt19937 rng(3);
  std::shuffle(unsorted.begin(), unsorted.end(), rng);
  for (auto _ : state) {
    std::copy(unsorted.begin(), unsorted.end(), scene.set.DepthList.begin() + 1);
    if (bubble) {
      auto* d = scene.set.DepthList.data();
      for (int32_t p = 1; p <= n - 1; ++p)
        for (int32_t k = 1; k <= n - p; ++k)
          if (d[k].Key > d[k + 1].Key) std::swap(d[k], d[k + 1]);
    } else {
      SortDepthList(scene.set);
    }
    benchmark::DoNotOptimize(scene.set.DepthList.data());
  }
  state.counters["entries"] = n;
}
void BM_DepthSortStable(benchmark::State& state) {
  SortBench(state, false);
}
void BM_DepthSortBubble(benchmark::State& state) {
  SortBench(state, true);
}
BENCHMARK(BM_DepthSortStable);
BENCHMARK(BM_DepthSortBubble);

// A city map with 750 players in every other slot up to 1,500 (the empty
// slots refresh HighestSlot while the list is gathered) and 100 buildings
// of 30 parts each.
void BM_CityGather(benchmark::State& state) {
  Scene scene(1);
  scene.local.SceneNumber = 61001;
  for (int32_t s = 2; s <= kMaxPlayerSlot; s += 2) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = uint32_t(s);
    PlayersArray[size_t(s)]->PosY = s % 700;
  }
  scene.set.HighestSlot = kMaxPlayerSlot;
  CityPassLinks().Building = [](int32_t b, TCityStructure& out) {
    out.Y = b * 7;
    out.PartDepths.assign(30, b % 5 + 1);
    return true;
  };
  for (auto _ : state) {
    GatherCityList(scene.set);
    benchmark::DoNotOptimize(scene.set.CityList.data());
  }
  state.counters["entries"] = scene.set.CityCount;
  CityPassLinks() = {};
}
BENCHMARK(BM_CityGather);

}  // namespace

// Creating and freeing the other players of a crowded map: each TPlayers is
// itself and eleven pets, with their lights and look slots.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "player/player.h"
#include "player/player_scene_links.h"
#include "world/fireworks.h"

namespace {

std::atomic<int64_t> allocations{0};

// Resident set size in KiB (Linux), 0 when unknown.
int64_t ResidentKiB() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? int64_t(resident) * 4 : 0;
}

void BM_CreateAndDestroy500Players(benchmark::State& state) {
  constexpr int kPlayers = 500;
  int64_t allocs = 0, residentGrowth = 0;
  for (auto _ : state) {
    const int64_t before = allocations.load();
    const int64_t rssBefore = ResidentKiB();
    std::vector<std::unique_ptr<TPlayers>> players;
    players.reserve(kPlayers);
    for (int i = 1; i <= kPlayers; ++i)
      players.push_back(std::make_unique<TPlayers>(i));
    benchmark::DoNotOptimize(players.data());
    residentGrowth = ResidentKiB() - rssBefore;
    players.clear();
    allocs = allocations.load() - before;
  }
  state.counters["allocs_per_player"] = double(allocs) / kPlayers;
  state.counters["bytes_per_player"] = double(sizeof(TPlayers) + 11 * sizeof(TFollowNpc));
  state.counters["rss_growth_KiB"] = double(residentGrowth);
}
BENCHMARK(BM_CreateAndDestroy500Players)->Unit(benchmark::kMillisecond);

// One frame's burst-area poses of a full map: the local player and 1,500
// other players against 40 burst areas (the most the fireworks keep), a
// tenth of the players standing in one. No allocation per frame.
void BM_UpdateWaterPose1500(benchmark::State& state) {
  constexpr int32_t kPlayers = 1500;
  TKz_EffectManage effects;
  for (int32_t a = 0; a < TKz_EffectManage::kAreas; ++a)
    effects.AddBurstArea(200 + 400 * (a % 8), 200 + 400 * (a / 8), 40, 30, uint8_t(1 + a % 3));
  PlayerSceneLinks().AreaKindAt = [&effects](int32_t x, int32_t y) {
    return effects.BurstKindAt(x, y);
  };
  TPlayer local(0);
  local.CharId = 50000;
  LocalPlayer = &local;
  for (int32_t s = 1; s <= kPlayers; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    TPlayers& p = *PlayersArray[size_t(s)];
    p.CharId = uint32_t(100000 + s);
    p.BodyType = uint8_t(s % 5);
    const int32_t area = s % 40;
    const bool inside = s % 10 == 0;
    p.PosX = p.DestX = 200 + 400 * (area % 8) + (inside ? 5 : 100);
    p.PosY = p.DestY = 200 + 400 * (area / 8) + (inside ? 5 : 100);
  }
  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = allocations.load();
    for (int32_t i = 0; i <= kPlayers; ++i)
      local.UpdateWaterPose(i);
    allocs = allocations.load() - before;
  }
  state.SetItemsProcessed(state.iterations() * (kPlayers + 1));
  state.counters["allocs_per_frame"] = double(allocs);
  for (int32_t s = 1; s <= kPlayers; ++s)
    PlayersArray[size_t(s)].reset();
  PlayerSceneLinks() = {};
  LocalPlayer = nullptr;
}
BENCHMARK(BM_UpdateWaterPose1500)->Unit(benchmark::kMicrosecond);

}  // namespace

// The replacement new and delete below use malloc and free; g++ 12 at -O2
// sees free() inlined into a delete-expression and takes it for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts every allocation of the binary.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

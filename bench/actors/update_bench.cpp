// One frame of the actor step: 2,000 actors, half of them walking across a
// map and half standing, stepped with a 30 ms frame clock; and the cost of
// making and freeing figures (each makes six lights and twenty look slots).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/human.h"
#include "app/links.h"
#include "platform/clock.h"
#include "world/map.h"

namespace {

constexpr int kActors = 2000;

class ActorWorld {
 public:
  ActorWorld() {
    platform::SetClock(&clock_);
    map_.ViewX = 1000;
    map_.ViewY = 1000;
    map_.CellsAcross = 400;
    map_.CellsDown = 400;
    for (int c = 1; c <= 400; ++c)
      for (int r = 1; r <= 400; ++r)
        map_.SetCell(c, r, uint8_t((c + r) % 4 == 0 ? 8 : 0));
    SceneMap = &map_;
    WireActorsLinks();
    actors_.reserve(kActors);
    for (int i = 0; i < kActors; ++i) {
      auto h = std::make_unique<THuman>(i + 1);
      h->Kind = 2;
      h->CharId = uint32_t(10'000 + i);
      h->PlaceAt(500 + (i * 37) % 6000, 500 + (i * 53) % 6000);
      actors_.push_back(std::move(h));
    }
  }
  ~ActorWorld() {
    actors_.clear();
    SceneMap = nullptr;
    platform::SetClock(nullptr);
  }

  void Frame() {
    clock_.Advance(30);
    for (size_t i = 0; i < actors_.size(); ++i) {
      THuman& h = *actors_[i];
      // Odd actors walk: a new destination whenever they arrive.
      if (i % 2 == 1 && h.Idle) {
        h.DestX = 500 + int32_t((h.PosX * 7 + 1'234) % 6000);
        h.DestY = 500 + int32_t((h.PosY * 11 + 4'321) % 6000);
        h.Idle = 0;
        h.TurnToTarget();
      }
      h.Update();
    }
  }

 private:
  platform::SteppedClock clock_;
  TMap map_;
  std::vector<std::unique_ptr<THuman>> actors_;
};

void BM_UpdateActors(benchmark::State& state) {
  ActorWorld world;
  for (auto _ : state)
    world.Frame();
  state.SetItemsProcessed(state.iterations() * kActors);
  state.SetLabel("2,000 actors per frame");
}
BENCHMARK(BM_UpdateActors)->Unit(benchmark::kMicrosecond);

void BM_CreateAndFreeActors(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  std::vector<std::unique_ptr<THuman>> actors;
  actors.reserve(500);
  for (auto _ : state) {
    for (int i = 0; i < 500; ++i)
      actors.push_back(std::make_unique<THuman>(i + 1));
    actors.clear();
  }
  state.SetItemsProcessed(state.iterations() * 500);
  platform::SetClock(nullptr);
}
BENCHMARK(BM_CreateAndFreeActors)->Unit(benchmark::kMicrosecond);

}  // namespace

// The fish tank's frame while its window shows: 12 fish, 51 food pieces and
// the bubbles drawn, then stepped, chasing and eating (11 x 51 distance
// tests each). The pools are fixed: a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_world.h"
#include "features/housing/fish_box_form.h"
#include "platform/clock.h"

namespace {

class FishTankBenchHost : public TFishTankHost {
 public:
  int32_t TankWidth() const override { return 560; }
  int32_t TankHeight() const override { return 370; }
  int32_t TankScreenLeft() const override { return 120; }
  void SendTankAction() override { ++Sent; }
  int64_t Sent = 0;
};

void BM_FishTankFrame(benchmark::State& state) {
  benchsupport::BenchWorld world;
  for (int k = 1; k <= 7; ++k)
    world.AddPicture("fish_0" + std::to_string(k), 160, 40, {200, 120, 40});
  world.AddPicture("FishFood", 8, 32, {240, 200, 60});
  TFishManage fishes;
  TFoodManage food;
  TBubbleManage bubbles;
  FishTankBenchHost host;
  for (int32_t s = TFishManage::kFirstBought; s <= TFishManage::kLastBought; ++s)
    fishes.AddFish(3 + s % 5);
  fishes.Fish[11].SetKind(fishes.KindPictures[4]);
  // The food stays out of reach: every piece is tested every frame.
  const auto refill = [&] {
    for (int32_t j = 0; j < TFoodManage::kPieces; ++j)
      food.Food[size_t(j)] = {j * 10 % 540, 0, 1, 0};
  };
  refill();
  for (TFish& f : fishes.Fish)
    f.Y = 300;
  const uint64_t before = uint64_t(benchsupport::BenchAllocations());
  double now = 1'000'000;
  for (auto _ : state) {
    now += 30;
    fishes.DrawAll(120, 100, 560, now);
    food.DrawAll(120, 100, 560, 370, now);
    bubbles.DrawAll(120, 100, now);
    fishes.StepAll(now);
    food.Sink(host);
    bubbles.StepAll();
    fishes.ChaseFood(food);
    fishes.EatTest(food, host);
    for (TFish& f : fishes.Fish)
      f.Y = 300;
    if (food.ActiveCount() < TFoodManage::kPieces) refill();
  }
  const uint64_t allocations = uint64_t(benchsupport::BenchAllocations()) - before;
  state.counters["allocations"] = double(allocations);
  state.counters["goal_allocations"] = 0;
  if (allocations != 0) state.SkipWithError("the frame allocated");
}
BENCHMARK(BM_FishTankFrame);

}  // namespace

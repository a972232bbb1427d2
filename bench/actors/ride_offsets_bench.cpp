// Rider placement on ride pets, asked for every rider every frame: the stand
// and move offsets of built-in pictures and of adjust-file pictures, both
// indexed by picture number, against a scan of the file's entries as they
// were looked up before the index.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "actors/ride_offsets.h"
#include "fixtures/ride_adjust_writer.h"

namespace {

constexpr int32_t kFilePets = 300;
constexpr int32_t kFirstFilePicture = 5000;

// An adjust file of 300 pets with four body types each.
const Pv_TRidePet& Offsets() {
  static const Pv_TRidePet* ride = [] {
    std::vector<fixtures::RideAdjustPet> pets;
    for (int32_t n = 0; n < kFilePets; ++n) {
      fixtures::RideAdjustPet pet{kFirstFilePicture + n, n % 3 ? "" : "sit", "", {}};
      for (int32_t sex = 1; sex <= 4; ++sex) {
        fixtures::RideAdjustBody b;
        b.Sex = sex;
        b.StandX.fill(n % 7);
        pet.Bodies.push_back(b);
      }
      pets.push_back(pet);
    }
    auto* r = new Pv_TRidePet();
    r->LoadAdjustText(fixtures::MakeRideAdjustFile(fixtures::RideAdjustLines(pets)));
    return r;
  }();
  return *ride;
}

void Lookups(benchmark::State& state, const std::vector<int32_t>& pictures) {
  const Pv_TRidePet& ride = Offsets();
  int64_t sum = 0;
  size_t i = 0;
  for (auto _ : state) {
    const int32_t p = pictures[i++ % pictures.size()];
    const int32_t set = 18 + int32_t(i % 8);
    const Pv_TRidePet::TPoint s = ride.StandOffset(int32_t(1 + i % 4), set, p);
    const Pv_TRidePet::TPoint m = ride.MoveOffset(int32_t(1 + i % 4), set, p);
    sum += s.X + s.Y + m.X + m.Y + ride.FixedOnFirstFrame(p);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["lookups/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RideOffsetsBuiltIn(benchmark::State& state) {
  Lookups(state, {1000, 1022, 1185, 2000, 2071, 2136, 2346, 1043, 1562, 2290});
}
BENCHMARK(BM_RideOffsetsBuiltIn);

void BM_RideOffsetsFileEntries(benchmark::State& state) {
  std::vector<int32_t> pictures;
  for (int32_t n = 0; n < kFilePets; n += 7)
    pictures.push_back(kFirstFilePicture + n);
  Lookups(state, pictures);
}
BENCHMARK(BM_RideOffsetsFileEntries);

// The first entry 1..high whose picture matches, found by walking the table.
void BM_RideOffsetsFileScan(benchmark::State& state) {
  const auto& table = Offsets().AdjustTable();
  int64_t sum = 0;
  int32_t n = 0;
  for (auto _ : state) {
    const int32_t p = kFirstFilePicture + (n++ * 7) % kFilePets;
    for (size_t j = 1; j < table.size(); ++j)
      if (table[j].Picture == p) {
        sum += table[j].StandX[0][3] + table[j].Pose;
        break;
      }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["lookups/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RideOffsetsFileScan);

}  // namespace

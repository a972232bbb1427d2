// The GM centre's online list under a full server: 199/10 with 5,000 players
// rebuilds it, then 1,000 players leave one by one (199/13), each a scan of
// the list and a removal from its middle.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"

namespace {

constexpr uint32_t kPlayers = 5'000;
constexpr uint32_t kLeaving = 1'000;

// Payloads from the minor on, as the dispatcher hands them over.
std::string OnlineList() {
  fixtures::BodyWriter w(199, 10);
  w.u32(kPlayers);
  for (uint32_t i = 0; i < kPlayers; ++i)
    w.pstr("Player" + std::to_string(i)).u32(100'000 + i).u16(uint16_t(i % 300));
  return w.take().substr(1);
}

std::vector<std::string> Leaves() {
  std::vector<std::string> out;
  // Every fifth player, from the middle of the list outwards.
  for (uint32_t i = 0; i < kLeaving; ++i)
    out.push_back(
        fixtures::BodyWriter(199, 13).u32(100'000 + (i * 5 + 2'500) % kPlayers).take().substr(1));
  return out;
}

void BM_OnlineListThenLeaves(benchmark::State& state) {
  const std::string list = OnlineList();
  const std::vector<std::string> leaves = Leaves();
  TGmManage gm;
  TGmForm console;
  GmForm = &console;
  for (auto _ : state) {
    gm.RevOnlineList(list);
    for (const std::string& leave : leaves)
      gm.RevOnlineLeave(leave);
    benchmark::DoNotOptimize(console.StringGrid3.size());
  }
  GmForm = nullptr;
}
BENCHMARK(BM_OnlineListThenLeaves)->Unit(benchmark::kMillisecond);

void BM_OnlineList(benchmark::State& state) {
  const std::string list = OnlineList();
  TGmManage gm;
  TGmForm console;
  GmForm = &console;
  for (auto _ : state) {
    gm.RevOnlineList(list);
    benchmark::DoNotOptimize(console.StringGrid3.size());
  }
  GmForm = nullptr;
}
BENCHMARK(BM_OnlineList)->Unit(benchmark::kMillisecond);

}  // namespace

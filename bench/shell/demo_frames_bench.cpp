// The frame of each heavy screen as its demo plays it: the program itself,
// headless, against its built-in demo server, led by an input script from
// the server list into the world and onto the screen (the same clicks a
// person makes; docs/demos.md). Each row runs the program twice, to frame
// kShort and to frame kLong with the screen open all the while between,
// and takes the difference: processor time and instructions per frame of
// the screen warm, without the start and the road into the world. Under
// callgrind the program runs under callgrind too and reports its count;
// where GNU time is installed the longer run's peak memory is the
// program's alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "bench/shell/client_runs.h"
#include "bench/support/instructions.h"
#include "fixtures/fixture_writers.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's smoke run only proves that each road still plays.
constexpr int kShort = 420;
constexpr int kLong = 430;
#else
constexpr int kShort = 500;
constexpr int kLong = 700;
#endif

// From the server list into the world as Ann (frames after loading).
constexpr const char* kIntoTheWorld =
    "60 click 203 152\n"
    "75 dblclick 480 160\n"
    "140 click 402 189\n"
    "142 text Xy11234\n"
    "145 click 402 224\n"
    "147 text pw\n"
    "150 click 331 306\n"
    "220 click 235 470\n";

struct Run {
  double CpuMs = 0;
  double PeakMb = 0;
  double Instructions = 0;
};

double FileNumber(const std::string& file, const std::regex& pattern) {
  std::ifstream in(file);
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, m, pattern)) return std::stod(m[1].str());
  return 0;
}

bool RunDemo(const std::string& demo, const std::string& script, int frames,
             const std::string& records, Run& run) {
  const bool counted = benchsupport::UnderValgrind();
  const bool timed = !counted && access("/usr/bin/time", X_OK) == 0;
  const std::string countFile = records + "/demo.callgrind";
  const std::string peakFile = records + "/demo.peak";
  std::vector<std::string> args = {clientruns::PlacedProgram(),
                                   "--headless",
                                   "--agree",
                                   "--" + demo,
                                   "--input",
                                   script,
                                   "--frames",
                                   std::to_string(frames)};
  if (counted)
    args.insert(args.begin(),
                {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + countFile});
  if (timed) args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile});
  int status = 0;
  rusage usage{};
  if (!clientruns::Spawn(std::move(args), usage, status)) return false;
  run.CpuMs = clientruns::Milliseconds(usage.ru_utime) + clientruns::Milliseconds(usage.ru_stime);
  run.PeakMb =
      (timed ? FileNumber(peakFile, std::regex("([0-9]+)")) : double(usage.ru_maxrss)) / 1024.0;
  if (counted) run.Instructions = FileNumber(countFile, std::regex("summary: ([0-9]+)"));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The goals of every screen: 3.5M instructions and 0.5 ms of one core a
// frame, 100 MB at most.
void DemoFrame(benchmark::State& state, const std::string& demo, const std::string& steps) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static fixtures::TempDir records;
  const std::string script = records.Path() + "/" + demo + ".input";
  std::ofstream(script) << kIntoTheWorld << steps;
  if (clientruns::PlacedProgram().empty()) {
    state.SkipWithError("the program could not be placed");
    return;
  }
  Run first, second;
  double cpu = 0, instructions = 0, peak = 0;
  for (auto _ : state) {
    if (!RunDemo(demo, script, kShort, records.Path(), first) ||
        !RunDemo(demo, script, kLong, records.Path(), second)) {
      state.SkipWithError("the demo did not run");
      return;
    }
    cpu += (second.CpuMs - first.CpuMs) / (kLong - kShort);
    instructions += (second.Instructions - first.Instructions) / (kLong - kShort);
    peak = std::max({peak, first.PeakMb, second.PeakMb});
  }
  const double n = double(std::max<int64_t>(state.iterations(), 1));
  state.counters["frame_ms"] = cpu / n;
  if (benchsupport::UnderValgrind()) state.counters["instructions"] = instructions / n;
  state.counters["rss_mb"] = peak;
  state.counters["goal_frame_ms"] = 0.5;
  state.counters["goal_instructions"] = 3.5e6;
  state.counters["goal_rss_mb"] = 100;
}

// Ann's house with the fish tank open, its fish swimming.
void BM_Goal_DemoFishTank(benchmark::State& state) {
  DemoFrame(state, "demo-house-pastimes", "320 click 368 255\n");
}
BENCHMARK(BM_Goal_DemoFishTank)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Ann's city with the barracks chosen and its upgrade under way.
void BM_Goal_DemoCityBuilding(benchmark::State& state) {
  DemoFrame(state, "demo-city-build",
            "320 press 48 296 left\n323 release 48 296 left\n340 click 710 167\n"
            "360 click 362 366\n400 move 790 300\n");
}
BENCHMARK(BM_Goal_DemoCityBuilding)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The strategic map open on the world picture round Ann's city.
void BM_Goal_DemoStrategicMap(benchmark::State& state) {
  DemoFrame(state, "demo-city-war", "320 click 332 20\n");
}
BENCHMARK(BM_Goal_DemoStrategicMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The hit-mouse game in play: mice rising out of the seven holes.
void BM_Goal_DemoMiniGame(benchmark::State& state) {
  DemoFrame(state, "demo-minigame",
            "320 click 250 585\n322 text mice\n324 key 13\n400 click 362 540\n");
}
BENCHMARK(BM_Goal_DemoMiniGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The guild window open on its Info page (Ctrl+O).
void BM_Goal_DemoGuildWindow(benchmark::State& state) {
  DemoFrame(state, "demo-guild-window", "320 key 17 down\n321 key 79\n322 key 17 up\n");
}
BENCHMARK(BM_Goal_DemoGuildWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The guild war started on the meadow: the emblems over the name tags.
void BM_Goal_DemoCastleWar(benchmark::State& state) {
  DemoFrame(state, "demo-castle-war", "320 click 250 585\n322 text war\n324 key 13\n");
}
BENCHMARK(BM_Goal_DemoCastleWar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

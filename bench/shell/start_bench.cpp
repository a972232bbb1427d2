// The client's start from launch to the login screen's first frame, headless,
// as a whole process on an installation of 160,000 pictures (the sample
// installation plus four packs of 40,000 small pictures each, every one of
// them named by a preload list in an order that crosses the packs) and on
// the sample installation alone. Each iteration is a whole start, so a run
// is one start; medians come from --benchmark_repetitions. The goals are the
// process's processor time (cpu_ms, all its threads, user and system) and
// its peak resident memory (rss_mb, through GNU time where it is installed);
// the wall time is the row's time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/sample_install.h"
#include "bench/shell/client_runs.h"
#include "bench/support/instructions.h"
#include "fixtures/fixture_writers.h"

namespace {

constexpr int kPacks = 4;
constexpr int kPerPack = 40'000;

std::string PictureName(int pack, int n) {
  return "Syn" + std::to_string(pack) + "_" + std::to_string(n);
}

// Written once for every benchmark run of the binary, into a temporary
// folder, or into BENCH_START_FOLDER (kept, for profiling the client alone).
const std::string& LargeInstallation() {
  static fixtures::TempDir temp;
  static const std::string folder =
      std::getenv("BENCH_START_FOLDER") ? std::getenv("BENCH_START_FOLDER") : temp.Path();
  static const bool written = [] {
    const auto write = [](const std::string& relative, const fixtures::Bytes& bytes) {
      const std::filesystem::path path = std::filesystem::path(folder) / relative;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    WriteSampleInstallation(folder);
    static const char* const kPackNames[kPacks] = {"pic/images_a01.Bmg", "pic/images_a02.Bmg",
                                                   "pic/images_a03.Bmg", "pic/images_b01.Bmg"};
    for (int pack = 0; pack < kPacks; ++pack) {
      std::vector<fixtures::PackEntry> entries;
      entries.reserve(kPerPack);
      for (int n = 0; n < kPerPack; ++n) {
        const uint8_t shade = uint8_t(n * 7 + pack * 50);
        entries.push_back({PictureName(pack, n) + ".bmp",
                           fixtures::MakeBmp(fixtures::Picture(4, 4, {shade, 90, 60}))});
      }
      write(kPackNames[pack], fixtures::MakePackFirstFormat(entries));
    }
    std::vector<std::string> names;
    names.reserve(kPacks * kPerPack);
    // Round the packs: each next picture comes from another pack.
    for (int n = 0; n < kPerPack; ++n)
      for (int pack = 0; pack < kPacks; ++pack)
        names.push_back(PictureName(pack, (n * 7919) % kPerPack));
    // The sample's own preloaded picture stays in the list.
    names.push_back("Icon_Element_0_1");
    write("pic/item2.bls", fixtures::MakeListFile(names, "sample", "1"));
    return true;
  }();
  (void)written;
  return folder;
}

struct StartCost {
  double CpuMs = 0;
  double RssMb = 0;
};

// The peak memory GNU time wrote (kilobytes); 0 without it.
double TimedPeakKb(const std::string& file) {
  std::ifstream in(file);
  double kb = 0;
  return in >> kb ? kb : 0;
}

// Runs the client headless for its first frame; false when it failed. Under
// callgrind the client runs under callgrind too, writing its count to
// `countFile`. A child started from this process reports this process's
// peak memory as its own (it shares the address space until it starts the
// client), so where GNU time is installed it starts the client and tells
// the client's peak alone.
// An empty folder starts the program as scripts/run.sh does, on the sample
// installation beside it.
bool RunClient(const std::string& program, const std::string& folder, StartCost& cost,
               const std::string& countFile, const std::string& peakFile) {
  std::vector<std::string> args = {program, "--headless", "--agree", "--frames", "1"};
  if (!folder.empty()) args.insert(args.end(), {"--data-dir", folder});
  if (!countFile.empty())
    args.insert(args.begin(),
                {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + countFile});
  if (!peakFile.empty()) args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile});
  int status = 0;
  rusage usage{};
  if (!clientruns::Spawn(std::move(args), usage, status)) return false;
  cost.CpuMs += clientruns::Milliseconds(usage.ru_utime) + clientruns::Milliseconds(usage.ru_stime);
  const double peakKb = peakFile.empty() ? double(usage.ru_maxrss) : TimedPeakKb(peakFile);
  cost.RssMb = std::max(cost.RssMb, peakKb / 1024.0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The instruction count a callgrind record file states; 0 without one.
double CallgrindCount(const std::string& file) {
  std::ifstream in(file);
  const std::regex summary("summary: ([0-9]+)");
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, m, summary)) return std::stod(m[1].str());
  return 0;
}

void StartOn(benchmark::State& state, const std::string& folder,
             const std::string& program = CLIENT_BINARY, double goalCpuMs = 500,
             double goalRssMb = 100) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static fixtures::TempDir records;
  const std::string countFile =
      benchsupport::UnderValgrind() ? records.Path() + "/client.callgrind" : "";
  const std::string peakFile = access("/usr/bin/time", X_OK) == 0 && countFile.empty()
                                   ? records.Path() + "/client.peak"
                                   : "";
  StartCost cost;
  double counted = 0;
  benchsupport::InstructionCounter count(true);
  for (auto _ : state) {
    if (!RunClient(program, folder, cost, countFile, peakFile)) {
      state.SkipWithError("the client did not start");
      return;
    }
    if (!countFile.empty()) counted += CallgrindCount(countFile);
  }
  if (count.Hardware()) count.Report(state);
  if (!countFile.empty())
    state.counters["instructions"] =
        benchmark::Counter(counted, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cost.CpuMs, benchmark::Counter::kAvgIterations);
  state.counters["rss_mb"] = cost.RssMb;
  state.counters["goal_cpu_ms"] = goalCpuMs;
  state.counters["goal_rss_mb"] = goalRssMb;
}

// The goals: the start on 160,000 pictures within 0.3 s of processor time
// and 90 MB of memory.
void BM_Goal_Start160kPictures(benchmark::State& state) {
  StartOn(state, LargeInstallation(), CLIENT_BINARY, 300, 90);
}
BENCHMARK(BM_Goal_Start160kPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same on the sample installation.
void BM_Goal_StartSampleInstallation(benchmark::State& state) {
  static fixtures::TempDir dir;
  static const bool written = (WriteSampleInstallation(dir.Path()), true);
  (void)written;
  StartOn(state, dir.Path());
}
BENCHMARK(BM_Goal_StartSampleInstallation)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A start as scripts/run.sh makes it, beside the sample installation an
// earlier start of the same program wrote: within 0.3 s of processor time
// and 80 MB. The program is linked (or copied) into a folder of its own,
// where its first start, not measured, writes the sample.
void BM_Goal_StartBesideTheSample(benchmark::State& state) {
  const std::string& program = clientruns::PlacedProgram();
  if (program.empty()) {
    state.SkipWithError("the client did not write its sample");
    return;
  }
  StartOn(state, "", program, 300, 80);
}
BENCHMARK(BM_Goal_StartBesideTheSample)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

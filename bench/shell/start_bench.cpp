// The client's start from launch to the login screen's first frame, headless,
// timed as a whole process on an installation of 160,000 pictures: the
// sample installation plus four packs of 40,000 small pictures each, every
// one of them named by a preload list in an order that crosses the packs.
// Each iteration is a whole start, so a run is one start; medians come from
// --benchmark_repetitions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sample_install.h"
#include "fixtures/fixture_writers.h"

extern char** environ;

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

// Runs the client headless for its first frame; false when it failed.
bool RunClient(const std::string& folder) {
  std::vector<std::string> args = {CLIENT_BINARY, "--headless", "--agree", "--data-dir",
                                   folder,        "--frames",   "1"};
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, CLIENT_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartOn(benchmark::State& state, const std::string& folder) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    if (!RunClient(folder)) {
      state.SkipWithError("the client did not start");
      break;
    }
  }
}

// The goal: the start on 160,000 pictures within 0.5 s.
void BM_Goal_Start160kPictures(benchmark::State& state) {
  StartOn(state, LargeInstallation());
  state.counters["goal_ms"] = 500;
}
BENCHMARK(BM_Goal_Start160kPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same start on the sample installation, for comparison.
void BM_StartSampleInstallation(benchmark::State& state) {
  static fixtures::TempDir dir;
  static const bool written = (WriteSampleInstallation(dir.Path()), true);
  (void)written;
  StartOn(state, dir.Path());
}
BENCHMARK(BM_StartSampleInstallation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

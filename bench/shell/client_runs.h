#pragma once
// Starting the client program from a benchmark: its output dropped, its
// resource use and exit status taken when it ends.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fixtures/fixture_writers.h"

extern char** environ;

// The program the build made, which bench_shell names; a unit that includes
// this header alone names none.
#ifdef CLIENT_BINARY
#define CLIENT_BINARY_OF_BENCH CLIENT_BINARY
#else
#define CLIENT_BINARY_OF_BENCH ""
#endif

namespace clientruns {

inline double Milliseconds(const timeval& t) {
  return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

// Runs args[0] (looked up on the path) with the rest; false when it could
// not be started or waited for.
inline bool Spawn(std::vector<std::string> args, rusage& usage, int& status) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 && wait4(pid, &status, 0, &usage) == pid;
}

// The program linked (or copied) into a folder of its own, as a player
// unpacks it, its sample installation written beside it by a first start
// that is not measured; "" when that failed. Placed once for the process.
inline const std::string& PlacedProgram() {
  static fixtures::TempDir dir;
  static const std::string program = [] {
    namespace fs = std::filesystem;
    const fs::path own = fs::path(dir.Path()) / "client";
    std::error_code ec;
    fs::create_hard_link(CLIENT_BINARY_OF_BENCH, own, ec);
    if (ec) fs::copy_file(CLIENT_BINARY_OF_BENCH, own, ec);
    rusage usage{};
    int status = 0;
    if (ec || !Spawn({own.string(), "--headless", "--agree", "--frames", "1"}, usage, status) ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return std::string();
    return own.string();
  }();
  return program;
}

}  // namespace clientruns

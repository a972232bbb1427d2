/*
 * Starts other programs without waiting for them, finds this program's own file and keeps the
 * argument list for the whole process.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  // posix_spawnp wants writable char pointers, so the strings are copied. raw points into args,
  // which must not change until the call returns.
  std::vector<std::string> args = argv;
  std::vector<char*> raw;
  for (std::string& a : args)
    raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, raw[0], nullptr, nullptr, raw.data(), environ) != 0) return false;
  // Reap the program when it ends without holding up the caller.
  std::thread([pid] {
    // pid is captured by value because this thread outlives the call. Without the wait, the ended
    // child would stay a zombie.
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

std::string OwnExecutable() {
  std::error_code error;
  const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : own.string();
}

namespace {
std::vector<std::string>& KeptProgramArguments() {
  // Built on first use, so it is ready even for a caller running during static initialization.
  static std::vector<std::string> args;
  return args;
}
}  // namespace

void SetProgramArguments(std::vector<std::string> args) {
  KeptProgramArguments() = std::move(args);
}

const std::vector<std::string>& ProgramArguments() {
  return KeptProgramArguments();
}

}  // namespace platform

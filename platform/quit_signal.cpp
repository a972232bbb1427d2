#include "platform/quit_signal.h"

#include <dirent.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

volatile std::sig_atomic_t g_quit = 0;
// A self-pipe, so a wait wakes at once instead of polling the flag.
int g_pipe[2] = {-1, -1};

void OnQuitSignal(int) {
  g_quit = 1;
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
  }
}

std::atomic<int> g_nativeModals{0};
std::atomic<void (*)()> g_blockedTearDown{nullptr};
// The children that lived before the first native box opened; a box that
// forks its own window process (SDL's X11 box does) adds one.
std::mutex g_childrenLock;
std::vector<pid_t> g_childrenBefore;

// The process's children, from the parent field of /proc/<pid>/stat.
std::vector<pid_t> ChildProcesses() {
  std::vector<pid_t> children;
  const pid_t self = getpid();
  DIR* proc = opendir("/proc");
  if (!proc) return children;
  while (const dirent* entry = readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    std::ifstream stat("/proc/" + name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2) continue;
    if (parent == long(self)) children.push_back(pid_t(std::stol(name)));
  }
  closedir(proc);
  return children;
}

// Kills and reaps the children a native box started. The box's process
// shares our signal handlers, so only SIGKILL ends it.
void EndBoxProcesses() {
  std::vector<pid_t> before;
  {
    const std::lock_guard<std::mutex> lock(g_childrenLock);
    before = g_childrenBefore;
  }
  EndChildrenStartedSince(before);
}

void WatchNativeModals() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (g_quit == 0 || g_nativeModals.load() == 0) continue;
    if (void (*tearDown)() = g_blockedTearDown.load()) tearDown();
    EndBoxProcesses();
    std::fprintf(stderr, "ended by a signal\n");
    std::_Exit(0);
  }
}

}  // namespace

void SetBlockedQuitTearDown(void (*tearDown)()) {
  g_blockedTearDown = tearDown;
}

std::vector<pid_t> ChildrenNow() {
  return ChildProcesses();
}

void EndChildrenStartedSince(const std::vector<pid_t>& before) {
  for (const pid_t child : ChildProcesses()) {
    if (std::find(before.begin(), before.end(), child) != before.end()) continue;
    kill(child, SIGKILL);
    // The box's caller may reap it first; then there is nothing to wait for.
    waitpid(child, nullptr, 0);
  }
}

NativeModalScope::NativeModalScope() {
  static std::once_flag started;
  std::call_once(started, [] { std::thread(WatchNativeModals).detach(); });
  if (g_nativeModals.load() == 0) {
    const std::lock_guard<std::mutex> lock(g_childrenLock);
    g_childrenBefore = ChildProcesses();
  }
  ++g_nativeModals;
}

NativeModalScope::~NativeModalScope() {
  --g_nativeModals;
}

void InstallQuitSignals() {
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool QuitRequested() {
  return g_quit != 0;
}

bool WaitForQuit(int Ms) {
  if (g_quit != 0) return true;
  if (g_pipe[0] >= 0) {
    pollfd p{g_pipe[0], POLLIN, 0};
    poll(&p, 1, Ms);
  } else {
    usleep(useconds_t(Ms) * 1000);
  }
  return g_quit != 0;
}

void ClearQuitRequest() {
  g_quit = 0;
  if (g_pipe[0] < 0) return;
  char buffer[64];
  while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace platform

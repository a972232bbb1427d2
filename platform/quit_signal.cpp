#include "platform/quit_signal.h"

#include <poll.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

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

void WatchNativeModals() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (g_quit == 0 || g_nativeModals.load() == 0) continue;
    if (void (*tearDown)() = g_blockedTearDown.load()) tearDown();
    std::fprintf(stderr, "ended by a signal\n");
    std::_Exit(0);
  }
}

}  // namespace

void SetBlockedQuitTearDown(void (*tearDown)()) {
  g_blockedTearDown = tearDown;
}

NativeModalScope::NativeModalScope() {
  static std::once_flag started;
  std::call_once(started, [] { std::thread(WatchNativeModals).detach(); });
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

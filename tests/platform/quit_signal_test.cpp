// The quit signals: the flag and its wait, and the way out while a native
// box blocks the main thread.
#include "platform/quit_signal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <thread>

namespace {

int g_tearDownPipe = -1;  // the child's tear-down writes one byte here

TEST(QuitSignal, SignalSetsTheFlagAndWakesAWait) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    platform::InstallQuitSignals();
    platform::ClearQuitRequest();
    EXPECT_FALSE(platform::WaitForQuit(1));
    std::thread sender([sig] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      kill(getpid(), sig);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(platform::WaitForQuit(10'000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    sender.join();
    EXPECT_TRUE(platform::QuitRequested());
    platform::ClearQuitRequest();
    EXPECT_FALSE(platform::QuitRequested());
  }
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

// The program (a child here) has a helper process from before the box and a
// box process that ignores SIGTERM, as SDL's forked X11 box does; the quit
// ends and reaps the box process only.
TEST(QuitSignal, NativeBoxOpenEndsTheProcessAndTheBoxProcessAfterTheTearDown) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    g_tearDownPipe = fds[1];
    const auto standIn = [] {
      const pid_t p = fork();
      if (p == 0) {
        signal(SIGTERM, SIG_IGN);
        for (;;)
          pause();
      }
      [[maybe_unused]] const ssize_t n = write(g_tearDownPipe, &p, sizeof p);
    };
    standIn();  // the helper
    platform::InstallQuitSignals();
    platform::SetBlockedQuitTearDown([] {
      const char byte = 't';
      [[maybe_unused]] const ssize_t n = write(g_tearDownPipe, &byte, 1);
    });
    const platform::NativeModalScope box;
    standIn();  // the box's own process
    kill(getpid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    _exit(3);
  }
  close(fds[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  pid_t helper = 0, boxProcess = 0;
  char byte = 0;
  EXPECT_EQ(read(fds[0], &helper, sizeof helper), ssize_t(sizeof helper));
  EXPECT_EQ(read(fds[0], &boxProcess, sizeof boxProcess), ssize_t(sizeof boxProcess));
  EXPECT_EQ(read(fds[0], &byte, 1), 1);
  EXPECT_EQ(byte, 't');
  close(fds[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The box process was reaped before the program ended: no such process.
  ASSERT_GT(boxProcess, 0);
  errno = 0;
  EXPECT_EQ(kill(boxProcess, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  if (kill(boxProcess, 0) == 0) kill(boxProcess, SIGKILL);
  // The helper lives on; the test ends it.
  ASSERT_GT(helper, 0);
  EXPECT_EQ(kill(helper, 0), 0);
  kill(helper, SIGKILL);
}

}  // namespace

// SIGTERM and SIGINT end the program cleanly: in its message loop and while
// a modal box waits for an answer, it exits 0 promptly with the tear-down
// done (the settings file written). While such a box waits, the program
// runs no other thread, as SDL shows the box from a forked copy of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/fixture_writers.h"

namespace {

namespace fs = std::filesystem;

struct Started {
  pid_t Pid = -1;
  fs::path Log;
};

// Starts the program headless in Folder with its output in Folder/log.txt.
Started Start(const fs::path& folder, const std::vector<std::string>& args, bool boxWaits) {
  Started run;
  run.Log = folder / "log.txt";
  run.Pid = fork();
  if (run.Pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(97);
    std::FILE* out = std::freopen(run.Log.c_str(), "w", stdout);
    if (!out || dup2(fileno(stdout), 2) < 0) _exit(98);
    if (boxWaits) setenv("CLIENT_HEADLESS_BOX_WAIT", "1", 1);
    std::vector<char*> argv{const_cast<char*>(CLIENT_PROGRAM)};
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(CLIENT_PROGRAM, argv.data());
    _exit(99);
  }
  return run;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The exit status, or -1 when the program has not ended within the limit
// (it is then killed).
int ExitWithin(pid_t pid, std::chrono::seconds limit) {
  int status = 0;
  const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(QuitSignal, EndsTheProgramCleanlyInTheLoopAndInAModalBox) {
  struct Case {
    const char* Name;
    int Signal;
    std::vector<std::string> Args;
    bool BoxWaits;
    const char* ReadyLine;  // printed once the program is where the signal should find it
  };
  const Case cases[] = {
      {"SIGTERM while the agreement box waits", SIGTERM, {"--headless"}, true, "message box:"},
      {"SIGINT while the agreement box waits", SIGINT, {"--headless"}, true, "message box:"},
      {"SIGTERM in the message loop",
       SIGTERM,
       {"--headless", "--agree", "--frames", "100000000"},
       false,
       "start-up: e18"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    fixtures::TempDir dir;
    const Started run = Start(dir.Path(), k.Args, k.BoxWaits);
    ASSERT_GT(run.Pid, 0);
    const bool ready = WaitFor([&] { return Read(run.Log).find(k.ReadyLine) != std::string::npos; },
                               std::chrono::seconds(60));
    EXPECT_TRUE(ready) << Read(run.Log);
    kill(run.Pid, k.Signal);
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(ExitWithin(run.Pid, std::chrono::seconds(20)), 0) << Read(run.Log);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10));
    EXPECT_TRUE(
        fs::exists(fs::path(CLIENT_PROGRAM).parent_path() / "sample-install" / "client.cfg"))
        << Read(run.Log);
    // The folder it was started from holds only the log the test made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    EXPECT_NE(Read(run.Log).find("ended by a signal"), std::string::npos) << Read(run.Log);
  }
}

// A thread holding a lock when SDL forks for its box (the demo server's,
// say) can hang the forked copy: no box shows and the program waits on it.
TEST(QuitSignal, NoOtherThreadRunsWhileTheAgreementBoxWaits) {
  fixtures::TempDir dir;
  const Started run = Start(dir.Path(), {"--headless"}, true);
  ASSERT_GT(run.Pid, 0);
  ASSERT_TRUE(WaitFor([&] { return Read(run.Log).find("message box:") != std::string::npos; },
                      std::chrono::seconds(60)))
      << Read(run.Log);
  const fs::path tasks = fs::path("/proc") / std::to_string(run.Pid) / "task";
  const auto threads = std::distance(fs::directory_iterator(tasks), fs::directory_iterator());
  EXPECT_EQ(threads, 1);
  EXPECT_EQ(Read(run.Log).find("demo server on"), std::string::npos) << Read(run.Log);
  kill(run.Pid, SIGTERM);
  EXPECT_EQ(ExitWithin(run.Pid, std::chrono::seconds(20)), 0) << Read(run.Log);
}

}  // namespace

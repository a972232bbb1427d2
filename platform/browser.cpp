#include "platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {
namespace {

class XdgOpen : public Browser {
 public:
  bool OpenLocalFile(const std::string& path) override {
    if (path.empty() || path.front() != '/') return false;
    std::vector<std::string> args = XdgOpenArguments(path);
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reap the opener when it ends without holding up the caller.
    std::thread([pid] {
      int status = 0;
      ::waitpid(pid, &status, 0);
    }).detach();
    return true;
  }
};

}  // namespace

std::vector<std::string> XdgOpenArguments(const std::string& path) {
  return {"xdg-open", path};
}

Browser& XdgOpenBrowser() {
  static XdgOpen browser;
  return browser;
}

bool RecordingBrowser::OpenLocalFile(const std::string& path) {
  Opened.push_back(path);
  return true;
}

}  // namespace platform

/*
 * Hands local pages and web addresses to xdg-open. Local files go straight to SpawnDetached, while
 * web pages pass through the replaceable runner.
 */
#include "platform/browser.h"

#include "platform/process.h"

namespace platform {
namespace {

class XdgOpen : public Browser {
 public:
  bool OpenLocalFile(const std::string& path) override {
    if (path.empty() || path.front() != '/') return false;
    return SpawnDetached(XdgOpenArguments(path));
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

ProgramRunner& ProgramStarter() {
  static ProgramRunner runner = SpawnProgram;
  return runner;
}

bool SpawnProgram(const std::vector<std::string>& Argv) {
  return platform::SpawnDetached(Argv);
}

bool OpenWebPage(const std::string& Url) {
  if (Url.rfind("https://", 0) != 0 || Url.size() <= 8) return false;
  const ProgramRunner& run = ProgramStarter();
  // Calling an empty std::function would throw; testing it first returns false instead.
  return run && run({"xdg-open", Url});
}

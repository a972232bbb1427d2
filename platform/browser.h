#pragma once
#include <functional>
#include <string>
#include <vector>

// Opening a local page in the user's web browser.
namespace platform {

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens an existing local file given by its absolute path; false when the
  // path is not absolute or the opener could not be started.
  virtual bool OpenLocalFile(const std::string& path) = 0;
};

// Starts "xdg-open" with the path as its one argument (an argument list,
// never a shell) and does not wait for the page.
Browser& XdgOpenBrowser();

// Records the paths it was asked to open, for tests and headless runs.
class RecordingBrowser : public Browser {
 public:
  bool OpenLocalFile(const std::string& path) override;
  std::vector<std::string> Opened;
};

// The argument list XdgOpenBrowser starts: {"xdg-open", path}.
std::vector<std::string> XdgOpenArguments(const std::string& path);

}  // namespace platform

// Starting other programs (the web browser, the intro movie player): always
// an argument list, never a shell, and never waited for.
using ProgramRunner = std::function<bool(const std::vector<std::string>& Argv)>;
// The runner in force; tests replace it to record the calls.
ProgramRunner& ProgramStarter();
// Starts Argv[0] (searched on PATH) with the rest as its arguments; false
// when it could not be started.
bool SpawnProgram(const std::vector<std::string>& Argv);
// Opens an https address in the user's browser through the runner; every
// other address is refused (false).
bool OpenWebPage(const std::string& Url);

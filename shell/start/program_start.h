#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/start/start_values.h"

class ProgramFiles;

namespace platform {
class AutostartStore;
class DebugLog;
class MessageBoxService;
class Settings;
class StartPrompt;
}  // namespace platform

// The services the start uses; each one left empty takes the program's own
// (the system autostart store, the message box in force, the installation
// folder, the client settings, a log echoed to stderr, the user's locale).
struct ProgramStartEnv {
  platform::AutostartStore* Autostart = nullptr;
  platform::MessageBoxService* Boxes = nullptr;
  ProgramFiles* Files = nullptr;
  const platform::Settings* Settings = nullptr;
  platform::DebugLog* Log = nullptr;
  std::optional<uint32_t> LocaleId;
};

struct ProgramStart {
  bool Continue = false;  // false: the agreement was refused; end the program
  StartOptions Options;   // the main window's start options
};

// Everything before the main window exists: the autostart scan, the
// agreement (with the self-update), the announcement, and the start options
// read the main window's way. params are the game's command-line parameters
// (without the program name and without the client's own "--" flags).
ProgramStart RunProgramStart(const std::vector<std::string>& params, platform::StartPrompt& prompt,
                             const ProgramStartEnv& env = {});

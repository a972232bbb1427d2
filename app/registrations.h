#pragma once

namespace shell {
class StartupTables;
}  // namespace shell

struct SubsystemOptions {
  bool Headless = false;  // no window: the null sound device
};

// The program's one list of what each subsystem registers with the shell.
// A subsystem that lands adds its line here.
void RegisterSubsystems(shell::StartupTables& tables, const SubsystemOptions& options = {});

#pragma once
#include <functional>

// Calls the frame and the main window's events make into subsystems that
// are not built yet. The program's wiring (app/) fills them; an empty hook
// does nothing.
namespace shell {

struct TShellLinks {
  std::function<void()> PauseWorldMusic;  // sound, on deactivation in the world
};

// The hooks in force.
TShellLinks& ShellLinks();
// Empties every hook (tests).
void ResetShellLinks();

}  // namespace shell

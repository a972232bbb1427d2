#pragma once
#include <functional>

// Calls the frame and the main window's events make into subsystems that
// are not built yet. The program's wiring (app/) fills them; an empty hook
// does nothing.
namespace shell {

struct TShellLinks {
  std::function<void()> PauseWorldMusic;  // sound, on deactivation in the world
  // Windows that keep drawn pictures (army, friend and alliance lists) draw
  // them again after the display's surfaces were lost.
  std::function<void()> RebuildCachedPictures;
};

// The hooks in force.
TShellLinks& ShellLinks();
// Empties every hook (tests).
void ResetShellLinks();

}  // namespace shell

#pragma once
#include <cstdint>
#include <functional>

// Calls the frame and the tear-down make into subsystems that are not built
// yet. Each owner fills its hook from the program's registration list; an
// empty hook does nothing.
namespace shell {

struct TShellLinks {
  std::function<void(int32_t X, int32_t Y)> StopAmbient;  // sound: (-1, -1) stops all
  std::function<void()> StopMusic;                        // sound
  std::function<void()> UpdateLoginMusic;                 // sound, on activation
  std::function<void()> PauseWorldMusic;                  // sound, on deactivation in the world
  std::function<void()> HideMiniMaps;                     // travel: the mini-map windows
  std::function<void()> TrimPictureCache;                 // data tables and rules
  std::function<void()> UpdateCursor;                     // graphics: the animated cursor
  // Windows that keep drawn pictures (army, friend and alliance lists) draw
  // them again after the display's surfaces were lost.
  std::function<void()> RebuildCachedPictures;
};

// The hooks in force.
TShellLinks& ShellLinks();
// Empties every hook (tests).
void ResetShellLinks();

}  // namespace shell

#pragma once
#include <cstdint>
#include <functional>

// What the main window's mouse and key handlers ask of subsystems that are
// not built yet. The program's wiring (app/) fills them. An empty hook does
// nothing; an empty question answers false or 0 unless another neutral
// answer is noted beside it. Where a call runs only under its owner's own
// state (its window visible, a pending mark of its own), the owner tests that
// inside its hook.
namespace shell {

struct TInputLinks {
  // --- Screens that take over the input ------------------------------------------
  std::function<bool()> MusicPaused;
  // A press consumed by an event left its mark; the clear runs once.
  std::function<bool()> TakeEventPressMark;

  // --- Chat ----------------------------------------------------------------------------
  // Where typed characters belong when no editor has the focus: the mail
  // memo, the chat bar's editor, the second input bar, then the notice
  // memo. Each moves the routers' focus itself.
  std::function<void()> FocusTypingTarget;

  // --- Local player states read here (empty: clear) ------------------------------------
  std::function<bool()> PlayerLocked;
  std::function<bool()> BusyState;       // one of the three busy states
  std::function<bool()> GatheringState;  // one of the three gathering states
  std::function<bool()> CharacterViewerVisible;
  std::function<bool()> DisplayCursorHidden;
  std::function<void()> ClearFollowTarget;

  // --- Actors and the map ---------------------------------------------------------------
  std::function<bool()> WalkGridLoaded;  // empty: true
  std::function<bool()> CastleWalkAllowed;

  // --- Housing, city and castle ---------------------------------------------------------

  // --- Mini-games and events ----------------------------------------------------------------

  // --- Battle ----------------------------------------------------------------------------------
};

// The hooks in force.
TInputLinks& InputLinks();
// Empties every hook (tests).
void ResetInputLinks();

}  // namespace shell

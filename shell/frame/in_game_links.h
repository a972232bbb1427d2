#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rect.h"

class TFq_GrBasic;

// What the in-game frame asks of subsystems that are not built yet. The
// program's wiring (app/) fills them. An empty hook does nothing; an empty
// question gets the neutral answer noted beside it.
// Where a call runs only under its owner's own state (a window being
// visible, a flag of its own), the owner tests that inside its hook.
namespace shell {

struct TInGameLinks {
  // --- Program and sound ------------------------------------------------------
  // The main window is the active window (empty: true).
  std::function<bool()> MainWindowActive;

  // --- Events, quests and cut-scenes ----------------------------------------------
  std::function<void()> DelayedSceneMusic;
  std::function<bool()> EventSceneShown;  // the event manager shows its scene (empty: false)
  std::function<void()> DrawEventIndicators;

  // --- Story dialogue box ---------------------------------------------------------
  std::function<bool()> StoryBoxHidden;          // empty: false
  std::function<bool()> StorySnapshotRequested;  // empty: false
  std::function<void()> ClearStorySnapshot;

  // --- Main interface ----------------------------------------------------------------

  // --- Local player ------------------------------------------------------------------
  std::function<void()> InteractionTick;  // runs only while a walk-and-interact order waits
  // One of the five states besides the mode that stop walking by the held
  // button (empty: false).
  std::function<bool()> WalkBlocked;
  std::function<uint8_t()> PlayerMode;  // empty: 0
  std::function<void()> FollowTick;
  std::function<void()> StandStillTick;
  std::function<void()> AutoPathTick;
  std::function<void()> QuarterHourTick;

  // --- Actors, effects and scene ------------------------------------------------------
  std::function<void()> DrawFloorHover;
  std::function<void()> DrawPlayerLight;
  std::function<void()> DrawCastleTexts;
  std::function<void()> DrawPlayerTexts;
};

// The hooks in force.
TInGameLinks& InGameLinks();
// Empties every hook (tests).
void ResetInGameLinks();

}  // namespace shell

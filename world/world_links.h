#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "gui/base/gui_types.h"

// Calls the scene makes into subsystems that are not built yet. Each owner
// fills its hook from the program's registration list; an empty hook does
// nothing and answers neutrally.
namespace world {

// A town marker of the timed-effect status window.
struct TStatusMarker {
  uint8_t Tag = 0;  // 21 the castle flag, 22 the city-stage marker
  int32_t X = 0;
  int32_t Y = 0;
  bool Visible = false;
};

// The castle editor's drag state.
struct TCastleDrag {
  bool Active = false;
  int32_t PrevX = 0;
  int32_t PrevY = 0;
  int32_t CurX = 0;
  int32_t CurY = 0;
};

struct TWorldLinks {
  // The building hot-key window, hidden while the view scrolls by key
  // (neutral: nothing).
  std::function<void()> HideBuildingHotKeys;
  // Status entries 18 down to 1 of the timed-effect window (neutral: none;
  // no marks are placed).
  std::function<std::vector<TStatusMarker*>()> StatusMarkers;
  // The event manager's city-stage byte (neutral: 0).
  std::function<uint8_t()> CityStage;
  // The castle editor's drag (neutral: none).
  std::function<TCastleDrag*()> CastleDrag;
  // True while the quiz event window exists and is shown: no ground is drawn
  // (neutral: false).
  std::function<bool()> ConundrumGameShown;
  // After the scene arrival (5/4): the event manager's title of the scene
  // the player stands in (neutral: nothing).
  std::function<void()> ShowSceneTitle;
  // After the scene arrival (5/4): automatic play resumes after a lost
  // connection, or stops roaming, on the first arrival of a login (neutral:
  // nothing).
  std::function<void()> AutoPlayArrival;
  // The castle editor's placement marks over the ground of a castle scene
  // (neutral: nothing).
  std::function<void()> CastleEditDrawPlacements;

  // The game-control state: in the world, the connection lost.
  std::function<bool()> InWorld;         // neutral: false
  std::function<bool()> ConnectionLost;  // neutral: false
  // The running mini-game, 1..45.
  std::function<uint8_t()> MiniGame;  // neutral: 0 (none)
  // The event manager's style of a house kind.
  std::function<uint8_t(uint32_t houseKind)> HouseStyle;  // neutral: 0
  // The playing cut-scene's camera shift.
  std::function<TPoint()> MovieCamera;  // neutral: (0, 0)
  // The owner of the house on view (the furniture manager's).
  std::function<uint32_t()> HouseOwnerId;  // neutral: 0
};

TWorldLinks& WorldLinks();
void ResetWorldLinks();

}  // namespace world

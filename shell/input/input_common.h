#pragma once
#include "platform/hook_calls.h"
// Small questions the main window's input handlers share (shell/input only).
#include <cstdint>
#include <functional>
#include <utility>

#include "actors/battle_view.h"
#include "data/map_rules.h"
#include "features/events/star_system.h"
#include "gui/base/gui_types.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/water_melon_game.h"
#include "minigames/sport_manage.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_scene_state.h"
#include "player/player_walk_state.h"
#include "shell/input/input_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

class TFq_HInputDevice;

namespace shell::input {

using links::Ask;
using links::Call;

inline bool InWorld() {
  return FCtrl && FCtrl->InWorld;
}

inline bool InBattle() {
  return LocalPlayer && LocalPlayerInBattle();
}

inline uint16_t PlayerMap() {
  return LocalPlayer ? LocalPlayerWalkState()->SceneNumber : 0;
}

// On a house map with the furnished house in edit state.
inline bool HouseEditState() {
  return LocalPlayer && IsHouseMap(PlayerMap()) && IsKind0156(LocalPlayerSceneState()->HouseKind);
}

// The battle field stands (it exists only during a battle).
inline bool FightFieldExists() {
  return FightFieldShown();
}

inline bool MiniGameRuns() {
  return SportManage && SportManage->GameType != 0;
}

// The star-sky screen, or the quiz window, holds the input in the world.
inline bool WorldInputHeld() {
  return InWorld() && (StarSkyActive() || QuizWindowShown());
}

// The common gate of the mouse, wheel and display-key handlers.
inline bool InputOpen(const TForm1& form) {
  return form.LoadingDone.load() != 0 && form.DeferredAction == 0;
}

// The focused control is an editor or a memo.
bool FocusIsTextBox();

// The router keys and characters go to: the detached chat window's when it
// takes them, else the main one (null when neither exists).
TFq_HInputDevice* KeyRouter();
TFq_HInputDevice* CharRouter();

// The cursor after a world press: the normal mode and cursor kind.
void ResetCursor(TForm1& form);

// The main popup of players and chat senders (the panels' window).
void OpenPlayerPopup(uint32_t id, int32_t x, int32_t y, uint8_t kind);
void ClosePlayerPopup();
bool PlayerPopupOpen();
// A press on one of its buttons (or the timed-effect icon) keeps it open.
bool PlayerPopupKept();
// World clicks and keyboard walking wait for the robot transformation.
bool RobotStyleSelecting();
void OpenWebShop();

// Ends the held-button walk and starts the click arrow at a map point,
// walking the player there.
void StartClickArrow(int32_t mapX, int32_t mapY);

}  // namespace shell::input

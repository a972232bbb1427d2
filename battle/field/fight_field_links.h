#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TFightHum;
class THuman;

// Services of owners above the battle field or not built yet; each answers
// neutrally while empty (noted beside it). Filled in app/links_battle.cpp.
struct TFightFieldLinks {
  // The event manager's music byte of the entry whose id is the selector
  // (1..100); neutral: 0 (none).
  std::function<uint8_t(uint8_t selector)> EventMusicByte;
  // The local player's battle-music byte takes that value; neutral:
  // nothing.
  std::function<void(uint8_t music)> SetBattleMusicByte;
  // The screen transition into the battle (kind 1 or 17) with its
  // one-shot after-transition handler; neutral: nothing.
  std::function<void(int32_t kind, std::function<void()> done)> StartTransition;
  // Removes the after-transition handler; neutral: nothing.
  std::function<void()> ClearTransitionHandler;
  // The battle manager's starting values and reward texts; neutral:
  // nothing.
  std::function<void()> RecordStartValues;
  std::function<void()> ShowBattleReward;
  // The scene music starts again after the battle; neutral: nothing.
  std::function<void()> RestartSceneMusic;
  // The skill picker shows the chosen skill of the fighter, and keeps the
  // kind of the prepared action for the player (category 1) or the pet
  // and partner (2, 3); neutral: nothing.
  std::function<void(uint16_t skillId, int32_t slot)> ShowChosenSkill;
  std::function<void(uint8_t category, uint8_t kind)> SetPickedActionKind;
  // Item use (item_use.cpp): the command bar's buttons are disabled while
  // the player picks a chosen item's target; neutral: nothing.
  std::function<void()> DisableCommandButtons;
  // The usability check of a skill for a character (the skills' rules);
  // neutral: 0, usable.
  std::function<uint8_t(const THuman& user, uint16_t& skillId, uint8_t energy, bool showMessage)>
      CanUseSkill;
  // The command bar's buttons are enabled again; neutral: nothing.
  std::function<void()> EnableCommandButtons;
  // The battle manager picks a move or a town target; neutral: false.
  std::function<bool()> PickingTarget;
  // The command bar's move button is enabled; neutral: false.
  std::function<bool()> MoveButtonEnabled;
  // What the battle frame's drawing asks and tells: the timed-effect status
  // window's grid switch (neutral: false), the command bar's layout byte
  // (above 1: its lower layout; neutral: 0), the main window's hanging
  // mode (neutral: false), the instance room timer while the local player
  // is in an instance room (neutral: nothing), the result window with the
  // hiding of the game windows behind it (neutral: nothing) and its first
  // and second values (neutral: nothing).
  std::function<bool()> GridShown;
  // The developer switch that hides the cell-kind overlay and the blank
  // grid; neutral: true (hidden).
  std::function<bool()> GridOverlayHidden;
  std::function<uint8_t()> CommandBarLayout;
  std::function<bool()> HangingMode;
  std::function<void()> DrawInstanceTimer;
  std::function<void(bool showing)> ShowResultScreen;
  std::function<void(int32_t which, uint16_t value)> ShowResultValue;
  // Placement and the frame's step (fighter_init_steps.cpp,
  // field_update_steps.cpp):
  // The line-up window hands its partners to the command bar, once per
  // battle by its own flag; neutral: nothing.
  std::function<void()> ApplyLineUp;
  // The win/lose condition window shows, when hidden, and starts its fade;
  // neutral: nothing.
  std::function<void()> ShowJudgeWindow;
  // The village name of an owner; neutral: "" (the unit keeps its name).
  std::function<std::string(uint32_t ownerId)> VillageName;
  // --- field_camera.cpp ---
  // The shell's camera-follow switch of a spectator; neutral: true (a
  // spectator's camera follows the fighters).
  std::function<bool()> SpectatorFollowsCamera;
  // --- skill_hit.cpp ---
  // The main window is zoomed in (its zoom steps are not 0); neutral: false.
  std::function<bool()> ScreenZoomed;
  // Searches and automatic choice (move_search.cpp, auto_choice.cpp):
  // the skill picker's saved shortcut at position 1..5 of a fighter by its
  // kind and id (neutral: 0, an empty position).
  std::function<uint16_t(uint8_t kind, uint32_t id, int32_t position)> SavedShortcut;
  // The battle manager's move request of the commanded fighter to the cell
  // (auto_battle.cpp); whether it went out. Neutral: false.
  std::function<bool(int32_t x, int32_t y)> RequestMove;
  // --- Fighter overlays (field_overlays.cpp) ---
  // The retreat flag of army unit entry 0..99 (fighter slot less one) on
  // the army retreat buttons; neutral: 0 (no unit retreats).
  std::function<uint8_t(int32_t entry)> SoldierRetreatFlag;
  // The name line's name before its cuts: the settings' display name while
  // their name switch is on, else the name the local player's name byte
  // picks from the game's name table; neutral: the local player's name.
  std::function<std::string()> NameLineName;
  // --- Battle result and field messages (field_messages.cpp) ---
  // The main window's idle clock starts over; neutral: nothing.
  std::function<void()> RefreshIdleClock;
  // The event manager's mission owner (the player the battle's mission
  // talks wait for): read (neutral: 0) and written (neutral: nothing).
  std::function<uint32_t()> MissionOwnerId;
  std::function<void(uint32_t id)> SetMissionOwnerId;
  // The battle talk was closed: the event manager tells the server when the
  // local player owns the mission; neutral: nothing.
  std::function<void()> BattleTalkClosed;
  // The developers' two battle pop-ups hide (a press on the field, the
  // field freed); neutral: nothing.
  std::function<void()> HideBattlePopups;
};

TFightFieldLinks& FightFieldLinks();
void ResetFightFieldLinks();

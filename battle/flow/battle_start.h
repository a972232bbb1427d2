#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the battle start, the joins and the leave of the battle scene ask of
// owners above the battle or not built yet. Each slot answers neutrally while
// empty (noted beside it); app/links_battle.cpp fills them. The transition
// itself goes through FightFieldLinks().StartTransition.
struct TBattleStartLinks {
  // --- The main window and the shell -----------------------------------------
  // The kind of the running scene transition, 0 none; neutral: 0.
  std::function<uint8_t()> TransitionKind;
  // Runs the switch once at the start of the next frame, outside every
  // object's own step; neutral: the switch runs at once.
  std::function<void(std::function<void()> run)> DeferSceneSwitch;
  // The shell's scene mode: 0 the map, 2 a battle, 3 leaving a watched
  // battle; neutral: nothing.
  std::function<void(uint8_t mode)> SetSceneMode;
  // World actors are neither stepped nor drawn while set; neutral: nothing.
  std::function<void(bool hidden)> SetWorldHidden;
  // The main window's view mode and view rectangle back to the whole
  // screen; neutral: nothing.
  std::function<void()> ResetMainView;
  // Before a battle opens: the star-sky introduction stops and the
  // always-visible windows show again, a running mini-game ends, the cursor
  // is reset and the hold-to-walk flag cleared; neutral: nothing.
  std::function<void()> ClearScreenForBattle;
  // The shell's battle-entry flag: name tags wait until the field shows;
  // neutral: nothing.
  std::function<void()> MarkBattleStarting;
  // --- Owners not built yet ---------------------------------------------------
  // The local player's entry light, unless an event picture stands in for
  // the map; neutral: nothing.
  std::function<void()> PlayEntryLight;
  // The skill window's pending skill choice is cancelled; neutral: nothing.
  std::function<void()> CancelSkillTarget;
  // The debug lists, the town tactic window and the battle line-up window
  // are hidden; neutral: nothing.
  std::function<void()> HideLeaveWindows;
  // The battle line-up window closes with the own player's leave; neutral:
  // nothing.
  std::function<void()> HideLineUp;
};

TBattleStartLinks& BattleStartLinks();
void ResetBattleStartLinks();

// The battle's large background pictures, as the scene set-up names them;
// the leave of the battle scene frees the third when it is not "0" and
// empties the list.
std::vector<std::string>& BattlePackNames();

// Local player's battle counter past this value: the next leave with a named
// large picture frees all large pictures.
inline constexpr int32_t kBattleCounterTidy = 30;

class TFightField;
// Opens the battle field, when none is open, with the command bar's buttons
// back at their places (its members empty with the new field); the open field
// otherwise.
TFightField* OpenBattleField(uint8_t musicSelector, uint8_t fixedView, uint8_t sideMode);

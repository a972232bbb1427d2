#pragma once
#include <cstdint>
#include <functional>

// What a fighter calls in code above the battle or not built yet. Each slot is
// filled in app/; an empty slot gives the neutral answer beside it.
struct TFightHumLinks {
  // --- Leaving the battle -----------------------------------------------------
  // The battle bar's team row of a player leaving. Neutral: nothing.
  std::function<void(uint32_t id)> RemoveTeamRow;
  // The shell's state byte. Neutral: nothing.
  std::function<void(uint8_t state)> SetShellState;
  // The event manager is running a battle wait: release it (counter 0,
  // resume). Neutral: nothing.
  std::function<void()> ReleaseEventBattleWait;
  // The mini-map frame forgets its selected fighter and hides with the army
  // order buttons. Neutral: nothing.
  std::function<void()> HideBattleMapFrames;
  // The battle manager's leave-transition kind. Neutral: 2.
  std::function<uint8_t()> LeaveTransitionKind;
  // The shell's transition flag. Neutral: nothing.
  std::function<void()> SetTransitionFlag;
  // Starts the main window's scene transition. Neutral: nothing.
  std::function<void(uint8_t kind)> StartTransition;
  // Sets the main window's deferred scene switch to the battle manager's
  // leave of the battle scene; it runs after the transition. Neutral:
  // nothing.
  std::function<void()> DeferLeaveBattleScene;
  // --- Drawing -----------------------------------------------------------
  // The battle skill picker is shown. Neutral: false.
  std::function<bool()> SkillPickerShown;
  // The battle manager's party-down flag is cleared. Neutral: nothing.
  std::function<void()> ClearPartyDown;
  // The army order buttons open for a unit's slot. Neutral: nothing.
  std::function<void(int32_t slot)> OpenArmyOrders;
  // The battle bar's command buttons. Neutral: nothing.
  std::function<void(bool enabled)> SetCommandButtonsEnabled;
  // --- Walking and arrival (walk_path.cpp) ---------------------------------
  // The battle flow's one-shot skip of the arrival's command step: true when
  // it was set (it is cleared). Neutral: false.
  std::function<bool()> TakeArrivalSkip;
  // The pending action goes out on a cell; true when it was sent. Neutral:
  // false.
  std::function<bool(int32_t x, int32_t y)> DoPlayerAction;
  // The chosen skill or item goes to the portrait under the mouse. Neutral:
  // nothing.
  std::function<void()> ClickTeamPortrait;
  // The command bar shows the fighter. Neutral: false.
  std::function<bool(int32_t slot)> BarShowsFighter;
  // The command bar's item button shows its second picture. Neutral: nothing.
  std::function<void()> ShowItemButtonUnusable;
  // The developers' check box that draws every fighter 15 pixels higher.
  // Neutral: false.
  std::function<bool()> FiguresRaised;
  // --- Head panel (head_panel.cpp) -----------------------------------------
  // The second map frame window is shown. Neutral: false.
  std::function<bool()> SecondMapFrameShown;
  // --- Action results (fight_results.cpp) ----------------------------------
  // The officer view notes a fighter felled by the local player's fighter.
  // Neutral: nothing.
  std::function<void(uint32_t id, bool shown)> ShowOfficer;
};

TFightHumLinks& FightHumLinks();

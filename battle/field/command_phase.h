#pragma once
#include <cstdint>
#include <functional>

// The windows the command phase drives, owned by the battle interface and
// the game windows above the field; each slot answers neutrally while empty
// (noted beside it). Filled in app/links_battle.cpp.
struct TCommandPhaseLinks {
  // The command bar shows this fighter (0: none); neutral: nothing.
  std::function<void(int32_t slot)> ShowBarFighter;
  // The fighter the command bar shows; neutral: 0.
  std::function<int32_t()> BarFighter;
  // The command bar is shown; neutral: false.
  std::function<bool()> BarShown;
  // The command bar drops its fighter and buttons; neutral: nothing.
  std::function<void()> ClearBar;
  // The fighter is in automatic mode on the command bar; neutral: 0.
  std::function<uint8_t(int32_t slot)> AutoModeOfFighter;
  // The win/lose condition window, when hidden, shows and fades in;
  // neutral: nothing.
  std::function<void()> ShowConditionWindow;
  // The army retreat buttons hide; neutral: nothing.
  std::function<void()> HideRetreatButtons;
  // The battle skill picker hides, and the skill window unless the player
  // battles automatically; neutral: nothing.
  std::function<void()> HideSkillWindows;
  // The partner skill list hides; neutral: nothing.
  std::function<void()> HidePartnerSkillList;
  // The local player was walking a route when the battle began; neutral:
  // false.
  std::function<bool()> WasRouteWalking;
};

TCommandPhaseLinks& CommandPhaseLinks();

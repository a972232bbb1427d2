#pragma once
#include <cstdint>
#include <functional>

// What the team window reaches in the windows of subsystems above it; every
// call goes through links::Call or links::Ask, so an empty slot gives the
// neutral answer noted beside it.
struct TTeamLinks {
  // --- The partner state pop-up beside a partner row -------------------------
  // Whether the pop-up exists and is shown. neutral: no pop-up
  std::function<bool(bool& shown)> PartnerStatusShown;
  // Opens it on pet slot and list position. neutral: nothing
  std::function<void(uint8_t slot, uint8_t position)> ShowPartnerStatus;
  // neutral: nothing
  std::function<void()> HidePartnerStatus;

  // --- The battle line-up window ---------------------------------------------------
  // The line-up marks the partner (by id) as one that must fight (1) or may
  // not (2). neutral: 0 (no mark)
  std::function<uint8_t(uint32_t partnerId)> LineUpMark;
  // The line-up window is open for this battle. neutral: false
  std::function<bool()> LineUpOpenForBattle;
  // Clears its selection, reloads the saved line-up and shows it.
  // neutral: nothing
  std::function<void()> OpenBattleLineUp;
  // The partner potential window hides when shown. neutral: nothing
  std::function<void()> HidePotentialWindow;

  // --- Partners away on other windows' errands -------------------------------------
  // The partner (by id) carries a delivery. neutral: false
  std::function<bool(uint32_t partnerId)> PartnerIsCourier;
  // The partner (by id) is sent out foraging. neutral: false
  std::function<bool(uint32_t partnerId)> PartnerIsForaging;
  // The crafting question of the working partner ("Crafting, do you want to
  // pause?"). neutral: nothing
  std::function<void()> AskPauseCrafting;
};

TTeamLinks& TeamLinks();

#pragma once
// What the guild pages reach above their floor; filled in app/. Neutral
// answers in the comments.

#include <cstdint>
#include <functional>
#include <string>

struct TGuildLinks {
  // A member row of the guild list was clicked: the contribution card shows
  // member Slot (1..100) of the member table. neutral: nothing
  std::function<void(int32_t Slot, const std::string& Name)> ShowContribution;
  // The cities the guild holds on the strategic map. neutral: 0
  std::function<int32_t(uint32_t GuildId)> CountGuildCities;
  // A mini-game runs (the guild window's Donate is refused). neutral: false
  std::function<bool()> MiniGameRunning;
  // The donation window is shown or hidden; with Found it first takes the
  // member's Contribution as the current one. neutral: nothing
  std::function<void(bool Found, int32_t Contribution)> ToggleDonation;
  // The guild weapon bank is shown or hidden. neutral: nothing
  std::function<void()> ToggleWeaponBank;
  // The player left the guild or lost its leadership: the donation window
  // (with Donation) and the weapon bank are hidden. neutral: nothing
  std::function<void(bool Donation)> HideGuildStoreWindows;
  // The alliance changed: the strategic map's alliance filter boxes follow
  // it. neutral: nothing
  std::function<void()> RefreshAllianceFilters;
};
TGuildLinks& GuildLinks();

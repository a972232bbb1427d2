#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the partner replies reach in subsystems that have not landed; each
// slot's neutral answer is noted.
struct TPartnerLinks {
  // The inn window rebuilds its lists when it is shown; neutral: nothing.
  std::function<void()> RefreshInnLists;
  // The status bar's partner portrait shows the current follower; neutral:
  // nothing.
  std::function<void()> ShowStatusBarPet;
  // The two auto-battle choice bytes and the actor click's pending flag are
  // cleared; neutral: nothing.
  std::function<void()> ClearFollowerChoice;
  // The battle fighter whose command is being chosen is the local player's
  // own figure; neutral: false.
  std::function<bool()> ActingFighterIsPlayer;
  // The cage window's two request bytes of 19/7; neutral: empty (nothing is
  // sent).
  std::function<std::string()> CageRequestText;
  // Reply 19/12 to the cage window, payload from the minor on; neutral:
  // nothing.
  std::function<void(std::string_view payload)> CageResult;
  // Replies 15/19 (the star list) and 15/20 (a star's introduction) to the
  // star sky, payload from the minor on; neutral: nothing.
  std::function<void(std::string_view payload)> StarList;
  std::function<void(std::string_view payload)> StarIntroduction;
};
TPartnerLinks& PartnerLinks();

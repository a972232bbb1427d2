#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

class TBasePlayer;

// What the party model reaches in windows and subsystems that have not
// landed; every call goes through links::Call or links::Ask, so an empty
// slot gives the neutral answer noted beside it.
struct TTeamLinks {
  // --- The team question boxes (payload from the minor on) ----------------------
  // 13/1: someone invites the local player or asks to join its team.
  // neutral: nothing (no box, no answer)
  std::function<void(std::string_view payload)> RevTeamAsk;
  // 13/9: an invitation. neutral: nothing (no box, no answer)
  std::function<void(std::string_view payload)> RevInvite;

  // --- Main interface ---------------------------------------------------------------
  // The team window drops its team controls. neutral: nothing
  std::function<void()> RevTeamState;
};

TTeamLinks& TeamLinks();

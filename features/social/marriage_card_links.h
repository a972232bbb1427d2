#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the lover card, the divorce dialog and the wedding windows need of
// subsystems above this folder. Each slot answers neutrally while empty.
struct TMarriageCardLinks {
  // The guild's member slots in order, (id, name), empty slots included;
  // neutral: none.
  std::function<std::vector<std::pair<uint32_t, std::string>>()> GuildMembers;
  // The id is a member of the local player's guild; neutral: false.
  std::function<bool(uint32_t id)> IsGuildMember;
};

TMarriageCardLinks& MarriageCardLinks();

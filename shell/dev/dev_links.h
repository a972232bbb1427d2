#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rect.h"

namespace shell {

// The local player's team as the team tree shows it.
struct TDevTeamInfo {
  uint32_t LeaderId = 0;
  uint8_t MemberCount = 0;
  // Members 1..3: the id and the second number of the member entry.
  std::array<std::pair<uint32_t, uint32_t>, 3> Members{};
  // The local player's followers: the name and the follower's flag.
  std::vector<std::pair<std::string, bool>> Followers;
};

// What the developer panel asks of owners that have not landed; every call
// goes through links::Call or links::Ask.
struct TDevLinks {
  // neutral: a team of none
  std::function<TDevTeamInfo()> TeamInfo;
  // --- The local player's figure (neutral: nothing) ----------------------------
  std::function<void(int32_t Look)> SetLookNumber;
  std::function<void(uint8_t Level)> SetFigureEffectLevel;  // 0..10
  std::function<void(uint8_t Value)> SetSecondStateValue;   // 0..10
  std::function<void()> ToggleTransparent;
  std::function<void()> ToggleUpsideDown;
  // --- Drawing values (neutral: nothing) ---------------------------------------
  std::function<void(int32_t X, int32_t Y)> SetFigureOffset;
  // The current figure of the battle field squashed by +1 or -1, while a
  // field exists.
  std::function<void(int32_t Delta)> ChangeSquash;
};

TDevLinks& DevLinks();

}  // namespace shell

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
};
TGuildLinks& GuildLinks();

#pragma once
#include <cstdint>
#include <functional>

// What the social window asks of subsystems above it; filled in app/.
struct TSocialFormLinks {
  // The player belongs to a guild (the guild model). neutral: false
  std::function<bool()> InGuild;
  // The local player's spouse id (the marriage state). neutral: 0
  std::function<uint32_t()> SpouseId;
};
TSocialFormLinks& SocialFormLinks();

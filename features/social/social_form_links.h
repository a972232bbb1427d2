#pragma once
#include <functional>

// What the social window asks of subsystems above it; filled in app/.
struct TSocialFormLinks {
  // The player belongs to a guild (the guild model). neutral: false
  std::function<bool()> InGuild;
};
TSocialFormLinks& SocialFormLinks();

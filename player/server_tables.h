#pragma once
#include <functional>

// What the server's progress writes reach above the player; an unset slot
// answers neutrally.
struct TServerTableLinks {
  // The house maid forgets where her talk stood; neutral: nothing.
  std::function<void()> ResetMaidTalk;
};
TServerTableLinks& ServerTableLinks();

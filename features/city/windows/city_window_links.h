#pragma once
// What the city windows reach above their floor; filled in app/. Neutral
// answers in the comments.

#include <functional>

struct TCityWindowLinks {
  // A mini-game runs (the summary bar stays hidden). neutral: false
  std::function<bool()> MiniGameRunning;
};
TCityWindowLinks& CityWindowLinks();

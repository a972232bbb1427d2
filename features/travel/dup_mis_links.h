#pragma once
#include <functional>
#include <string>

// What the instance windows ask of the subsystems above travel; filled in
// app/. Neutral answers in the comments.
struct TDupMisLinks {
  // A room note passes the word screening (true).
  std::function<bool(const std::string&)> IsTextClean;
};
TDupMisLinks& DupMisLinks();

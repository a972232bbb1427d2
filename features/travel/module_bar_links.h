#pragma once
#include <functional>

// What the developer module bar asks of the subsystems above travel; filled
// in app/. Neutral answers in the comments.
struct TModuleBarLinks {
  // Shows the alliance information window (nothing).
  std::function<void()> ShowAllianceInfo;
};
TModuleBarLinks& ModuleBarLinks();

#pragma once
#include <functional>

// What the map frame's shortcut buttons ask of the subsystems above travel;
// filled in app/. Neutral answers in the comments.
struct TMapFrameLinks {
  // A castle war is watched from the spectator seats (false).
  std::function<bool()> InCastleWar;
  // The bulletin window opens or closes (nothing).
  std::function<void()> ToggleBulletin;
};
TMapFrameLinks& MapFrameLinks();

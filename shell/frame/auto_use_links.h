#pragma once
#include <cstdint>
#include <functional>

class THuman;
class TFq_GrBasic;

// What the frame's automatic use, the display resize and the shortcut keys
// ask of subsystems that are not built yet (the drops, the auto-play
// windows, the mini map, the social window, the quest log). The program's
// wiring (app/) fills them. An empty
// hook does nothing; an empty question answers "nothing to use": 0, false or
// none, unless noted beside it.
namespace shell {

// The partner of the fight line-up: its figure and its order byte (its
// target number).
struct TAutoUsePartner {
  THuman* Figure = nullptr;
  uint8_t Order = 0;
};

struct TAutoUseLinks {
  // The partner of the fight line-up; empty: none.
  std::function<TAutoUsePartner()> CurrentPartner;

  // --- Shortcut keys (the rows of the key table are shell/frame/display_helpers.h)
  // The social window exists and takes the key (true).
  std::function<bool(uint16_t& key, uint8_t shift)> SocialWindowTakesKey;
};

// The hooks in force.
TAutoUseLinks& AutoUseLinks();
// Empties every hook (tests).
void ResetAutoUseLinks();

}  // namespace shell

#pragma once
#include <cstdint>

namespace registration {
class StepRegistry;
}

// Minimal layer of the points shop: only what the points balance reply and
// world entry read and clear; to be replaced by the points shop window.
class TEightTwelveForm {
 public:
  bool Visible = false;
  int32_t Points = 0;
  // A points change is expected: the next balance seen while the window is
  // hidden goes to the chat log only.
  bool PointsChangePending = false;
};

extern TEightTwelveForm* EightTwelveForm;

// World entry clears the expected change.
void RegisterPointsShopEntry(registration::StepRegistry& Entry);

#pragma once
#include <cstdint>
#include <string>

// Minimal layer of the house layout tool window: the right-click box of a
// placed piece offers its two operations on the piece the manager selected
// (CurrentObject). Replaced by the layout editor, which validates and sends
// the turn and the gather.
class TGY_FurAdjust {
 public:
  // Calls made from the right-click box, counted for the tests until the
  // operations are built.
  int32_t RotateCalls = 0;
  int32_t GatherCalls = 0;
  void Rotate() { ++RotateCalls; }
  void Gather() { ++GatherCalls; }
};
// The one tool window; the box works while it is hidden.
TGY_FurAdjust& FurAdjust();

// The right-click text of a piece: "Selected #R#B" and the item name cut to
// 32 bytes, then "/#R/#B, " and " to..".
std::string FurnitureMenuText(const std::string& ItemName);

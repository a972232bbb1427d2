#pragma once
#include <cstdint>

// The fast-move option of the command-button settings. The battle walking
// reads the applied value (steps of 15 pixels instead of 10); the settings
// window ticks its own copy and applies it on OK, and the field parks the
// applied value in the ticked one while it forces one fast walk.
struct TFastMoveOption {
  uint8_t Applied = 0;  // 0 or 1; saved in the layout file
  uint8_t Ticked = 0;
};
TFastMoveOption& FastMove();

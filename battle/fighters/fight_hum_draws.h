#pragma once
#include <cstdint>

// What a new fighter draws from the game's random numbers, in the order it
// draws them. A field that makes its fighters when they are first reached
// draws them for every slot when it opens, as making them all then would.
struct TFightHumDraws {
  uint8_t FrameIndex = 0;
  int32_t BlinkInterval = 6000;
};

// Checks the slot as the fighter's constructor does (ERangeError above 255
// or below 0), then draws.
TFightHumDraws DrawFightHum(int32_t slot);

#pragma once
#include <cstdint>
#include <functional>

// What five in a row reaches in the main window above it; an unset slot
// answers neutrally.
struct TGobangLinks {
  // The wave volume level of the main window's mixer; neutral: nothing.
  std::function<void(int32_t level)> SetSystemVolume;
};

TGobangLinks& GobangLinks();

#pragma once
#include <functional>

// What the strategic map asks of the folders above the city: whether a
// mini-game holds the screen (the map then closes).
struct TStrategicMapLinks {
  std::function<bool()> MiniGameRunning;  // empty: false
};

TStrategicMapLinks& StrategicMapLinks();

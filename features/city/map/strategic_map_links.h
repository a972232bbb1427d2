#pragma once
#include <functional>
#include <string>

// What the strategic map asks of the folders above the city: whether a
// mini-game holds the screen (the map then closes).
struct TStrategicMapLinks {
  std::function<bool()> MiniGameRunning;  // empty: false
  // The house mail window's addressee, for the mail to a city's owner.
  std::function<void(const std::string& Name)> SetHouseMailRecipient;  // empty: nothing
};

TStrategicMapLinks& StrategicMapLinks();

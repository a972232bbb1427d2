#pragma once
#include <array>
#include <cstdint>

// The event manager. For now only the bytes the scene map reads; the event
// scripts grow it.
class TEventManage {
 public:
  // The home's look by house kind 0..7: 1, 2 and 3 choose the ground picture
  // of the home map.
  std::array<uint8_t, 8> HouseStyle{};
  // The city's stage, 1..3: chooses the city map's ground picture.
  uint8_t CityStage = 0;
};

// Made by the shell at start-up; none before.
extern TEventManage* EventManage;

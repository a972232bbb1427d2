#pragma once
#include <cstdint>
#include <string>

// The sign over an open stall: a clickable map object that opens the buyer
// window. Only what the player-type actor keeps of it until the stall layer
// lands: its name, owner and place.
class TVenderItem {
 public:
  virtual ~TVenderItem() = default;

  std::string Name;
  uint32_t OwnerId = 0;
  int32_t X = 0;
  int32_t Y = 0;

  void Setup(const std::string& name, uint32_t ownerId) {
    Name = name;
    OwnerId = ownerId;
  }
  void SetPosition(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }
};

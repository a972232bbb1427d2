#pragma once
#include <cstdint>

// The mini-game frame. For now only the running game.
class TSportManage {
 public:
  uint8_t GameType = 0;  // the running mini-game, 1..45; 0 none
};

extern TSportManage* SportManage;

#pragma once
#include <cstdint>

// The game-control object. For now only the flags the frame and the start-up
// read; the world entry and the return to the server list grow it.
class TFCtrl {
 public:
  uint8_t LoggedIn = 0;
  uint8_t InWorld = 0;
  uint8_t ConnectionLost = 0;
  uint8_t ServerSwitching = 0;  // reloading after a move between servers
  uint8_t DispatchPause = 0;
  uint8_t ViewMode = 0;
};

extern TFCtrl* FCtrl;

#pragma once
#include <cstdint>

// The map of the current scene. For now only its size and view origin.
class TMap {
 public:
  int32_t Width = 0;  // pixels
  int32_t Height = 0;
  int32_t ViewX = 0;  // the map point at the screen's top-left corner
  int32_t ViewY = 0;
};

// Made by the shell at start-up.
extern TMap* SceneMap;

#pragma once
#include <cstdint>

// The login screens' background: the large picture "LogPic1" at the top left
// and the game's logo at the top right.
class TGround {
 public:
  // Reads the background picture when it is there; a missing or unreadable
  // file leaves the screen to draw without it.
  TGround();
  void Draw();

  // Picture index of "Icon_LoginLogo_1", -1 until found.
  int32_t LogoIndex = -1;

 private:
  void ResolveGround();

  // Index of the background picture, -1 while there is none.
  int32_t GroundIndex = -1;
  bool GroundTried = false;
  uint64_t GroundGeneration = 0;  // platform::DirectoryCacheGeneration() when tried
};

extern TGround* Ground;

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
};

extern TGround* Ground;

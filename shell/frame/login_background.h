#pragma once

// The login screens' background. It draws nothing until the login
// background and its pictures land.
class TGround {
 public:
  void Draw() {}
};

extern TGround* Ground;

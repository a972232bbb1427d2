#pragma once

namespace platform {
class Display;
}

// The detachable chat window.
class TForm6 {
 public:
  platform::Display* DXDraw2 = nullptr;  // its own display
};

extern TForm6* Form6;

#pragma once

namespace platform {
class Display;
}

// The detachable chat window.
class TForm6 {
 public:
  platform::Display* DXDraw2 = nullptr;  // its own display
  bool Visible = false;
  bool Active = false;  // it has the keyboard focus

  void Show();
  void Hide();
};

extern TForm6* Form6;

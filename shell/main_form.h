#pragma once
#include <cstdint>

#include "platform/debug_log.h"

namespace platform {
class Display;
}

// Memory modes chosen at start.
enum : uint8_t { FullMemory = 0, HalfMemory = 1, ShortMemory = 2 };

// The main window: its display, developer-panel controls and flags.
class TForm1 {
 public:
  platform::Display* DXDraw1 = nullptr;  // the main display
  platform::DebugLog Memo1;              // developer log box
  bool ChkUseSoft = true;                // draw pictures in software (the normal mode)
  bool ChkNoDrawJma = false;
  uint8_t MemoryMode = FullMemory;
  bool HoldFlag = false;
  bool TransitionRunning = false;

  // Copies the frame buffer into the display's back surface (converting to its
  // depth) and, with ClearAfter, clears the frame buffer. The caller flips.
  void PresentBuffer(bool ClearAfter);
};

extern TForm1* Form1;

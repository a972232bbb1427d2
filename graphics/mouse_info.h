#pragma once
#include <cstdint>

// The mouse state of a screen and the cursor kinds it shows: a normal kind
// and a hover kind for the control under the mouse. Showing the cursor
// itself comes with the cursor animation; this keeps what was asked.
class TMouseInfo {
 public:
  int32_t x = 0;
  int32_t y = 0;
  bool Pressed = false;
  double PressTime = 0;
  uint8_t Shift = 0;
  bool UseCursor = true;

  int8_t CursorKind = 0;       // 0 normal, 7 battle target
  int8_t HoverCursorKind = 0;  // the kind over a control
  bool HoverShown = false;     // the hover kind is the one shown

  // Sets the normal kind (unless Kind is -1) and shows the normal cursor.
  void SetCursorKind(int8_t Kind);
  // Sets the hover kind (unless Kind is -1) and shows it.
  void SetHoverCursorKind(int8_t Kind);
  // The kind on screen now.
  int8_t ShownKind() const { return HoverShown ? HoverCursorKind : CursorKind; }
};

// The main window's and the detachable chat window's.
extern TMouseInfo* MouseInfo;
extern TMouseInfo* MouseInfo2;

namespace registration {
class StartupRegistry;
}
// The rows that create and free MouseInfo and MouseInfo2.
void RegisterStartup_MouseInfo(registration::StartupRegistry& tables);

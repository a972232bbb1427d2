#pragma once
#include <cstdint>

#include "graphics/mouse_info.h"  // MouseMode

// The main window's mouse timing: the press on the world in progress, when
// it happened (restamped by each accepted Elapsed) and the last shift state.
class TfMouse {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Held = 0;
  double LastTime = 0;  // date-time
  uint8_t Shift = 0;
  int32_t PressX = 0;  // the last right press in battle
  int32_t PressY = 0;

  // True when a press is held (or the held walk runs) and more than Ms
  // milliseconds have passed since LastTime, which then becomes now.
  bool Elapsed(uint32_t Ms);
};

extern TfMouse* fMouse;

// The click arrow on the map, and the arrow on a battle cell.
extern uint8_t ArrowActive;
extern uint8_t ArrowFrame;  // 1..4
extern int32_t ArrowX;
extern int32_t ArrowY;
extern int32_t ArrowPicture;
extern uint32_t ArrowTick;
extern uint8_t BattleArrowActive;

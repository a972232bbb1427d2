#pragma once
#include <cstdint>

#include "battle/rules/battle_grid.h"

// Where the battle field is looked at from: the camera, its scrolling and
// dragging, the shake and the follow rules (field_camera.cpp, draw_list.cpp).
struct TFieldView {
  uint8_t FixedView = 0;
  uint8_t SideMode = 0;
  int32_t ShakeOffsetX = 0;
  int32_t ShakeOffsetY = 0;
  uint8_t ShakeActive = 0;
  int32_t CameraX = 0;
  int32_t CameraY = 0;
  uint8_t ScrollDirection = 0;
  int32_t DragOriginX = 0;
  int32_t DragOriginY = 0;
  TBattleCell HoverCell{};
  uint8_t SideWalkFlag = 0;
  int32_t LastFollowed = 0;
  uint8_t DelayedRecentre = 0;
  double DelayedRecentreTime = 0;
  // --- Battle notices (battle/flow/battle_notices.cpp) ------------------------
  // The camera went once to a changed NPC fighter, and when.
  uint8_t FocusDone = 0;
  double FocusTime = 0;

  // --- Camera scrolling and field input (field_camera.cpp) ---------------------------
  struct TScrollBounds {
    int32_t MaxX = 0;
    int32_t MaxY = 0;
    int32_t MinX = 0;
    int32_t MinY = 0;
  };
  // The camera was forced onto the own character at its first move.
  uint8_t OwnMoveScrolled = 0;
};

// The running battle's camera and view (FightField()'s); nullptr outside
// battles.
TFieldView* FightFieldView();

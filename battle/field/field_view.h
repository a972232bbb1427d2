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
  // How far the camera origin may go over the battle ground (all 0 without
  // one): the map's or picture's size plus the ground's offsets.
  TScrollBounds GetScrollBounds() const;
  // The arrow keys (virtual keys 37..40) turn ScrollDirection; nothing while
  // the view is fixed.
  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);
  // One keyboard scroll step of 40 pixels in ScrollDirection, within the
  // bounds; the battle ground calls it once per frame. Nothing while the
  // view is fixed or the keys are typing into an editor or memo.
  void ScrollByKeys();
  // The right button went down: the drag starts from this camera origin.
  void RememberCamera();
  // The right button is held alone: the drag in progress.
  bool IsCameraDragging() const;
  // The drag: the camera follows the mouse from the press point, then one
  // step each way keeps it inside the bounds.
  void MouseMove(int32_t pressX, int32_t pressY, int32_t mouseX, int32_t mouseY);
  // The camera was forced onto the own character at its first move.
  uint8_t OwnMoveScrolled = 0;
};

// The running battle's camera and view (FightField()'s); nullptr outside
// battles.
TFieldView* FightFieldView();

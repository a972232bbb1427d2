#pragma once
#include <cstdint>

#include "minigames/frame/pic.h"

// The claw of both claw machines: its states, its steps left and right and
// the sequence of its four sprites (down, close, hold, up, home, open).
class TCatcher {
 public:
  static constexpr int32_t kHomeX = 178;
  static constexpr int32_t kRightX = 484;
  static constexpr int32_t kTop = 108;
  static constexpr int32_t kStep = 4;
  static constexpr int32_t kHold = 20;  // frames the closed claw stays down, and up

  enum : int32_t { kIdle = 0, kLeft = 1, kRight = 2, kGrabbing = 3, kReturning = 4, kRising = 5 };

  TCatcher();

  int32_t X = kHomeX;
  int32_t Y = kTop;
  int32_t State = kIdle;
  int32_t WaitCount = 0;
  int32_t Rising = 0;
  uint8_t Holding = 0;
  int32_t GrabKind = 0;  // 0 none, 1 loose, 2 firm
  int32_t Target = -1;
  uint8_t Falling = 0;
  uint8_t Closing = 0;
  uint8_t RiseDone = 0;
  uint8_t Sliding = 0;
  int32_t LastArmFrame = -1;
  int32_t Step = 0;
  int32_t RestY = 0;
  TPicNormal NormalPic;
  TPicMoving MovingPic;
  TPicCatching CatchingPic;
  TPicDroping DropingPic;

  void Reset();
  void ClearGrab();
  // Refused while a grab runs (states 3, 4 and 5).
  void SetState(int32_t S);
  bool IsIdle() const { return State != kGrabbing && State != kReturning && State != kRising; }
  void Move();
  bool Wait(int32_t N);
  int32_t SpanLeft() const { return X + 20; }
  int32_t SpanRight() const { return X + NormalPic.FrameWidth - 20; }
  int32_t CentreLeft() const { return X + 60; }
  int32_t CentreRight() const { return X + 75; }
  void SetRestY(int32_t AY) { RestY = AY; }
  // The bottom of the claw at rest: where a lifted doll hangs.
  int32_t Bottom() const { return Y + NormalPic.FrameHeight; }
  void Draw();
};

// Shared by the two claw machines: made by the first that needs it, freed by
// the last one to go.
extern TCatcher* Catcher;

// The claw: states, steps and its drawing sequence.
#include "minigames/claw/catcher.h"

// Runs the claw's grab sequence as part of drawing it: Draw plays the sprites and also changes
// State, so a grab advances only when frames are drawn. Move shifts X between home and the right
// edge, and SetState admits input until a grab has begun. A full grab goes kGrabbing, kRising,
// kGrabbing again for the pause at the top, then kReturning. It stays in kReturning until Reset is
// called.
TCatcher* Catcher = nullptr;

TCatcher::TCatcher() = default;

void TCatcher::Reset() {
  NormalPic.Rewind();
  MovingPic.Rewind();
  CatchingPic.Rewind();
  DropingPic.Rewind();
  X = kHomeX;
  Y = kTop;
  State = WaitCount = Rising = GrabKind = 0;
  Holding = RiseDone = 0;
  LastArmFrame = -1;
}

// Leaves State, X and the sprites alone, while Reset leaves Target, Closing, Falling and Sliding;
// ending a grab takes both.
void TCatcher::ClearGrab() {
  Closing = Falling = Holding = Sliding = 0;
  Step = GrabKind = RestY = 0;
  Target = -1;
}

void TCatcher::SetState(int32_t S) {
  if (IsIdle()) State = S;
}

void TCatcher::Move() {
  if ((State == kLeft || State == kReturning) && X - kStep >= kHomeX) X -= kStep;
  // From 178 the claw stops at 482, since 486 would pass 484. Coming back in fours it lands
  // exactly on 178, where Draw starts DropingPic.
  if (State == kRight && X + kStep <= kRightX) X += kStep;
}

bool TCatcher::Wait(int32_t N) {
  // With N = 20, nineteen calls answer false and the twentieth true; the count is then zero for
  // the next pause.
  if (++WaitCount < N) return false;
  WaitCount = 0;
  return true;
}

void TCatcher::Draw() {
  switch (State) {
    case kIdle:
    case kLeft:
    case kRight:
      NormalPic.Draw(X, Y);
      return;
    case kGrabbing:
      // Down, close, hold; after the rise, the pause at the top.
      if (!MovingPic.IsLastFrame() && !CatchingPic.IsLastFrame())
        MovingPic.DrawAnimated(X, Y, true);
      if (MovingPic.IsLastFrame() && !CatchingPic.IsLastFrame()) {
        if (CatchingPic.Frame + 1 == CatchingPic.LastFrame) Closing = 1;
        CatchingPic.DrawAnimated(X, Y, true);
      }
      if (Rising == 0 && MovingPic.IsLastFrame() && CatchingPic.IsLastFrame()) {
        CatchingPic.DrawAnimated(X, Y, true);
        if (Wait(kHold)) {
          Rising = 1;
          State = kRising;
        }
      }
      if (Rising == 1 && CatchingPic.IsLastFrame()) {
        MovingPic.DrawAnimatedBackward(X, Y);
        if (MovingPic.IsFirstFrame()) {
          if (Wait(kHold))
            State = kReturning;
          else
            MovingPic.DrawAnimatedBackward(X, Y);
        }
      }
      return;
    case kRising:
      if (Rising == 1 && CatchingPic.IsLastFrame()) {
        MovingPic.DrawAnimatedBackward(X, Y);
        if (MovingPic.IsFirstFrame() && CatchingPic.IsLastFrame()) {
          // Rising stays 1, so kGrabbing now runs the pause at the top instead of the hold below.
          State = kGrabbing;
          RiseDone = 1;
        }
      }
      return;
    case kReturning:
      if (X > kHomeX)
        NormalPic.Draw(X, Y);
      else
        DropingPic.DrawAnimated(X, Y, true);
      return;
    default:
      return;
  }
}

// The claw machines' shared grab rules and doll motions.
#include "minigames/claw/claw_motion.h"

#include "gui/boxes/tip_box.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw/doll_manage.h"

namespace catch_doll {

namespace {

// Decides which doll the claw takes and moves it through the grab, reading the claw's state and
// sprite frames, which TCatcher::Draw advances. CheckGrab sets Target and GrabKind; UpdateDolls
// then lifts, carries, slides or drops that doll, one small step per call. A firm take rides home
// and falls, a loose one slides back to its resting height. UpdateDolls reports the end but clears
// nothing, so its caller must reset the claw.
void FollowClaw(TCatcher& C, TNpcDoll* D) {
  const int32_t f = C.MovingPic.Frame + 1;
  // Between two steps of the rising arm its frame can read -1: no step.
  if (!D || f <= 0) return;
  const int32_t b = C.Bottom();
  C.Step = 21;
  const int32_t t = D->ScreenY - DollHeight(*D) / 2 - f * 21;
  if (t < b) {
    // Spreads the remaining distance over the f frames left. With b 300, ScreenY 400, height 60
    // and f 5, t is 265 and Step 7, so the doll rises 14; five such steps bring its middle to 300.
    C.Step = (b - t) / f;
    D->ScreenY -= 21 - C.Step;
  }
}

void LiftDoll(TCatcher& C, TNpcDoll* D) {
  if (!D) return;
  D->ScreenY -= 24;
  const int32_t b = C.Bottom();
  if (D->ScreenY < b) {
    C.Step = b - D->ScreenY;
    D->ScreenY = b + DollHeight(*D) / 3;
  }
  C.Sliding = 1;
}

}  // namespace

TNpcDoll* HeldDoll(const TCatcher& C, const TDollSet& Dolls) {
  // A Target of -1 is out of range for Doll, which answers null.
  return Dolls.Doll(C.Target);
}

int32_t HeldDollKind(const TCatcher& C, const TDollSet& Dolls) {
  if (C.GrabKind != 2) return 0;
  const TNpcDoll* d = HeldDoll(C, Dolls);
  return d ? d->DollKind : 0;
}

void CheckGrab(TCatcher& C, TDollSet& Dolls) {
  if (C.State != TCatcher::kGrabbing || C.Holding != 0) return;
  for (int32_t i = Dolls.Count() - 1; i >= 0; --i) {
    // A loose take doesn't end the search: the same doll or one further back may still turn it
    // into a firm one and replace Target.
    if (C.GrabKind != 0 && C.GrabKind != 1) break;
    // Passes over dolls already dropped, as a fall carries them to 450 or below.
    if (Dolls.Doll(i)->ScreenY >= 400) continue;
    const int32_t l = Dolls.GrabLeft(i);
    const int32_t r = Dolls.GrabRight(i);
    if (l > C.SpanLeft() && r < C.SpanRight() && C.GrabKind != 1) {
      C.Holding = C.Closing = 1;
      C.GrabKind = 1;
      C.Target = i;
      C.SetRestY(Dolls.Doll(i)->ScreenY);
    }
    // Firm means the zone covers the claw's centre. With X 300 that is 360 to 375: a zone of 350
    // to 390 is firm, one of 362 to 400 at best loose.
    if (l <= C.CentreLeft() && r >= C.CentreRight()) {
      C.Closing = C.Holding = 1;
      C.GrabKind = 2;
      C.Target = i;
    }
  }
}

TGrabEnd UpdateDolls(TCatcher& C, TDollSet& Dolls) {
  const bool holding = C.Holding == 1;
  const bool taken = C.GrabKind == 1 || C.GrabKind == 2;
  const bool homeStep = C.X - TCatcher::kStep <= TCatcher::kHomeX;
  if (holding && C.State == TCatcher::kGrabbing && C.Closing == 1 && C.CatchingPic.IsLastFrame()) {
    Dolls.MoveUp(C.Target, 3);
    C.Closing = 0;
  }
  // One move per arm frame, however many updates pass while the frame stands still.
  if (holding && C.State == TCatcher::kRising && C.LastArmFrame != C.MovingPic.Frame) {
    if (taken) FollowClaw(C, HeldDoll(C, Dolls));
    C.LastArmFrame = C.MovingPic.Frame;
  }
  if (holding && C.RiseDone == 1 && taken) {
    C.RiseDone = 0;
    LiftDoll(C, HeldDoll(C, Dolls));
  }
  // Sliding is set by LiftDoll, so a loose doll rises with the claw first and slips only at the
  // top.
  if (holding && C.Sliding == 1 && C.GrabKind == 1) Dolls.SlideDown(C.Target, C.RestY);
  if (holding && C.X - TCatcher::kStep >= TCatcher::kHomeX && C.State == TCatcher::kReturning &&
      C.GrabKind == 2)
    Dolls.MoveLeft(C.Target, TCatcher::kStep);
  const bool homeState = C.State == TCatcher::kReturning || C.State == TCatcher::kIdle;
  if (holding && homeStep && C.X <= TCatcher::kHomeX && homeState && !C.DropingPic.IsFirstFrame() &&
      !C.DropingPic.IsLastFrame() && C.GrabKind == 2)
    C.Falling = 1;
  if (C.Falling == 1 && C.GrabKind == 2) {
    TNpcDoll* d = HeldDoll(C, Dolls);
    if (d && d->ScreenY < 450)
      d->ScreenY += 15;
    else
      C.Falling = 0;
  }
  // A loose take also ends here, because Holding is still 1; callers must check GrabKind before
  // counting the doll as won.
  if (holding && homeStep && homeState && C.DropingPic.IsLastFrame()) {
    if (TNpcDoll* d = HeldDoll(C, Dolls)) {
      if (d->FrameSet == kHeldLeft) d->FrameSet = kFacingLeft;
      if (d->FrameSet == kHeldRight) d->FrameSet = kFacingRight;
    }
    return TGrabEnd::WithDoll;
  }
  if (!holding && C.State == TCatcher::kReturning && homeStep && C.DropingPic.IsLastFrame())
    return TGrabEnd::Empty;
  return TGrabEnd::None;
}

void HeldPose(const TCatcher& C, TDollSet& Dolls) {
  // The pose changes only once the claw has visibly begun to close.
  if (C.Holding != 1 || C.CatchingPic.Frame <= 3) return;
  TNpcDoll* d = HeldDoll(C, Dolls);
  if (!d) return;
  if (d->FrameSet == kFacingLeft) d->FrameSet = kHeldLeft;
  if (d->FrameSet == kFacingRight) d->FrameSet = kHeldRight;
}

void DrawNameLabel(TDollSet& Dolls) {
  for (int32_t i = 0; i < Dolls.Count(); ++i) {
    TNpcDoll& d = *Dolls.Doll(i);
    if (!d.MouseOver) continue;
    const int32_t w = DollWidth(d);
    const int32_t h = DollHeight(d);
    DrawTipBoxEx(d.ScreenX - w / 2, d.ScreenY - h - 10, d.Name, int32_t(d.Name.size()), 8, 0xFF0000,
                 0xF98B3D, 0xFFFFFF);
    return;
  }
}

}  // namespace catch_doll

/*
 * Moves one fighter along a path in ground coordinates: an approach to point 1, legs through the
 * further points with a timed hold at each, then the way home. SetLeg fixes a leg, StepX and StepY
 * cover it by elapsed time, and CheckArrived ends it; FollowPath drives the outward part and
 * ReturnHome the way back. FSpeedMode selects the speed source: 0 approach class, 1 the current
 * step, 2 return class. FollowPath counts points and AdvanceStep counts steps, each waiting on the
 * other through FHolding. Screen position, jump height, shadow and afterimages derive from FX, FY,
 * so they have to be worked out after the move.
 */
#include "battle/presentation/battle_motion.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "actors/battle_view.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_grid.h"
#include "data/lookups.h"
#include "data/npc_table.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"

TBattleMotionLinks& BattleMotionLinks() {
  static TBattleMotionLinks links;
  return links;
}

namespace {

constexpr double kRunSpeed = 0.6;   // px/ms, class 0
constexpr double kJumpSpeed = 0.8;  // px/ms, class 1

// Any class but 0 and 1 gives speed 0, and a leg at that speed makes no progress.
double ClassSpeed(uint8_t speedClass) {
  if (speedClass == 0) return kRunSpeed;
  if (speedClass == 1) return kJumpSpeed;
  return 0;
}

// From v toward target by step; reaching or passing the target gives it.
int32_t MoveToward(int32_t v, int32_t target, int32_t step) {
  if (v == target) return target;
  // The sums are 64-bit because abs of the lowest int32, or v plus a large step, would overflow in
  // 32 bits.
  const int64_t s = std::abs(int64_t(step));
  if (v < target) return int64_t(v) + s >= target ? target : int32_t(v + s);
  return int64_t(v) - s <= target ? target : int32_t(v - s);
}

TBattleFieldView FieldView() {
  return links::Ask(BattleGroundLinks().Field, TBattleFieldView{});
}

bool IsPlayerKind(uint8_t kind) {
  return kind == 1 || kind == 2;
}

}  // namespace

Pv_TBattleMotion::Pv_TBattleMotion() {
  // Timers start at the current tick; from 0, the first step would count the whole system uptime
  // as movement time.
  const double now = GetTickCount();
  FTimerX = FTimerY = FStepTimer = now;
}

// Also runs in mid-path, when FollowPath ends the approach. It keeps the points, counts, position
// and FHolding; with FLegSet at 0 the next SetLeg measures afresh. FAirIndex goes to 1, not 0,
// because air ranges are numbered from 1.
void Pv_TBattleMotion::Reset() {
  FArrived = FStarted = FLegSet = FStepsDone = FPathDone = FFollowCamera = 0;
  FSpeedMode = 0;
  FPointIndex = FStep = 0;
  FTrackIndex = 0;
  FSpareFlag = 0;
  FSpare1 = FSpare2 = 0;
  FAirIndex = 1;
  FTrail = {};
  FTrailTimer = 0;
  FTrailInterval = 0;
  FTrailDue = 0;
  const double now = GetTickCount();
  FTimerX = FTimerY = FStepTimer = now;
}

// --- Filling ------------------------------------------------------------------

void Pv_TBattleMotion::SetPointCount(int32_t count) {
  FPointCount = std::clamp(count, 0, kMaxPoints);
}

void Pv_TBattleMotion::SetStepCount(int32_t count) {
  FStepCount = std::clamp(count, 0, kMaxSteps);
}

void Pv_TBattleMotion::SetTrackCount(int32_t count) {
  // Clamping comes before the cast, so a count of 256 becomes kMaxPoints instead of wrapping to 0.
  FTrackCount = uint8_t(std::clamp(count, 0, kMaxPoints));
}

void Pv_TBattleMotion::SetPoint(int32_t i, TPoint p) {
  // Index 0 is accepted although the path runs over points 1..FPointCount; ReturnHome reads entry
  // 0 when the count is 0.
  if (i >= 0 && i <= kMaxPoints) FPoints[size_t(i)] = p;
}

void Pv_TBattleMotion::SetTrackPoint(int32_t i, TPoint p) {
  if (i >= 0 && i <= kMaxPoints) FTrack[size_t(i)] = p;
}

void Pv_TBattleMotion::SetStep(int32_t i, uint8_t pose, uint8_t frame, double speed, int32_t time) {
  if (i < 0 || i > kMaxSteps) return;
  const auto at = size_t(i);
  FStepPose[at] = pose;
  FStepFrame[at] = frame;
  FStepSpeed[at] = speed;
  FStepTime[at] = time;
}

void Pv_TBattleMotion::SetAirRange(int32_t i, uint8_t from, uint8_t to) {
  // Range 0 is refused: UpdateShadow takes ranges from 1 on, and a range whose start is 0 counts
  // as unused.
  if (i < 1 || i > kMaxAirRanges) return;
  FAirFrom[size_t(i)] = from;
  FAirTo[size_t(i)] = to;
}

void Pv_TBattleMotion::SetAirRanges(const uint8_t* from, const uint8_t* to, int32_t count) {
  // The source arrays count from 0 and the ranges from 1, so from[0] fills range 1. Both tables
  // are cleared first, so a shorter list leaves no old ranges behind, and a null array just clears
  // them.
  const int32_t n = (from && to) ? std::clamp(count, 0, kMaxAirRanges) : 0;
  FAirFrom.fill(0);
  FAirTo.fill(0);
  for (int32_t i = 1; i <= n; ++i)
    SetAirRange(i, from[i - 1], to[i - 1]);
}

// --- Helpers ------------------------------------------------------------------

TFightHum* Pv_TBattleMotion::Owner() const {
  // Fighter slots are 1..100. Slot 0 or an absent field gives null, which callers must check.
  if (FFighter < 1 || FFighter > 100) return nullptr;
  const TFighterField* field = FighterField();
  return field ? field->Fighter(FFighter) : nullptr;
}

int32_t Pv_TBattleMotion::StepIndex() const {
  return std::clamp(FStep, 0, kMaxSteps);
}

int32_t Pv_TBattleMotion::PointCount() const {
  return std::clamp(FPointCount, 0, kMaxPoints);
}

double Pv_TBattleMotion::MoveSpeed() const {
  switch (FSpeedMode) {
    case 0:
      return ClassSpeed(FApproachClass);
    case 1:
      return FStepSpeed[size_t(StepIndex())];
    case 2:
      return ClassSpeed(FReturnClass);
    default:
      return 0;
  }
}

// --- One leg ------------------------------------------------------------------

void Pv_TBattleMotion::SetLeg(int32_t fromX, int32_t fromY, int32_t toY, int32_t toX) {
  // The target is passed y before x. While a leg is set, further calls do nothing, so FollowPath
  // can call this on each update: the distances stay those of the whole leg, which keeps the ratio
  // between the axes and the jump curve steady. FLegSet must be cleared to begin another leg.
  if (FLegSet) return;
  const int64_t dx = std::abs(int64_t(fromX) - toX);
  const int64_t dy = std::abs(int64_t(fromY) - toY);
  FDistX = platform::Clamp32(dx);
  FDistY = platform::Clamp32(dy);
  FLegLength = RoundEvenSaturated(std::hypot(double(dx), double(dy)));
  FTargetX = toX;
  FTargetY = toY;
  FLegSet = 1;
}

// The longer axis takes the full step and the shorter one its share. With distances 30 and 60,
// speed 0.6 and 100 ms, h is 60: y moves 60 and x moves 30 / 60.0001 * 60, rounded to 30. StepY
// mirrors this with its own timer and held time, so neither axis uses up the other's time.
int32_t Pv_TBattleMotion::StepX(int32_t x, int32_t tx) {
  double e = TicksSince(FTimerX);
  if (FHeldX > 0) {
    // The time the step was held is not movement time (except on the way
    // home).
    if (FSpeedMode != 2) e = std::max(0.0, e - FHeldX);
    FHeldX = 0;
  }
  FTimerX = GetTickCount();
  const int32_t h = RoundEvenSaturated(MoveSpeed() * e);
  const int32_t step = FDistX < FDistY ? RoundEvenSaturated(FDistX / (FDistY + 0.0001) * h) : h;
  return MoveToward(x, tx, step);
}

int32_t Pv_TBattleMotion::StepY(int32_t y, int32_t ty) {
  double e = TicksSince(FTimerY);
  if (FHeldY > 0) {
    if (FSpeedMode != 2) e = std::max(0.0, e - FHeldY);
    FHeldY = 0;
  }
  FTimerY = GetTickCount();
  const int32_t h = RoundEvenSaturated(MoveSpeed() * e);
  // On a tie both axes take about the full step. When both distances are 0 this branch still
  // divides, and the 0.0001 keeps the divisor above zero.
  const int32_t step = FDistX < FDistY ? h : RoundEvenSaturated(FDistY / (FDistX + 0.0001) * h);
  return MoveToward(y, ty, step);
}

// Rounding can leave the shorter axis slightly off its target here. The next leg is measured from
// the real FX, FY, so the error does not add up along the path.
void Pv_TBattleMotion::CheckArrived() {
  // The main axis decides; on a tie it is x.
  if (FDistX < FDistY ? FY == FTargetY : FX == FTargetX) FArrived = 1;
}

void Pv_TBattleMotion::MoveOnScreen() {
  // The origin is refreshed before the screen position is taken from it; otherwise the fighter
  // would be placed against an earlier camera position.
  if (BattleGround) SetOrigin(BattleGround->FCameraX, BattleGround->FCameraY);
  FX = StepX(FX, FTargetX);
  FY = StepY(FY, FTargetY);
  FScreenX = platform::Clamp32(int64_t(FX) - FOriginX);
  FScreenY = platform::Clamp32(int64_t(FY) - FOriginY);
  CheckArrived();
}

void Pv_TBattleMotion::HandOverCamera() {
  // Needs the leg already fixed, since the distances handed over are those SetLeg stored.
  if (!BattleGround) return;
  BattleGround->FFollowSpeed = FStepSpeed[size_t(StepIndex())];
  BattleGround->FDistX = FDistX;
  BattleGround->FDistY = FDistY;
  SetOrigin(BattleGround->FCameraX, BattleGround->FCameraY);
}

// Returns 0 when the camera is to scroll and the fighter stays centred, 1 or 2 when the fighter
// itself moves. Near an end of the ground he walks away from the centre; between the ends he walks
// only to get back to it, for example when right of centre and heading left. On the exact centre
// the direction of the target decides.
uint8_t Pv_TBattleMotion::FighterMovesX(int32_t cx, int32_t w, bool scrollFlag) const {
  const int64_t x = FX, tx = FTargetX, sx = int64_t(FX) - cx, half = BattleHalfWidth;
  const auto atLeftEnd = [&]() -> uint8_t {
    if (FScreenX < half) return 1;
    return tx < x ? 1 : 0;
  };
  if (scrollFlag && cx < w) return atLeftEnd();
  if (cx > 0 && int64_t(cx) + BattleScreenWidth < w) {
    if (sx > half && x >= tx) return 2;
    if (sx < half && x < w / 2 && tx >= x) return 1;
    return 0;
  }
  if (cx > 0) return (x > cx + half || (x == cx + half && x < tx)) ? 2 : 0;
  return atLeftEnd();
}

// The same choice for y: 3 at the upper end, 4 at the lower, 0 for the camera.
uint8_t Pv_TBattleMotion::FighterMovesY(int32_t cy, int32_t h) const {
  const int64_t y = FY, ty = FTargetY, sy = int64_t(FY) - cy, half = BattleHalfHeight;
  if (cy < 1) return (FScreenY < half || (FScreenY == half && ty < y)) ? 3 : 0;
  if (int64_t(cy) + BattleScreenHeight < h) {
    if (sy > half && ty < y) return 4;
    if (sy < half && y < ty) return 3;
    return 0;
  }
  return (y > cy + half || (y == cy + half && y < ty)) ? 4 : 0;
}

void Pv_TBattleMotion::MoveWithCamera() {
  const TMotionDevSwitches dev = links::Ask(BattleMotionLinks().DevSwitches, TMotionDevSwitches{});
  // With both switches off the leg counts as arrived at once, with FX and FY left where they are.
  if (!dev.SecFix && !dev.OldLocate) {
    FArrived = 1;
    return;
  }
  if (dev.ThirdFix && FX == FTargetX && FY == FTargetY) {
    FArrived = 1;
    return;
  }
  Pv_TBattleGround* g = BattleGround;
  if (!g) {
    // No camera to move: the fighter moves on its own.
    MoveOnScreen();
    return;
  }
  const uint8_t speedClass = FSpeedMode == 2 ? FReturnClass : FApproachClass;
  const bool scrollFlag = FieldView().ScrollFlag;

  int32_t bx = 0, by = 0;
  // The axes are decided separately, so the camera may scroll in x while the fighter walks in y.
  FAxisStateX = FighterMovesX(g->FCameraX, g->FNearWidth, scrollFlag);
  if (FAxisStateX != 0) {
    bx = StepX(FX, FTargetX);
  } else {
    const int32_t nx =
        g->FollowStepX(FX, FTargetX, speedClass, FSpeedMode, RoundEvenSaturated(FHeldX),
                       static_cast<uint32_t>(static_cast<int64_t>(FTimerX)));
    // The camera is put half a view before the new position, so the fighter lands on the centre.
    // With a half width of 400, nx 900 gives camera 500, and adding the origin back below gives FX
    // 900 again.
    g->FCameraX = platform::Clamp32(int64_t(nx) - BattleHalfWidth);
    // The camera step was given the held time and the old timer, so both are used up here, as
    // StepX does on its own path; left standing, they would count again on the next update.
    FHeldX = 0;
    FTimerX = GetTickCount();
    bx = BattleHalfWidth;
  }
  FAxisStateY = FighterMovesY(g->FCameraY, g->FNearHeight);
  if (FAxisStateY != 0) {
    by = StepY(FY, FTargetY);
  } else {
    const int32_t ny =
        g->FollowStepY(FY, FTargetY, speedClass, FSpeedMode, RoundEvenSaturated(FHeldY),
                       static_cast<uint32_t>(static_cast<int64_t>(FTimerY)));
    g->FCameraY = platform::Clamp32(int64_t(ny) - BattleHalfHeight);
    FHeldY = 0;
    FTimerY = GetTickCount();
    by = BattleHalfHeight;
  }

  // Has to follow both axes: the ground and screen positions below are computed from the new
  // origin.
  SetOrigin(g->FCameraX, g->FCameraY);
  // Where the camera moved the fighter stays at the centre of the view;
  // where the fighter moved, its stepped position stands (states 1 and 3
  // as 2 and 4: the stepped value is already a ground position).
  if (FAxisStateX == 0) {
    FX = platform::Clamp32(int64_t(bx) + FOriginX);
    FScreenX = BattleHalfWidth;
  } else {
    FX = bx;
    FScreenX = platform::Clamp32(int64_t(FX) - FOriginX);
  }
  if (FAxisStateY == 0) {
    FY = platform::Clamp32(int64_t(by) + FOriginY);
    FScreenY = BattleHalfHeight;
  } else {
    FY = by;
    FScreenY = platform::Clamp32(int64_t(FY) - FOriginY);
  }
  CheckArrived();
}

// --- The path -----------------------------------------------------------------

void Pv_TBattleMotion::AdvanceStep() {
  // At a point the two indexes are equal; during a leg FStep is one ahead, so the leg to point 2
  // runs at the speed of step 2. Nothing advances until FollowPath has reached the point.
  if (FStep != FPointIndex) return;
  const uint32_t held = TicksSince(FStepTimer);
  if (int64_t(held) < int64_t(FStepTime[size_t(StepIndex())])) return;
  // The movement timers stand still during a hold. If 300 ms were held and StepX next runs 316 ms
  // after its last call, only 16 ms become movement; without this the fighter would jump ahead.
  if (FSpeedMode != 2) FHeldX = FHeldY = held;
  FStepTimer = GetTickCount();
  FHolding = 0;
  if (FStep >= FStepCount) {
    // Past the last step: the steps are done.
    FStep = FPathDone ? FStepCount + 1 : FStepCount;
    FStepsDone = 1;
  } else {
    ++FStep;
  }
}

void Pv_TBattleMotion::FollowPath() {
  const int32_t count = PointCount();
  const auto standStill = [this] {
    if (BattleGround) SetOrigin(BattleGround->FCameraX, BattleGround->FCameraY);
    FScreenX = platform::Clamp32(int64_t(FX) - FOriginX);
    FScreenY = platform::Clamp32(int64_t(FY) - FOriginY);
  };
  if (count > 0 && FPointIndex >= 0 && FPointIndex < count) {
    if (FSpeedMode == 1 && FHolding) {
      // The camera may move during the hold, so the screen position is still refreshed, unless
      // this motion drives the camera.
      if (!FFollowCamera) standStill();
      return;
    }
    const TPoint& next = FPoints[size_t(FPointIndex + 1)];
    SetLeg(FX, FY, next.Y, next.X);
    const TFightHum* f = Owner();
    // The camera is driven only if both the fighter and this motion ask for it.
    if (f && f->FCameraFollow && FFollowCamera) {
      HandOverCamera();
      MoveWithCamera();
    } else {
      MoveOnScreen();
    }
    if (FArrived) {
      FStepTimer = GetTickCount();
      FHolding = 1;
      FArrived = 0;
      FLegSet = 0;
      if (!FStarted) {
        // The approach leg is over: the steps start counting.
        Reset();
        // These must come after Reset, which clears them. It also zeroed FPointIndex, so the
        // increment below makes it 1, equal to FStep, while FHolding stays 1: the hold of step 1
        // begins.
        FStarted = 1;
        FSpeedMode = 1;
        FStep = 1;
      }
      ++FPointIndex;
    }
  }
  if (count > 0 && FPointIndex >= count) standStill();
  // With no points this is true at once, so an empty path is done on the first call.
  if (FPointIndex >= count) FPathDone = 1;
}

// --- What the fighter shows -----------------------------------------------------

void Pv_TBattleMotion::ComputeArc(float factor) {
  // Height follows the share of the leg still to go, 0 at both ends and highest around the middle.
  // For a leg of 200 with 100 left, a is 180, then 180 - 97.2 rounds to 83; with 50 left it is 90,
  // then 66. The factor scales the result, and 0.001 keeps a leg of length 0 from dividing by
  // zero.
  TFightHum* f = Owner();
  if (!f || !f->FShown) return;
  const int32_t d = RoundEvenSaturated(std::hypot(double(FTargetX) - FX, double(FTargetY) - FY));
  int32_t a = RoundEvenSaturated((0.5 - std::fabs(d / (FLegLength + 0.001) - 0.5)) * 360);
  a = RoundEvenSaturated(a - 0.003 * double(a) * a);
  a = RoundEvenSaturated(a * double(factor));
  f->JumpHeight = a;
  f->Jumping = 1;
}

void Pv_TBattleMotion::JumpPose(TFightHum& f) const {
  // From 248 on, adding 8 would wrap round the byte and select an unrelated frame set.
  if (f.FacingDir >= 248) return;
  f.FrameLoop = 0;
  f.Speed = kJumpSpeed;
  f.FrameSet = uint8_t(f.FacingDir + 8);
  if (f.NeedsPlaceholder()) return;
  bool standing;
  if (IsPlayerKind(f.Kind)) {
    const uint8_t lookKind = (f.FLookId && NpcTable) ? NpcTable->GetKind(f.FLookId) : 0;
    standing = f.FLookId == 0 || lookKind == 243 || lookKind == 244;
  } else {
    const bool byte89 = NpcTable && NpcTable->RecordOf(f.CharId).U8(89) != 0;
    // An NPC keeps the jump frames only if it is not of class 4000, its turn is not ready and byte
    // 89 of its record is set; otherwise it glides in its standing frames.
    standing = !(!IsNpcClass4000(f.CharId) && !IsFighterTurnReady(f.FighterIndex) && byte89);
  }
  if (standing) {
    f.FrameSet = f.FacingDir;
    f.FrameLoop = 4;
  }
}

void Pv_TBattleMotion::ShowApproach(bool withPose) {
  // When point 1 is the base point there is no approach to show, and the fighter is left
  // untouched.
  if (FPoints[1].X == FBaseX && FPoints[1].Y == FBaseY) return;
  TFightHum* f = Owner();
  if (FApproachClass == 1) {
    ComputeArc(FApproachArc);
    if (!f) return;
    f->ScreenX = FScreenX;
    f->ScreenY = FScreenY;
    f->LiftBy(f->JumpHeight);
    if (withPose) JumpPose(*f);
  } else if (FApproachClass == 0) {
    if (!f) return;
    f->ScreenX = FScreenX;
    f->ScreenY = FScreenY;
    f->Speed = kRunSpeed;
    if (withPose) f->FrameSet = f->FacingDir;
  }
}

void Pv_TBattleMotion::MoveHome() {
  SetLeg(FX, FY, FBaseY, FBaseX);
  if (FFollowCamera)
    MoveWithCamera();
  else
    MoveOnScreen();
}

// Called on each update until FArrived. FSpeedMode must be 2 by then, or the steps would not use
// the return class's speed.
void Pv_TBattleMotion::ReturnHome(bool withPose) {
  const TPoint last = FPoints[size_t(PointCount())];
  TFightHum* f = Owner();
  if (last.X == FBaseX && last.Y == FBaseY) {
    FArrived = 1;
    if (f) f->ShowIdlePose();
    return;
  }
  if (FReturnClass == 1) {
    MoveHome();
    ComputeArc(FReturnArc);
    if (!f) return;
    f->ScreenX = FScreenX;
    f->ScreenY = FScreenY;
    f->LiftBy(f->JumpHeight);
    if (withPose) JumpPose(*f);
    return;
  }
  if (FReturnClass != 0) return;
  // The direction runs from the last path point, not the current position, so it stays the same
  // all the way home.
  const uint8_t b = FacingOf8(last.X, last.Y, FBaseX, FBaseY);
  MoveHome();
  if (!f) return;
  f->ScreenX = f->DestX = FScreenX;
  f->ScreenY = f->DestY = FScreenY;
  if (!withPose) return;
  f->FrameLoop = 255;
  f->Speed = kRunSpeed;
  const int32_t x = FX, y = FY, bx = FBaseX, by = FBaseY;
  // True while home still lies ahead in the running direction. With the pose shown, this replaces
  // CheckArrived's verdict; on a diagonal, reaching home on either axis ends the run.
  bool before = false;
  switch (b) {
    case 0:
      before = by < y;
      break;
    case 1:
      before = bx < x && by < y;
      break;
    case 2:
      before = bx < x;
      break;
    case 3:
      before = bx < x && y < by;
      break;
    case 4:
      before = y < by;
      break;
    case 5:
      before = x < bx && y < by;
      break;
    case 6:
      before = x < bx;
      break;
    case 7:
      before = x < bx && by < y;
      break;
    default:
      break;
  }
  if (before) {
    f->FrameSet = b;
    FArrived = 0;
  } else if (f->FacingDir < 248) {
    f->FrameSet = uint8_t(f->FacingDir + 8);
    FArrived = 1;
  }
}

// --- Shadow and afterimages -----------------------------------------------------

void Pv_TBattleMotion::ShadowAlong(TPoint from, TPoint to) {
  FShadowX = FScreenX;
  // The shadow's height follows the share of the x distance covered. From (100,200) to (300,260)
  // with FX 150, r is 0.25 and delta 15, so the shadow is at ground y 215. If from and to share an
  // x, the small divisor makes delta huge after any sideways move, and MoveToward stops it at the
  // end point.
  const float r =
      float(std::fabs(double(FX) - from.X) / (std::fabs(double(from.X) - to.X) + 0.0001));
  const int32_t delta = RoundEvenSaturated(std::fabs(double(from.Y) - to.Y) * double(r));
  FShadowY = MoveToward(platform::Clamp32(int64_t(from.Y) - FOriginY),
                        platform::Clamp32(int64_t(to.Y) - FOriginY), delta);
}

void Pv_TBattleMotion::UpdateShadow() {
  switch (FShadowMode) {
    case 0:
      FShadowX = FScreenX;
      // The lower of the two on screen wins, so a fighter rising above point 1 leaves its shadow
      // at that point's height.
      FShadowY = std::max<int32_t>(FScreenY, platform::Clamp32(int64_t(FPoints[1].Y) - FOriginY));
      return;
    case 1:
      FShadowX = FScreenX;
      FShadowY = FScreenY;
      return;
    case 2: {
      const size_t i = FAirIndex;
      const bool inRange =
          i >= 1 && i <= size_t(kMaxAirRanges) && FAirFrom[i] != 0 && FPointIndex >= FAirFrom[i];
      if (!inRange) {
        FShadowX = FScreenX;
        FShadowY = FScreenY;
        return;
      }
      if (FPointIndex > FAirTo[i]) return;  // past the range: it stays
      const TPoint from = FPoints[std::min<size_t>(FAirFrom[i], kMaxPoints)];
      const TPoint to = FPoints[std::min<size_t>(FAirTo[i], kMaxPoints)];
      ShadowAlong(from, to);
      if (FPointIndex == FAirTo[i]) {
        // The range ends on its end point, held like the rest in view
        // coordinates.
        FShadowY = platform::Clamp32(int64_t(to.Y) - FOriginY);
        ++FAirIndex;
      }
      return;
    }
    case 3: {
      if (FTrackCount == 0) return;
      // The entry after the index is read too, so the index must stay below the count, which
      // itself is at most kMaxPoints.
      const size_t count = std::min<size_t>(FTrackCount, kMaxPoints);
      if (FTrackIndex < count) {
        const TPoint from = FTrack[FTrackIndex];
        const TPoint to = FTrack[FTrackIndex + 1u];
        ShadowAlong(from, to);
        const int32_t end = platform::Clamp32(int64_t(to.Y) - FOriginY);
        if (FShadowY >= end) {
          FShadowY = end;
          ++FTrackIndex;
        }
      } else {
        FShadowX = FScreenX;
        FShadowY = FScreenY;
      }
      return;
    }
    default:
      return;
  }
}

void Pv_TBattleMotion::UpdateTrail() {
  // The step shown: past the last step, the last one.
  const int32_t shown = (FPathDone && FStepsDone && FStep > FStepCount) ? FStep - 1 : FStep;
  const auto shownAt = size_t(std::clamp(shown, 0, kMaxSteps));
  // The interval is chosen once per image and kept until that image is made, even if the speed
  // changes meanwhile.
  if (!FTrailDue) {
    int32_t interval;
    if (FSpeedMode == 1) {
      double speed = FStepSpeed[shownAt];
      if (speed == 0) speed = 1.0;
      // A speed of 0.5 gives 60 ms; a speed of 1 gives 30, raised to 40 below. The jump class's 38
      // is raised as well.
      interval = RoundEvenSaturated(30 / speed);
    } else {
      const uint8_t speedClass = FSpeedMode == 2 ? FReturnClass : FApproachClass;
      interval = speedClass == 1 ? 38 : 50;
    }
    FTrailInterval = std::max(interval, 40);
    FTrailDue = 1;
  }
  if (int64_t(TicksSince(FTrailTimer)) < int64_t(FTrailInterval)) return;
  FTrailTimer = GetTickCount();
  FTrailDue = 0;
  // If no slot is free, slot 1 is overwritten.
  size_t at = 1;
  for (size_t i = 1; i <= size_t(kTrailImages); ++i)
    if (!FTrail[i].Active) {
      at = i;
      break;
    }
  const TBattleFieldView view = FieldView();
  TTrailImage& t = FTrail[at];
  t.ScreenX = platform::Clamp32(int64_t(FX) - view.Origin.X);
  t.ScreenY = platform::Clamp32(int64_t(FY) - view.Origin.Y);
  if (FSpeedMode == 1) {
    t.Pose = FStepPose[shownAt];
    t.Frame = FStepFrame[shownAt];
  } else if (const TFightHum* f = Owner()) {
    t.Pose = f->FrameSet;
    t.Frame = f->FrameIndex;
  } else {
    t.Pose = t.Frame = 0;
  }
  t.Alpha = 200;
  // Images made further apart get a smaller fade step: an interval of 60 gives 30 / 2 + 10 = 25.
  t.FadeStep = uint8_t(std::clamp(RoundEvenSaturated(30 / (FTrailInterval / 30.0)) + 10, 0, 255));
  t.Active = 1;
}

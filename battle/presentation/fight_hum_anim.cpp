/*
 * Moves a fighter's animation states on by small steps and keeps the points that belong to them.
 * SetAnimState enters a state, and StepAnimation then calls the stepper of the current one. The
 * steppers share FStepPhase, FStepPhase2, FStepTime and FStepPoints, so a new state takes over
 * whatever its start does not set. Some states end by setting FAnimState to 0, while the escape
 * ends in LeaveBattle, after which the object may be gone. The remaining methods turn facings into
 * frame sets and pixel offsets, and handle the floating numbers and the move preview.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "actors/figure_links.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/fight_channel.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "text/helpers.h"

namespace {
// How far the ground picture lies from the camera's ground pixels.
constexpr int32_t kGroundShiftX = 1664;
constexpr int32_t kGroundShiftY = 832;

TFighterField::TPoint Camera() {
  TFighterField* field = FighterField();
  return field ? field->CameraOrigin() : TFighterField::TPoint{};
}
}  // namespace

void TFightHum::SetAnimState(uint8_t state) {
  // State 7 is final: once a fighter escapes, no later request changes it. State 9 with HP below 1
  // gives way to state 7 alone.
  if (FAnimState == 7) return;
  if (FAnimState == 9 && GetAttribute(attr::kHp) < 1 && state != 7) return;
  // Without this, a following state that writes no points of its own would pass on the old trail
  // positions through ShareStepPoints.
  if (FAnimState == 3) FStepPoints.fill({});
  FAnimState = state;
  // StepTrail, StepStretch and StepSplit have a starting form too, but it is not called here;
  // without it they go on from the phase and time left behind.
  switch (state) {
    case 2:
      StepShake(true);
      break;
    case 6:
      StepBounce(true);
      break;
    case 7:
      StepEscape(true);
      break;
    case 8:
      StepFallen(true);
      break;
    default:
      break;
  }
  // Must come last, since the starters above change the points, the phases and FBaseY.
  ShareStepPoints();
}

// Takes a snapshot for the Trail fields. The steppers change the FStep values without calling
// this, so the copy stays as it is until the next call.
void TFightHum::ShareStepPoints() {
  TrailMode = FAnimState;
  for (size_t i = 0; i < TrailPoints.size() && i < FStepPoints.size(); ++i)
    TrailPoints[i] = {FStepPoints[i].X, FStepPoints[i].Y};
  TrailCounter = FStepPhase;
  TrailPhase = FStepPhase2;
  TrailRefY = FBaseY;
}

void TFightHum::StepAnimation() {
  // Each stepper returns at once when its fighter left the battle: the
  // field may have freed this object.
  try {
    // No member may be used after this switch, because a stepper may have ended the object. An
    // exception gives up this frame's step only, and the state stays set.
    switch (FAnimState) {
      case 1:
        StepSpin();
        break;
      case 2:
        StepShake(false);
        break;
      case 3:
        StepTrail(false);
        break;
      case 4:
        StepStretch(false);
        break;
      case 5:
        StepSplit(false, 0, 0);
        break;
      case 6:
        StepBounce(false);
        break;
      case 7:
        StepEscape(false);
        break;
      case 8:
        StepFallen(false);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
  }
}

void TFightHum::StepSpin() {
  if (!TimePassed(80, FStepTime)) return;
  FStepTime = Now();
  uint8_t d = DirectionOfFrameSet(FrameSet);
  // These bases have eight facings and the others two. With base 8, direction 2 becomes 3 and
  // frame set 11, while direction 7 wraps to 0 and frame set 8. A direction of 255 goes to 0 here
  // and to 1 in the two-way case.
  if (FActionBase == 0 || FActionBase == 8 || FActionBase == 18)
    d = d >= 7 ? 0 : uint8_t(d + 1);
  else
    d = (d == 0 || d == 255) ? 1 : 0;
  FrameSet = uint8_t(d + FActionBase);
}

// Switches FBaseX and FBaseY between the fighter's position and a point 12 pixels to its side.
// ScreenX and ScreenY are only read, so the shake cannot drift.
void TFightHum::StepShake(bool start) {
  if (start) {
    FStepPhase = 0;
    FBaseX = ScreenX;
    FBaseY = ScreenY;
    return;
  }
  if (!TimePassed(80, FStepTime)) return;
  FStepTime = Now();
  if (FStepPhase == 0) {
    FBaseX = ScreenX;
    FBaseY = ScreenY;
    FStepPhase = 1;
  } else {
    const Pv_TBattleMotion::TPoint p = OffsetPoint(2, 12);
    FBaseX = p.X;
    FBaseY = p.Y;
    FStepPhase = 0;
  }
}

namespace {
// Copies from the back so that no point is overwritten before it has moved on. The entry at first
// keeps its value for the caller to replace, and those before it are untouched.
void ShiftStepPoints(std::array<Pv_TBattleMotion::TPoint, 6>& points, size_t first) {
  for (size_t i = points.size() - 1; i > first; --i)
    points[i] = points[i - 1];
}

// The side the stretched and bounced images go: +1 (toward +x) or -1.
int32_t StretchSign(const TFightHum& f) {
  const uint8_t dir = THuman::DirectionOfFrameSet(f.FrameSet);
  if (THuman::IsEightWayAction(f.FActionBase)) return dir >= 4 && dir <= 7 ? 1 : -1;
  return dir != 0 ? 1 : -1;
}

// Zero counts as positive, which does no harm because the callers multiply by a length that is
// then zero or nearly so.
int32_t SignToward(int32_t delta) {
  return delta < 0 ? -1 : 1;
}

double ElapsedMs(double since) {
  // Now() counts in days, and a day has 86,400,000 ms.
  return (Now() - since) * 86'400'000.0;
}
}  // namespace

void TFightHum::StepTrail(bool start) {
  const Pv_TBattleMotion::TPoint drawn{DrawX(), DrawY()};
  if (start) {
    FStepPoints.fill(drawn);
    return;
  }
  // At rest, points are added by time, so the trail closes up on the standing fighter. On the move
  // they are added by distance: 18 pixels across and 24 down make 30, just enough for a new point.
  if (FArrived) {
    if (!TimePassed(40, FStepTime)) return;
    FStepTime = Now();
  } else {
    const double dx = double(drawn.X) - FStepPoints[0].X;
    double dy = double(drawn.Y) - FStepPoints[0].Y;
    if (Jumping) dy -= JumpHeight;
    if (std::sqrt(dx * dx + dy * dy) < 30) return;
  }
  ShiftStepPoints(FStepPoints, 0);
  FStepPoints[0] = drawn;
}

// The second point slides away from the fighter, from 15 pixels at phase 0 to 57 at phase 21, and
// stays there. The state does not end by itself.
void TFightHum::StepStretch(bool start) {
  if (start) {
    FStepPhase = 0;
    FStepTime = Now();
  }
  if (FStepPhase <= 20 && TimePassed(20, FStepTime)) {
    ++FStepPhase;
    FStepTime = Now();
  }
  const int32_t o = 15 + 2 * FStepPhase;
  // Both points are set on each call, even when no phase was due, so that they follow a moving
  // fighter.
  FStepPoints[0] = {ScreenX, ScreenY};
  FStepPoints[1] = {ScreenX + StretchSign(*this) * o, ScreenY};
}

// Sends two points apart from the middle between the fighter and a cell. With the cell 300 pixels
// to the right, h is 150 and e is 50: the points start together at 150, then lie at 200 and 100,
// then at 250 and 50. The twelfth timed step ends the state.
void TFightHum::StepSplit(bool start, uint8_t cellX, uint8_t cellY) {
  if (start) {
    FSplitCellX = cellX;
    FSplitCellY = cellY;
    FStepPhase = 0;
    FStepPhase2 = 0;
  }
  if (!TimePassed(40, FStepTime)) return;
  TFighterField* field = FighterField();
  const TFighterField::TPoint cell =
      field ? field->BattleCellToScreen(FSplitCellX, FSplitCellY) : TFighterField::TPoint{};
  const double vx = double(cell.X) - ScreenX;
  const double vy = double(cell.Y) - ScreenY;
  const int32_t h = RoundEven(std::sqrt(vx * vx + vy * vy)) / 2;
  // r is the slope and q the length of (1, r), so h / q and h * r / q are the x and y parts of a
  // line h long. The 0.001 avoids dividing by zero when the cell is straight above or below.
  const double r = std::fabs(vy / (vx + 0.001));
  const double q = std::sqrt(r * r + 1);
  const int32_t sx = SignToward(int32_t(vx));
  const int32_t sy = SignToward(int32_t(vy));
  const Pv_TBattleMotion::TPoint mid{ScreenX + sx * RoundEven(h / q),
                                     ScreenY + sy * RoundEven(h * r / q)};
  if (++FStepPhase2 >= 6) {
    FStepPhase2 = 0;
    ++FStepPhase;
  }
  FStepTime = Now();
  if (FStepPhase > 2) {
    FStepPhase = 0;
    FAnimState = 0;
    return;
  }
  const int32_t e = h / 3;
  const int32_t fx = sx * RoundEven(e * FStepPhase / q);
  const int32_t fy = sy * RoundEven(e * r * FStepPhase / q);
  // Point 1 lies toward the cell, point 2 as far back.
  FStepPoints[1] = {mid.X + fx, mid.Y + fy};
  FStepPoints[2] = {mid.X - fx, mid.Y - fy};
  // Phase 0 lasts for one step only, with both points in the middle.
  if (FStepPhase == 0) FStepPhase = 1;
}

// Point 1 runs 50 pixels to the side and back, points 2 to 5 follow it, and point 0 keeps the home
// position for the whole bounce.
void TFightHum::StepBounce(bool start) {
  if (start) {
    FStepPhase = 0;
    FStepPhase2 = 0;
    FStepPoints.fill({ScreenX, ScreenY});
    FStepTime = Now();
    return;
  }
  const Pv_TBattleMotion::TPoint home = FStepPoints[0];
  // The end falls on the call after the return, and the fighter is put back on its home position.
  if (FStepPhase >= 2) {
    ScreenX = home.X;
    ScreenY = home.Y;
    FAnimState = 0;
    return;
  }
  const Pv_TBattleMotion::TPoint goal =
      FStepPhase == 0 ? Pv_TBattleMotion::TPoint{home.X + 50 * StretchSign(*this), home.Y} : home;
  // FStepTime restarts on each call, so d is the way for one frame: 50 ms give 12 pixels, and the
  // 50 pixels out take a little over 200 ms.
  const int32_t d = RoundEven(RoundEven(ElapsedMs(FStepTime)) * 0.24);
  Pv_TBattleMotion::TPoint& p = FStepPoints[1];
  const int32_t dx = goal.X - p.X;
  const int32_t dy = goal.Y - p.Y;
  // Landing exactly on the goal prevents swinging past it and lets the equality test below move
  // the phase on.
  if (std::abs(dx) <= d && std::abs(dy) <= d) {
    p = goal;
  } else {
    const double r = std::fabs(double(dy) / (dx + 0.001));
    const double q = std::sqrt(r * r + 1);
    p.X += SignToward(dx) * RoundEven(d / q);
    p.Y += SignToward(dy) * RoundEven(d * r / q);
  }
  // A new image is left once point 1 is 20 pixels from the last one on either axis. Shifting from
  // index 1 spares the home point.
  if (std::abs(p.X - FStepPoints[2].X) >= 20 || std::abs(p.Y - FStepPoints[2].Y) >= 20)
    ShiftStepPoints(FStepPoints, 1);
  if (p.X == goal.X && p.Y == goal.Y && FStepPhase < 2) ++FStepPhase;
  FStepTime = Now();
}

void TFightHum::StepEscape(bool start) {
  const TFighterField::TPoint cam = Camera();
  if (start) {
    FStepPhase = 0;
    FStepTime = Now();
    // Unlike the other steppers' points, these include the ground shift and have the camera taken
    // off.
    FStepPoints.fill({ScreenX + kGroundShiftX - cam.X, ScreenY + kGroundShiftY - cam.Y});
    FStepPoints[2].X = 128;
    ShowBattlePose();
    const TFightHumLinks& links = FightHumLinks();
    if (TargetId == 0 && links.SetShellState) links.SetShellState(4);
    return;
  }
  const bool npcKind = !actor_kind::IsPlayer(Kind) && !actor_kind::IsCompanion(Kind);
  if (npcKind) {
    bool leave = false;
    try {
      // Such a fighter waits while its target's basic attack plays and then leaves without rising.
      // If the lookup throws, it leaves as well, so it cannot get stuck in the battle.
      if (NpcTable && NpcTable->IsKind11(uint16_t(CharId))) {
        TFighterField* field = FighterField();
        if (field && field->BasicAttackPlaying(TargetId)) return;
        leave = true;
      }
    } catch (const std::exception&) {
      leave = true;
    }
    if (leave) {
      LeaveBattle();
      return;
    }
  }
  // The full height means LeaveBattle was already called, so it is not called a second time.
  if (std::abs(FStepPoints[0].Y - FStepPoints[1].Y) >= 300) return;
  // FStepTime is not restarted here, so d is the whole climb since the start; 300 pixels take 1250
  // ms.
  const int32_t d = RoundEven(RoundEven(ElapsedMs(FStepTime)) * 0.24);
  TFighterField* field = FighterField();
  const TFighterField::TPoint cell =
      field ? field->BattleCellToScreen(FCellX, FCellY) : TFighterField::TPoint{};
  // Worked out anew on each call, so the points keep to the cell while the camera moves.
  const Pv_TBattleMotion::TPoint ground{cell.X + kGroundShiftX - cam.X,
                                        cell.Y + kGroundShiftY - cam.Y};
  FStepPoints[0] = ground;
  FStepPoints[1] = ground;
  if (d >= 300) {
    // Written before LeaveBattle, because the object may no longer exist afterwards.
    FStepPoints[1].Y = ground.Y - 300;
    LeaveBattle();
    return;
  }
  FStepPoints[1].Y = ground.Y - d;
}

// A start with a hit still pending skips the pose and goes to the second branch, like an ordinary
// step.
void TFightHum::StepFallen(bool start) {
  if (start && !FHitPending)
    ShowBattlePose();
  else if (FrameLoop != 255)
    FlushItemTosses();
}

void TFightHum::FaceDirection(uint8_t dir) {
  // Directions count from 1, while the frame sets run the other way round from 15 at direction 2
  // down to 9 at direction 8. A direction outside 1..8 keeps the frame set, which FacingDir still
  // copies.
  static constexpr std::array<uint8_t, 9> kPose{0, 8, 15, 14, 13, 12, 11, 10, 9};
  if (dir >= 1 && dir <= 8) FrameSet = kPose[dir];
  FacingDir = FrameSet;
}

void TFightHum::FaceBySide(uint8_t side, uint8_t dir) {
  // This facing remains when dir is 0 and there is no field or the view byte is not one of the
  // four below.
  if (side == 1)
    FaceDirection(8);
  else if (side == 2)
    FaceDirection(4);
  if (dir != 0) {
    FaceDirection(dir);
    return;
  }
  const TFighterField* field = FighterField();
  const uint8_t view = field ? field->ViewByte() : 0;
  // The view byte turns side 1 and side 2 to facing pairs.
  uint8_t one = 0, two = 0;
  switch (view) {
    case 2:
      one = 6, two = 2;
      break;
    case 4:
      one = 8, two = 4;
      break;
    case 6:
      one = 2, two = 6;
      break;
    case 8:
      one = 4, two = 8;
      break;
    default:
      return;
  }
  if (side == 1) FaceDirection(one);
  if (side == 2) FaceDirection(two);
}

// Answers true once the time is over. Until then it sets the pose again on each call, so it can be
// asked every frame; a negative time counts as over at once.
bool TFightHum::HoldPose(int32_t action, uint8_t mark, int32_t ms) {
  // Unsigned: the tick count's wrap still counts forward.
  if (GetTickCount() - LastStepTick >= uint32_t(std::max(ms, 0))) return true;
  SetAction(action);
  FTestMark = mark;
  return false;
}

uint8_t TFightHum::FacingClass() const {
  if (Kind == 16) return 2;
  const uint8_t dir = DirectionOfFrameSet(FrameSet);
  if (IsEightWayAction(Action)) return dir > 3 ? 2 : 1;
  return dir != 0 ? 2 : 1;
}

Pv_TBattleMotion::TPoint TFightHum::OffsetPoint(uint8_t direction, double distance) const {
  // Diagonal steps follow the (2, 1) grid slope.
  const int32_t d = RoundEven(distance);
  // The factors are 2 and 1 divided by the root of 5, so the step keeps its length: a distance of
  // 100 gives 89 across and 45 down.
  const int32_t f = RoundEven(distance * 0.894427191);
  const int32_t g = RoundEven(distance * 0.447213595);
  // Directions are relative to the facing: 2 goes toward +x for class 1 and toward -x for class 2.
  // Directions 1 and 2 are opposites, as are 3 and 4; any other value gives the fighter's own
  // position.
  const int32_t m = FacingClass() == 1 ? 1 : -1;
  switch (direction) {
    case 1:
      return {ScreenX - m * d, ScreenY};
    case 2:
      return {ScreenX + m * d, ScreenY};
    case 3:
      return {ScreenX - m * f, ScreenY + m * g};
    case 4:
      return {ScreenX + m * f, ScreenY - m * g};
    default:
      return {ScreenX, ScreenY};
  }
}

void TFightHum::AddNumber(const std::string& text, uint8_t style, uint8_t colour, double speed,
                          int32_t startX, int32_t startY, int32_t endX, int32_t endY) {
  const TFighterField::TPoint cam = Camera();
  auto number = std::make_unique<TNumber>();
  number->Start(text, style, startX, startY, endX, endY, cam.X, cam.Y, speed, colour);
  // A number that starts at the same height as the newest one waits 200 longer than it, so the two
  // do not cover each other. Older entries are not compared.
  if (!FNumbers.empty() && FNumbers.back() && FNumbers.back()->FStartY == startY) {
    // A 16-bit delay: a long stack keeps the longest wait rather than wrapping.
    const uint32_t delay = uint32_t(FNumbers.back()->FDelay) + 200;
    number->FDelay = uint16_t(delay > 0xFFFF ? 0xFFFF : delay);
  }
  FNumbers.push_back(std::move(number));
}

void TFightHum::UpdateNumbers() {
  const TFighterField::TPoint cam = Camera();
  // Goes from the back so that erasing an entry does not shift those still to be visited. An entry
  // that throws is dropped, and the others are still updated.
  for (size_t i = FNumbers.size(); i-- > 0;) {
    bool drop = !FNumbers[i];
    if (!drop) {
      try {
        FNumbers[i]->Update(cam.X, cam.Y);
        drop = FNumbers[i]->FArrived;
      } catch (const std::exception&) {
        drop = true;
      }
    }
    if (drop) FNumbers.erase(FNumbers.begin() + std::ptrdiff_t(i));
  }
}

void TFightHum::DrawNumbers() {
  // Hiding stops only the drawing; UpdateNumbers keeps moving the numbers meanwhile.
  if (!FShown) return;
  for (const auto& n : FNumbers)
    if (n) n->Draw();
}

void TFightHum::DrawMovePreview(int32_t x, int32_t y) {
  TFighterField* field = FighterField();
  if (!field) return;
  if (field->IsChoosingTarget() && field->InChosenSkillRange(x, y)) return;
  const int32_t savedX = ScreenX;
  const int32_t savedY = ScreenY;
  // The position is only borrowed for the drawing.
  struct Restore {
    // The destructor puts the position back on every way out, also when the drawing throws.
    TFightHum& f;
    int32_t x, y;
    ~Restore() {
      f.ScreenX = x;
      f.ScreenY = y;
    }
  } restore{*this, savedX, savedY};
  const TFighterField::TPoint cell = field->BattleCellToScreen(x, y);
  const TFighterField::TPoint cam = field->CameraOrigin();
  ScreenX = cell.X - cam.X;
  ScreenY = cell.Y - cam.Y + field->CellHeightOffset(x, y) + FHeightOffsetPx + 60;
  constexpr int32_t kPreviewPicture = 9059;
  std::string_view set = RoleDrawer().SelectRoleShowPart(kPreviewPicture, "001");
  if (set.empty()) set = "001";
  // Brings the facing into the frame sets 8 to 15 whatever the current action is: direction 3
  // gives 11, and 255 gives 15.
  const uint8_t frameSet = uint8_t(DirectionOfFrameSet(FrameSet) % 8 + 8);
  const TDrawParams p;
  RoleDrawer().DrawRole(set, kPreviewPicture, frameSet, FrameCount, FrameIndex, *this, p.Hit,
                        p.Selector, p.Blend, p.Alpha, p.Tint, 0, 0);
}

/*
 * Switches a fighter between animation states, steps and draws its floating numbers, and draws a
 * preview of it on another cell. SetAnimState is the way in: it may refuse the change, then runs
 * the starter of the new state, which records the figure's present position in the shared step
 * points or base point. Screen positions are tied to the camera origin read from the field, so
 * most results hold only for the current camera.
 */
#include <cmath>
#include <exception>

#include "actors/figure_links.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "platform/clock.h"

namespace {
// Rounds by the current floating-point mode, by default to the nearest integer with halves to
// even: 2.5 gives 2 and 3.5 gives 4, where a bare cast would cut 3.5 to 3.
int32_t RoundEven(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

// How far the ground picture lies from the camera's ground pixels.
constexpr int32_t kGroundShiftX = 1664;
constexpr int32_t kGroundShiftY = 832;

TFighterField::TPoint Camera() {
  TFighterField* field = FighterField();
  return field ? field->CameraOrigin() : TFighterField::TPoint{};
}
}  // namespace

// State 7 is final here: once it is set, each later request is ignored. State 9 with attribute 25
// below 1 gives way to state 7 alone.
void TFightHum::SetAnimState(uint8_t state) {
  if (FAnimState == 7) return;
  if (FAnimState == 9 && GetAttribute(25) < 1 && state != 7) return;
  // The clearing must come before the switch, because the starters of states 6 and 7 fill the same
  // points again.
  if (FAnimState == 3) FStepPoints.fill({});
  FAnimState = state;
  switch (state) {
    case 2:
      StartShake();
      break;
    case 6:
      StartBounce();
      break;
    case 7:
      ComputeScreenPoints();
      break;
    case 8:
      StartFallen();
      break;
    default:
      break;
  }
}

// DrawFrame draws the figure at this base for as long as the state stays 2.
void TFightHum::StartShake() {
  FStepPhase = 0;
  FBaseX = ScreenX;
  FBaseY = ScreenY;
}

void TFightHum::StartBounce() {
  FStepPhase = 0;
  FStepPoints.fill({ScreenX, ScreenY});
  FStepTime = Now();
}

void TFightHum::ComputeScreenPoints() {
  FStepPhase = 0;
  FStepTime = Now();
  const TFighterField::TPoint cam = Camera();
  // With ScreenX 2000 and a camera X of 1500, each point gets X 2164. The next line replaces X of
  // entry 2 alone, so it has to follow the fill.
  FStepPoints.fill({ScreenX + kGroundShiftX - cam.X, ScreenY + kGroundShiftY - cam.Y});
  FStepPoints[2].X = 128;
}

void TFightHum::StartFallen() {
  if (!FHitPending) ShowBattlePose();
}

// Eight-way actions split their directions at 3, the others at 0: direction 2 gives class 1 for an
// eight-way action and class 2 otherwise.
uint8_t TFightHum::FacingClass() const {
  if (Kind == 16) return 2;
  const uint8_t dir = DirectionOfFrameSet(FrameSet);
  if (IsEightWayAction(Action)) return dir > 3 ? 2 : 1;
  return dir != 0 ? 2 : 1;
}

Pv_TBattleMotion::TPoint TFightHum::OffsetPoint(uint8_t direction, double distance) const {
  // Diagonal steps follow the (2, 1) grid slope.
  const int32_t d = RoundEven(distance);
  // The factors are 2/√5 and 1/√5, so a diagonal step is as long as a straight one. A distance of
  // 50 gives f 45 and g 22: direction 3 moves by (-45, +22) in class 1 and by (+45, -22) in class
  // 2.
  const int32_t f = RoundEven(distance * 0.894427191);
  const int32_t g = RoundEven(distance * 0.447213595);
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
  // Only the newest number is compared. If it starts on the same line with a delay of 400, this
  // one waits 600, so the two don't overlap at the start.
  if (!FNumbers.empty() && FNumbers.back() && FNumbers.back()->FStartY == startY) {
    // A 16-bit delay: a long stack keeps the longest wait rather than wrapping.
    const uint32_t delay = uint32_t(FNumbers.back()->FDelay) + 200;
    number->FDelay = uint16_t(delay > 0xFFFF ? 0xFFFF : delay);
  }
  FNumbers.push_back(std::move(number));
}

void TFightHum::UpdateNumbers() {
  const TFighterField::TPoint cam = Camera();
  // Walking from the back keeps the indexes still to be visited valid after an erase.
  for (size_t i = FNumbers.size(); i-- > 0;) {
    bool drop = !FNumbers[i];
    if (!drop) {
      try {
        FNumbers[i]->Update(cam.X, cam.Y);
        drop = FNumbers[i]->FArrived;
      } catch (const std::exception&) {
        // A number that fails to update is removed, so it can't fail again on the next frame.
        drop = true;
      }
    }
    if (drop) FNumbers.erase(FNumbers.begin() + std::ptrdiff_t(i));
  }
}

void TFightHum::DrawNumbers() {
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
  // Maps the direction into frame sets 8 to 15; direction 3 becomes 11.
  const uint8_t frameSet = uint8_t(DirectionOfFrameSet(FrameSet) % 8 + 8);
  const TDrawParams p;
  RoleDrawer().DrawRole(set, kPreviewPicture, frameSet, FrameCount, FrameIndex, *this, p.Hit,
                        p.Selector, p.Blend, p.Alpha, p.Tint, 0, 0);
}

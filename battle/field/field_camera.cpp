// The battle camera: arrow keys and right-button dragging, the automatic
// moves onto a fighter or a point, the walking fighter kept in view, the
// recentre after an action, and the mouse's cell with its hover marker and
// move pick.
#include <cstdlib>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/fight_marks.h"
#include "graphics/mouse_info.h"
#include "gui/base/gui_types.h"
#include "gui/input/input_device.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "world/map.h"

int32_t BattleMovePickX = 0;
int32_t BattleMovePickY = 0;

namespace {

constexpr int32_t kKeyStep = 40;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kHalfWidth = 400;
constexpr int32_t kHalfHeight = 300;
// Where the fixed view keeps the camera.
constexpr int32_t kFixedCameraX = 325;
constexpr int32_t kFixedCameraY = 232;
// A picture ground lets the camera go this far past its edges.
constexpr int32_t kPictureMargin = 200;
// A follow (not forced) waits until the fighter comes near the border:
// left of or above these, or at or beyond the right and bottom ones.
constexpr int32_t kNearLeft = 101;
constexpr int32_t kNearTop = 101;
constexpr int32_t kNearRight = 700;
constexpr int32_t kNearBottom = 500;
constexpr double kRecentreDelayMs = 1000;

// Directions of ScrollDirection and of a walking step.
bool GoesUp(uint8_t d) {
  return d == 1 || d == 5 || d == 8;
}
bool GoesDown(uint8_t d) {
  return d == 3 || d == 6 || d == 7;
}
bool GoesLeft(uint8_t d) {
  return d == 4 || d == 7 || d == 8;
}
bool GoesRight(uint8_t d) {
  return d == 2 || d == 5 || d == 6;
}

// Up or left: back by the step, never past the lower bound.
void StepBack(int32_t& origin, int64_t step, int32_t min) {
  const int64_t moved = int64_t(origin) - step;
  origin = moved < min ? min : platform::Clamp32(moved);
}

// Down or right: on by the step while the view stays inside the upper bound,
// else the view's far edge goes onto that bound (when the ground is at least
// a view wide).
void StepOn(int32_t& origin, int64_t step, int32_t max, int32_t span) {
  const int64_t moved = int64_t(origin) + step;
  if (int64_t(max) >= moved + span) {
    origin = platform::Clamp32(moved);
  } else if (max >= span) {
    origin = max - span;
  }
}

bool IsCompanionKind(uint8_t kind) {
  return kind == 4 || kind == 24 || kind == 32;
}

// The fighter of a slot 1..100 that is on the field; nullptr otherwise.
TFightHum* ShownFighter(const TFightField& field, int32_t slot) {
  if (slot < 1 || slot > 100) return nullptr;
  TFightHum* f = field.Fighter(slot);
  return f && f->FShown ? f : nullptr;
}

bool OnDisplay(const TFightHum& f) {
  const int32_t x = f.DrawX();
  const int32_t y = f.DrawY();
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Other fighters than the player's character are not followed while the
// camera last went to another one and both are in view; the player's own
// companions always are.
bool StaysOnLastFollowed(const TFightField& field, const TFightHum& target, int32_t slot,
                         bool allowClones) {
  if (field.SideMode || field.LastFollowed == 0 || target.Kind == 1) return false;
  const bool ownCompanion =
      (target.Kind == 4 || target.Kind == 24 || (allowClones && target.Kind == 32)) &&
      IsLocalPlayerId(target.FOwnerId);
  if (ownCompanion) return false;
  if (slot == field.LastFollowed) return true;
  const TFightHum* last = ShownFighter(field, field.LastFollowed);
  return last && OnDisplay(target) && OnDisplay(*last);
}

void ApplyViewPreset(TFightField& field) {
  field.LayoutOrigin(field.CameraX, field.CameraY);
}

// Moves the camera so that the point at (dx, dy) from its origin comes to
// the screen's centre as far as the bounds allow, then pans toward the side
// of the fighter in panSlot when that fighter needs it. Whether it moved.
bool CentreOn(TFightField& field, int64_t dx, int64_t dy, int32_t panSlot) {
  const int32_t startX = field.CameraX;
  const int32_t startY = field.CameraY;
  const TFightField::TScrollBounds b = field.GetScrollBounds();
  if (dx < kHalfWidth) StepBack(field.CameraX, kHalfWidth - dx, b.MinX);
  if (dx > kHalfWidth) StepOn(field.CameraX, dx - kHalfWidth, b.MaxX, kScreenWidth);
  if (dy < kHalfHeight) StepBack(field.CameraY, kHalfHeight - dy, b.MinY);
  if (dy > kHalfHeight) StepOn(field.CameraY, dy - kHalfHeight, b.MaxY, kScreenHeight);

  if (field.NeedsSidePan(panSlot)) {
    const TFightHum* f = field.Fighter(panSlot);
    const uint8_t side = f ? f->FSide : 0;
    if (side == 1) {
      field.CameraX = platform::Clamp32(int64_t(field.CameraX) - 150);
      field.CameraY = platform::Clamp32(int64_t(field.CameraY) - 180);
    } else if (side == 2) {
      field.CameraX = platform::Clamp32(int64_t(field.CameraX) + 200);
      field.CameraY = platform::Clamp32(int64_t(field.CameraY) + 80);
    }
    if (side == 1 || side == 2) ApplyViewPreset(field);
  }
  return field.CameraX != startX || field.CameraY != startY;
}

}  // namespace

TFieldView::TScrollBounds TFieldView::GetScrollBounds() const {
  TScrollBounds b;
  const Pv_TBattleGround* ground = BattleGround;
  if (!ground) return b;
  switch (ground->Mode()) {
    case 1:
      if (const TFightGround* map = ground->Map()) {
        b.MaxX = map->Width;
        b.MaxY = map->Height;
      }
      break;
    case 2:
      if (FixedView) {
        b.MaxX = ground->FNearWidth;
        b.MaxY = ground->FNearHeight;
      } else {
        b.MaxX = ground->FNearWidth + kPictureMargin;
        b.MaxY = ground->FNearHeight + kPictureMargin;
        b.MinX = b.MinY = -kPictureMargin;
      }
      break;
    case 3:
      b.MaxX = ground->FFarWidth;
      b.MaxY = ground->FFarHeight;
      break;
    default:
      break;
  }
  b.MaxX = platform::Clamp32(int64_t(b.MaxX) + ground->FMapOffsetX);
  b.MaxY = platform::Clamp32(int64_t(b.MaxY) + ground->FMapOffsetY);
  return b;
}

void TFieldView::KeyDown(uint16_t key) {
  if (FixedView) return;
  ScrollDirection = ArrowDirectionAfterKeyDown(ScrollDirection, key);
}

void TFieldView::KeyUp(uint16_t key) {
  if (FixedView) return;
  ScrollDirection = ArrowDirectionAfterKeyUp(ScrollDirection, key);
}

void TFieldView::ScrollByKeys() {
  if (FixedView || ScrollDirection == 0 || !BattleGround) return;
  if (InputDevice && InputDevice->FocusIsTextBox()) return;
  const TScrollBounds b = GetScrollBounds();
  if (GoesUp(ScrollDirection)) StepBack(CameraY, kKeyStep, b.MinY);
  if (GoesDown(ScrollDirection)) StepOn(CameraY, kKeyStep, b.MaxY, kScreenHeight);
  if (GoesLeft(ScrollDirection)) StepBack(CameraX, kKeyStep, b.MinX);
  if (GoesRight(ScrollDirection)) StepOn(CameraX, kKeyStep, b.MaxX, kScreenWidth);
}

void TFieldView::RememberCamera() {
  DragOriginX = CameraX;
  DragOriginY = CameraY;
}

bool TFieldView::IsCameraDragging() const {
  return MouseInfo && MouseInfo->ButtonDown && MouseInfo->Shift == ssRight;
}

void TFieldView::MouseMove(int32_t pressX, int32_t pressY, int32_t mouseX, int32_t mouseY) {
  if (!IsCameraDragging()) return;
  CameraX = platform::Clamp32(int64_t(DragOriginX) + pressX - mouseX);
  CameraY = platform::Clamp32(int64_t(DragOriginY) + pressY - mouseY);
  // Inside the field the four steps cancel out; past an edge they bring the
  // camera back inside.
  const TScrollBounds b = GetScrollBounds();
  StepBack(CameraY, kKeyStep, b.MinY);
  StepOn(CameraY, kKeyStep, b.MaxY, kScreenHeight);
  StepBack(CameraX, kKeyStep, b.MinX);
  StepOn(CameraX, kKeyStep, b.MaxX, kScreenWidth);
}

bool TFightField::ScrollToFighter(bool force, int32_t slot) {
  if (FixedView) {
    CameraX = kFixedCameraX;
    CameraY = kFixedCameraY;
    return false;
  }
  if (DelayedRecentre) return false;
  if (LocalPlayerSpectates() && !links::Ask(FightFieldLinks().SpectatorFollowsCamera, true))
    return false;
  const int32_t target = slot != 0 ? slot : CommandedSlot;
  const TFightHum* f = ShownFighter(*this, target);
  if (!f || !BattleGround) return false;
  if (!force && IsCompanionKind(f->Kind) && ViewKind != 0) return false;
  if (!force && StaysOnLastFollowed(*this, *f, target, true)) return false;

  LastFollowed = target;
  const TFightCell* cell = CellAt(f->FCellX, f->FCellY);
  if (!cell) return false;
  const int64_t dx = int64_t(cell->ScreenX) - CameraX;
  const int64_t dy = int64_t(cell->ScreenY) + CellHeightOffset(f->FCellX, f->FCellY) - CameraY;
  if (ViewKind == 0 && dx == kHalfWidth && dy == kHalfHeight) return false;
  const bool nearBorder = dx < kNearLeft || dx >= kNearRight || dy < kNearTop || dy >= kNearBottom;
  if (!force && !nearBorder) return false;
  return CentreOn(*this, dx, dy, target);
}

bool TFightField::ScrollToPoint(TFieldPixel point, int32_t slot) {
  if (ViewKind != 0 || LocalPlayerSpectates()) return false;
  if (FixedView) {
    CameraX = kFixedCameraX;
    CameraY = kFixedCameraY;
    return false;
  }
  if (const TFightHum* f = ShownFighter(*this, slot);
      f && StaysOnLastFollowed(*this, *f, slot, false))
    return false;
  LastFollowed = slot;
  const int64_t dx = int64_t(point.X) - CameraX;
  const int64_t dy = int64_t(point.Y) - CameraY;
  if (dx == kHalfWidth && dy == kHalfHeight) return false;
  return CentreOn(*this, dx, dy, CommandedSlot);
}

bool TFightField::NeedsSidePan(int32_t slot) const {
  if (FixedView) return false;
  if (BattleGround && BattleGround->Mode() == 3 && ViewKind == 0) return false;
  if (ViewKind != 0) return true;
  const TFightHum* f = ShownFighter(*this, slot);
  if (!f) return false;
  if (f->Kind == 1 && !IsEntryListCell(f->FCellX, f->FCellY)) return false;
  const uint8_t toward = f->FSide == 1 ? GridRB : f->FSide == 2 ? GridLT : GridNone;
  if (toward == GridNone) return false;
  for (int32_t n = 1; n <= 2; ++n) {
    const TBattleCell step = BattleXYStepByCode(f->FCellX, f->FCellY, n, toward);
    const TBattleCell c = SnapCell(step.X, step.Y, true);
    const TFightCell* record = CellAt(c.X, c.Y);
    if (!record || record->Kind == 0) return true;
  }
  return false;
}

void TFightField::FollowWalkingFighter() {
  if (FixedView || ViewKind != 0 || !BattleGround) return;
  const TFightHum* f = ShownFighter(*this, CommandedSlot);
  if (!f || !(f->Kind == 1 || IsLocalPlayerId(f->FOwnerId))) return;
  // The fighter keeps its place on the screen only near the centre.
  const int32_t dx = f->DrawX();
  const int32_t dy = f->DrawY();
  if (dx < kHalfWidth - 200 || dx >= kHalfWidth + 200 || dy < kHalfHeight - 150 ||
      dy >= kHalfHeight + 150)
    return;
  const TScrollBounds b = GetScrollBounds();
  const int64_t stepX = std::llabs(int64_t(f->FStepDX));
  const int64_t stepY = std::llabs(int64_t(f->FStepDY));
  const uint8_t d = f->FStepDir;
  if (GoesLeft(d)) StepBack(CameraX, stepX, b.MinX);
  if (GoesRight(d)) StepOn(CameraX, stepX, b.MaxX, kScreenWidth);
  if (GoesUp(d)) StepBack(CameraY, stepY, b.MinY);
  if (GoesDown(d)) StepOn(CameraY, stepY, b.MaxY, kScreenHeight);
}

void TFightField::CheckDelayedRecentre() {
  if (!DelayedRecentre) return;
  // Tick counts wrap: the difference is taken modulo 2^32 so a wrapped
  // count never holds the camera for good.
  const uint32_t since = static_cast<uint32_t>(static_cast<int64_t>(DelayedRecentreTime));
  if (double(GetTickCount() - since) <= kRecentreDelayMs) return;
  DelayedRecentre = 0;
  ScrollToFighter(true, CommandedSlot);
}

void TFightField::DrawHoverMarker() {
  if (!BattleGround || !GroundReady() || FixedView || !MouseInfo) return;
  const TBattleCell cell = MouseCell(false);
  // In the side mode the hovered fighter's information takes the place of
  // the marker, unless a target or a move is being picked.
  if (SideMode && !IsChoosingTarget() && !IsMoveCommandOpen() && FightMarks() &&
      FightMarks()->FHoverActive)
    return;
  const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
  if (HoverChip) HoverChip->DrawChip(at.X, at.Y, TShowChip::kHoverKind);
  UpdateMovePreview(SnapCell(cell.X, cell.Y, true));
}

void TFightField::UpdateMovePreview(TBattleCell cell) {
  if (!FightMarks() || !FightMarks()->MoveRangeActive) return;
  TFightHum* f = CommandedFighter();
  if (!f || f->FHasMoved) return;
  if (cell == HoverCell) return;
  // Cells off the grid or outside the battle area are never picked.
  const TFightCell* record = CellAt(cell.X, cell.Y);
  if (record && record->Kind != 0 &&
      f->CanMoveTo(static_cast<uint8_t>(cell.X), static_cast<uint8_t>(cell.Y))) {
    BattleMovePickX = cell.X;
    BattleMovePickY = cell.Y;
    HoverCell = cell;
    return;
  }
  BattleMovePickX = 0;
  BattleMovePickY = 0;
  HoverCell = {0, 0};
}

// What the win and lose conditions aim at: the fighters and buildings they
// name, with the blinking "Win_Target" marker over them, and the target
// areas of reach and area conditions marked on the grid.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"

namespace {

// Pixels the marker is raised, both above a fighter's head and above the first cell of an area.
constexpr int32_t kMarkerLift = 55;
constexpr uint8_t kAreaMarker = 14;

// Accepts null, so callers can pass an empty element slot straight in.
bool IsStandingConditionBuilding(const TFieldElement* e) {
  return e && e->Shown && !e->Destroyed && !e->Sunk;
}

// The marker's current frame with its top-left corner at (x, y); positions
// that leave 32 bits draw nothing.
void DrawConditionMarkerFrame(const TFightField& field, int64_t x, int64_t y) {
  const int32_t picture = field.TargetMarkerPicture;
  const int32_t height = field.TargetMarkerFrameHeight;
  // A negative picture number or a height of zero or less means there is no marker to draw, as
  // does a missing picture store or frame buffer.
  if (picture < 0 || !PicDB || !FrameBuffer || height <= 0) return;
  // Callers add up positions in 64 bits; the range is tested here, before the narrowing casts
  // below could change the value.
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
  // The frames lie one below the other in the picture and PhaseE picks one: with a height of 40,
  // phase 3 shows rows 120 to 160.
  const int32_t top = int32_t(field.PhaseE) * height;
  PicDB->DrawRectToBuffer(picture, int32_t(x), int32_t(y),
                          Rect(0, top, field.TargetMarkerWidth, top + height), FrameBuffer);
}

// Some fighters' figures stand taller than their head offset tells.
int32_t ConditionMarkerDrop(const TFightHum& f) {
  // For these kinds CharId holds a player's id, which could equal one of the NPC numbers below by
  // chance, so they leave first.
  if (f.Kind == 1 || f.Kind == 2) return 0;
  if (f.CharId == 20297 || f.CharId == 20306) return 140;
  if (f.CharId == 20520) return 60;
  return 0;
}

}  // namespace

// Tells whether a living fighter is named by a win condition to kill it (sub 2) or to bring its HP
// down (sub 5). Value holds the item's P1. Records that name no NPC keep TargetNpc 0 and are ruled
// out before the comparison.
bool TFightField::IsFighterConditionTarget(int32_t slot) const {
  const TFightHum* f = slot >= 1 && slot < kSlots ? Fighter(slot) : nullptr;
  if (!f || f->GetAttribute(attr::kHp) <= 0) return false;
  if (f->Kind == 1 || f->Kind == 2 || f->Kind == 4 || f->Kind == 24) return false;
  const int32_t count = std::min<int32_t>(ConditionCount, conditions::kMaxConditions);
  for (int32_t n = 1; n <= count; ++n) {
    const TConditionRecord& r = Conditions[size_t(n)];
    if (conditions::IsWinKind(r.Kind) && (r.Sub == 2 || r.Sub == 5) &&
        (r.Value == 1 || r.Value == 2) && r.TargetNpc != 0 && r.TargetNpc == f->CharId)
      return true;
  }
  return false;
}

// A building is matched by its name, which is the condition's number written in decimal:
// TargetNumber 12 matches the name "12" but not "012". Only win conditions with sub 3 (destroy) or
// 7 (state below a percentage) count, and a building that is hidden, destroyed or sunk is no
// target.
bool TFightField::IsElementConditionTarget(int32_t slot) const {
  const TFieldElement* e = slot >= 1 && slot < kElements ? Elements[size_t(slot)].get() : nullptr;
  if (!IsStandingConditionBuilding(e)) return false;
  const int32_t count = std::min<int32_t>(ConditionCount, conditions::kMaxConditions);
  for (int32_t n = 1; n <= count; ++n) {
    const TConditionRecord& r = Conditions[size_t(n)];
    if (conditions::IsWinKind(r.Kind) && (r.Sub == 3 || r.Sub == 7) && r.TargetNumber != 0 &&
        std::to_string(r.TargetNumber) == e->Name)
      return true;
  }
  return false;
}

// Works from the cell the fighter stands on: the cell gives the element, and the element's name is
// compared with the numbers of the lose conditions (kind 3). Unlike IsElementConditionTarget, it
// does not ask whether the building still stands.
bool TFightField::IsOnConditionTarget(int32_t slot) {
  const TFightHum* t = slot >= 1 && slot < kSlots ? Fighter(slot) : nullptr;
  if (!t) return false;
  const uint8_t index = ElementIndexAt(t->FCellX, t->FCellY);
  // Index 0 means that no element is on the cell.
  const TFieldElement* e = index != 0 && index < kElements ? Elements[index].get() : nullptr;
  if (!e) return false;
  const int32_t count = std::min<int32_t>(ConditionCount, conditions::kMaxConditions);
  for (int32_t n = 1; n <= count; ++n) {
    const TConditionRecord& r = Conditions[size_t(n)];
    if (r.Kind == 3 && std::to_string(r.TargetNumber) == e->Name) return true;
  }
  return false;
}

void TFightField::DrawFighterTargetMarker(int32_t slot) {
  const TFightHum* f = slot >= 1 && slot < kSlots ? Fighter(slot) : nullptr;
  if (!f) return;
  const int64_t x = int64_t(f->StepOffsetX()) + f->ScreenX - TargetMarkerWidth / 2;
  // Screen y grows downwards, so the lift is subtracted and the drop added. With ScreenY 300 and a
  // head offset of 80 the marker's top is at 165, or at 225 for a fighter with a drop of 60.
  const int64_t y = int64_t(f->StepOffsetY()) + f->ScreenY - f->BattleHeadOffset - kMarkerLift +
                    ConditionMarkerDrop(*f);
  DrawConditionMarkerFrame(*this, x, y);
}

void TFightField::DrawElementTargetMarkers() {
  // Elements are numbered from 1, so the last usable index is kElements - 1.
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t b = 1; b <= count; ++b) {
    const TFieldElement* e = Elements[size_t(b)].get();
    if (!IsStandingConditionBuilding(e) || !IsElementConditionTarget(b)) continue;
    const TFieldPixel p = ::BattleCellToScreen(e->AnchorX, e->AnchorY);
    const TPoint at = FieldPixelToScreen(p.X, p.Y, TPoint{0, 0});
    // Half the building's width less half the marker's centres it: at X 200, a picture 120 wide
    // and a marker 40 wide start at 240. The whole frame height is taken off y because the
    // position is that of the frame's top-left corner.
    DrawConditionMarkerFrame(*this, int64_t(at.X) + e->PicW / 2 - TargetMarkerWidth / 2,
                             int64_t(at.Y) + BuildingHeightOffset(b) - TargetMarkerFrameHeight);
  }
}

void TFightField::DrawConditionAreas() {
  const int32_t count = std::min<int32_t>(ConditionCount, conditions::kMaxConditions);
  for (int32_t n = 1; n <= count; ++n) {
    const TConditionRecord& r = Conditions[size_t(n)];
    // Either size being 0 means the record marks no area. Area A counts rows and B columns, while
    // DrawTargetArea takes the columns first, hence B before A in the call.
    if (r.Kind != 0 && r.TargetAreaA != 0 && r.TargetAreaB != 0)
      DrawTargetArea(r.TargetX, r.TargetY, r.TargetAreaB, r.TargetAreaA);
  }
}

void TFightField::DrawTargetArea(int32_t x, int32_t y, int32_t columns, int32_t rows) {
  // An area the server placed off the grid has nothing to mark, and a row
  // that leaves the grid never comes back onto it: the loops stop there.
  if (!IsValidBattleCell(x, y)) return;
  MarkCell(x, y, kAreaMarker);
  const TFieldPixel p = ::BattleCellToScreen(x, y);
  // The blinking picture is drawn once, over the first cell, however large the area is; the other
  // cells only get the cell marker.
  DrawConditionMarkerFrame(*this, int64_t(p.X) + TargetMarkerWidth / 2 - CameraX - 50,
                           int64_t(p.Y) + CellHeightOffset(x, y) - CameraY - kMarkerLift);
  // Marks the rest of a row by stepping from cell to cell. The first cell was marked before the
  // call, so k starts at 1 and a column count of 0 or 1 adds nothing.
  const auto markRow = [this, columns](TBattleCell start) {
    TBattleCell c = start;
    for (int32_t k = 1; k < columns; ++k) {
      c = BattleOneStep(c.X, c.Y, GridRB);
      // This ends the current row only; the loop over the rows below goes on.
      if (!IsValidBattleCell(c)) return;
      MarkCell(c.X, c.Y, kAreaMarker);
    }
  };
  markRow({x, y});
  TBattleCell start{x, y};
  // Each further row starts one step to GridRT from the one before. With 3 columns and 2 rows, the
  // first row marks 3 cells and this loop runs once for the other 3.
  for (int32_t r = 1; r < rows; ++r) {
    start = BattleOneStep(start.X, start.Y, GridRT);
    if (!IsValidBattleCell(start)) return;
    MarkCell(start.X, start.Y, kAreaMarker);
    markRow(start);
  }
}
